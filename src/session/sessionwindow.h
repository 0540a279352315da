#pragma once

#include "assistant/agentrequest.h"
#include "data/studentdisplay.h"
#include "lessonphrases.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vordana::data {
class CurrentLesson;
class CurrentStudent;
class Phrases;
}

namespace vordana::assistant {
class AgentControl;
class HatImage;
class SpeakingCharacter;
} // namespace vordana::assistant

namespace vordana::session {

struct AnswerOutcome;
enum class RoundEnd;
class LetterPicture;
class Narrator;
class SessionEngine;
class SessionFlow;
class WavePlayer;

// The session window: one practice or test session over the current
// lesson's words for the logged-in student. Shown modally by the lesson
// tree, once per session. The course of the session is SessionFlow's; this
// window shows each step and plays it: speech, sounds, messages, pictures.
class SessionWindow : public QDialog {
    Q_OBJECT
public:
    // With our own character component for the narrator and the sound output.
    SessionWindow(data::CurrentLesson &lesson, data::CurrentStudent &student, data::Phrases &phrases, assistant::SpeakingCharacter &tourAgent, QWidget *parent = nullptr);
    // With the narrator's character component and the wave player given.
    SessionWindow(data::CurrentLesson &lesson, data::CurrentStudent &student, data::Phrases &phrases, assistant::SpeakingCharacter &tourAgent,
                std::unique_ptr<assistant::AgentControl> narratorControl, std::unique_ptr<WavePlayer> player,
                QWidget *parent = nullptr);
    ~SessionWindow() override;

    // Set by the lesson tree just before the window is shown.
    void setSessionIsTest(bool test) { SessionIsTest = test; }
    bool sessionIsTest() const { return SessionIsTest; }

    // The session's counters and rounds.
    const SessionEngine &engine() const;
    // Close requests are granted: no session runs, or it has ended and its
    // narrator has left.
    bool MayClose() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every way of closing comes here; only the session itself may close.
    void done(int result) override;

private:
    void clearForNewSession();
    void startSession();
    int scaled(int pixels) const;
    void sizeControls();
    void placeControls();
    void applyDisplay();
    bool allowClose();
    bool answerKeyPress(const QKeyEvent &key);
    void checkAnswer();
    void showOutcome(const AnswerOutcome &outcome);
    void playFeedback(const AnswerOutcome &outcome);
    void endOfRound(RoundEnd end);
    void askWord();
    void sayWord();
    void saySentence();
    void sayDefinition();
    void startTour();
    void narratorRequestComplete(const assistant::AgentRequest &request);

    bool LoadNarrator();
    void greet();
    // English: one of the program's own English sentences, not the lesson's.
    void PlayWord(const QString &text, bool english = false);
    void sayPhrase(bool praise);
    void closeSession();
    void enableAnswering(bool enabled);
    void abandon(const QString &why);

    void ShowAlphabetHint(const QString &letters);
    void ShowAlphabetNone();
    LetterPicture *letterPicture(QChar letter);
    void showWordPicture();
    void applyFontColours();
    void loadBackground();
    void showProgress();

    QString wordField(const QString &name) const;
    QString recordingPath(const QString &fileName) const;

    data::CurrentLesson &lesson_;

    data::CurrentStudent &student_;

    data::Phrases &phrases_;
    assistant::SpeakingCharacter &tourAgent_;
    bool SessionIsTest = false;
    std::unique_ptr<SessionFlow> flow_;
    std::unique_ptr<Narrator> narrator_;
    std::unique_ptr<WavePlayer> player_;
    bool spoken_ = false;
    int textSize_ = 100; // per cent
    data::Contrast contrast_ = data::Contrast::Usual;
    QString language_; // what the lesson is read in
    PhraseTurns praiseTurns_;
    PhraseTurns reproofTurns_;
    QChar lastKey_ = QChar(0);

    QLabel *background_;
    QLabel *wordPicture_;
    QList<LetterPicture *> letters_;
    QList<LetterPicture *> otherLetters_; // tiles of the word's letters beyond A to Z, while it shows hints
    QLabel *spellingPrompt_;
    QLineEdit *answerBox_;
    QLabel *letterMask_;
    QLabel *modeCaption_;
    QLabel *modeLabel_;
    QLabel *scoreCaption_;
    QLabel *scoreLabel_;
    QLabel *courseLabel_;
    QLabel *lessonLabel_;
    QLabel *progressCaption_;
    QProgressBar *lessonProgress_;
    QPushButton *sayWordButton_;
    QPushButton *nextWordButton_;
    QPushButton *closeButton_;
    QPushButton *sentenceButton_;
    QPushButton *definitionButton_;
    assistant::HatImage *tourHat_;
};

} // namespace vordana::session
