// What the session window lets the student see and hear: the narrator of a
// spoken lesson, recordings, hints, pictures, colours and the tour.
#include "sessionfixture.h"

#include "session/labelcontrast.h"
#include "session/letterpictures.h"

#include "data/studentdisplay.h"

#include <QFontInfo>
#include <QImage>
#include <QProgressBar>

#include <cstdlib>
#include <iterator>

using namespace vordana;
using namespace vordana::test;

namespace {

// Has no members of its own; the fixture provides the window, its narrator, the recordings and the
// lesson tables.
class SessionView : public SessionFixture {};

// QRect's bottom is its last row, so a rect whose top is bottom + 1 already counts as below:
// touching rows are "above".
bool above(const QRect &a, const QRect &b)
{
    return a.bottom() < b.top();
}

// Works the same way for columns: right() is the last column, so touching counts.
bool leftOf(const QRect &a, const QRect &b)
{
    return a.right() < b.left();
}

// The middle of r on the middle line of a window this wide, within the
// pixel an odd width leaves.
bool centredIn(const QRect &r, int windowWidth)
{
    // 2·x + width − windowWidth is twice the distance from r's middle to the window's middle; e.g.
    // x 300 and width 31 in a window 632 wide give −1, within the pixel.
    return std::abs(2 * r.x() + r.width() - windowWidth) <= 1;
}

// A spoken practice with two praises and two reproofs, a case-sensitive Cat missed four times, and
// dog spoken by its Phoenetic_Word.
TEST_F(SessionView, SpokenPracticeSaysTheTextsInOrder)
{
    phrases(dm->phrases.praise(), {"Well done {FirstName}!", "Great"});
    phrases(dm->phrases.reproof(), {"Not quite", "Try again"});
    makeLesson({{word("Cat", {{"Case_Sensitive", "T"}}), word("dog", {{"Phoenetic_Word", "dawg"}})},
                true,
                "Robby"});
    session::SessionWindow &w = start(false);
    // The six set-up calls must be there before the slices below.
    ASSERT_GE(narrator->calls.size(), 6);
    // Set-up in order: connect, load the chosen character, set the language and the balloon style,
    // move to the window's top left raised by the agent's height (std::max keeps it from going
    // below 0), then show.
    EXPECT_EQ(narrator->calls.mid(0, 6),
              QStringList({"Connected 1", "Load Robby robby.acs", "LanguageID 1033", "Balloon.Style 2",
                           QStringLiteral("MoveTo %1 %2 0").arg(w.frameGeometry().x()).arg(
                               std::max(0, w.frameGeometry().y() - RecordingAgent::height)),
                           "Show 0"}));
    // Greets by the student's first name and opens the practice, each text with its gesture, then
    // rests.
    EXPECT_EQ(narrator->calls.mid(6, 5),
              QStringList({"Play Greet", "Speak Hello Anna. |", "Play Explain",
                           "Speak Lets start your practice session.|", "Play RestPose"}));
    narrator->calls.clear();

    // Four misses of the case-sensitive Cat, the right answer on try 5, then dog right, which ends
    // the first round with Cat missed.
    answer("cat");
    answer("cat");
    answer("cat");
    answer("cat");
    answer("Cat");
    answer("dog");
    // Spoken texts are in capitals and end with "!", and reproofs and praises are taken in list
    // order. From the third miss the case reminder gives way to this help and the letters one by
    // one. Praise has {FirstName} filled in, dog is said as its phonetic "DAWG", and after the
    // round's announcement the repeat round asks CAT.
    const QString spelled = "ANNA, YOU ARE HAVING A DIFFICULT TIME WITH THIS WORD. LET ME HELP YOU. CAT IS SPELLED.!";
    // After each miss the word is said again.
    EXPECT_EQ(spoken(), QStringList({"NOT QUITE!", "REMEMBER, THIS WORD IS CASE SENSITIVE.!", "CAT!", "TRY AGAIN!",
                                     "REMEMBER, THIS WORD IS CASE SENSITIVE.!", "CAT!", spelled, "C.!", "A.!", "T.!",
                                     "CAT!", spelled, "C.!", "A.!", "T.!", "CAT!", "WELL DONE ANNA!!", "DAWG!", "GREAT!",
                                     "YOU HAVE COMPLETED THIS ROUND OF PRACTICE BUT MISSED SOME WORDS WHICH WILL BE "
                                     "REPEATED. CLICK OK TO CONTINUE.!",
                                     "CAT!"}));
    narrator->calls.clear();
    answer("Cat");
    // After the second praise the list starts again from its first, followed by the end of
    // practice.
    EXPECT_EQ(spoken(), QStringList({"WELL DONE ANNA!!", "YOU HAVE COMPLETED THIS ROUND OF PRACTICE. CLICK OK TO "
                                                         "RETURN TO THE MAIN PROGRAM WINDOW.!"}));
    // The narrator stops at once and the window waits only for it to leave.
    EXPECT_EQ(narrator->calls.mid(narrator->calls.size() - 2), QStringList({"StopAll", "Hide 1"}));
    // The window stays shown and cannot close while the hide is pending.
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.MayClose());
    // Completing the hide request unloads the character, and only then does the window hide.
    narrator->complete(narrator->lastRequest);
    EXPECT_EQ(narrator->calls.last(), "Unload Robby");
    EXPECT_FALSE(w.isVisible());
    // A spoken lesson plays no recordings.
    EXPECT_TRUE(played.isEmpty());
}

// A spoken test has its own greeting. At its end it says only the announcement, with no praise,
// and the message box gets the text without the click hint.
TEST_F(SessionView, SpokenTestGreetsAndEndsWithItsAnnouncement)
{
    makeLesson({{word("cat")}, true, "Genie"});
    start(true);
    EXPECT_TRUE(narrator->calls.contains("Speak Lets start your test.|"));
    narrator->calls.clear();
    answer("cat");
    EXPECT_EQ(spoken(), QStringList{"YOU HAVE COMPLETED THIS TEST. CLICK OK TO RETURN TO THE MAIN PROGRAM WINDOW.!"});
    EXPECT_EQ(messages.texts(), QStringList{"You have completed this Test. Good By!"});
}

TEST_F(SessionView, ClosingASpokenLessonWaitsForTheNarratorsHide)
{
    makeLesson({{word("cat")}, true});
    session::SessionWindow &w = start(false);
    // lastRequest is a set-up request here, not the hide, so completing it closes nothing.
    narrator->complete(narrator->lastRequest); // another request: ignored
    click("closeButton");
    EXPECT_TRUE(w.isVisible());
    // Only the hide asked for by the close lets the window go.
    narrator->complete(narrator->lastRequest);
    EXPECT_FALSE(w.isVisible());
    // Closing before the end shows no round-end message.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The agent fails to load its character, so the window says why and never opens the session.
TEST_F(SessionView, SpokenLessonWithoutItsNarratorDoesNotStart)
{
    makeLesson({{word("cat")}, true});
    newSessionRecord(false);
    auto agent = std::make_unique<RecordingAgent>();
    // A raw pointer is kept because the agent itself is moved into the window below.
    narrator = agent.get();
    narrator->loadError = "The character file \"peedy.acs\" cannot be loaded.";
    window = std::make_unique<session::SessionWindow>(dm->lesson, dm->student, dm->phrases, *speakingCharacter, std::move(agent),
                                                    std::make_unique<RecordingPlayer>(played));
    window->open();
    QCoreApplication::processEvents();
    // The agent's own error comes first, then why the lesson cannot go on.
    EXPECT_EQ(messages.texts(),
              QStringList({"The character file \"peedy.acs\" cannot be loaded.",
                           "This lesson is read aloud by a speaking helper, who cannot come right now, so the lesson "
                           "cannot start. Please try again later or ask your teacher for help."}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(narrator->calls.join('\n').contains("Speak"));
    EXPECT_EQ(answerBox()->text(), "");
    EXPECT_EQ(letterMask(), "");
    // No session record and no results were stored.
    EXPECT_TRUE(sessionRecords().isEmpty());
    EXPECT_EQ(resultCount(), 0);
}

// cat has a sentence and a blank definition; dog has both but may show neither.
TEST_F(SessionView, SentenceAndDefinitionOfASpokenWord)
{
    makeLesson({{word("cat", {{"Sentence", "The cat sat."}, {"Definition", " \t"}, {"Show_Definition", "T"}}),
                 word("dog", {{"Sentence", "A dog ran."}, {"Show_Sentence", "F"}, {"Definition", "An animal."},
                              {"Show_Definition", "F"}})},
                true});
    start(false);
    // After the two greeting texts, the word and then its sentence are read.
    EXPECT_EQ(spoken().mid(2), QStringList({"CAT!", "THE CAT SAT.!"}));
    EXPECT_TRUE(control("sentenceButton")->isVisible());
    EXPECT_FALSE(control("definitionButton")->isVisible()); // a blank definition
    answer("cat");
    // The sentence this lesson does not allow is not read after the word...
    EXPECT_EQ(spoken().last(), "DOG!");
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(control("sentenceButton")->isVisible());
    EXPECT_TRUE(control("definitionButton")->isVisible());
    // ...and asking for it is refused.
    click("sentenceButton");
    EXPECT_EQ(messages.texts(), QStringList{"Spoken sentence is not authorized for this lesson."});
    click("definitionButton");
    click("sayWordButton");
    // Definition reads dog's definition although Show_Definition is "F", and Say Word then says
    // the word again.
    EXPECT_EQ(spoken().mid(spoken().size() - 2), QStringList({"AN ANIMAL.!", "DOG!"}));
}

// Only cat's word and its sentence recording exist; dog's recording and the feedback recordings do
// not.
TEST_F(SessionView, RecordedWordsSentencesAndDefinitions)
{
    touch(inRoot(wordPath + "/cat.wav"));
    touch(inRoot(wordPath + "/Cat Sentence.WAV"));
    makeLesson({{word("cat", {{"Word_Path", wordPath},
                              {"Word_Wave_Fname", "cat.wav"},
                              {"Sentence_wav_Fname", "cat sentence.wav"}, // found whatever its letter case
                              {"Definition", "cat definition.wav"}}),
                 word("dog", {{"Word_Path", wordPath}, {"Word_Wave_Fname", "dog.wav"}})}});
    start(false);
    // At start cat's word and its sentence are played, the sentence under the file's own name and
    // letter case.
    EXPECT_EQ(played, QStringList({inRoot(wordPath + "/cat.wav"), inRoot(wordPath + "/Cat Sentence.WAV")}));
    EXPECT_TRUE(control("definitionButton")->isVisible());
    click("definitionButton");
    // A missing recording is named in capitals, with the root and the word path in front.
    const QString missingDefinition = (root() + wordPath + "/cat definition.wav").toUpper();
    EXPECT_EQ(messages.texts(), QStringList{"Sound file not found : " + missingDefinition});
    messages.clear();
    answer("cat"); // no feedback recordings in this installation
    // Both are missing: the recording for a right answer and dog's word.
    EXPECT_EQ(messages.texts(), QStringList({"Sound file not found : " + (root() + "sounds/right.wav").toUpper(),
                                             "Sound file not found : " + (root() + wordPath + "/dog.wav").toUpper()}));
    // dog has no sentence, so the button hides.
    EXPECT_FALSE(control("sentenceButton")->isVisible());
    answer("dog"); // the word can still be answered
    EXPECT_EQ(resultOf("dog")["Pract_Num_Correct"], "1");
}

// Real wave files are played by AudioWavePlayer instead of the recording player.
TEST_F(SessionView, RecordedLessonPlaysRealWaveFiles)
{
    writeWave(inRoot(wordPath + "/cat.wav"), 40);
    writeWave(inRoot("sounds/right.wav"), 30);
    writeWave(inRoot("sounds/wrong.wav"), 30);
    makeLesson({{word("cat", {{"Word_Path", wordPath}, {"Word_Wave_Fname", "CAT.WAV"}})}});
    session::SessionWindow &w = start(false, std::make_unique<session::AudioWavePlayer>());
    EXPECT_TRUE(w.isVisible());
    // A miss; the mend, which ends the first round with cat missed; then the right answer in the
    // repeat round, which ends practice and closes the window.
    answer("kat");
    answer("cat");
    answer("cat");
    EXPECT_EQ(messages.texts(),
              QStringList({"You have completed this round of practice but missed some words which will be repeated.",
                           "You have completed this round of practice."}));
    EXPECT_FALSE(w.isVisible());
}

// Tiles show only after a miss of a word that shows them and hide after a right answer. They stay
// hidden for dog, whose Show_Alphabet is "F", though its mask shows.
TEST_F(SessionView, LetterPicturesAndMaskAfterAMiss)
{
    makeLesson({{word("Apple"), word("Cat", {{"Case_Sensitive", "T"}}), word("dog", {{"Show_Alphabet", "F"}})}});
    start(false);
    const auto visibleLetters = [this] {
        QString out;
        for (char c = 'A'; c <= 'Z'; ++c)
            if (control(QStringLiteral("letter%1").arg(c).toLatin1())->isVisible())
                out += QLatin1Char(c);
        return out;
    };
    // Nothing shows before a miss.
    EXPECT_EQ(visibleLetters(), "");
    answer("aple");
    EXPECT_EQ(visibleLetters(), "AELP");
    EXPECT_EQ(letterMask(), "ap???");
    answer("apple");
    EXPECT_EQ(visibleLetters(), "");
    EXPECT_EQ(letterMask(), "");
    answer("cat");
    EXPECT_EQ(letterMask(), "?at");
    EXPECT_EQ(visibleLetters(), "ACT");
    answer("Cat");
    answer("dgo");
    EXPECT_EQ(visibleLetters(), ""); // this word shows no letters
    EXPECT_EQ(letterMask(), "d??");
}

TEST_F(SessionView, LetterPicturesTypeCapitals)
{
    makeLesson({{word("cat")}});
    start(false);
    // A tile click adds its capital letter to the answer box.
    for (const char *name : {"letterC", "letterA", "letterT"})
        QTest::mouseClick(control(name), Qt::LeftButton);
    EXPECT_EQ(answerBox()->text(), "CAT");
    // Typed text stays and a tile click appends to it, giving "cZ".
    typeAnswer("c");
    QTest::mouseClick(control("letterZ"), Qt::LeftButton);
    EXPECT_EQ(answerBox()->text(), "cZ");
}

// Letters outside A to Z get tiles of their own while their word shows
// its hints; the apostrophe typed either way counts and shows in the mask.
TEST_F(SessionView, AccentedLettersGetTilesAndApostrophesCount)
{
    makeLesson({{word("Bogotá"), word("doesn't")}});
    start(false);
    const auto visibleTiles = [this] {
        QString out;
        for (auto *tile : window->findChildren<session::LetterPicture *>())
            if (tile->isVisible())
                out += tile->letter();
        return out;
    };
    // "Bogota" misses the á, which shows the letters of Bogotá: the four from A to Z, then Á on a
    // tile of its own.
    answer("Bogota");
    EXPECT_EQ(visibleTiles(), "BGOTÁ");
    auto *accented = window->findChild<session::LetterPicture *>("letterÁ");
    ASSERT_NE(accented, nullptr);
    auto *o = window->findChild<session::LetterPicture *>("letterO");
    EXPECT_GT(accented->y(), o->y()); // a row of its own, below the 26
    // The extra row still fits inside the window.
    EXPECT_TRUE(window->rect().contains(accented->geometry()));
    answerBox()->clear();
    // Clicking the Á tile types it as it is.
    QTest::mouseClick(accented, Qt::LeftButton);
    EXPECT_EQ(answerBox()->text(), "Á");
    // Put in as a whole, since key clicks cannot carry letters beyond
    // Latin-1; a key typed first arms Enter as typing does.
    const auto answerWhole = [this](const QString &text) {
        typeAnswer("x");
        answerBox()->setText(text);
        pressEnter();
    };
    // The answer is right, so the tiles go.
    answerWhole("Bogotá");
    EXPECT_EQ(visibleTiles(), "");
    // The typographic apostrophe counts as matching the word's "'", so the mask keeps it and only
    // the t is blank.
    answerWhole("doesn’");
    EXPECT_EQ(letterMask(), "doesn’?");
    answerWhole("doesn’t"); // right: the round ends
    // Both words were missed once, so the first round ends with a repeat.
    EXPECT_EQ(messages.texts().last(),
              "You have completed this round of practice but missed some words which will be repeated.");
}

// The background comes from a record of the backgrounds table, and only cat has a picture. The
// colours are 0xRRGGBB numbers: FontColor blue, FontColorMiddle red.
TEST_F(SessionView, WordPictureBackgroundAndColours)
{
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QDir().mkpath(inRoot("Grade 3/pictures"));
    picture.save(inRoot("Grade 3/pictures/cat.png"));
    QImage wide(300, 200, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QDir().mkpath(inRoot("background"));
    wide.save(inRoot("background/sky.png"));
    // Only the right-answer recording exists, so answering cat adds no message about it.
    touch(inRoot("sounds/right.wav"));
    data::Table &b = *dm->lesson.backgrounds();
    b.append();
    b.setString("Graphic_FName", "sky.png");
    b.post();
    makeLesson({{word("cat", {{"Show_Graphic", "T"}, {"Word_Graphic_Fname", "cat.png"}}),
                 word("dog", {{"Show_Graphic", "T"}, {"Word_Graphic_Fname", "dog.png"}}), word("sun")},
                false,
                "Peedy",
                {{"BackGround_Number", b.asString("BackGround_Number")},
                 {"FontColor", QString::number(0x0000FF)},
                 {"FontColorMiddle", QString::number(0xFF0000)}}});
    session::SessionWindow &w = start(false);
    // The background picture is loaded.
    EXPECT_FALSE(control<QLabel>("background")->pixmap().isNull());
    // The score shows FontColorMiddle and the letter mask FontColor.
    EXPECT_EQ(scoreLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(letterMaskLabel()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    QLabel *wordPicture = control<QLabel>("wordPicture");
    EXPECT_EQ(wordPicture->size(), picture.size()); // small enough to show at its own size
    EXPECT_TRUE(centredIn(wordPicture->geometry(), w.width()));
    // Between the letter tiles and the prompt.
    EXPECT_TRUE(above(control("letterN")->geometry(), wordPicture->geometry()));
    EXPECT_TRUE(above(wordPicture->geometry(), control("spellingPrompt")->geometry()));
    answer("cat");
    // dog's picture is missing, so the label is cleared and the file is named under the lesson's
    // own folder.
    EXPECT_TRUE(wordPicture->pixmap().isNull());
    EXPECT_EQ(messages.texts(), QStringList{"Graphic file not found : " + root() + "lessons/Grade 3/pictures/dog.png"});
    answer("dog");
    // sun shows no picture.
    EXPECT_TRUE(wordPicture->pixmap().isNull());
}

// The picture is looked for first under lessons/ in the lesson's folder with its Lesson_Path, and
// then from the root.
TEST_F(SessionView, WordPictureIsLookedForInTheLessonsOwnFolderFirst)
{
    const auto save = [this](const QString &name, QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QDir().mkpath(QFileInfo(inRoot(name)).path());
        picture.save(inRoot(name));
    };
    const struct {
        QString lessonPath;
        QStringList pictures; // the first one is the one shown
    } cases[] = {
        {"", {"lessons/Grade 3/cat.png", "Grade 3/cat.png"}},
        {"pictures", {"lessons/Grade 3/pictures/cat.png", "Grade 3/pictures/cat.png"}},
        {"pictures", {"Grade 3/pictures/cat.png"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.lessonPath + " " + c.pictures.join(',')).toStdString());
        QDir(inRoot("lessons/Grade 3")).removeRecursively();
        QDir(inRoot("Grade 3")).removeRecursively();
        // The first listed picture is 40 wide and the second 50, so the shown size tells which
        // file was used.
        for (int i = 0; i < c.pictures.size(); ++i)
            save(c.pictures[i], QSize(40 + 10 * i, 30));
        makeLesson({{word("cat", {{"Show_Graphic", "T"}, {"Word_Graphic_Fname", "cat.png"}})},
                    false,
                    "Peedy",
                    {{"Lesson_Path", c.lessonPath}}});
        start(false);
        // 40 wide means the first listed picture was shown, the other place was used only as the
        // sole file, and nothing was reported missing.
        EXPECT_EQ(control<QLabel>("wordPicture")->size(), QSize(40, 30));
        EXPECT_TRUE(messages.texts().isEmpty());
        // Closed so the next case starts a new window.
        click("closeButton");
    }
}

TEST_F(SessionView, MissingWordPictureNamesItsPlaceWithSingleSlashes)
{
    makeLesson({{word("cat", {{"Show_Graphic", "T"}, {"Word_Graphic_Fname", "cat.png"}})},
                false,
                "Peedy",
                {{"Lesson_Path", ""}}});
    start(false);
    // QDir::filePath joins with one slash, so the named path has no doubled slash even with an
    // empty Lesson_Path.
    EXPECT_EQ(messages.texts(), QStringList{"Graphic file not found : " + QDir(root()).filePath("lessons/Grade 3/cat.png")});
    EXPECT_FALSE(messages.texts().join("").contains("//"));
}

TEST_F(SessionView, MovingOnDropsWhatTheNarratorHasLeftToSayOfThePreviousWord)
{
    phrases(dm->phrases.praise(), {"Yes"});
    phrases(dm->phrases.reproof(), {"No"});
    makeLesson({{word("cat"), word("dog")}, true});
    start(false);
    narrator->calls.clear();
    answer("kat"); // stays on the word: the reproof follows what is being said
    // There is no drop: the reproof and the word follow what is still being said.
    EXPECT_EQ(narrator->calls, QStringList({"Speak NO!|", "Speak CAT!|"}));
    narrator->calls.clear();
    answer("cat"); // moves on: the rest of cat is dropped before the praise
    // Moving on drops what is pending first.
    EXPECT_EQ(narrator->calls, QStringList({"DropPending", "Speak YES!|", "Speak DOG!|"}));
}

// A test speaks no praise or reproof; each answer drops what is left and says the next word.
TEST_F(SessionView, EveryAnswerOfATestDropsThePreviousWordsSpeech)
{
    makeLesson({{word("cat"), word("dog"), word("sun")}, true});
    start(true);
    narrator->calls.clear();
    answer("kat");
    answer("dog");
    EXPECT_EQ(narrator->calls, QStringList({"DropPending", "Speak DOG!|", "DropPending", "Speak SUN!|"}));
}

// A miss and a mend of cat, then dog ends the first round with cat missed.
TEST_F(SessionView, ARepeatRoundStartsWithoutTheFirstRoundsLeftovers)
{
    phrases(dm->phrases.praise(), {"Yes"});
    phrases(dm->phrases.reproof(), {"No"});
    makeLesson({{word("cat"), word("dog")}, true});
    start(false);
    answer("kat");
    answer("cat");
    narrator->calls.clear();
    answer("dog"); // the first round ends; the repeat round asks cat
    // Praise and announcement are followed by a second drop before the repeat round's first word.
    EXPECT_EQ(narrator->calls,
              QStringList({"DropPending", "Speak YES!|",
                           "Speak YOU HAVE COMPLETED THIS ROUND OF PRACTICE BUT MISSED SOME WORDS WHICH WILL BE "
                           "REPEATED. CLICK OK TO CONTINUE.!|",
                           "DropPending", "Speak CAT!|"}));
}

// Closes in the middle of the lesson.
TEST_F(SessionView, ClosingStopsTheNarratorAtOnceAndTakesNoMoreAnswers)
{
    makeLesson({{word("cat"), word("dog")}, true});
    session::SessionWindow &w = start(false);
    click("closeButton");
    EXPECT_EQ(narrator->calls.mid(narrator->calls.size() - 2), QStringList({"StopAll", "Hide 1"}));
    // Every control of the lesson is disabled while the narrator leaves.
    for (const char *name : {"answerBox", "sayWordButton", "nextWordButton", "closeButton", "sentenceButton", "definitionButton"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    const QStringList before = narrator->calls;
    // Typing and Enter after closing store nothing and make no narrator call.
    QTest::keyClicks(answerBox(), "cat");
    pressEnter();
    EXPECT_EQ(resultCount(), 0);
    EXPECT_EQ(narrator->calls, before);
    narrator->complete(narrator->lastRequest);
    EXPECT_FALSE(w.isVisible());
    // The narrator, Peedy here, is unloaded once its hide completes.
    EXPECT_EQ(narrator->calls.last(), "Unload Peedy");

    // The next session has its controls back.
    start(false);
    for (const char *name : {"answerBox", "sayWordButton", "nextWordButton", "closeButton"})
        EXPECT_TRUE(control(name)->isEnabled()) << name;
}

// The spoken form of the cat, dog, sun practice; the last dog, in the repeat round, ends practice.
TEST_F(SessionView, SpokenWorkedExampleStoresWhatTheRecordedOneStores)
{
    phrases(dm->phrases.praise(), {"Yes"});
    phrases(dm->phrases.reproof(), {"No"});
    makeLesson({{word("cat"), word("dog"), word("sun")}, true});
    session::SessionWindow &w = start(false);
    answer("cat");
    answer("dgo");
    answer("dog");
    answer("sun");
    answer("dog");
    // At the end of practice the narrator is stopped and hidden, and the controls stay disabled
    // until the hide completes.
    EXPECT_EQ(narrator->calls.mid(narrator->calls.size() - 2), QStringList({"StopAll", "Hide 1"}));
    for (const char *name : {"answerBox", "nextWordButton", "closeButton"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    narrator->complete(narrator->lastRequest);
    EXPECT_FALSE(w.isVisible());

    // The one stored session record.
    const auto record = sessionRecords()[0];
    EXPECT_EQ(record["Test_Size"], "3");
    EXPECT_EQ(record["Last_Pract_Correct"], "2");
    EXPECT_EQ(record["Last_Pract_Wrong"], "1");
    EXPECT_EQ(record["Pract_Rounds"], "1");
    EXPECT_EQ(record["Test_Rounds"], "");
    EXPECT_EQ(resultCount(), 3);
    const struct {
        QString word, response, correct, incorrect, last;
    } expected[] = {{"cat", "cat", "1", "", "T"}, {"dog", "dgo", "", "1", "F"}, {"sun", "sun", "1", "", "T"}};
    // dog's stored response is its first miss "dgo", not the later right answers.
    for (const auto &e : expected) {
        SCOPED_TRACE(e.word.toStdString());
        const auto r = resultOf(e.word);
        EXPECT_EQ(r["Last_Response"], e.response);
        EXPECT_EQ(r["Pract_Num_Correct"], e.correct);
        EXPECT_EQ(r["Pract_Num_Incorrect"], e.incorrect);
        EXPECT_EQ(r["Last_Pract_Correct"], e.last);
        EXPECT_EQ(r["Repeat_Flag"], "0");
    }
}

// The tour runs with its own agent, Genie here since Merlin narrates, and keeps the speaking
// character busy.
TEST_F(SessionView, ATourEndsWhenTheSessionWindowCloses)
{
    makeLesson({{word("cat")}, true, "Merlin"});
    session::SessionWindow &w = start(false);
    QTest::mouseClick(control("tourHat"), Qt::LeftButton);
    ASSERT_TRUE(speakingCharacter->Busy());
    // Kept so it can be completed after the window has gone.
    const assistant::AgentRequest tourHide = tourAgent->lastRequest;
    tourAgent->calls.clear();
    click("closeButton");
    narrator->complete(narrator->lastRequest);
    ASSERT_FALSE(w.isVisible());
    // Closing the window stops, hides and unloads the tour's agent too, and frees the speaking
    // character.
    EXPECT_EQ(tourAgent->calls, QStringList({"StopAll", "Hide 1", "Unload Genie"}));
    EXPECT_FALSE(speakingCharacter->Busy());
    // The tour's own hide, had it come, changes nothing any more.
    tourAgent->calls.clear();
    tourAgent->complete(tourHide);
    EXPECT_TRUE(tourAgent->calls.isEmpty());

    // The next lesson's tour starts afresh and points at its own window.
    start(false);
    QTest::mouseClick(control("tourHat"), Qt::LeftButton);
    // A new tour loads its character again.
    EXPECT_TRUE(tourAgent->calls.contains("Load Genie genie.acs"));
}

// With text colours white and black, each label's backing must reach a contrast ratio of at least
// 7 against its text.
TEST_F(SessionView, LabelsDrawTheirTextOnABackingThatContrastsWithIt)
{
    makeLesson({{word("cat")}, false, "Peedy",
                {{"FontColor", QString::number(0xFFFFFF)}, {"FontColorMiddle", QString::number(0x000000)}}});
    start(false);
    const struct {
        const char *label;
        QColor text;
    } cases[] = {{"scoreCaption", Qt::white}, {"spellingPrompt", Qt::black}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QLabel *label = control<QLabel>(c.label);
        const QImage image = label->grab().toImage();
        // A point on the backing, left of the text, in the middle of its height.
        const int left = (label->alignment() & Qt::AlignHCenter)
                             ? (label->width() - label->fontMetrics().horizontalAdvance(label->text())) / 2 - 3
                             : 3;
        // Read at mid-height at that point of the label's own grab.
        const QColor backing = image.pixelColor(left, label->height() / 2);
        EXPECT_GE(session::contrastRatio(c.text, backing), 7.0) << backing.name().toStdString();
    }
}

// Where each control sits, as the student sees it: every control inside the
// window and none on another; the spelling controls on the window's middle
// line, from the prompt down to the progress bar along the bottom edge; the
// letter tiles a centred grid of two touching rows of 13 below the course,
// lesson, mode and score; the buttons in rows. Growing the window keeps all
// that, with the lower controls keeping their distance to the bottom edge,
// the upper ones to the top edge and mode and score to the right edge.
TEST_F(SessionView, LayoutFollowsTheWindowsSize)
{
    makeLesson({{word("cat")}});
    session::SessionWindow &w = start(false);
    EXPECT_EQ(w.minimumSize(), w.maximumSize()); // a fixed size, made for the layout
    EXPECT_EQ(w.size(), w.minimumSize());

    // letterA to letterZ in order, so index 13 is letterN, the first tile of the second row.
    QList<QByteArray> letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QByteArray("letter") + c;
    const QList<QByteArray> upper = QList<QByteArray>{"courseLabel", "lessonLabel", "modeCaption", "modeLabel",
                                                      "scoreCaption", "scoreLabel"} + letters;
    const QList<QByteArray> lower = {"spellingPrompt", "answerBox",     "letterMask",     "definitionButton",
                                     "sentenceButton", "sayWordButton", "nextWordButton", "closeButton",
                                     "progressCaption", "lessonProgress", "tourHat"};
    // Looks up a control's geometry by object name.
    const auto at = [this](const QByteArray &name) { return control(name.constData())->geometry(); };
    const auto centred = [&w](const QRect &r) { return centredIn(r, w.width()); };

    // Checked at the starting size and again after the window grows.
    const auto checkLayout = [&] {
        const QList<QByteArray> all = upper + lower;
        // Each pair is compared once, since j starts past i.
        for (qsizetype i = 0; i < all.size(); ++i) {
            EXPECT_FALSE(at(all[i]).isEmpty()) << all[i].constData();
            EXPECT_TRUE(w.rect().contains(at(all[i]))) << all[i].constData();
            for (qsizetype j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(at(all[i]).intersects(at(all[j]))) << all[i].constData() << " on " << all[j].constData();
        }

        // Course and lesson on the left, mode and score on the right, each
        // caption with its value on its right.
        EXPECT_TRUE(above(at("courseLabel"), at("lessonLabel")));
        EXPECT_EQ(at("courseLabel").left(), at("lessonLabel").left());
        EXPECT_TRUE(leftOf(at("courseLabel"), at("modeCaption")));
        EXPECT_TRUE(above(at("modeCaption"), at("scoreCaption")));
        EXPECT_EQ(at("modeCaption").left(), at("scoreCaption").left());
        EXPECT_EQ(at("modeLabel").right(), at("scoreLabel").right());
        const std::pair<const char *, const char *> captioned[] = {{"modeCaption", "modeLabel"},
                                                                  {"scoreCaption", "scoreLabel"}};
        for (const auto &[caption, value] : captioned) {
            EXPECT_EQ(at(caption).top(), at(value).top()) << value;
            EXPECT_TRUE(leftOf(at(caption), at(value))) << value;
        }

        // The tiles: two rows of 13, touching, the second under the first,
        // centred, below everything at the top.
        for (int i = 0; i < 26; ++i) {
            const QRect tile = at(letters[i]);
            EXPECT_EQ(tile.size(), QSize(session::LetterPicture::size, session::LetterPicture::size)) << letters[i].constData();
            // Within a row, each tile after the first starts one column past its left neighbour's
            // last column, on the same top.
            if (i % 13 != 0) {
                EXPECT_EQ(tile.top(), at(letters[i - 1]).top()) << letters[i].constData();
                EXPECT_EQ(tile.left(), at(letters[i - 1]).right() + 1) << letters[i].constData();
            }
            // In the second row each tile sits under the one 13 before and touches it, e.g.
            // letterN under letterA.
            if (i >= 13) {
                EXPECT_EQ(tile.left(), at(letters[i - 13]).left()) << letters[i].constData();
                EXPECT_EQ(tile.top(), at(letters[i - 13]).bottom() + 1) << letters[i].constData();
            }
        }
        // Each row, A to M and N to Z, is centred as a whole.
        for (const int first : {0, 13})
            EXPECT_TRUE(centred(at(letters[first]).united(at(letters[first + 12])))) << letters[first].constData();
        for (const char *top : {"lessonLabel", "scoreCaption", "scoreLabel"})
            EXPECT_TRUE(above(at(top), at("letterA"))) << top;

        // The spelling controls on the middle line, top to bottom, below the
        // tiles; the progress bar along the bottom edge.
        const char *column[] = {"spellingPrompt", "answerBox", "letterMask", "sentenceButton", "nextWordButton",
                                "progressCaption"};
        // The prompt sits below the second row of tiles.
        EXPECT_TRUE(above(at("letterN"), at(column[0])));
        for (std::size_t i = 0; i < std::size(column); ++i) {
            EXPECT_TRUE(centred(at(column[i]))) << column[i];
            if (i > 0) {
                EXPECT_TRUE(above(at(column[i - 1]), at(column[i]))) << column[i];
            }
        }
        const QRect bar = at("lessonProgress");
        EXPECT_TRUE(above(at("progressCaption"), bar));
        // The bar runs from the left edge to the right and ends on the bottom row.
        EXPECT_EQ(bar.left(), 0);
        EXPECT_EQ(bar.right(), w.rect().right());
        EXPECT_EQ(bar.bottom(), w.rect().bottom());
        // The background fills the window above it.
        EXPECT_EQ(at("background"), QRect(w.rect().topLeft(), QPoint(w.rect().right(), bar.top() - 1)));

        // The buttons: Definition beside Sentence; Say Word, Next Word and
        // Close in the row below, Say Word under Definition.
        EXPECT_EQ(at("definitionButton").top(), at("sentenceButton").top());
        EXPECT_TRUE(leftOf(at("definitionButton"), at("sentenceButton")));
        EXPECT_EQ(at("sayWordButton").left(), at("definitionButton").left());
        for (const char *b : {"sayWordButton", "closeButton"})
            EXPECT_EQ(at(b).top(), at("nextWordButton").top()) << b;
        EXPECT_TRUE(leftOf(at("sayWordButton"), at("nextWordButton")));
        EXPECT_TRUE(leftOf(at("nextWordButton"), at("closeButton")));
        // The tour's hat in the bottom right corner, above the progress bar.
        EXPECT_TRUE(leftOf(at("closeButton"), at("tourHat")));
        EXPECT_TRUE(above(at("tourHat"), bar));
    };
    checkLayout();

    // Positions are kept before the window grows, to compare each control's distance to the edges.
    QMap<QByteArray, QRect> before;
    for (const QByteArray &name : upper + lower)
        before.insert(name, at(name));
    const QSize old = w.size();
    const QSize grown = old + QSize(100, 60);
    // setFixedSize is used because the window's minimum and maximum sizes are equal.
    w.setFixedSize(grown);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.size(), grown);
    checkLayout();
    // Upper controls keep their tops. Lower ones keep their distance to the bottom edge, so 60
    // more pixels of height moves each of them down by 60.
    for (const QByteArray &name : upper)
        EXPECT_EQ(at(name).top(), before[name].top()) << name.constData();
    for (const QByteArray &name : lower)
        EXPECT_EQ(grown.height() - at(name).top(), old.height() - before[name].top()) << name.constData();
    for (const char *name : {"courseLabel", "lessonLabel"})
        EXPECT_EQ(at(name).left(), before[name].left()) << name;
    // Mode and score keep their distance to the right edge.
    for (const char *name : {"modeCaption", "modeLabel", "scoreCaption", "scoreLabel"})
        EXPECT_EQ(grown.width() - at(name).left(), old.width() - before[name].left()) << name;
}

// The maximum is the number of words, and the value is the number of the word being asked, 1 for
// the first.
TEST_F(SessionView, ProgressFollowsTheWordList)
{
    makeLesson({{word("cat"), word("dog")}});
    start(false);
    QProgressBar *bar = control<QProgressBar>("lessonProgress");
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 1);
    answer("cat");
    EXPECT_EQ(bar->value(), 2);
}

// The tour never uses the narrator's character: Genie when Merlin narrates, Merlin otherwise.
TEST_F(SessionView, TourUsesGenieWhenTheNarratorIsMerlin)
{
    const struct {
        QString narrator, load, greeting;
    } cases[] = {
        {"Merlin", "Load Genie genie.acs",
         "Speak Hello. I am Genie. I will help you here because Merlin is busy helping you with your lesson.|"},
        {"Peedy", "Load Merlin merlin.acs", "Speak Hello. I am Merlin.|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.narrator.toStdString());
        tourAgent->calls.clear();
        if (narrator)
            narrator->calls.clear();
        makeLesson({{word("cat")}, true, c.narrator});
        session::SessionWindow &w = start(false);
        QTest::mouseClick(control("tourHat"), Qt::LeftButton);
        const QStringList calls = tourAgent->calls;
        ASSERT_GE(calls.size(), 6);
        // The calls after the first: load, language, show, balloon style, greeting.
        EXPECT_EQ(calls.mid(1, 5), QStringList({c.load, "LanguageID 1033", "Show 0", "Balloon.Style 1", c.greeting}));
        // The tour makes five moves.
        EXPECT_EQ(calls.filter("MoveTo").size(), 5);
        EXPECT_EQ(calls.mid(calls.size() - 3), QStringList({"Play Greet", "Speak Thank you for your attention!|",
                                                             "Hide 0"}));
        EXPECT_TRUE(speakingCharacter->Busy());
        // Ends the tour.
        tourAgent->complete(tourAgent->lastRequest);
        // The session's own narrator is untouched by the tour.
        EXPECT_FALSE(narrator->calls.join('\n').contains("Unload"));
        click("closeButton");
        narrator->complete(narrator->lastRequest);
        EXPECT_FALSE(w.isVisible());
    }
}

} // namespace

namespace {

// The controls of the window that show a text, as they are now.
QList<QWidget *> textControls(QWidget &window)
{
    // Collects visible labels that have text, plus every visible button and line edit.
    QList<QWidget *> out;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        auto *label = qobject_cast<QLabel *>(w);
        if ((label && !label->text().isEmpty()) || qobject_cast<QPushButton *>(w) || qobject_cast<QLineEdit *>(w))
            out << w;
    }
    return out;
}

// Whether the control shows its whole text at its own font: labels and
// buttons want no more room than they have, the answer box's text fits
// its height.
QString cutText(const QWidget &w)
{
    // Returns an empty string when the text fits and a description otherwise, so a failed
    // EXPECT_EQ prints what did not fit.
    const QFontMetrics fm(w.font());
    if (auto *label = qobject_cast<const QLabel *>(&w)) {
        // A label needs its text's advance plus its indent on both sides, with a negative indent
        // counting as none.
        const int needed = fm.horizontalAdvance(label->text()) + 2 * std::max(0, label->indent());
        if (needed > label->width() || fm.height() > label->height())
            return QStringLiteral("%1 '%2' needs %3x%4 in %5x%6")
                .arg(w.objectName(), label->text())
                .arg(needed)
                .arg(fm.height())
                .arg(w.width())
                .arg(w.height());
        return {};
    }
    const QSize needed = w.sizeHint();
    // The answer box is checked on height only; other controls are checked on both the width and
    // the height of their size hint.
    if (qobject_cast<const QLineEdit *>(&w) ? needed.height() > w.height()
                                            : needed.width() > w.width() || needed.height() > w.height())
        return QStringLiteral("%1 needs %2x%3 in %4x%5")
            .arg(w.objectName())
            .arg(needed.width())
            .arg(needed.height())
            .arg(w.width())
            .arg(w.height());
    return {};
}

class LargeText : public SessionFixture {
protected:
    // Sets up two words, a sentence and a definition, a background and a long lesson title, and
    // stores the student's display settings before the window opens.
    session::SessionWindow &startWith(const data::StudentDisplay &display)
    {
        phrases(dm->phrases.praise(), {"Great"});
        phrases(dm->phrases.reproof(), {"Not quite"});
        QImage sky(300, 200, QImage::Format_RGB32);
        sky.fill(Qt::blue);
        QDir().mkpath(inRoot("background"));
        sky.save(inRoot("background/sky.png"));
        data::Table &b = *dm->lesson.backgrounds();
        b.append();
        b.setString("Graphic_FName", "sky.png");
        b.post();
        makeLesson({{word("elephant", {{"Sentence", "The elephant has a long trunk."},
                                       {"Definition", "A very large grey animal."}}),
                     word("giraffe")},
                    false,
                    "Peedy",
                    {{"Lesson_Title", "Week 12 Animals of the Farm"},
                     {"BackGround_Number", b.asString("BackGround_Number")},
                     {"FontColor", QString::number(0x0000FF)}}});
        // Stored under the student's number before start, so the window is built at that size and
        // contrast.
        data::storeDisplay(*dm->accounts.displays(), dm->student.student()->asFloat("Student_Number"), display);
        session::SessionWindow &w = start(false);
        // A miss shows the letter mask, the letters and the score too.
        answer("elefant");
        return w;
    }

    void expectHighContrast(data::Contrast contrast, const QColor &text, const QColor &focus);

    // Every text whole, every control inside the window, no two text
    // controls over each other.
    void expectNothingCut(QWidget &w)
    {
        const QList<QWidget *> controls = textControls(w);
        // At least 14 text controls are required, so the check cannot pass on a window that shows
        // too few.
        EXPECT_GE(controls.size(), 14);
        for (QWidget *c : controls) {
            EXPECT_EQ(cutText(*c), QString());
            EXPECT_TRUE(w.rect().contains(c->geometry())) << c->objectName().toStdString();
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[i]->objectName().toStdString() << " covers " << controls[j]->objectName().toStdString();
    }
};

// Display at 200 % in the given contrast.
void LargeText::expectHighContrast(data::Contrast contrast, const QColor &text, const QColor &focus)
{
    session::SessionWindow &w = startWith({200, contrast});
    // Focus on the answer box so its focus frame is drawn.
    answerBox()->setFocus();
    EXPECT_TRUE(control<QLabel>("background")->pixmap().isNull());
    EXPECT_EQ(scoreLabel()->palette().color(QPalette::WindowText), text);
    const QImage box = answerBox()->grab().toImage();
    // Counts the focus-coloured pixels in the top four rows of the grab.
    int framePixels = 0;
    for (int x = 0; x < box.width(); ++x)
        for (int y = 0; y < 4; ++y)
            framePixels += box.pixelColor(x, y) == focus;
    EXPECT_GE(framePixels, box.width() * 3) << "a frame at least 3 pixels thick along the top";
    expectNothingCut(w);
}

TEST_F(LargeText, AtTheUsualSizeNothingIsCut)
{
    session::SessionWindow &w = startWith({});
    // At the usual size the background picture and the lesson's colours are kept.
    EXPECT_EQ(w.size(), QSize(632, 455));
    EXPECT_FALSE(control<QLabel>("background")->pixmap().isNull());
    EXPECT_EQ(scoreLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    expectNothingCut(w);
}

TEST_F(LargeText, AtTwiceTheSizeEverythingGrowsAndNothingIsCut)
{
    session::SessionWindow &w = startWith({200, data::Contrast::Usual});
    // Exactly twice 632 by 455.
    EXPECT_EQ(w.size(), QSize(1264, 910));
    EXPECT_EQ(QFontInfo(answerBox()->font()).pixelSize(), 56);
    EXPECT_EQ(QFontInfo(letterMaskLabel()->font()).pixelSize(), 56);
    EXPECT_EQ(QFontInfo(scoreLabel()->font()).pixelSize(), 26);
    EXPECT_EQ(control<QLabel>("letterE")->width(), 60);
    expectNothingCut(w);
}

TEST_F(LargeText, AtOneAndAHalfTimesTheSizeNothingIsCut)
{
    session::SessionWindow &w = startWith({150, data::Contrast::BlackOnWhite});
    // 632 × 1.5 = 948 and 455 × 1.5 = 682.5, shown as 682.
    EXPECT_EQ(w.size(), QSize(948, 682));
    expectNothingCut(w);
}

// High contrast: no background picture, the labels in the contrast's text
// colour, and a thick frame of the focus colour around the answer box.
TEST_F(LargeText, WhiteOnBlackShowsPlainColoursAndAThickYellowFocusFrame)
{
    // White text with a yellow focus frame.
    expectHighContrast(data::Contrast::WhiteOnBlack, Qt::white, QColor(0xff, 0xd7, 0x00));
}

TEST_F(LargeText, BlackOnWhiteShowsPlainColoursAndAThickBlueFocusFrame)
{
    // Black text with a blue focus frame.
    expectHighContrast(data::Contrast::BlackOnWhite, Qt::black, QColor(0x00, 0x33, 0xcc));
}

} // namespace
