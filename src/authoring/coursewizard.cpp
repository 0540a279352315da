/*
 * Builds the New Course Wizard dialog, whose boxes are bound to the course data source of the
 * current lesson, and takes one new course record from start to finish. Each show made by the
 * program appends a record and proposes today's date. Leaving the Course Name box forms the course
 * path while that record is still being inserted. Finish commits every box and hands the record to
 * finishNewCourse. reject cancels an insert that is still open. The courses table is fetched
 * through lesson_ on each use rather than kept in a field.
 */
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

    courseNameBox_ = boundEdit(this, "courseNameBox", source, field::Course_Name);
    courseAuthorBox_ = boundEdit(this, "courseAuthorBox", source, field::Course_Author_Name);
    courseDateBox_ = new ui::DbDateEdit(this);
    courseDateBox_->setObjectName(QStringLiteral("courseDateBox"));
    courseDateBox_->bind(source, field::Date);
    // The grade list is the one control built from accounts_; like the other boxes it is bound to
    // the course source.
    gradeList_ = gradeList(this, accounts_, source);
    courseCommentBox_ = new ui::DbMemo(this);
    courseCommentBox_->setObjectName(QStringLiteral("courseCommentBox"));
    courseCommentBox_->bind(source, field::Course_Comment);
    // The comment box is at least five text lines tall.
    courseCommentBox_->setMinimumHeight(fontMetrics().lineSpacing() * 5);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Course &Name"), courseNameBox_);
    form->addRow(QStringLiteral("Course &Author"), courseAuthorBox_);
    form->addRow(QStringLiteral("Course &Date"), courseDateBox_);
    form->addRow(QStringLiteral("&Grade Level"), gradeList_);
    form->addRow(QStringLiteral("Course C&omment"), courseCommentBox_);
    buddyLabels(form);

    finishButton_ = button(this, "finishButton", QStringLiteral("&Finish"));
    cancelButton_ = button(this, "cancelButton", QStringLiteral("&Cancel"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading(this, QStringLiteral("New Course Wizard")));
    layout->addWidget(instructions(
        this, QStringLiteral("Please complete the boxes below, then click Finish to create the new course.")));
    layout->addLayout(form);
    layout->addLayout(buttonRow({finishButton_, cancelButton_}));
    tabOrder({courseNameBox_, courseAuthorBox_, courseDateBox_, gradeList_, courseCommentBox_, finishButton_,
              cancelButton_});

    // Watching the name box lets eventFilter see it lose focus, which is when the course folder is
    // named.
    courseNameBox_->installEventFilter(this);
    connect(finishButton_, &QPushButton::clicked, this, &NewCourseWizard::finish);
    connect(cancelButton_, &QPushButton::clicked, this, &NewCourseWizard::reject);
    // The dialog is at least 60 average characters wide; its height is what the layout asks for.
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 60, 0)));
}

data::Table &NewCourseWizard::courses() const
{
    return *lesson_.courses();
}

void NewCourseWizard::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show made by the program starts a record. A spontaneous show from the window system,
    // such as restoring from minimised, must not append a second course.
    if (!event->spontaneous())
        startNewCourse();
}

void NewCourseWizard::startNewCourse()
{
    gradeList_->reload();
    // The append puts the table into Insert, so the boxes bound to the course source now edit this
    // new record.
    courses().append();
    courses().setDate(field::Date, QDate::currentDate());
    courseNameBox_->setFocus();
}

bool NewCourseWizard::eventFilter(QObject *watched, QEvent *event)
{
    // The filter only adds the folder naming. It returns the base class result, so the focus-out
    // event still reaches the box.
    if (watched == courseNameBox_ && event->type() == QEvent::FocusOut)
        nameCourseFolder();
    return QDialog::eventFilter(watched, event);
}

void NewCourseWizard::nameCourseFolder()
{
    // Only the wizard's own new record; leaving the box as the window
    // closes after Finish must not edit the posted course again.
    if (courses().state() != data::Table::State::Insert)
        return;
    // The typed name goes into the record first, so the record and the path formed from the same
    // text agree.
    courseNameBox_->commit();
    formCoursePath(courses(), courseNameBox_->text());
}

void NewCourseWizard::finish()
{
    // Every box writes its typed text into the record before finishNewCourse checks and posts it;
    // a box left uncommitted would lose what it shows.
    courseNameBox_->commit();
    courseAuthorBox_->commit();
    courseDateBox_->commit();
    courseCommentBox_->commit();
    // When finishNewCourse returns false, the dialog stays open and the record stays in Insert, so
    // the user can correct it and press Finish again.
    if (finishNewCourse(courses(), courseNameBox_->text()))
        accept();
}

void NewCourseWizard::reject()
{
    // Escape and the title bar also arrive here. The record is cancelled only while it is still
    // being inserted, so after a Finish that posted, nothing is cancelled.
    if (courses().state() == data::Table::State::Insert)
        courses().cancel();
    QDialog::reject();
}

} // namespace vordana::authoring
