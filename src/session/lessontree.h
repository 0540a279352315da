#pragma once

#include "base/permission.h"

#include <QDialog>

#include <optional>

class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vordana::data {
class CurrentLesson;
class Accounts;
class CurrentStudent;
}

namespace vordana::assistant {
class HatImage;
class SpeakingCharacter;
} // namespace vordana::assistant

namespace vordana::results {
class ResultsTables;
}

namespace vordana::session {

class SessionWindow;
struct LessonChoice;

// The course and lesson tree where a user picks a lesson and chooses
// Practice or Test. It lists every course with its lessons, read afresh
// each time it is shown from the results data module's own course and
// lesson tables. A chosen lesson goes to the session window, which this
// window shows in its place.
class LessonTreeWindow : public QDialog {
    Q_OBJECT
public:
    LessonTreeWindow(data::CurrentLesson &lesson, data::Accounts &accounts, data::CurrentStudent &student, results::ResultsTables &results, SessionWindow &sessionWindow,
                       assistant::SpeakingCharacter &tourAgent, QWidget *parent = nullptr);

    // Fills the tree from the course and lesson tables, showing the progress
    // bar in place of the buttons while it reads.
    void PopulateTree();

    // Everything a chosen session needs before the session window shows:
    // the selection checked (with a message when it names no lesson), the
    // lesson made current, the student table on the logged-in student, the
    // new session record appended unposted, this window's result set to OK
    // and the session's mode handed to the session window. Returns whether
    // a session was prepared.
    bool PrepareSession(bool test);
    // PrepareSession, then the session window shown modally while this
    // window hides; this window closes when it returns.
    void StartSession(bool test);
    // The worksheet of the selected lesson, asked for and previewed.
    void printWorksheet();
    // Who sees "Print Worksheet..." (teachers and administrators); asked
    // each time the window shows. Without a rule everyone does.
    void setWorksheetPermission(Permission permission) { worksheetPermission_ = std::move(permission); }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void loadCourses();
    void applyDisplay();
    void applyTextSize(int percent);
    // The lesson selected, or a message saying how to select one.
    std::optional<LessonChoice> selectedLesson();
    void startTour();

    data::CurrentLesson &lesson_;
    data::Accounts &accounts_;
    data::CurrentStudent &student_;
    results::ResultsTables &results_;
    SessionWindow &sessionWindow_;
    assistant::SpeakingCharacter &tourAgent_;

    QTreeWidget *lessonTree_;
    QProgressBar *fillProgress_;
    QPushButton *practiceButton_;
    QPushButton *testButton_;
    QPushButton *worksheetButton_;
    QPushButton *cancelButton_;
    assistant::HatImage *tourHat_;
    Permission worksheetPermission_;
    int textSize_ = 100; // per cent
};

} // namespace vordana::session
