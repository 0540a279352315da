#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vordana::data {
class CurrentLesson;
}
namespace vordana::assistant {
class SpeakingCharacter;
}
namespace vordana::ui {
class DbColorList;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbNavigator;
}

namespace vordana::authoring {

class BackgroundPreview;
class LanguageList;
class NewLessonWizard;

// The lesson editor: the lessons of one course, their titles, authors, word
// level, speaking character (posted as soon as it changes), background and
// colours. Insert opens the New Lesson Wizard; delete keeps the word file.
// Created for each use. Close (also Escape and the title bar) posts the
// pending changes of the lesson, leaving TextToSpeech as it is; Escape
// takes back what is refused.
class LessonEditor : public QDialog {
    Q_OBJECT
public:
    LessonEditor(data::CurrentLesson &lesson, assistant::SpeakingCharacter &speakingCharacter,
                      NewLessonWizard &lessonWizard, QWidget *parent = nullptr);

    // Course, background, character and preview shown anew for the current lesson.
    void refresh();
    void characterChosen();
    void languageChosen();
    void editWords();
    void addLesson();
    // The worksheet of the current lesson, asked for and previewed.
    void printWorksheet();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void backgroundChosen();
    void courseChosen();
    void lessonChanged(const QString &changedField);
    void showBackgroundPicture();
    bool browsing() const;

    data::CurrentLesson &lesson_;
    assistant::SpeakingCharacter &speakingCharacter_;
    NewLessonWizard &lessonWizard_;
    ui::DbNavigator *lessonNavigator_;
    ui::DbLookupCombo *courseList_;
    ui::DbEdit *lessonNameBox_;
    ui::DbEdit *authorBox_;
    ui::DbLookupCombo *wordLevelList_;
    QComboBox *characterList_;
    LanguageList *languageList_;
    QLabel *characterPicture_;
    ui::DbLookupCombo *backgroundList_;
    BackgroundPreview *backgroundPreview_;
    ui::DbColorList *topColorList_;
    ui::DbColorList *middleColorList_;
    ui::DbGrid *lessonList_;
    QToolButton *editWordsCornerButton_;
    QPushButton *editWordsButton_;
    QPushButton *worksheetButton_;
    QPushButton *closeButton_;
    bool refreshing_ = false;
};

} // namespace vordana::authoring
