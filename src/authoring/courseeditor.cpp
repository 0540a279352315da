/*
 * Edits the courses through the lesson's course data source. The navigator's Delete button is
 * routed to askAndRemoveCourse instead of a plain record delete. Each show the program asks for
 * reloads the grade list and moves focus to the name box. Every post is checked with courseFault.
 * Closing commits the three edits and posts the pending change or takes it back.
 */
#include "courseeditor.h"

#include "coursefields.h"
#include "courseremoval.h"
#include "fieldrules.h"
#include "windowparts.h"

#include "data/accounts.h"
#include "data/currentlesson.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "ui/dbcontrols.h"
#include "ui/dbnavigator.h"

#include <QFormLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vordana::authoring {

CourseEditor::CourseEditor(data::CurrentLesson &lesson, data::Accounts &accounts, QWidget *parent)
    : QDialog(parent, Qt::Tool), lesson_(lesson), accounts_(accounts)
{
    setObjectName(QStringLiteral("courseEditor"));
    setWindowTitle(QStringLiteral("Edit Course"));
    data::DataSource *source = lesson_.courseSource();
    courseNavigator_ = navigator(this, "courseNavigator", source);
    // The replaced Delete action goes through CourseRemoval, which removes the course's lessons
    // and word tables along with the record.
    courseNavigator_->setAction(ui::DbNavigator::Button::Delete, [this] { askAndRemoveCourse(lesson_); });
    courseNameBox_ = boundEdit(this, "courseNameBox", source, field::Course_Name);
    courseAuthorBox_ = boundEdit(this, "courseAuthorBox", source, field::Course_Author_Name);
    courseDateBox_ = new ui::DbDateEdit(this);
    courseDateBox_->setObjectName(QStringLiteral("courseDateBox"));
    courseDateBox_->bind(source, field::Date);
    // The grade choices come from the accounts, bound to the course source.
    gradeList_ = gradeList(this, accounts_, source);
    closeButton_ = button(this, "closeButton", QStringLiteral("&Close"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Course &Name"), courseNameBox_);
    form->addRow(QStringLiteral("Course &Author"), courseAuthorBox_);
    form->addRow(QStringLiteral("Course Creation &Date"), courseDateBox_);
    form->addRow(QStringLiteral("&Grade Level"), gradeList_);
    buddyLabels(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(courseNavigator_);
    layout->addLayout(form);
    layout->addLayout(buttonRow({closeButton_}));
    tabOrder({courseNavigator_, courseNameBox_, courseAuthorBox_, courseDateBox_, gradeList_, closeButton_});
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
    // The width is at least 56 average characters, or wider when the size hint asks for more.
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 56, 0)));
    data::Table *courses = lesson_.courses();
    // The captured table pointer lets courseFault check whichever record is being posted at that
    // moment.
    fieldrules::refuseFaultyPosts(*courses, this, [courses] { return courseFault(*courses); });
}

void CourseEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        // Reloading on each show picks up grades that changed since the dialog was last open.
        gradeList_->reload();
        // Typing starts in the name, not on a navigator button.
        courseNameBox_->setFocus();
    }
}

void CourseEditor::done(int result)
{
    // All three edits commit first, so text not yet written reaches the record before the post.
    courseNameBox_->commit();
    courseAuthorBox_->commit();
    courseDateBox_->commit();
    // result goes to postPendingOrTakeBack along with the table; when that returns false, the
    // dialog stays open.
    if (postPendingOrTakeBack(*lesson_.courses(), result))
        QDialog::done(result);
}

} // namespace vordana::authoring
