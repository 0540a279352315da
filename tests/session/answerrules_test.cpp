// The plain rules of a session, as tables of cases, and the real wave player.
#include "session/answerrules.h"
#include "session/narrator.h"
#include "session/waveplayer.h"
#include "sessionfixture.h"
#include "base/error.h"

#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::session;

TEST(AnswerRules, NormalisationTrimsEndsAndCollapsesRunsOfSpaces)
{
    // Trimming removes any white space at the ends, including tabs and CR LF. Inside the answer,
    // only runs of spaces become one space. The result is cut to 255 characters, so 300 x's grade
    // as 255.
    const struct {
        QString typed, graded;
    } cases[] = {
        {"  ice   cream  ", "ice cream"},
        {"\t cat\r\n", "cat"},
        {"a  b    c", "a b c"},
        {"tab\t\tinside", "tab\t\tinside"}, // only spaces collapse
        {"", ""},
        {"     ", ""},
        {QString(300, QLatin1Char('x')), QString(255, QLatin1Char('x'))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalizeAnswer(c.typed), c.graded) << c.typed.toStdString();
}

TEST(AnswerRules, WordsMatchIsExactOnlyForCaseSensitiveWords)
{
    // Only the exact flag "T" makes a comparison case-sensitive. The stored word is compared
    // untrimmed. Case-insensitive matching folds "straße" to "STRASSE". A typographic apostrophe
    // equals the plain one, but a backtick does not.
    const struct {
        QString answer, word, caseSensitive;
        bool match;
    } cases[] = {
        {"Cat", "Cat", "F", true},   {"CAT", "Cat", "F", true},  {"cat", "Cat", "", true},
        {"cat", "Cat", "T", false},  {"CAT", "Cat", "T", false}, {"Cat", "Cat", "T", true},
        {"cat", "Cat", "t", true}, // only "T" is case-sensitive
        {"ice cream", "ice cream", "F", true},
        {"icecream", "ice cream", "F", false}, {"cat.", "cat", "F", false},
        {"cat", "cat ", "F", false}, // the stored word is not trimmed
        {"", "cat", "F", false},     {"", "", "F", true},
        {"straße", "STRASSE", "F", true},
        // a typographic apostrophe is the plain one, both ways, in either case mode
        {"can’t", "can't", "F", true},  {"can't", "can’t", "F", true},  {"can’t", "can't", "T", true},
        {"CAN’T", "can't", "F", true},  {"Can’t", "can't", "T", false}, {"can`t", "can't", "F", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WordsMatch(c.answer, c.word, c.caseSensitive), c.match)
            << c.answer.toStdString() << " / " << c.word.toStdString() << " / " << c.caseSensitive.toStdString();
}

TEST(AnswerRules, LetterMaskShowsRightLettersInPlaceInTheStudentsCase)
{
    const struct {
        QString answer, word, caseSensitive, mask;
    } cases[] = {
        {"horse", "house", "F", "ho?se"}, {"hose", "house", "F", "ho???"}, {"cat", "Cat", "T", "?at"},
        {"cAT", "Cat", "F", "cAT"},       {"", "house", "F", "?????"},    {"housework", "house", "F", "house"},
        {"éa", "Éa", "F", "?a"}, // only a to z count as their capitals
        // the apostrophe shows as typed, whichever of the two the word holds
        {"doesn’t", "doesn't", "F", "doesn’t"}, {"doesn't", "doesn’t", "T", "doesn't"}, {"dosn’t", "doesn't", "F", "do?????"},
    };
    for (const auto &c : cases) {
        const QString mask = letterMask(c.answer, c.word, c.caseSensitive);
        EXPECT_EQ(mask, c.mask) << c.answer.toStdString() << " / " << c.word.toStdString();
        EXPECT_EQ(mask.size(), c.word.size());
    }
}

// The A to Z letters come first, as capitals in alphabetical order, and each only once. They are
// followed by the word's other letters as capitals, in the order they first occur. Digits,
// hyphens, spaces and apostrophes give nothing, so "crème brûlée" yields BCELMR, then È, Û, É.
TEST(AnswerRules, HintLettersAreTheWordsCapitalsAToZThenItsOtherLetters)
{
    const struct {
        QString word, letters;
    } cases[] = {
        {"Apple", "AELP"},
        {"ice-cream 2", "ACEIMR"},
        {"123", ""},
        {"doesn’t", "DENOST"},
        {"Bogotá", "BGOTÁ"},
        {"crème brûlée", "BCELMRÈÛÉ"}, // other letters in the order they come, each once
        {"Ålesund", "DELNSUÅ"},
        {"собака", "СОБАК"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hintLetters(c.word), c.letters) << c.word.toStdString();
}

TEST(AnswerRules, PhraseTextPutsTheFirstNameInOnce)
{
    // Only the first "{FirstName}" is replaced, and only in that exact case. The result is cut to
    // 255 characters.
    EXPECT_EQ(phraseText("Well done {FirstName}!", "Anna"), "Well done Anna!");
    EXPECT_EQ(phraseText("{FirstName}, {FirstName}", "Anna"), "Anna, {FirstName}");
    EXPECT_EQ(phraseText("Great {firstname}", "Anna"), "Great {firstname}");
    EXPECT_EQ(phraseText(QString(300, QLatin1Char('x')), "Anna").size(), 255);
}

TEST(AnswerRules, SpellingHelpSaysTheSentenceThenEachCharacter)
{
    EXPECT_EQ(spellingHelp("Anna", "Cat"),
              QStringList({"Anna, you are having a difficult time with this word. Let me help you. Cat is spelled.", "C.",
                           "a.", "t."}));
}

TEST(AnswerRules, RecordingsAreRecognisedInAnyLetterCase)
{
    // "a.Wav.txt" counts as a recording, so ".wav" is accepted anywhere in the name, not only at
    // its end.
    EXPECT_TRUE(isRecording("lessons/cat.wav"));
    EXPECT_TRUE(isRecording("CAT.WAV"));
    EXPECT_TRUE(isRecording("a.Wav.txt"));
    EXPECT_FALSE(isRecording("cat"));
    EXPECT_FALSE(isRecording("lessons/recordings/"));
}

TEST(Narrator, ChoiceIsByExactName)
{
    const struct {
        QString agentCharacter, name, file;
    } cases[] = {
        {"Peedy", "Peedy", "peedy.acs"}, {"Merlin", "Merlin", "merlin.acs"}, {"Genie", "Genie", "genie.acs"},
        {"Robby", "Robby", "robby.acs"}, {"merlin", "Peedy", "peedy.acs"},   {"", "Peedy", "peedy.acs"},
        {"Clippy", "Peedy", "peedy.acs"},
    };
    for (const auto &c : cases) {
        const NarratorChoice choice = narratorFor(c.agentCharacter);
        EXPECT_EQ(choice.name, c.name) << c.agentCharacter.toStdString();
        EXPECT_EQ(choice.file, c.file) << c.agentCharacter.toStdString();
    }
}

TEST(WavePlayer, PlaysAWaveFileToItsEnd)
{
    test::TempDir dir;
    const QString file = dir.file("beep.wav");
    test::writeWave(file, 60);
    AudioWavePlayer player;
    EXPECT_NO_THROW(player.play(file));
}

TEST(WavePlayer, RefusesWhatIsNotAPlayableWaveFile)
{
    test::TempDir dir;
    const QString notWave = dir.file("note.wav");
    QFile f(notWave);
    f.open(QIODevice::WriteOnly);
    f.write("hello, this is text");
    f.close();
    AudioWavePlayer player;
    // ADD_FAILURE, not FAIL, keeps the loop going, so both the text file named .wav and the
    // missing file are tried. Each one must throw an Error whose text names that file.
    for (const QString &file : {notWave, dir.file("missing.wav")}) {
        try {
            player.play(file);
            ADD_FAILURE() << file.toStdString();
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(file)) << e.text().toStdString();
        }
    }
}
