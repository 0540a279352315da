// Lessons in other languages: hint letters and grading per language, the
// narrator's voice language, phrases, the fallback to English and the
// letters of the shipped samples.
#include "session/alphabets.h"
#include "session/answerrules.h"
#include "session/lessonlanguage.h"
#include "session/lessonphrases.h"
#include "session/letterpictures.h"
#include "session/narrator.h"
#include "samplewords.h"
#include "support/recordingagent.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vordana;
using namespace vordana::session;

namespace {

// Each case puts one word through every check. The expected hint letters are the word's letters,
// each once and upper-cased, in the language's order: Spanish "niño" gives I, N, Ñ, O with Ñ after
// N, Danish puts Ø after the A to Z letters, and German keeps ß as it is, right after S. The third
// argument of WordsMatch is "T" or "F" for whether letter case counts.
TEST(LessonLanguages, HintLettersAndGradingPerLanguage)
{
    // right is the exact answer, rightAnyCase differs from it only in letter case, and wrongAccent
    // drops or replaces the accented letter, as "Bar" does for "Bär".
    const struct {
        QString language, word, letters;
        QString right, rightAnyCase, wrongAccent;
    } cases[] = {
        // English keeps A to Z first, then the other letters as they come.
        {"en", "naïve", "AENVÏ", "naïve", "NAÏVE", "naive"},
        {"en", "café", "ACFÉ", "café", "CAFÉ", "cafe"},
        {"es", "niño", "INÑO", "niño", "NIÑO", "nino"},
        {"es", "año", "AÑO", "año", "Año", "ano"},
        {"es", "también", "ABÉIMNT", "también", "TAMBIÉN", "tambien"},
        {"fr", "garçon", "AÇGNOR", "garçon", "GARÇON", "garcon"},
        {"fr", "école", "CEÉLO", "école", "ÉCOLE", "ecole"},
        {"de", "Straße", "AERSßT", "Straße", "STRAßE", "Strase"},
        {"de", "Bär", "ÄBR", "Bär", "BÄR", "Bar"},
        {"da", "smørrebrød", "BDEMRSØ", "smørrebrød", "SMØRREBRØD", "smorrebrod"},
        {"sv", "åsna", "ANSÅ", "åsna", "ÅSNA", "asna"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.language + " " + c.word).toStdString());
        EXPECT_EQ(hintLetters(c.word, c.language), c.letters);
        EXPECT_TRUE(WordsMatch(c.right, c.word, "T"));
        EXPECT_TRUE(WordsMatch(c.rightAnyCase, c.word, "F")) << "letter case as for English words";
        EXPECT_FALSE(WordsMatch(c.rightAnyCase, c.word, "T")) << "a case-sensitive word wants its case";
        EXPECT_FALSE(WordsMatch(c.wrongAccent, c.word, "F")) << "accents count";
        // letterMask gives back the lesson word when every letter is right, and a wrong accent
        // leaves a '?' somewhere in its result.
        EXPECT_EQ(letterMask(c.right, c.word, "F"), c.word);
        EXPECT_TRUE(letterMask(c.wrongAccent, c.word, "F").contains('?'));
        EXPECT_TRUE(foreignLetter(c.word, c.language).isNull()) << "a letter of its own language";
    }
}

// foreignLetter returns a letter of the text that is not in the language's alphabet, or a null
// QChar. It skips punctuation and digits and judges capitals like small letters. A tag with no
// listed letters refuses nothing, but English refuses the Cyrillic с.
TEST(LessonLanguages, ForeignLettersAreFoundOnlyWhereTheLanguageIsKnown)
{
    EXPECT_EQ(foreignLetter("smørrebrød", "es"), QChar(u'ø'));
    EXPECT_EQ(foreignLetter("Straße", "fr"), QChar(u'ß'));
    EXPECT_EQ(foreignLetter("¿Dónde está? 12, sí", "es"), QChar()) << "punctuation and digits are no letters";
    EXPECT_EQ(foreignLetter("niño", "es-419"), QChar());
    EXPECT_EQ(foreignLetter("ÑANDÚ", "es"), QChar()) << "capitals too";
    EXPECT_EQ(foreignLetter("собака", "xx"), QChar()) << "letters not listed: nothing refused";
    EXPECT_EQ(foreignLetter("собака", "en"), QChar(u'с'));
}

// The predicate says which voice languages exist. An empty or missing language falls back to
// English. Only a fallback away from a named language carries a message, and that message names
// the language in its own name and names English.
TEST(LessonLanguages, ReadingLanguageFallsBackToEnglishWithOneMessage)
{
    const auto has = [](const QString &tag) { return tag == "es"; };
    EXPECT_EQ(readingLanguage("es", has).tag, "es");
    EXPECT_TRUE(readingLanguage("es", has).message.isEmpty());
    EXPECT_EQ(readingLanguage("", has).tag, "en");
    EXPECT_TRUE(readingLanguage("en", [](const QString &) { return false; }).message.isEmpty());
    const ReadingLanguage missing = readingLanguage("fr", has);
    EXPECT_EQ(missing.tag, "en");
    EXPECT_TRUE(missing.message.contains("Français")) << missing.message.toStdString();
    EXPECT_TRUE(missing.message.contains("English"));
}

// The regional tags es-419 and fr-be get phrases as well, while English, an empty tag, Italian and
// Danish get empty lists.
TEST(LessonLanguages, PhrasesShipForSpanishFrenchAndGermanOthersTakeEnglish)
{
    for (const char *tag : {"es", "fr", "de", "es-419", "fr-be"}) {
        EXPECT_GE(praisePhrases(tag).size(), 3) << tag;
        EXPECT_GE(reproofPhrases(tag).size(), 3) << tag;
        EXPECT_NE(praisePhrases(tag), reproofPhrases(tag)) << tag;
    }
    EXPECT_NE(praisePhrases("es"), praisePhrases("fr"));
    for (const char *tag : {"en", "", "it", "da"}) {
        EXPECT_TRUE(praisePhrases(tag).isEmpty()) << tag;
        EXPECT_TRUE(reproofPhrases(tag).isEmpty()) << tag;
    }
    // PhraseTurns hands the phrases out in turn with the name put in. The loop takes one more than
    // the list holds, so with n phrases the last take begins a second round and must equal the
    // first, and the n + 1 results hold exactly n different texts.
    PhraseTurns turns;
    const QStringList phrases = praisePhrases("es");
    QStringList heard;
    for (qsizetype i = 0; i <= phrases.size(); ++i)
        heard << turns.take(phrases, "Ana");
    EXPECT_EQ(heard.first(), "¡Muy bien, Ana!");
    EXPECT_EQ(heard.last(), heard.first()) << "round again after the last";
    EXPECT_EQ(QSet<QString>(heard.cbegin(), heard.cend()).size(), phrases.size());
}

// The narrator switches the character's language only where it changes:
// the lesson's words in its language, the program's English sentences in
// English; an English lesson never switches.
TEST(LessonLanguages, NarratorSpeaksTheLessonsLanguageAndEnglishSentencesInEnglish)
{
    QWidget window;
    for (const QString &language : {QStringLiteral("es"), QStringLiteral("en")}) {
        // The raw pointer is kept before ownership moves into the narrator, so the test can still
        // read the recorded calls.
        auto owned = std::make_unique<test::RecordingAgent>();
        test::RecordingAgent *agent = owned.get();
        Narrator narrator(std::move(owned));
        narrator.LoadNarrator(narratorFor("Peedy"), window, language);
        // Loading records calls of its own; clearing them leaves only what speaking produces.
        agent->calls.clear();
        narrator.NarratorSpeak("casa");
        narrator.NarratorSpeak("perro");
        narrator.NarratorSpeak("Remember", Narrator::Speech::InEnglish);
        narrator.NarratorSpeak("agua");
        // Spanish: casa switches to es, perro needs no switch, Remember switches to en and agua
        // switches back. English: no SpeechLanguage call appears.
        if (language == "es")
            EXPECT_EQ(agent->calls, QStringList({"SpeechLanguage es", "Speak casa|", "Speak perro|",
                                                 "SpeechLanguage en", "Speak Remember|", "SpeechLanguage es",
                                                 "Speak agua|"}));
        else
            EXPECT_EQ(agent->calls, QStringList({"Speak casa|", "Speak perro|", "Speak Remember|", "Speak agua|"}));
    }
}

// Every letter of every shipped sample word has a tile that shows it.
TEST(LessonLanguages, EveryLetterOfTheSamplesHasALetterPicture)
{
    // The tile of a space is the blank picture that the tile of each letter must differ from.
    const QImage blank = letterTile(QChar(' '), 30).toImage();
    int letters = 0;
    for (const install::SampleLesson &lesson : install::sampleCourse().lessons)
        for (const install::SampleWord &w : lesson.words)
            for (QChar letter : hintLetters(w.word, lesson.language)) {
                SCOPED_TRACE(QString(letter).toStdString());
                QFont font(QStringLiteral("DejaVu Sans"));
                EXPECT_TRUE(QFontMetrics(font).inFont(letter));
                EXPECT_NE(letterTile(letter, 30).toImage(), blank);
                ++letters;
            }
    // More than a hundred letters must have been checked, so an empty sample course fails here
    // rather than passing without checks.
    EXPECT_GT(letters, 100);
}

TEST(LessonLanguages, TheSamplesHoldSpanishAndFrenchLessonsOfTenWordsInTheirOwnLetters)
{
    QStringList languages;
    for (const install::SampleLesson &lesson : install::sampleCourse().lessons) {
        languages << lesson.language;
        // Lessons without a language are recorded in languages but skip the checks.
        if (lesson.language.isEmpty())
            continue;
        EXPECT_EQ(lesson.words.size(), 10) << lesson.title.toStdString();
        for (const install::SampleWord &w : lesson.words) {
            EXPECT_FALSE(w.sentence.isEmpty());
            EXPECT_TRUE(w.sentence.contains(w.word, Qt::CaseInsensitive)) << w.word.toStdString();
            // Word, sentence and definition are joined with spaces, so one foreignLetter call
            // checks all three against the lesson's language.
            EXPECT_TRUE(foreignLetter(w.word + " " + w.sentence + " " + w.definition, lesson.language).isNull())
                << w.word.toStdString();
        }
    }
    EXPECT_TRUE(languages.contains("es"));
    EXPECT_TRUE(languages.contains("fr"));
}

} // namespace
