#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vordana::assistant {
class HatImage;
}

namespace vordana::session {

// The course and lesson tree where a user picks a lesson and chooses
// Practice or Test. It lists every course with its lessons, read afresh
// each time it is shown from the results data module's own course and
// lesson tables.
class TForm22_LessonTree : public QDialog {
    Q_OBJECT
public:
    explicit TForm22_LessonTree(QWidget *parent = nullptr);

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
    // PrepareSession, then the session window shown modally; this window
    // closes when it returns.
    void StartSession(bool test);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void FormActivate();
    void Image1Click();

    QTreeWidget *treeView1_;
    QProgressBar *progressBar1_;
    QPushButton *bitBtn2_; // Practice
    QPushButton *bitBtn3_; // Test
    QPushButton *bitBtn1_; // Cancel
    assistant::HatImage *image1_;
};

} // namespace vordana::session
