#include "studenteditor.h"

#include "accountremoval.h"
#include "passwordbox.h"
#include "rostercsv.h"
#include "rosterplan.h"
#include "rosterpreview.h"

#include "base/error.h"
#include "base/messages.h"
#include "data/accounts.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "ui/backgroundwork.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"
#include "ui/formparts.h"

#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QShowEvent>

namespace vordana::people {

StudentEditor::StudentEditor(data::Accounts &accounts, std::function<AccountKey()> loggedIn,
                                         QWidget *parent)
    : AccountEditor(QStringLiteral("Edit Student"), *accounts.students(), accounts.studentSource(),
                    parent),
      accounts_(accounts), loggedIn_(std::move(loggedIn))
{
    data::DataSource *source = accounts_.studentSource();
    navigator_->setAction(ui::DbNavigator::Button::Delete, [this] { deleteClicked(); });

    loginName_ = rows_.edit("LoginNameEdit", QStringLiteral("Login Name"), field::Login_Name);
    lastName_ = rows_.edit("LastNameEdit", QStringLiteral("Last Name"), field::Last_Name);
    firstName_ = rows_.edit("FirstNameEdit", QStringLiteral("First Name"), field::First_Name);
    initial_ = rows_.edit("InitialEdit", QStringLiteral("Initial"), field::Initial);
    ssNumber_ = rows_.edit("SSNumberEdit", QStringLiteral("SS Number"), field::SS_Number);

    birthDate_ = new ui::DbDateEdit(this);
    birthDate_->setObjectName(QStringLiteral("BirthDateEdit"));
    birthDate_->bind(source, field::Birth_DateTime);
    rows_.add(QStringLiteral("Birth Date"), birthDate_);

    addPasswordRow();

    grade_ = new ui::DbLookupCombo(this);
    grade_->setObjectName(QStringLiteral("GradeList"));
    grade_->setLookup(accounts_.grades(), field::Grade_Name,
                      {{field::Grade_Name, 30, QStringLiteral("Grade")}});
    grade_->bindField(source, field::Grade_Name);
    rows_.add(QStringLiteral("Grade"), grade_);

    teacher_ = new ui::DbLookupCombo(this);
    teacher_->setObjectName(QStringLiteral("TeacherList"));
    teacher_->setLookup(accounts_.loginTeacher(), field::Login_Name,
                        {{field::Login_Name, 15, QStringLiteral("Login Name")}});
    teacher_->bindField(source, field::Teacher);
    rows_.add(QStringLiteral("Teacher"), teacher_);
    grade_->setEnabled(false);
    teacher_->setEnabled(false);

    administrator_ = new ui::DbCheckBox(QStringLiteral("Administrator"), this);
    administrator_->setObjectName(QStringLiteral("AdministratorCheck"));
    administrator_->bind(source, field::Administrator);
    connect(administrator_, &QCheckBox::clicked, this, &StudentEditor::administratorClicked);
    rows_.add(QString(), administrator_);

    import_ = ui::button(this, "ImportStudentsBtn", QStringLiteral("&Import Students..."));
    connect(import_, &QPushButton::clicked, this, &StudentEditor::importStudentsClicked);

    layOut({loginName_, lastName_, firstName_, initial_, ssNumber_, birthDate_, password_, removePassword_, grade_,
            teacher_, administrator_, import_},
           import_);

    students()->beforePost(this, [this] { checkLoginName(); });
    students()->afterPost(this, [this](bool inserted) {
        if (inserted)
            nameResultTable();
    });
}

void StudentEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void StudentEditor::FormActivate()
{
    ui::centreOnScreen(this);
    grade_->reload();
    teacher_->reload();
    grade_->setEnabled(true);
    teacher_->setEnabled(true);
    loginName_->setFocus();
}

void StudentEditor::hideEvent(QHideEvent *event)
{
    grade_->setEnabled(false);
    teacher_->setEnabled(false);
    QDialog::hideEvent(event);
}

void StudentEditor::checkLoginName()
{
    data::Table *t = students();
    const QString name = t->asString(field::Login_Name);
    if (loginNameTaken(*t, *accounts_.teachers(), name, currentStudent(*t)))
        throw Error(loginNameTakenMessage(name));
}

// A student added here gets the name of a result table as the New Student
// Wizard gives it, so the student's answers are recorded.
void StudentEditor::nameResultTable()
{
    data::Table *t = students();
    if (!t->asString(field::Result_Fname).isEmpty())
        return;
    t->edit();
    t->setString(field::Result_Fname,
                 data::naming::resultFnameFor(t->value(field::Student_Number).toLongLong()));
    t->post();
}

void StudentEditor::deleteClicked()
{
    deleteCurrentStudent(*students(), *accounts_.teachers(), loggedIn_(), programValues().rootDirectory);
}

void StudentEditor::administratorClicked(bool on)
{
    data::Table *t = students();
    if (on)
        return;
    const QString refusal =
        administratorClearRefusal(*t, *accounts_.teachers(), currentStudent(*t).number);
    if (refusal.isEmpty())
        return;
    t->setFlag(field::Administrator, true);
    Messages::error(refusal);
}

void StudentEditor::importStudentsClicked()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import Students"), QString(),
                                                      QStringLiteral("Class rosters (*.csv);;All files (*)"));
    if (!file.isEmpty())
        importRoster(file);
}

void StudentEditor::importRoster(const QString &fileName)
{
    data::Table *t = students();
    try {
        t->post();
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("The roster %1 cannot be read (%2). Check the file and try again.")
                            .arg(fileName, file.errorString()));
        const RosterPlan plan = planRoster(
            readRoster(file.readAll()),
            rosterContext(*t, *accounts_.teachers(), *accounts_.grades()));
        RosterPreview preview(plan, fileName, this);
        if (preview.exec() != QDialog::Accepted)
            return;
        // Added on a thread of their own through a cursor of their own: the
        // windows keep painting, and the editor's record stays put.
        const QString studentFile = t->filePath();
        QList<qint64> added;
        const bool done = ui::BackgroundWork::run(
            this, QStringLiteral("Import Students"), QStringLiteral("Adding the students from the roster..."),
            [&](ui::WorkProgress &progress) {
                data::Table adding;
                adding.setTableName(studentFile);
                adding.open();
                progress.setTotal(plan.toAdd.size());
                added = addRoster(adding, plan, [&](qsizetype n) {
                    progress.step(n);
                    if (n == plan.toAdd.size())
                        progress.keeping();
                });
            });
        if (!done) {
            Messages::information(QStringLiteral("The import was cancelled. No student was added from the roster."));
            return;
        }
        t->refresh();
        Messages::information(added.size() == 1 ? QStringLiteral("1 student was added from the roster.")
                                                : QStringLiteral("%1 students were added from the roster.")
                                                      .arg(added.size()));
    } catch (const Error &e) {
        Messages::error(e.text());
    }
}

data::Table *StudentEditor::students() const
{
    return accounts_.students();
}

} // namespace vordana::people
