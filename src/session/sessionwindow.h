#pragma once

#include "assistant/agentrequest.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vordana::assistant {
class AgentControl;
class HatImage;
} // namespace vordana::assistant

namespace vordana::session {

class LetterPicture;
class Narrator;
class SessionEngine;
class WavePlayer;

// The session window: one practice or test session over the current
// lesson's words for the logged-in student. Shown modally by the lesson
// tree, once per session; it hides the tree while it is up.
class TForm2_Test : public QDialog {
    Q_OBJECT
public:
    // With our own character component for the narrator and the sound output.
    explicit TForm2_Test(QWidget *parent = nullptr);
    // With the narrator's character component and the wave player given.
    TForm2_Test(std::unique_ptr<assistant::AgentControl> narratorControl, std::unique_ptr<WavePlayer> player,
                QWidget *parent = nullptr);
    ~TForm2_Test() override;

    // Set by the lesson tree just before the window is shown.
    void setSessionIsTest(bool test) { SessionIsTest = test; }
    bool sessionIsTest() const { return SessionIsTest; }

    // The session's counters and rounds.
    const SessionEngine &engine() const { return *engine_; }
    bool MayClose() const { return mayClose_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Every way of closing comes here; only the session itself may close.
    void done(int result) override;

private:
    void FormShow();
    void FormActivate();
    void FormResize();
    bool FormCloseQuery();
    bool Edit1KeyPress(const QKeyEvent &key);
    void NextWordBitBtnClick();
    bool CheckAnswer();
    void endOfRound();
    void askWord();
    void BitBtn1Click();
    void SentenceBtnClick();
    void DefinitionBtnClick();
    void BitBtncloseClick();
    void Image3Click();
    void Agent1RequestComplete(const assistant::AgentRequest &request);

    bool LoadNarrator();
    void greet();
    void PlayWord(const QString &text);
    void sayPhrase(bool praise);
    void playFeedback(bool right);
    void closeSession();
    void abandon(const QString &why);

    void ShowAlphabetHint(const QString &word);
    void ShowAlphabetNone();
    void showWordPicture();
    void applyFontColours();
    void loadBackground();
    void showScore();
    void showProgress();

    QString wordField(const QString &name) const;
    QString recordingPath(const QString &fileName) const;

    bool SessionIsTest = false;
    std::unique_ptr<SessionEngine> engine_;
    std::unique_ptr<Narrator> narrator_;
    std::unique_ptr<WavePlayer> player_;
    bool spoken_ = false;
    bool narratorLoaded_ = false;
    bool mayClose_ = true;
    QChar lastKey_ = QChar(0);

    QLabel *image1_;
    QLabel *image2_;
    QList<LetterPicture *> letters_;
    QLabel *label1_;
    QLineEdit *edit1_;
    QLabel *label6_;
    QLabel *label4_;
    QLabel *label2_;
    QLabel *label5_;
    QLabel *label3_;
    QLabel *label9_;
    QLabel *label10_;
    QLabel *label7_;
    QProgressBar *progressBar1_;
    QPushButton *bitBtn1_;
    QPushButton *nextWordBitBtn_;
    QPushButton *bitBtnclose_;
    QPushButton *sentenceBtn_;
    QPushButton *definitionBtn_;
    assistant::HatImage *image3_;
};

} // namespace vordana::session
