#include "coursewizard.h"

#include "coursefields.h"
#include "windowparts.h"

#include "data/accounts.h"
#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "ui/dbcontrols.h"
#include "ui/dbmemo.h"

#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vordana::authoring {

NewCourseWizard::NewCourseWizard(data::CurrentLesson &lesson, data::Accounts &accounts, QWidget *parent)
    : QDialog(parent), lesson_(lesson), accounts_(accounts)
{
    setObjectName(QStringLiteral("newCourseWizard"));
    setWindowTitle(QStringLiteral("New Course Wizard"));
    data::DataSource *source = lesson_.courseSource();

    name_ = boundEdit(this, "CourseNameEdit", source, field::Course_Name);
    author_ = boundEdit(this, "CourseAuthorEdit", source, field::Course_Author_Name);
    date_ = new ui::DbDateEdit(this);
    date_->setObjectName(QStringLiteral("CourseDateEdit"));
    date_->bind(source, field::Date);
    grade_ = gradeList(this, accounts_, source);
    comment_ = new ui::DbMemo(this);
    comment_->setObjectName(QStringLiteral("CourseCommentMemo"));
    comment_->bind(source, field::Course_Comment);
    comment_->setMinimumHeight(fontMetrics().lineSpacing() * 5);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Course &Name"), name_);
    form->addRow(QStringLiteral("Course &Author"), author_);
    form->addRow(QStringLiteral("Course &Date"), date_);
    form->addRow(QStringLiteral("&Grade Level"), grade_);
    form->addRow(QStringLiteral("Course C&omment"), comment_);
    buddyLabels(form);

    finish_ = button(this, "FinishBtn", QStringLiteral("&Finish"));
    cancel_ = button(this, "CancelBtn", QStringLiteral("&Cancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("New Course Wizard")));
    layout->addWidget(instructions(
        this, QStringLiteral("Please complete the boxes below, then click Finish to create the new course.")));
    layout->addLayout(form);
    layout->addLayout(buttonRow({finish_, cancel_}));
    tabOrder({name_, author_, date_, grade_, comment_, finish_, cancel_});

    name_->installEventFilter(this);
    connect(finish_, &QPushButton::clicked, this, &NewCourseWizard::finish);
    connect(cancel_, &QPushButton::clicked, this, &NewCourseWizard::reject);
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 60, 0)));
}

data::Table &NewCourseWizard::courses() const
{
    return *lesson_.courses();
}

void NewCourseWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void NewCourseWizard::FormActivate()
{
    grade_->reload();
    courses().append();
    courses().setDate(field::Date, QDate::currentDate());
    name_->setFocus();
}

bool NewCourseWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == name_ && event->type() == QEvent::FocusOut)
        EditCourse_NameExit();
    return QDialog::eventFilter(watched, event);
}

void NewCourseWizard::EditCourse_NameExit()
{
    // Only the wizard's own new record; leaving the box as the window
    // closes after Finish must not edit the posted course again.
    if (courses().state() != data::Table::State::Insert)
        return;
    name_->commit();
    formCoursePath(courses(), name_->text());
}

void NewCourseWizard::finish()
{
    name_->commit();
    author_->commit();
    date_->commit();
    comment_->commit();
    if (finishNewCourse(courses(), name_->text()))
        accept();
}

void NewCourseWizard::reject()
{
    if (courses().state() == data::Table::State::Insert)
        courses().cancel();
    QDialog::reject();
}

} // namespace vordana::authoring
