#pragma once

#include <QDialog>

namespace vordana::data {
class CurrentLesson;
class Accounts;
}
namespace vordana::ui {
class DbDateEdit;
class DbEdit;
class DbLookupCombo;
class DbNavigator;
}

class QPushButton;

namespace vordana::authoring {

// The course editor: the courses one at a time, in the order of their
// names. Renaming a course keeps its folder. Close (also Escape and the
// title bar) posts what is pending; Escape takes back what is refused.
class CourseEditor : public QDialog {
    Q_OBJECT
public:
    explicit CourseEditor(data::CurrentLesson &lesson, data::Accounts &accounts, QWidget *parent = nullptr);
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    data::CurrentLesson &lesson_;
    data::Accounts &accounts_;
    ui::DbNavigator *courseNavigator_;
    ui::DbEdit *courseNameBox_;
    ui::DbEdit *courseAuthorBox_;
    ui::DbDateEdit *courseDateBox_;
    ui::DbLookupCombo *gradeList_;
    QPushButton *closeButton_;
};

} // namespace vordana::authoring
