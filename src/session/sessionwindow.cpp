/*
 * The session dialog. It builds its labels, buttons, answer box and A to Z letter tiles and sizes
 * them by the student's text size. It passes what the student types or clicks to a SessionFlow,
 * then shows, says or plays what each step returns. Each time the window is shown, it builds a
 * fresh SessionFlow and starts it through a queued call once the window is up. Everything audible
 * goes through PlayWord, either to a Narrator or to a WavePlayer. Closing is held back by done: it
 * passes only once the flow is Closing and the narrator is unloaded. When a narrator is loaded,
 * the window closes after the narrator's hide request completes.
 */
#include "sessionwindow.h"

#include "answerrules.h"
#include "lessonlanguage.h"
#include "letterpictures.h"
#include "narrator.h"
#include "platelabel.h"
#include "screenreader.h"
#include "sessionflow.h"
#include "tours.h"
#include "waveplayer.h"

#include "assistant/desktopagentcontrol.h"
#include "assistant/hatimage.h"
#include "assistant/languages.h"
#include "base/error.h"
#include "base/messages.h"
#include "data/currentlesson.h"
#include "data/currentstudent.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/phrases.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "ui/dbcolorlist.h"
#include "ui/displaylooks.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vordana::session {
namespace {

// Sizes in pixels at a text size of 100. scaled grows each of them by textSize_ percent.
constexpr int clientWidth = 632;
constexpr int clientHeight = 455;
constexpr int progressHeight = 16;
constexpr int buttonWidth = 112;
constexpr int buttonHeight = 28;
// The box the word picture is shrunk to fit before scaling.
constexpr int maxPictureWidth = 360;
constexpr int maxPictureHeight = 132;
// Stands for Enter in lastKey_. Otherwise lastKey_ holds the first character a key typed.
const QChar enterKey = QLatin1Char('\r');
// Used only with usual contrast. Other contrasts clear the style sheet.
const QString usualAnswerBoxStyle = QStringLiteral(
    "QLineEdit { background: white; color: #14213d; border: 2px solid #3a6ea5; border-radius: 8px; padding: 0 8px; }");

// Names relative to the root directory, which is the working directory.
QString underRoot(const QString &path)
{
    const QString p = paths::normalized(path);
    return QDir::isAbsolutePath(p) ? p : paths::join(programValues().rootDirectory, p);
}

QPushButton *button(const QString &name, const QString &text, QStyle::StandardPixmap icon, QWidget *parent)
{
    // With autoDefault off, no button becomes the dialog's default, so Enter is left to the answer
    // box's filter. Tab-only focus means a click leaves the keyboard focus in the answer box.
    auto *b = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// Uses the desktop agent control and the audio wave player. The other constructor takes both as
// arguments.
SessionWindow::SessionWindow(data::CurrentLesson &lesson, data::CurrentStudent &student, data::Phrases &phrases, assistant::SpeakingCharacter &tourAgent, QWidget *parent)
    : SessionWindow(lesson, student, phrases, tourAgent, std::make_unique<assistant::DesktopAgentControl>(),
                  std::make_unique<AudioWavePlayer>(), parent)
{
}

SessionWindow::SessionWindow(data::CurrentLesson &lesson, data::CurrentStudent &student, data::Phrases &phrases, assistant::SpeakingCharacter &tourAgent,
                         std::unique_ptr<assistant::AgentControl> narratorControl, std::unique_ptr<WavePlayer> player,
                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      lesson_(lesson), student_(student), phrases_(phrases), tourAgent_(tourAgent), narrator_(std::make_unique<Narrator>(std::move(narratorControl))), player_(std::move(player))
{
    setObjectName(QStringLiteral("sessionWindow"));
    setWindowTitle(QStringLiteral("Test Window"));

    background_ = new QLabel(this);
    background_->setObjectName(QStringLiteral("background"));
    background_->setScaledContents(true);
    background_->setAlignment(Qt::AlignCenter);

    wordPicture_ = new QLabel(this);
    wordPicture_->setObjectName(QStringLiteral("wordPicture"));
    wordPicture_->setScaledContents(true);
    wordPicture_->setAccessibleName(QStringLiteral("Picture of the word"));

    // Appended in order, so letters_[i] holds 'A' + i. placeControls lays them out in two rows of
    // 13.
    for (char c = 'A'; c <= 'Z'; ++c)
        letters_ << letterPicture(QLatin1Char(c));

    spellingPrompt_ = new PlateLabel(QStringLiteral("spellingPrompt"), QStringLiteral("Enter Correct Spelling Below"), this);
    spellingPrompt_->setAlignment(Qt::AlignCenter);

    answerBox_ = new QLineEdit(this);
    answerBox_->setObjectName(QStringLiteral("answerBox"));
    answerBox_->setAlignment(Qt::AlignCenter);
    answerBox_->setMaxLength(255);
    // Lets answerKeyPress see Enter before the line edit does.
    answerBox_->installEventFilter(this);
    spellingPrompt_->setBuddy(answerBox_);

    letterMask_ = new PlateLabel(QStringLiteral("letterMask"), QString(), this);
    letterMask_->setAlignment(Qt::AlignCenter);

    modeCaption_ = new PlateLabel(QStringLiteral("modeCaption"), QStringLiteral("Current Mode:"), this);
    modeLabel_ = new PlateLabel(QStringLiteral("modeLabel"), QString(), this);
    scoreCaption_ = new PlateLabel(QStringLiteral("scoreCaption"), QStringLiteral("Score:"), this);
    scoreLabel_ = new PlateLabel(QStringLiteral("scoreLabel"), QString(), this);
    courseLabel_ = new PlateLabel(QStringLiteral("courseLabel"), QString(), this);
    lessonLabel_ = new PlateLabel(QStringLiteral("lessonLabel"), QString(), this);

    progressCaption_ = new PlateLabel(QStringLiteral("progressCaption"), QStringLiteral("Lesson Progress Meter"), this);
    progressCaption_->setAlignment(Qt::AlignCenter);

    lessonProgress_ = new QProgressBar(this);
    lessonProgress_->setObjectName(QStringLiteral("lessonProgress"));
    lessonProgress_->setTextVisible(false);
    progressCaption_->setBuddy(lessonProgress_);

    sayWordButton_ = button(QStringLiteral("sayWordButton"), QStringLiteral("Say Word"), QStyle::SP_MediaVolume, this);
    nextWordButton_ = button(QStringLiteral("nextWordButton"), QStringLiteral("Next Word"), QStyle::SP_ArrowForward, this);
    closeButton_ = button(QStringLiteral("closeButton"), QStringLiteral("&Close"), QStyle::SP_DialogCloseButton, this);
    sentenceButton_ = button(QStringLiteral("sentenceButton"), QStringLiteral("Sentence"), QStyle::SP_FileDialogDetailedView, this);
    definitionButton_ =
        button(QStringLiteral("definitionButton"), QStringLiteral("Definition"), QStyle::SP_FileDialogInfoView, this);

    tourHat_ = new assistant::HatImage(this);
    tourHat_->setObjectName(QStringLiteral("tourHat"));

    connect(sayWordButton_, &QPushButton::clicked, this, &SessionWindow::sayWord);
    connect(nextWordButton_, &QPushButton::clicked, this, &SessionWindow::checkAnswer);
    connect(closeButton_, &QPushButton::clicked, this, &SessionWindow::closeSession);
    connect(sentenceButton_, &QPushButton::clicked, this, &SessionWindow::saySentence);
    connect(definitionButton_, &QPushButton::clicked, this, &SessionWindow::sayDefinition);
    connect(tourHat_, &assistant::HatImage::clicked, this, &SessionWindow::startTour);
    // Completed narrator requests come here. The hide request sent by closeSession is the one that
    // finally closes the window.
    connect(&narrator_->control(), &assistant::AgentControl::RequestComplete, this,
            &SessionWindow::narratorRequestComplete);
    // Uses the initial textSize_. applyDisplay sizes again when the student's size differs.
    sizeControls();
}

SessionWindow::~SessionWindow() = default;

const SessionEngine &SessionWindow::engine() const
{
    return flow_->engine();
}

bool SessionWindow::MayClose() const
{
    // A window with no flow yet may close. Otherwise the flow must be Closing and the narrator
    // unloaded, so the close box and Escape are refused while a session runs.
    return !flow_ || (flow_->state() == SessionFlow::State::Closing && !narrator_->isLoaded());
}

void SessionWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window. They must not start a new session.
    if (event->spontaneous())
        return;
    // Centres the window on its screen's available area.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    clearForNewSession();
    // The session starts once the window is up, so that its first dialogs
    // and its end can come from within the window's own modal loop.
    QMetaObject::invokeMethod(this, &SessionWindow::startSession, Qt::QueuedConnection);
}

void SessionWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

int SessionWindow::scaled(int pixels) const
{
    // Integer arithmetic that truncates. At a text size of 150, 455 becomes 68250 / 100 = 682.
    return pixels * textSize_ / 100;
}

// Every size of the window grows with the student's text size, so the
// texts keep the room they have at the usual size.
void SessionWindow::sizeControls()
{
    const auto boldFont = [this](int pixels) {
        QFont f = font();
        f.setPixelSize(scaled(pixels));
        f.setBold(true);
        return f;
    };
    // The window's size is set first, because the course and lesson label widths below read
    // width().
    setFixedSize(scaled(clientWidth), scaled(clientHeight));
    spellingPrompt_->setFont(boldFont(15));
    spellingPrompt_->setFixedSize(scaled(320), scaled(22));
    answerBox_->setFont(boldFont(28));
    answerBox_->setFixedSize(scaled(340), scaled(44));
    letterMask_->setFont(boldFont(28));
    letterMask_->setFixedSize(scaled(400), scaled(34));
    for (QLabel *l : {modeCaption_, modeLabel_, scoreCaption_, scoreLabel_, courseLabel_, lessonLabel_,
                      progressCaption_})
        l->setFont(boldFont(13));
    for (QLabel *l : {modeCaption_, scoreCaption_})
        l->setFixedSize(scaled(124), scaled(18));
    for (QLabel *l : {modeLabel_, scoreLabel_})
        l->setFixedSize(scaled(78), scaled(18));
    // The course and the lesson take the width left of the mode and score.
    for (QLabel *l : {courseLabel_, lessonLabel_})
        l->setFixedSize(width() - scaled(216), scaled(18));
    progressCaption_->setFixedSize(scaled(220), scaled(16));
    // The buttons take the application's button font scaled to the text size, rather than the
    // fixed pixel sizes used for the labels.
    const QFont buttonFont = ui::scaledFont(QApplication::font(sayWordButton_), textSize_);
    for (QPushButton *b : {sayWordButton_, nextWordButton_, closeButton_, sentenceButton_, definitionButton_}) {
        b->setFont(buttonFont);
        b->setIconSize(QSize(scaled(16), scaled(16)));
        b->setFixedSize(scaled(buttonWidth), scaled(buttonHeight));
    }
    for (LetterPicture *picture : letters_)
        picture->setTileSize(scaled(LetterPicture::size));
    placeControls();
}

void SessionWindow::placeControls()
{
    // Positions are measured from the bottom edge and the centre line, so the layout holds at
    // every scale.
    const int w = width();
    const int h = height();
    const int progress = scaled(progressHeight);
    const auto centred = [w](const QWidget *c) { return w / 2 - c->width() / 2; };
    // The background stops above the progress strip at the bottom.
    background_->setGeometry(0, 0, w, h - progress);
    lessonProgress_->setGeometry(0, h - progress, w, progress);
    letterMask_->move(centred(letterMask_), h - scaled(136));
    progressCaption_->move(centred(progressCaption_), h - scaled(32));
    spellingPrompt_->move(centred(spellingPrompt_), h - scaled(205));
    answerBox_->move(centred(answerBox_), h - scaled(181));
    wordPicture_->move(centred(wordPicture_), h - scaled(341));
    sentenceButton_->move(centred(sentenceButton_), h - scaled(102));
    definitionButton_->move(w / 2 - scaled(184), h - scaled(102));
    nextWordButton_->move(centred(nextWordButton_), h - scaled(69));
    closeButton_->move(w / 2 + scaled(73), h - scaled(69));
    sayWordButton_->move(w / 2 - scaled(184), h - scaled(69));
    courseLabel_->move(scaled(6), scaled(2));
    lessonLabel_->move(scaled(6), scaled(20));
    modeCaption_->move(w - scaled(206), scaled(2));
    modeLabel_->move(w - scaled(80), scaled(2));
    scoreCaption_->move(w - scaled(206), scaled(20));
    scoreLabel_->move(w - scaled(80), scaled(20));
    // The two rows of tiles start 195 scaled pixels left of the centre. The tile at index 14 ('O')
    // goes in column 1 of the second row.
    const int left = w / 2 - scaled(195);
    const int tile = scaled(LetterPicture::size);
    for (int i = 0; i < letters_.size(); ++i)
        letters_[i]->move(left + (i % 13) * tile, scaled(40) + (i / 13) * tile);
    // The tour hat sits at the bottom right, just above the progress bar.
    tourHat_->move(w - tourHat_->width() - 6, h - progress - tourHat_->height() - 4);
}

// A fresh session each time the window is shown.
void SessionWindow::clearForNewSession()
{
    language_ = languageOfLesson(*lesson_.lessons());
    // A new flow drops the counters and state of any earlier showing.
    flow_ = std::make_unique<SessionFlow>(*lesson_.words(), *student_.answers(), *student_.sessions(),
                                          SessionIsTest, language_);
    spoken_ = lesson_.lessons()->asFlag(field::TextToSpeech);
    // Runs before applyFontColours and loadBackground, because both read the contrast_ it sets.
    applyDisplay();
    applyFontColours();
    enableAnswering(true);
    sentenceButton_->hide();
    definitionButton_->hide();
    letterMask_->clear();
    // Also deletes the extra letter tiles left from an earlier word.
    ShowAlphabetNone();
    answerBox_->clear();
    answerBox_->setAccessibleDescription(sessionStartText(SessionIsTest));
    modeLabel_->setText(SessionIsTest ? QStringLiteral("Test") : QStringLiteral("Practice"));
    scoreLabel_->clear();
    courseLabel_->clear();
    lessonLabel_->clear();
    wordPicture_->clear();
    lessonProgress_->reset();
    loadBackground();
}

// The session starts when the window is up.
void SessionWindow::startSession()
{
    // The queued call can arrive after the window has been hidden. Nothing starts then.
    if (!isVisible())
        return;
    const QString problem = startProblem(lesson_, student_);
    if (!problem.isEmpty()) {
        abandon(problem);
        return;
    }
    if (spoken_) {
        // Picks a language tag the narrator can speak; a message explains when the lesson's own
        // tag is not used. language_ must be replaced before LoadNarrator, which passes it on.
        const ReadingLanguage reading =
            readingLanguage(language_, [](const QString &tag) { return assistant::canSpeak(tag); });
        if (!reading.message.isEmpty())
            Messages::information(reading.message);
        language_ = reading.tag;
    }
    // A failed load has already shown its own error. abandon then explains why the lesson cannot
    // start.
    if (spoken_ && !LoadNarrator()) {
        abandon(QStringLiteral("This lesson is read aloud by a speaking helper, who cannot come right now, so the "
                               "lesson cannot start. Please try again later or ask your teacher for help."));
        return;
    }
    // Posts the session record and goes to the first word before the progress and labels are read.
    flow_->start();
    wordPicture_->clear();
    // The bar's range is the word count, and showProgress sets its value to the word table's
    // record number.
    lessonProgress_->setRange(0, lesson_.words()->recordCount());
    showProgress();
    courseLabel_->setText(QStringLiteral("Course: ") + lesson_.courses()->asString(field::Course_Name));
    lessonLabel_->setText(QStringLiteral("Lesson: ") + lesson_.lessons()->asString(field::Lesson_Title));
    scoreLabel_->clear();
    // The greeting is requested before the first word is said.
    if (spoken_)
        greet();
    askWord();
}

// A session that cannot run: the student hears why, nothing is written and
// the window closes.
void SessionWindow::abandon(const QString &why)
{
    Messages::error(why);
    // The unposted session record is cancelled, so an abandoned session leaves none behind.
    data::Table &sessionRecord = *student_.sessions();
    if (sessionRecord.isOpen())
        sessionRecord.cancel();
    // The flow is still Starting here, so close writes nothing. It does set Closing, which lets
    // reject pass done.
    flow_->close();
    reject();
}

void SessionWindow::greet()
{
    const QString firstName = student_.student()->asString(field::First_Name);
    // Each pose is requested before the speech it goes with, and the helper ends in its rest pose.
    narrator_->NarratorPlay(QStringLiteral("Greet"));
    narrator_->NarratorSpeak(QStringLiteral("Hello ") + firstName + QStringLiteral(". "), Narrator::Speech::InEnglish);
    narrator_->NarratorPlay(QStringLiteral("Explain"));
    narrator_->NarratorSpeak(QStringLiteral("Lets start your ") +
                                 (SessionIsTest ? QStringLiteral("test.") : QStringLiteral("practice session.")),
                             Narrator::Speech::InEnglish);
    narrator_->NarratorPlay(QStringLiteral("RestPose"));
}

// "Say Word", then the sentence when the word has one the lesson allows.
void SessionWindow::askWord()
{
    // sayWord runs first because it sets the sentence button's visibility for the current word,
    // which the check below reads.
    sayWord();
    if (sentenceButton_->isVisible() && wordField(field::Show_Sentence) != QLatin1String("F"))
        saySentence();
}

bool SessionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == answerBox_ && event->type() == QEvent::KeyPress)
        return answerKeyPress(static_cast<const QKeyEvent &>(*event));
    return QDialog::eventFilter(watched, event);
}

// Enter submits, but an Enter right after another Enter does not: a held
// or doubled Enter submits once. Keys that type nothing do not re-arm it.
bool SessionWindow::answerKeyPress(const QKeyEvent &key)
{
    // Enter is always swallowed, so the dialog never sees it. Enter, Enter submits once; Enter,
    // 'a', Enter submits twice; a Shift press between two Enters types nothing and submits once.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        const bool submit = lastKey_ != enterKey;
        lastKey_ = enterKey;
        if (submit)
            checkAnswer();
        answerBox_->setFocus();
        return true;
    }
    if (!key.text().isEmpty())
        lastKey_ = key.text().at(0);
    return false;
}

// Submission: the flow takes the answer; the window shows what it did.
void SessionWindow::checkAnswer()
{
    // No flow, or a flow that refuses the answer, leaves the window as it is.
    const std::optional<AnswerOutcome> outcome = flow_ ? flow_->answer(answerBox_->text()) : std::nullopt;
    if (!outcome)
        return;
    showOutcome(*outcome);
    // The outcome is shown before the error, so the student sees the answer the error is about.
    if (!outcome->saved)
        Messages::error(answerNotSavedMessage());
    // After a wrong practice answer the word has not moved, so askWord says the same word again.
    if (outcome->roundEnd == RoundEnd::None)
        askWord();
    else
        endOfRound(outcome->roundEnd);
}

void SessionWindow::showOutcome(const AnswerOutcome &outcome)
{
    // What is left unsaid of the previous word would only keep the child
    // waiting behind the next one.
    if (outcome.movedOn)
        narrator_->dropPendingSpeech();
    // Writes the normalized answer back into the box.
    answerBox_->setText(outcome.answer);
    answerBox_->setAccessibleDescription(answerText(outcome, SessionIsTest));
    if (!SessionIsTest)
        playFeedback(outcome);
    letterMask_->setText(outcome.letterMask);
    // A hint that is absent leaves the pictures as they are. An empty one hides them all.
    if (outcome.hintLetters)
        ShowAlphabetHint(*outcome.hintLetters);
    scoreLabel_->setText(engine().scoreText());
    answerBox_->setFocus();
    // A wrong practice answer stays in the box to be mended.
    if (outcome.movedOn)
        answerBox_->clear();
    showProgress();
}

// Practice feedback: a recording in a recorded lesson; in a spoken lesson
// praise, or a reproof, or from the third miss on the word spelled out.
void SessionWindow::playFeedback(const AnswerOutcome &outcome)
{
    if (!spoken_) {
        // Recorded lessons play right.wav or wrong.wav from the sounds folder under the root
        // directory.
        const QString sounds = paths::join(programValues().rootDirectory, QStringLiteral("sounds"));
        PlayWord(paths::join(sounds, outcome.right ? QStringLiteral("right.wav") : QStringLiteral("wrong.wav")));
        return;
    }
    if (outcome.right) {
        sayPhrase(true);
        return;
    }
    if (outcome.spellOut) {
        const QStringList help = spellingHelp(student_.student()->asString(field::First_Name), outcome.word);
        for (qsizetype i = 0; i < help.size(); ++i)
            PlayWord(help.at(i), i == 0); // the help sentence, then the letters
        return;
    }
    sayPhrase(false);
    // The case-sensitivity reminder follows the reproof, but not the spelled-out help.
    if (lesson_.words()->asFlag(field::Case_Sensitive))
        PlayWord(QStringLiteral("Remember, this word is case sensitive."), true);
}

void SessionWindow::sayPhrase(bool praise)
{
    const QString firstName = student_.student()->asString(field::First_Name);
    // A list of the lesson language's own phrases takes turns through praiseTurns_ or
    // reproofTurns_. When that list is empty, the shared phrase tables are said in English through
    // takePhrase.
    const QStringList own = praise ? praisePhrases(language_) : reproofPhrases(language_);
    if (own.isEmpty())
        PlayWord(takePhrase(praise ? *phrases_.praise() : *phrases_.reproof(), firstName), true);
    else
        PlayWord((praise ? praiseTurns_ : reproofTurns_).take(own, firstName));
}

// The word list is done: the end is told, confirmed, and the flow goes on
// to a repeat round or closes.
void SessionWindow::endOfRound(RoundEnd end)
{
    // The announcement is requested before the modal message is shown.
    if (spoken_)
        PlayWord(roundEndAnnouncement(end), true);
    Messages::show(Messages::Icon::Confirmation, roundEndMessage(end), Messages::Buttons::Ok);
    // Runs only after the student has pressed OK, so a test's totals are stored after the
    // confirmation.
    if (!flow_->continueAfterRoundEnd())
        Messages::error(scoreNotSavedMessage());
    // A finished test or a practice without misses closes. Only a repeat round continues below.
    if (flow_->state() == SessionFlow::State::Closing) {
        closeSession();
        return;
    }
    // Speech left over from the ended round would otherwise delay the first repeated word.
    narrator_->dropPendingSpeech();
    answerBox_->setAccessibleDescription(repeatRoundText());
    showProgress();
    askWord();
}

// "&Close" and the end of the session: nothing more can be answered or
// pressed, a session left half-way keeps its score; a spoken lesson's
// narrator stops talking and hides at once and the window closes when that
// hide is done, a recorded lesson closes at once.
void SessionWindow::closeSession()
{
    // Disabled first, so nothing can be answered while the narrator hides.
    enableAnswering(false);
    // A second call, for example after endOfRound has closed the flow, writes nothing and returns
    // true.
    if (flow_ && !flow_->close())
        Messages::error(scoreNotSavedMessage());
    // accept would be refused by MayClose while the narrator is loaded. The window closes in
    // narratorRequestComplete once the hide is done.
    if (narrator_->isLoaded()) {
        narrator_->hideNarratorAtOnce();
        return;
    }
    accept();
}

void SessionWindow::enableAnswering(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{answerBox_, sayWordButton_, nextWordButton_, closeButton_,
                                                       sentenceButton_, definitionButton_})
        w->setEnabled(enabled);
}

void SessionWindow::narratorRequestComplete(const assistant::AgentRequest &request)
{
    // Only the hide request of a loaded narrator ends the window. Every other completed request is
    // ignored.
    if (!narrator_->isLoaded() || request.isNull() || request != narrator_->HideRequest())
        return;
    // The narrator is unloaded before accept, because MayClose requires it unloaded.
    narrator_->UnloadNarrator();
    accept();
}

bool SessionWindow::allowClose()
{
    const bool mayClose = MayClose();
    // Shown each time a close is refused, for example on the close box or Escape during a session.
    if (!mayClose)
        Messages::error(QStringLiteral("You can only exit this window by clicking the Close Button."));
    return mayClose;
}

void SessionWindow::done(int result)
{
    // accept, reject and the close box all reach done, so every way out passes this check.
    if (allowClose())
        QDialog::done(result);
}

bool SessionWindow::LoadNarrator()
{
    try {
        // A failed load throws; its text is shown to the student and false is returned.
        narrator_->LoadNarrator(
            narratorFor(lesson_.lessons()->asString(field::AgentCharacter)), *this, language_);
    } catch (const Error &e) {
        Messages::error(e.text());
        return false;
    }
    return true;
}

// Everything audible goes through here: a text naming a wave file is played
// to its end, any other text is said by the narrator, in capitals.
void SessionWindow::PlayWord(const QString &text, bool english)
{
    // isRecording is asked with the original text; only the spoken form is put in capitals.
    const QString capitals = upper(text);
    if (!isRecording(text)) {
        // Speech is in capitals with "!" appended. english selects English over the lesson
        // language.
        narrator_->NarratorSpeak(capitals + QLatin1Char('!'),
                                 english ? Narrator::Speech::InEnglish : Narrator::Speech::InLessonLanguage);
        return;
    }
    // A relative recording name is resolved under the root directory before the existence check.
    const QString file = underRoot(text);
    if (!paths::fileExists(file)) {
        // A missing file is reported, and nothing is played.
        Messages::error(QStringLiteral("Sound file not found : ") + upper(file));
        return;
    }
    player_->play(paths::find(file));
}

QString SessionWindow::recordingPath(const QString &fileName) const
{
    // The name is joined to the current word's Word_Path. PlayWord then resolves the result under
    // the root directory.
    return paths::join(wordField(field::Word_Path), fileName);
}

void SessionWindow::sayWord()
{
    // Outside Asking and Retrying, no word is said, so the Say Word button does nothing after the
    // end.
    if (!flow_ || !flow_->takesAnswers())
        return;
    showWordPicture();
    // The buttons are refreshed for the current word each time it is asked. The sentence button
    // needs sentence text in a spoken lesson and an existing sentence file in a recorded one.
    definitionButton_->setVisible(!trimControls(wordField(field::Definition)).isEmpty());
    sentenceButton_->setVisible(spoken_ ? !trimControls(wordField(field::Sentence)).isEmpty()
                                     : paths::fileExists(underRoot(recordingPath(wordField(field::Sentence_wav_Fname)))));
    // repaint draws the new picture and buttons at once, before the word is said.
    repaint();
    if (spoken_) {
        const QString phonetic = wordField(field::Phoenetic_Word);
        // The phonetic spelling is said when one is given; otherwise the word itself is said.
        PlayWord(phonetic.isEmpty() ? wordField(field::Word) : phonetic);
    } else if (!wordField(field::Word_Wave_Fname).isEmpty()) {
        PlayWord(recordingPath(wordField(field::Word_Wave_Fname)));
    }
    answerBox_->setFocus();
}

void SessionWindow::saySentence()
{
    // Also checked here, because a click on the Sentence button does not pass through askWord's
    // check.
    if (wordField(field::Show_Sentence) == QLatin1String("F")) {
        Messages::error(QStringLiteral("Spoken sentence is not authorized for this lesson."));
        return;
    }
    PlayWord(spoken_ ? wordField(field::Sentence) : recordingPath(wordField(field::Sentence_wav_Fname)));
    answerBox_->setFocus();
}

void SessionWindow::sayDefinition()
{
    // In a recorded lesson the Definition field is read as the name of a recording.
    PlayWord(spoken_ ? wordField(field::Definition) : recordingPath(wordField(field::Definition)));
    answerBox_->setFocus();
}

// A letter tile that types its letter into the answer box.
LetterPicture *SessionWindow::letterPicture(QChar letter)
{
    auto *picture = new LetterPicture(letter, this);
    // A click appends the tile's letter to the end of the answer box text.
    connect(picture, &LetterPicture::clicked, this, [this, picture] { answerBox_->setText(answerBox_->text() + picture->letter()); });
    return picture;
}

// The pictures of the given capitals show, all others hide. Letters beyond
// A to Z get tiles of their own, in rows of 13 below the 26.
void SessionWindow::ShowAlphabetHint(const QString &letters)
{
    // Deletes the earlier extra tiles first, so they do not pile up from word to word.
    ShowAlphabetNone();
    for (LetterPicture *picture : letters_)
        picture->setVisible(letters.contains(picture->letter()));
    const int columns = 13;
    for (QChar letter : letters) {
        // Only letters past ASCII get extra tiles. ASCII characters outside A to Z get none.
        if (letter.unicode() <= 0x7F)
            continue;
        const int at = int(otherLetters_.size());
        LetterPicture *picture = letterPicture(letter);
        const int tile = scaled(LetterPicture::size);
        picture->setTileSize(tile);
        // The first extra letter goes in column 0, one tile below the last A to Z row. The
        // fourteenth starts the next row.
        picture->move(letters_.first()->x() + (at % columns) * tile, letters_.last()->y() + (1 + at / columns) * tile);
        picture->show();
        otherLetters_ << picture;
    }
}

void SessionWindow::ShowAlphabetNone()
{
    for (LetterPicture *picture : letters_)
        picture->hide();
    // The extra tiles are deleted. The 26 A to Z tiles are only hidden.
    qDeleteAll(otherLetters_);
    otherLetters_.clear();
}

// The word's picture, centred above the answer. A word without a picture
// shows none, so no word is ever shown with another word's picture.
void SessionWindow::showWordPicture()
{
    const QString fileName = wordField(field::Word_Graphic_Fname);
    // A word whose Show_Graphic flag is off, or that has no file name, gets a zero-size picture.
    if (!lesson_.words()->asFlag(field::Show_Graphic) || fileName.isEmpty()) {
        wordPicture_->clear();
        wordPicture_->resize(0, 0);
        return;
    }
    const QStringList places = data::naming::wordPictureFiles(
        programValues().rootDirectory, lesson_.courses()->asString(field::Course_Path),
        lesson_.lessons()->asString(field::Lesson_Path), fileName);
    // The first candidate path that exists is used.
    const auto found = std::find_if(places.cbegin(), places.cend(), &paths::fileExists);
    const QPixmap picture = found != places.cend() ? QPixmap(paths::find(*found)) : QPixmap();
    if (picture.isNull()) {
        wordPicture_->clear();
        wordPicture_->resize(0, 0);
        // The message names the first candidate, or the bare file name when there are no
        // candidates.
        Messages::error(QStringLiteral("Graphic file not found : ") + (places.isEmpty() ? fileName : places.first()));
        return;
    }
    // At a text size of 100, a 200×300 picture is bounded to 200×132. Kept to its aspect ratio
    // below, it shows at 88×132. expandedTo keeps both sides at least 1.
    const QSize size =
        picture.size().boundedTo(QSize(scaled(maxPictureWidth), scaled(maxPictureHeight))).expandedTo(QSize(1, 1));
    wordPicture_->setPixmap(picture);
    wordPicture_->resize(picture.size().scaled(size, Qt::KeepAspectRatio));
    // The width has changed, so the picture is centred again horizontally. Its height position
    // stays as placeControls set it.
    wordPicture_->move(width() / 2 - wordPicture_->width() / 2, wordPicture_->y());
    wordPicture_->show();
}

// The student's text size and colours; high contrast replaces the lesson's
// colours and background picture.
void SessionWindow::applyDisplay()
{
    const data::StudentDisplay display = student_.display();
    contrast_ = display.contrast;
    // The controls are sized again only when the text size changes.
    if (display.textSize != textSize_) {
        textSize_ = display.textSize;
        sizeControls();
    }
    ui::applyContrast(*this, contrast_);
    // A style sheet colour overrides the palette, so it is cleared for any contrast but the usual
    // one.
    answerBox_->setStyleSheet(contrast_ == data::Contrast::Usual ? usualAnswerBoxStyle : QString());
}

void SessionWindow::applyFontColours()
{
    const data::Table &lesson = *lesson_.lessons();
    const bool usual = contrast_ == data::Contrast::Usual;
    const QColor text = ui::contrastColours(contrast_).text;
    // With usual contrast the top labels and middle labels take the lesson's two stored colours.
    // Any other contrast gives both the contrast text colour.
    const QColor top = usual ? ui::DbColorList::fromStored(lesson.asInteger(field::FontColor)) : text;
    const QColor middle = usual ? ui::DbColorList::fromStored(lesson.asInteger(field::FontColorMiddle)) : text;
    for (QLabel *l : {modeLabel_, scoreLabel_, modeCaption_, scoreCaption_, courseLabel_, lessonLabel_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, top);
        l->setPalette(p);
    }
    for (QLabel *l : {spellingPrompt_, letterMask_, progressCaption_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, middle);
        l->setPalette(p);
    }
}

// The lesson's background picture; a lesson whose number names no picture
// has none.
void SessionWindow::loadBackground()
{
    data::Table &backgrounds = *lesson_.backgrounds();
    const double number = lesson_.lessons()->asFloat(field::BackGround_Number);
    // Cleared first, so a previous lesson's background never lingers. A contrast other than usual
    // shows none.
    background_->clear();
    if (contrast_ != data::Contrast::Usual)
        return;
    // The background is found by the lesson's BackGround_Number. A closed table or a number with
    // no match leaves no picture.
    if (!backgrounds.isOpen() || !backgrounds.locate({field::BackGround_Number}, {number}))
        return;
    const QString file = paths::join(paths::join(programValues().rootDirectory, QStringLiteral("background")),
                                     backgrounds.asString(field::Graphic_FName));
    if (paths::fileExists(file))
        background_->setPixmap(QPixmap(paths::find(file)));
}

void SessionWindow::showProgress()
{
    // In a repeat round, skipped words move the bar forward as well, since the value is the record
    // number.
    lessonProgress_->setValue(lesson_.words()->recNo());
}

QString SessionWindow::wordField(const QString &name) const
{
    // Every word field is read from the word table's current record as text.
    return lesson_.words()->asString(name);
}

void SessionWindow::startTour()
{
    const assistant::TourGuide guide = sessionTourGuide(lesson_.lessons()->asString(field::AgentCharacter));
    // The tour stops at the answer box, the Next Word and Say Word buttons, the score caption and
    // the progress bar.
    const SessionTourStops stops{*answerBox_, *nextWordButton_, *sayWordButton_, *scoreCaption_, *lessonProgress_};
    assistant::runTour(tourAgent_, *this, sessionTour(stops, guide), guide);
}

} // namespace vordana::session
