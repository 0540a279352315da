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
    navigator_ = navigator(this, "CourseNavigator", source);
    navigator_->setAction(ui::DbNavigator::Button::Delete, [this] { askAndRemoveCourse(lesson_); });
    name_ = boundEdit(this, "CourseNameEdit", source, field::Course_Name);
    author_ = boundEdit(this, "CourseAuthorEdit", source, field::Course_Author_Name);
    date_ = new ui::DbDateEdit(this);
    date_->setObjectName(QStringLiteral("CourseDateEdit"));
    date_->bind(source, field::Date);
    grade_ = gradeList(this, accounts_, source);
    close_ = button(this, "CloseBtn", QStringLiteral("&Close"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Course &Name"), name_);
    form->addRow(QStringLiteral("Course &Author"), author_);
    form->addRow(QStringLiteral("Course Creation &Date"), date_);
    form->addRow(QStringLiteral("&Grade Level"), grade_);
    buddyLabels(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(navigator_);
    layout->addLayout(form);
    layout->addLayout(buttonRow({close_}));
    tabOrder({navigator_, name_, author_, date_, grade_, close_});
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    resize(sizeHint().expandedTo(QSize(fontMetrics().averageCharWidth() * 56, 0)));
    data::Table *courses = lesson_.courses();
    fieldrules::refuseFaultyPosts(*courses, this, [courses] { return courseFault(*courses); });
}

void CourseEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        grade_->reload();
        // Typing starts in the name, not on a navigator button.
        name_->setFocus();
    }
}

void CourseEditor::done(int result)
{
    name_->commit();
    author_->commit();
    date_->commit();
    if (postPendingOrTakeBack(*lesson_.courses(), result))
        QDialog::done(result);
}

} // namespace vordana::authoring
