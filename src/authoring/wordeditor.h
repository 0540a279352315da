#pragma once

#include <QDialog>

class QPushButton;

namespace vordana::data {
class CurrentLesson;
}
namespace vordana::assistant {
class SpeakingCharacter;
}
namespace vordana::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbMemo;
class DbNavigator;
}

namespace vordana::authoring {

// The word editor: the words of the current lesson. Play has the lesson's
// character read the boxes as shown; "Add Phoenetic - !" fills the blank
// phonetic forms; "Import Words..." adds the words of a file. A word that
// clashes with another word of the lesson is refused. Closing sends the
// character away at once, posts the pending change and leaves the table on
// the first word; Escape takes back a refused change instead. Created for each use.
class WordEditor : public QDialog {
    Q_OBJECT
public:
    WordEditor(data::CurrentLesson &lesson, assistant::SpeakingCharacter &speakingCharacter, QWidget *parent = nullptr);

    void speakWord();
    void fillPhoneticForms();
    void importWordsFrom(const QString &path);
    void done(int result) override;

private:
    void commitBoxes();
    void refuseClashingWord();
    void importChosenWordFile();
    QString characterName() const;

    data::CurrentLesson &lesson_;
    assistant::SpeakingCharacter &speakingCharacter_;
    ui::DbNavigator *wordNavigator_;
    QPushButton *playButton_;
    ui::DbEdit *wordBox_;
    ui::DbEdit *phoneticBox_;
    ui::DbMemo *sentenceBox_;
    ui::DbMemo *definitionBox_;
    ui::DbCheckBox *caseSensitiveBox_;
    ui::DbGrid *wordList_;
    QPushButton *closeButton_;
};

} // namespace vordana::authoring
