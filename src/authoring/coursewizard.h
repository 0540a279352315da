#pragma once

#include <QDialog>

namespace vordana::data {
class CurrentLesson;
class Accounts;
class Table;
}
namespace vordana::ui {
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class DbMemo;
}

class QPushButton;

namespace vordana::authoring {

// The New Course Wizard: each opening appends a course record, with today's
// date proposed; Finish posts it, every other way of closing (Cancel,
// Escape, the title bar) discards it. The course folder is named when the
// Course Name box is left; it is made when the first lesson needs it.
class NewCourseWizard : public QDialog {
    Q_OBJECT
public:
    explicit NewCourseWizard(data::CurrentLesson &lesson, data::Accounts &accounts, QWidget *parent = nullptr);

    void finish();
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void EditCourse_NameExit();
    data::Table &courses() const;

    data::CurrentLesson &lesson_;
    data::Accounts &accounts_;
    ui::DbEdit *name_;
    ui::DbEdit *author_;
    ui::DbDateEdit *date_;
    ui::DbLookupCombo *grade_;
    ui::DbMemo *comment_;
    QPushButton *finish_;
    QPushButton *cancel_;
};

} // namespace vordana::authoring
