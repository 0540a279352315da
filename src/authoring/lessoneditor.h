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
    LessonEditor(data::CurrentLesson &lesson, assistant::SpeakingCharacter &agentForm,
                      NewLessonWizard &lessonWizard, QWidget *parent = nullptr);

    // Course, background, character and preview shown anew for the current lesson.
    void refresh();
    void ComboBox1Change();
    void editWords();
    void wwDBNavigator1InsertClick();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void wwDBLookupCombo2CloseUp();
    void courseChosen();
    void showBackgroundPicture();
    bool browsing() const;

    data::CurrentLesson &lesson_;
    assistant::SpeakingCharacter &agentForm_;
    NewLessonWizard &lessonWizard_;
    ui::DbNavigator *navigator_;
    ui::DbLookupCombo *courseList_;
    ui::DbEdit *title_;
    ui::DbEdit *author_;
    ui::DbLookupCombo *wordLevel_;
    QComboBox *characterList_;
    QLabel *characterPicture_;
    ui::DbLookupCombo *backgroundList_;
    BackgroundPreview *preview_;
    ui::DbColorList *topColor_;
    ui::DbColorList *middleColor_;
    ui::DbGrid *lessonList_;
    QToolButton *cornerButton_;
    QPushButton *editWords_;
    QPushButton *close_;
    bool refreshing_ = false;
};

} // namespace vordana::authoring
