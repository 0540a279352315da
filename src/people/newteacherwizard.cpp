#include "newteacherwizard.h"

#include "accounts.h"
#include "boxexit.h"
#include "loginname.h"
#include "newstudentchecks.h"
#include "passwordbox.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/datamodule.h"
#include "data/fieldnames.h"
#include "ui/dbcontrols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace vordana::people {

TFrm30NewTeacher::TFrm30NewTeacher(data::TDataModule1 &dataModule, QWidget *parent)
    : QDialog(parent), dataModule_(dataModule)
{
    setWindowTitle(QStringLiteral("New Teacher"));
    data::DataSource *source = dataModule_.wwTeacherDataSource;

    auto *heading = new QLabel(QStringLiteral("New Teacher"), this);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *instructions = new QLabel(
        QStringLiteral("Please complete the information below for the new teacher, then click Finish."), this);
    instructions->setObjectName(QStringLiteral("InstructionText"));
    instructions->setWordWrap(true);

    auto *form = new QGridLayout;
    form->setColumnStretch(1, 1);
    form->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 34);
    auto addRow = [&](const QString &caption, QWidget *field) {
        const int row = form->rowCount();
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1);
    };
    auto edit = [&](const char *name, const QString &caption, const QString &field) {
        auto *box = new ui::DbEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->bind(source, field);
        addRow(caption, box);
        return box;
    };
    firstName_ = edit("FirstNameEdit", QStringLiteral("First Name"), field::First_Name);
    initial_ = edit("InitialEdit", QStringLiteral("Initial"), field::Initial);
    lastName_ = edit("LastNameEdit", QStringLiteral("Last Name"), field::Last_Name);
    loginName_ = edit("LoginNameEdit", QStringLiteral("Login Name"), field::Login_Name);
    ssNumber_ = edit("SSNumberEdit", QStringLiteral("SS_Number"), field::SS_Number);

    password_ = new PasswordBox(this);
    password_->setObjectName(QStringLiteral("PasswordEdit"));
    password_->bind(source);
    addRow(QStringLiteral("Password"), password_);

    grade_ = new ui::DbLookupCombo(this);
    grade_->setObjectName(QStringLiteral("GradeList"));
    grade_->setLookup(dataModule_.wwGradesTable, field::Grade_Name,
                      {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    grade_->bindField(source, field::Grade_Name);
    addRow(QStringLiteral("Grade"), grade_);

    // Enter in a box does not finish: the name boxes have to be left first.
    finish_ = new QPushButton(QStringLiteral("&Finish"), this);
    finish_->setObjectName(QStringLiteral("FinishBtn"));
    finish_->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    cancel_->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(finish_);
    buttons->addWidget(cancel_);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(instructions);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);

    QWidget *order[] = {firstName_, initial_, lastName_, loginName_, ssNumber_, password_, grade_, finish_, cancel_};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (ui::DbEdit *name : {firstName_, lastName_})
        whenLeft(name, [this, name] {
            name->commit();
            MakeLoginName();
        });
    connect(finish_, &QPushButton::clicked, this, &TFrm30NewTeacher::finish);
    connect(cancel_, &QPushButton::clicked, this, &TFrm30NewTeacher::cancel);

    layout->activate();
    setFixedSize(sizeHint());
}

void TFrm30NewTeacher::finish()
{
    QString refusal = finishRefusal({false, firstName_->text(), lastName_->text(), loginName_->text()});
    data::Table *t = teachers();
    if (refusal.isEmpty() &&
        loginNameTaken(*dataModule_.wwStudentsTable, *t, loginName_->text(), {AccountKey::Kind::Teacher, -1}))
        refusal = loginNameTakenMessage(loginName_->text());
    if (!refusal.isEmpty()) {
        Messages::error(refusal);
        return;
    }
    try {
        t->post();
    } catch (const Error &e) {
        Messages::error(e.text());
        return;
    }
    accept();
}

void TFrm30NewTeacher::cancel()
{
    reject();
}

void TFrm30NewTeacher::reject()
{
    data::Table *t = teachers();
    if (t->state() == data::Table::State::Insert)
        t->cancel();
    QDialog::reject();
}

void TFrm30NewTeacher::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TFrm30NewTeacher::FormActivate()
{
    move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()).topLeft());
    teachers()->append();
    grade_->reload();
    firstName_->setFocus();
}

void TFrm30NewTeacher::MakeLoginName()
{
    data::Table *t = teachers();
    t->setString(field::Login_Name,
                 people::MakeLoginName(t->asString(field::First_Name), t->asString(field::Last_Name)));
}

data::Table *TFrm30NewTeacher::teachers() const
{
    return dataModule_.wwTeacherTable;
}

} // namespace vordana::people
