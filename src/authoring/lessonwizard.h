#pragma once

#include "lessonwizardflow.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace vordana::data {
class CurrentLesson;
}
namespace vordana::ui {
class DbCheckBox;
class DbColorList;
class DbEdit;
class DbLookupCombo;
class DbMemo;
class DbNavigator;
}

namespace vordana::authoring {

class BackgroundPreview;
class LanguageList;

// The New Lesson Wizard: five steps, forward only, over the shared tables;
// the steps' rules are NewLessonFlow's. Every way of closing before Finish
// (Cancel on Step One, Escape, the title bar) leaves nothing behind.
class NewLessonWizard : public QDialog {
    Q_OBJECT
public:
    explicit NewLessonWizard(data::CurrentLesson &lesson, QWidget *parent = nullptr);

    NewLessonFlow::Step step() const { return flow_.step(); }
    void stepOneNext();
    void stepTwoNext();
    void stepThreeNext();
    void stepFourNext();
    void finish();
    // Adds the words of a text or CSV file to the new lesson and reports.
    void importWordsFrom(const QString &path);
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *page(const QString &title, const QString &text, QWidget *content, QPushButton *next);
    QWidget *stepOnePage();
    QWidget *stepTwoPage();
    QWidget *stepThreePage();
    QWidget *stepFourPage();
    QWidget *stepFivePage();
    void showStep(int index);
    void startNewLesson();
    void showChosenCharacter();
    void showWordPosition();
    void backgroundChosen();
    void importChosenWordFile();

    data::CurrentLesson &lesson_;
    NewLessonFlow flow_;
    QStackedWidget *pages_;
    QPushButton *cancelButton_;
    ui::DbLookupCombo *courseList_;
    ui::DbEdit *lessonTitleBox_;
    ui::DbEdit *lessonAuthorBox_;
    QComboBox *characterList_;
    LanguageList *languageList_;
    QLabel *characterPicture_;
    QPlainTextEdit *wordListBox_;
    ui::DbNavigator *wordNavigator_;
    ui::DbEdit *wordBox_;
    ui::DbMemo *sentenceBox_;
    ui::DbMemo *definitionBox_;
    ui::DbCheckBox *caseSensitiveBox_;
    QProgressBar *wordPosition_;
    ui::DbLookupCombo *backgroundList_;
    BackgroundPreview *backgroundPreview_;
    ui::DbColorList *topColorList_;
    ui::DbColorList *middleColorList_;
    QList<QWidget *> firstFocus_; // where each step starts
    bool backgroundChosen_ = false;
};

} // namespace vordana::authoring
