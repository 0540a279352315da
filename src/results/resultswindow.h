#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;

namespace vordana::ui {
class DbGrid;
class DbLookupCombo;
} // namespace vordana::ui

namespace vordana::results {

class ProgressChart;
class ResultsTables;

// The results viewer: a teacher picks a student and, if wanted, a course
// and one of its lessons, and sees that student's session records and word
// results, a chart of their progress, and the two printed reports. It
// reads everything through the results data module's own tables, which are
// open only while the window is.
class ResultsWindow : public QDialog {
    Q_OBJECT
public:
    explicit ResultsWindow(ResultsTables &results, QWidget *parent = nullptr);

    void updateFilters();
    void courseChanged();
    // "Lessons Report" and "Words Report": the print preview of each.
    void previewLessonsReport();
    void previewWordsReport();
    // Each result list, as shown, into a CSV file.
    void exportLessonResults();
    void exportWordResults();

    ui::DbLookupCombo *studentBox() const { return studentBox_; }
    ui::DbLookupCombo *courseBox() const { return courseBox_; }
    ui::DbLookupCombo *lessonBox() const { return lessonBox_; }
    ui::DbGrid *lessonGrid() const { return lessonGrid_; }
    ui::DbGrid *wordGrid() const { return wordGrid_; }
    QLabel *lessonPrompt() const { return lessonPrompt_; }
    QLabel *wordPrompt() const { return wordPrompt_; }
    QTabWidget *tabs() const { return tabs_; }
    ProgressChart *progressChart() const { return progressChart_; }
    QMenu *reportMenu() const { return reportMenu_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openResults();
    void closeResults();
    bool studentChosen() const;
    void exportGrid(const ui::DbGrid &grid, const QString &kind);
    QWidget *resultTab(QWidget *grid, QLabel *prompt);

    ResultsTables &results_;
    QTabWidget *tabs_;
    ui::DbLookupCombo *studentBox_;
    ui::DbLookupCombo *courseBox_;
    ui::DbLookupCombo *lessonBox_;
    ui::DbGrid *lessonGrid_;
    ui::DbGrid *wordGrid_;
    QLabel *lessonPrompt_;
    QLabel *wordPrompt_;
    ProgressChart *progressChart_;
    QMenu *reportMenu_;
    QPushButton *closeButton_;
};

} // namespace vordana::results
