#include "sessionwindow.h"
#include "data/fieldnames.h"

#include "answerrules.h"
#include "assistant/agentform.h"
#include "assistant/desktopagentcontrol.h"
#include "assistant/hatimage.h"
#include "assistant/tour.h"
#include "data/datamodule.h"
#include "lessontree.h"
#include "data/naming.h"
#include "data/paths.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "letterpictures.h"
#include "narrator.h"
#include "sessionengine.h"
#include "shell/program.h"
#include "base/error.h"
#include "base/messages.h"
#include "waveplayer.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace vordana::session {
namespace {

constexpr int clientWidth = 632;
constexpr int clientHeight = 455;
constexpr int progressHeight = 16;
constexpr int buttonWidth = 112;
constexpr int buttonHeight = 28;
constexpr int maxPictureWidth = 360;
constexpr int maxPictureHeight = 132;
const QChar enterKey = QLatin1Char('\r');

// A label that stays readable over any background picture: its text sits
// on a soft, half-transparent plate, and nothing is drawn while it is empty.
class PlateLabel : public QLabel {
public:
    PlateLabel(const QString &name, const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        setObjectName(name);
        setAttribute(Qt::WA_TranslucentBackground);
        setIndent(7);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (text().isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics fm(font());
        const int textWidth = std::min(fm.horizontalAdvance(text()) + 14, width());
        QRect plate(0, 0, textWidth, height());
        if (alignment() & Qt::AlignHCenter)
            plate.moveLeft((width() - textWidth) / 2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 185));
        p.drawRoundedRect(plate, 7, 7);
        p.end();
        QLabel::paintEvent(event);
    }
};

QColor colourFromValue(int value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Names relative to the root directory, which is the working directory.
QString underRoot(const QString &path)
{
    const QString p = paths::normalized(path);
    return QDir::isAbsolutePath(p) ? p : paths::join(programValues().rootDirectory, p);
}

data::TDataModule1 &dm()
{
    return *shell::program().dataModule;
}

QPushButton *button(const QString &name, const QString &text, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *b = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setFixedSize(buttonWidth, buttonHeight);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

TForm2_Test::TForm2_Test(QWidget *parent)
    : TForm2_Test(std::make_unique<assistant::DesktopAgentControl>(), std::make_unique<AudioWavePlayer>(), parent)
{
}

TForm2_Test::TForm2_Test(std::unique_ptr<assistant::AgentControl> narratorControl, std::unique_ptr<WavePlayer> player,
                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      narrator_(std::make_unique<Narrator>(std::move(narratorControl))), player_(std::move(player))
{
    setObjectName(QStringLiteral("Form2_Test"));
    setWindowTitle(QStringLiteral("Test Window"));
    setFixedSize(clientWidth, clientHeight);

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setScaledContents(true);
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setGeometry(0, 0, clientWidth, clientHeight - progressHeight);

    image2_ = new QLabel(this);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setScaledContents(true);

    for (char c = 'A'; c <= 'Z'; ++c) {
        auto *picture = new LetterPicture(QLatin1Char(c), this);
        picture->move(0, c <= 'M' ? 40 : 70);
        connect(picture, &LetterPicture::clicked, this, [this, picture] { edit1_->setText(edit1_->text() + picture->letter()); });
        letters_ << picture;
    }

    QFont big = font();
    big.setPixelSize(28);
    big.setBold(true);
    QFont middle = font();
    middle.setPixelSize(15);
    middle.setBold(true);
    QFont small = font();
    small.setPixelSize(13);
    small.setBold(true);

    label1_ = new PlateLabel(QStringLiteral("Label1"), QStringLiteral("Enter Correct Spelling Below"), this);
    label1_->setFont(middle);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setFixedSize(320, 22);

    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setFont(big);
    edit1_->setAlignment(Qt::AlignCenter);
    edit1_->setFixedSize(340, 44);
    edit1_->setMaxLength(255);
    edit1_->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: #14213d; border: 2px solid #3a6ea5; "
                                         "border-radius: 8px; padding: 0 8px; }"));
    edit1_->installEventFilter(this);

    label6_ = new PlateLabel(QStringLiteral("Label6"), QString(), this);
    label6_->setFont(big);
    label6_->setAlignment(Qt::AlignCenter);
    label6_->setFixedSize(400, 30);

    label4_ = new PlateLabel(QStringLiteral("Label4"), QStringLiteral("Current Mode:"), this);
    label2_ = new PlateLabel(QStringLiteral("Label2"), QString(), this);
    label5_ = new PlateLabel(QStringLiteral("Label5"), QStringLiteral("Score:"), this);
    label3_ = new PlateLabel(QStringLiteral("Label3"), QString(), this);
    label9_ = new PlateLabel(QStringLiteral("Label9"), QString(), this);
    label10_ = new PlateLabel(QStringLiteral("Label10"), QString(), this);
    for (QLabel *l : {label4_, label5_})
        l->setFixedSize(124, 18);
    for (QLabel *l : {label2_, label3_})
        l->setFixedSize(70, 18);
    for (QLabel *l : {label9_, label10_})
        l->setFixedSize(400, 18);
    for (QLabel *l : {label4_, label2_, label5_, label3_, label9_, label10_})
        l->setFont(small);
    label4_->move(0, 2);
    label2_->move(0, 2);
    label5_->move(0, 20);
    label3_->move(0, 20);
    label9_->move(6, 2);
    label10_->move(6, 20);

    label7_ = new PlateLabel(QStringLiteral("Label7"), QStringLiteral("Lesson Progress Meter"), this);
    label7_->setFont(small);
    label7_->setAlignment(Qt::AlignCenter);
    label7_->setFixedSize(220, 14);

    progressBar1_ = new QProgressBar(this);
    progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1_->setTextVisible(false);
    progressBar1_->setGeometry(0, clientHeight - progressHeight, clientWidth, progressHeight);

    bitBtn1_ = button(QStringLiteral("BitBtn1"), QStringLiteral("Say Word"), QStyle::SP_MediaVolume, this);
    nextWordBitBtn_ = button(QStringLiteral("NextWordBitBtn"), QStringLiteral("Next Word"), QStyle::SP_ArrowForward, this);
    bitBtnclose_ = button(QStringLiteral("BitBtnclose"), QStringLiteral("&Close"), QStyle::SP_DialogCloseButton, this);
    sentenceBtn_ = button(QStringLiteral("SentenceBtn"), QStringLiteral("Sentence"), QStyle::SP_FileDialogDetailedView, this);
    definitionBtn_ =
        button(QStringLiteral("DefinitionBtn"), QStringLiteral("Definition"), QStyle::SP_FileDialogInfoView, this);

    image3_ = new assistant::HatImage(this);
    image3_->setObjectName(QStringLiteral("Image3"));

    connect(bitBtn1_, &QPushButton::clicked, this, &TForm2_Test::BitBtn1Click);
    connect(nextWordBitBtn_, &QPushButton::clicked, this, &TForm2_Test::NextWordBitBtnClick);
    connect(bitBtnclose_, &QPushButton::clicked, this, &TForm2_Test::BitBtncloseClick);
    connect(sentenceBtn_, &QPushButton::clicked, this, &TForm2_Test::SentenceBtnClick);
    connect(definitionBtn_, &QPushButton::clicked, this, &TForm2_Test::DefinitionBtnClick);
    connect(image3_, &assistant::HatImage::clicked, this, &TForm2_Test::Image3Click);
    connect(&narrator_->control(), &assistant::AgentControl::RequestComplete, this,
            &TForm2_Test::Agent1RequestComplete);
    FormResize();
}

TForm2_Test::~TForm2_Test() = default;

void TForm2_Test::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
    // The session starts once the window is up, so that its first dialogs
    // and its end can come from within the window's own modal loop.
    QMetaObject::invokeMethod(this, &TForm2_Test::FormActivate, Qt::QueuedConnection);
}

void TForm2_Test::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TForm2_Test::FormResize()
{
    const int w = width();
    const int h = height();
    const auto centred = [w](const QWidget *c) { return w / 2 - c->width() / 2; };
    label6_->move(centred(label6_), h - 133);
    label7_->move(centred(label7_), h - 30);
    label1_->move(centred(label1_), h - 205);
    edit1_->move(centred(edit1_), h - 181);
    image2_->move(centred(image2_), h - 341);
    sentenceBtn_->move(centred(sentenceBtn_), h - 102);
    definitionBtn_->move(w / 2 - 184, h - 102);
    nextWordBitBtn_->move(centred(nextWordBitBtn_), h - 69);
    bitBtnclose_->move(w / 2 + 73, h - 69);
    bitBtn1_->move(w / 2 - 184, h - 69);
    label2_->move(w - 72, label2_->y());
    label3_->move(w - 72, label3_->y());
    label4_->move(w - 200, label4_->y());
    label5_->move(w - 200, label5_->y());
    const int left = w / 2 - 195;
    for (int i = 0; i < letters_.size(); ++i)
        letters_[i]->move(left + (i % 13) * LetterPicture::size, letters_[i]->y());
    image3_->move(w - image3_->width() - 6, h - progressHeight - image3_->height() - 4);
}

// Step S: a fresh session each time the window is shown.
void TForm2_Test::FormShow()
{
    if (TForm22_LessonTree *tree = shell::program().lessonTree; tree && tree->isVisible())
        tree->hide();
    data::TDataModule1 &d = dm();
    engine_ = std::make_unique<SessionEngine>(*d.wwQuestionsTable, *d.wwResultsTable, *d.wwTestRsltTable);
    spoken_ = d.wwCourseDetailTable->asString(field::TextToSpeech) == QLatin1String("T");
    narratorLoaded_ = false;
    applyFontColours();
    engine_->reset(SessionIsTest);
    sentenceBtn_->hide();
    definitionBtn_->hide();
    label6_->clear();
    ShowAlphabetNone();
    edit1_->clear();
    label2_->setText(SessionIsTest ? QStringLiteral("Test") : QStringLiteral("Practice"));
    label3_->clear();
    label9_->clear();
    label10_->clear();
    image2_->clear();
    progressBar1_->reset();
    loadBackground();
    mayClose_ = false;
}

// Step A: the session starts when the window is up.
void TForm2_Test::FormActivate()
{
    if (!isVisible())
        return;
    const QString problem = startProblem(dm());
    if (!problem.isEmpty()) {
        abandon(problem);
        return;
    }
    if (spoken_ && !LoadNarrator()) {
        abandon(QStringLiteral("This lesson is read aloud by a speaking helper, who cannot come right now, so the "
                               "lesson cannot start. Please try again later or ask your teacher for help."));
        return;
    }
    data::TDataModule1 &d = dm();
    engine_->start();
    image2_->clear();
    progressBar1_->setRange(0, d.wwQuestionsTable->recordCount());
    showProgress();
    label9_->setText(QStringLiteral("Course: ") + d.wwCourseMasterTable->asString(field::Course_Name));
    label10_->setText(QStringLiteral("Lesson: ") + d.wwCourseDetailTable->asString(field::Lesson_Title));
    label3_->clear();
    if (spoken_)
        greet();
    askWord();
}

// A session that cannot run: the student hears why, nothing is written and
// the window closes.
void TForm2_Test::abandon(const QString &why)
{
    Messages::error(why);
    data::Table &sessionRecord = *dm().wwTestRsltTable;
    if (sessionRecord.isOpen())
        sessionRecord.cancel();
    mayClose_ = true;
    reject();
}

void TForm2_Test::greet()
{
    const QString firstName = dm().wwStuLookUpTable->asString(field::First_Name);
    narrator_->NarratorPlay(QStringLiteral("Greet"));
    narrator_->NarratorSpeak(QStringLiteral("Hello ") + firstName + QStringLiteral(". "));
    narrator_->NarratorPlay(QStringLiteral("Explain"));
    narrator_->NarratorSpeak(QStringLiteral("Lets start your ") +
                             (SessionIsTest ? QStringLiteral("test.") : QStringLiteral("practice session.")));
    narrator_->NarratorPlay(QStringLiteral("RestPose"));
}

// "Say Word", then the sentence when the word has one the lesson allows.
void TForm2_Test::askWord()
{
    BitBtn1Click();
    if (sentenceBtn_->isVisible() && wordField(field::Show_Sentence) != QLatin1String("F"))
        SentenceBtnClick();
}

bool TForm2_Test::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit1_ && event->type() == QEvent::KeyPress)
        return Edit1KeyPress(static_cast<const QKeyEvent &>(*event));
    return QDialog::eventFilter(watched, event);
}

// Enter submits, but an Enter right after another Enter does not: a held
// or doubled Enter submits once. Keys that type nothing do not re-arm it.
bool TForm2_Test::Edit1KeyPress(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        const bool submit = lastKey_ != enterKey;
        lastKey_ = enterKey;
        if (submit)
            NextWordBitBtnClick();
        edit1_->setFocus();
        return true;
    }
    if (!key.text().isEmpty())
        lastKey_ = key.text().at(0);
    return false;
}

void TForm2_Test::NextWordBitBtnClick()
{
    // Nothing is left to answer once the list is done, even while a spoken
    // lesson's narrator is still taking its leave.
    if (!engine_ || engine_->roundOver())
        return;
    edit1_->setText(normalizeAnswer(edit1_->text()));
    const bool right = CheckAnswer();
    if (SessionIsTest || right) {
        edit1_->clear();
        engine_->moveOn();
        label6_->clear();
        if (!SessionIsTest)
            ShowAlphabetNone();
    }
    showProgress();
    if (engine_->roundOver())
        endOfRound();
    else
        askWord();
}

bool TForm2_Test::CheckAnswer()
{
    const QString answer = edit1_->text();
    const QString word = wordField(field::Word);
    const bool right = engine_->CheckAnswer(answer);
    if (!SessionIsTest) {
        playFeedback(right);
        if (!right) {
            ShowAlphabetHint(word);
            label6_->setText(letterMask(answer, word, wordField(field::Case_Sensitive)));
        }
    }
    showScore();
    edit1_->setFocus();
    return right;
}

// Practice feedback: a recording in a recorded lesson; in a spoken lesson
// praise, or a reproof and from the third miss on the word spelled out.
void TForm2_Test::playFeedback(bool right)
{
    if (!spoken_) {
        const QString sounds = paths::join(programValues().rootDirectory, QStringLiteral("sounds"));
        PlayWord(paths::join(sounds, right ? QStringLiteral("right.wav") : QStringLiteral("wrong.wav")));
        return;
    }
    if (right) {
        sayPhrase(true);
        return;
    }
    if (engine_->TryCount() >= 3) {
        const QString firstName = dm().wwStuLookUpTable->asString(field::First_Name);
        for (const QString &text : spellingHelp(firstName, wordField(field::Word)))
            PlayWord(text);
        return;
    }
    sayPhrase(false);
    if (wordField(field::Case_Sensitive) == QLatin1String("T"))
        PlayWord(QStringLiteral("Remember, this word is case sensitive."));
}

void TForm2_Test::sayPhrase(bool praise)
{
    data::TDataModule1 &d = dm();
    PlayWord(takePhrase(praise ? *d.wwThatsCorrectTable : *d.wwNotCorrectTable,
                        d.wwStuLookUpTable->asString(field::First_Name)));
}

// Step E: the word list is done.
void TForm2_Test::endOfRound()
{
    if (SessionIsTest) {
        if (spoken_)
            PlayWord(QStringLiteral("You have completed this Test. Click OK to return to the main program window."));
        Messages::show(Messages::Icon::Confirmation, QStringLiteral("You have completed this Test. Good By!"),
                       Messages::Buttons::Ok);
        engine_->finishTest();
        closeSession();
        return;
    }
    engine_->finishPracticeRound();
    if (engine_->MissedCount() == 0) {
        if (spoken_)
            PlayWord(QStringLiteral("You have completed this round of practice. Click OK to return to the main "
                                    "program window."));
        Messages::show(Messages::Icon::Confirmation, QStringLiteral("You have completed this round of practice."),
                       Messages::Buttons::Ok);
        closeSession();
        return;
    }
    if (spoken_)
        PlayWord(QStringLiteral("You have completed this round of practice but missed some words which will be "
                                "repeated. Click OK to continue."));
    Messages::show(Messages::Icon::Confirmation,
                   QStringLiteral("You have completed this round of practice but missed some words which will be "
                                  "repeated."),
                   Messages::Buttons::Ok);
    engine_->startRepeatRound();
    showProgress();
    askWord();
}

void TForm2_Test::BitBtncloseClick()
{
    closeSession();
}

// A spoken lesson closes once its narrator has hidden; a recorded one at once.
void TForm2_Test::closeSession()
{
    if (narratorLoaded_) {
        narrator_->HideNarrator();
        return;
    }
    mayClose_ = true;
    accept();
}

void TForm2_Test::Agent1RequestComplete(const assistant::AgentRequest &request)
{
    if (!narratorLoaded_ || request.isNull() || request != narrator_->HideRequest())
        return;
    narrator_->UnloadNarrator();
    narratorLoaded_ = false;
    mayClose_ = true;
    accept();
}

bool TForm2_Test::FormCloseQuery()
{
    if (!mayClose_)
        Messages::error(QStringLiteral("You can only exit this window by clicking the Close Button."));
    return mayClose_;
}

void TForm2_Test::done(int result)
{
    if (FormCloseQuery())
        QDialog::done(result);
}

bool TForm2_Test::LoadNarrator()
{
    try {
        narrator_->LoadNarrator(
            narratorFor(dm().wwCourseDetailTable->asString(field::AgentCharacter)), *this);
    } catch (const Error &e) {
        Messages::error(e.text());
        return false;
    }
    narratorLoaded_ = true;
    mayClose_ = false;
    return true;
}

// Everything audible goes through here: a text naming a wave file is played
// to its end, any other text is said by the narrator, in capitals.
void TForm2_Test::PlayWord(const QString &text)
{
    const QString capitals = upper(text);
    if (!isRecording(text)) {
        narrator_->NarratorSpeak(capitals + QLatin1Char('!'));
        return;
    }
    const QString file = underRoot(text);
    if (!paths::fileExists(file)) {
        Messages::error(QStringLiteral("Sound file not found : ") + upper(file));
        return;
    }
    player_->play(paths::find(file));
}

QString TForm2_Test::recordingPath(const QString &fileName) const
{
    return paths::join(wordField(field::Word_Path), fileName);
}

void TForm2_Test::BitBtn1Click()
{
    if (!engine_ || engine_->roundOver())
        return;
    showWordPicture();
    definitionBtn_->setVisible(!trimControls(wordField(field::Definition)).isEmpty());
    sentenceBtn_->setVisible(spoken_ ? !trimControls(wordField(field::Sentence)).isEmpty()
                                     : paths::fileExists(underRoot(recordingPath(wordField(field::Sentence_wav_Fname)))));
    repaint();
    if (spoken_) {
        const QString phonetic = wordField(field::Phoenetic_Word);
        PlayWord(phonetic.isEmpty() ? wordField(field::Word) : phonetic);
    } else if (!wordField(field::Word_Wave_Fname).isEmpty()) {
        PlayWord(recordingPath(wordField(field::Word_Wave_Fname)));
    }
    edit1_->setFocus();
}

void TForm2_Test::SentenceBtnClick()
{
    if (wordField(field::Show_Sentence) == QLatin1String("F")) {
        Messages::error(QStringLiteral("Spoken sentence is not authorized for this lesson."));
        return;
    }
    PlayWord(spoken_ ? wordField(field::Sentence) : recordingPath(wordField(field::Sentence_wav_Fname)));
    edit1_->setFocus();
}

void TForm2_Test::DefinitionBtnClick()
{
    PlayWord(spoken_ ? wordField(field::Definition) : recordingPath(wordField(field::Definition)));
    edit1_->setFocus();
}

void TForm2_Test::ShowAlphabetHint(const QString &word)
{
    if (wordField(field::Show_Alphabet) == QLatin1String("F"))
        return;
    const QString shown = hintLetters(word);
    for (LetterPicture *picture : letters_)
        picture->setVisible(shown.contains(picture->letter()));
}

void TForm2_Test::ShowAlphabetNone()
{
    for (LetterPicture *picture : letters_)
        picture->hide();
}

// The word's picture, centred above the answer. A word without a picture
// shows none, so no word is ever shown with another word's picture.
void TForm2_Test::showWordPicture()
{
    const QString fileName = wordField(field::Word_Graphic_Fname);
    if (wordField(field::Show_Graphic) != QLatin1String("T") || fileName.isEmpty()) {
        image2_->clear();
        image2_->resize(0, 0);
        return;
    }
    data::TDataModule1 &d = dm();
    const QString path = underRoot(data::naming::lessonPath(d.wwCourseMasterTable->asString(field::Course_Path),
                                                            d.wwCourseDetailTable->asString(field::Lesson_Path)) +
                                   fileName);
    const QPixmap picture = paths::fileExists(path) ? QPixmap(paths::find(path)) : QPixmap();
    if (picture.isNull()) {
        image2_->clear();
        image2_->resize(0, 0);
        Messages::error(QStringLiteral("Graphic file not found : ") + path);
        return;
    }
    const QSize size = picture.size().boundedTo(QSize(maxPictureWidth, maxPictureHeight)).expandedTo(QSize(1, 1));
    image2_->setPixmap(picture);
    image2_->resize(picture.size().scaled(size, Qt::KeepAspectRatio));
    image2_->move(width() / 2 - image2_->width() / 2, image2_->y());
    image2_->show();
}

void TForm2_Test::applyFontColours()
{
    const data::Table &lesson = *dm().wwCourseDetailTable;
    const QColor top = colourFromValue(lesson.asInteger(field::FontColor));
    const QColor middle = colourFromValue(lesson.asInteger(field::FontColorMiddle));
    for (QLabel *l : {label2_, label3_, label4_, label5_, label9_, label10_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, top);
        l->setPalette(p);
    }
    for (QLabel *l : {label1_, label6_, label7_}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, middle);
        l->setPalette(p);
    }
}

// The lesson's background picture; a lesson whose number names no picture
// has none.
void TForm2_Test::loadBackground()
{
    data::Table &backgrounds = *dm().wwBackGroundTable;
    const double number = dm().wwCourseDetailTable->asFloat(field::BackGround_Number);
    image1_->clear();
    if (!backgrounds.isOpen() || !backgrounds.locate({field::BackGround_Number}, {number}))
        return;
    const QString file = paths::join(paths::join(programValues().rootDirectory, QStringLiteral("background")),
                                     backgrounds.asString(field::Graphic_FName));
    if (paths::fileExists(file))
        image1_->setPixmap(QPixmap(paths::find(file)));
}

void TForm2_Test::showScore()
{
    label3_->setText(engine_->scoreText());
}

void TForm2_Test::showProgress()
{
    progressBar1_->setValue(dm().wwQuestionsTable->recNo());
}

QString TForm2_Test::wordField(const QString &name) const
{
    return dm().wwQuestionsTable->asString(name);
}

void TForm2_Test::Image3Click()
{
    using namespace assistant;
    const bool genie = dm().wwCourseDetailTable->asString(field::AgentCharacter) == QLatin1String("Merlin");
    const TourGuide guide = genie ? TourGuide{QStringLiteral("Genie"), QStringLiteral("genie.acs")} : merlin();
    const Tour steps =
        Tour{enableBalloon(),
             say(genie ? QStringLiteral("Hello. I am Genie. I will help you here because Merlin is busy helping you "
                                        "with your lesson.")
                       : QStringLiteral("Hello. I am Merlin.")),
             pointAt(*edit1_),
             say(QStringLiteral("This is the testing window where you practice your spelling words or take a test. "
                                "When you are asked to spell a word, type your answer here. Then press enter.")),
             play(QStringLiteral("Blink")),
             say(QStringLiteral("If you answered correctly, you will be asked to spell other words until the lesson "
                                "is completed.")),
             play(QStringLiteral("Blink")),
             say(QStringLiteral("If you misspelled the word, you will be asked to try again.")),
             play(QStringLiteral("GestureUp")),
             say(QStringLiteral("All of the letters in the misspelled word will displayed above your answer.")),
             play(QStringLiteral("Blink")),
             say(QStringLiteral("On the third miss, the word will be spelled for you. Type the correct answer as it "
                                "is spelled. Then press enter to proceed to the next word.")),
             pointAt(*nextWordBitBtn_),
             say(QStringLiteral("Instead of pressing enter after you type your answer, you may click the Next Word "
                                "button.")),
             play(QStringLiteral("Blink")),
             pointAt(*bitBtn1_),
             say(QStringLiteral("Click here to have the word repeated.")),
             play(QStringLiteral("Blink")),
             say(QStringLiteral("For some words, you might see additional buttons. If the sentence button is "
                                "clicked, a sentence containing the word will be read to you. If the definition "
                                "button is clicked, a definition of the word will be read to you.")),
             pointAt(*label5_),
             say(QStringLiteral("Your score is displayed here in the upper right hand corner.")),
             pointAt(*progressBar1_),
             say(QStringLiteral("Your progress through the lesson is displayed on this horizontal bar graph. As you "
                                "move through the lesson, the bar moves from left to right."))} +
        thankYou();
    runTour(*shell::program().agentForm, *this, steps, guide);
}

} // namespace vordana::session
