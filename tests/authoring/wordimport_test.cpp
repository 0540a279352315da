// "Import Words...": the file's forms (plain lines, CSV with quotes, a BOM,
// blank lines, Windows line ends), the lines skipped with their reasons,
// words the lesson holds already skipped with their lines, a cancelled
// import, and a 2,000-word file.
#include "authoring/wordimport.h"
#include "authoring/wordlist.h"

#include "authoringfixture.h"
#include "base/error.h"
#include "data/tables.h"

using namespace vordana;
using authoring::parseWordFile;

namespace {

// Collects the word text of each parsed entry in file order, so a test can compare the accepted
// words in one check.
QStringList wordsIn(const authoring::WordFile &f)
{
    QStringList out;
    for (const auto &w : f.words)
        out << w.word.word;
    return out;
}

TEST(WordFile, PlainLinesAndCsvFields)
{
    const auto f = parseWordFile("\xEF\xBB\xBF"
                                 "cat\r\n"
                                 "\r\n"
                                 "  dog  ,The dog barks.,An animal\r\n"
                                 "\"knight\",\"A knight, in armour.\",\"He said \"\"halt\"\".\"\n"
                                 "   \n"
                                 "ice cream,\"Two\nlines\"\n"
                                 "caf\xC3\xA9");
    EXPECT_EQ(wordsIn(f), (QStringList{"cat", "dog", "knight", "ice cream", QString::fromUtf8("caf\xC3\xA9")}));
    EXPECT_TRUE(f.skipped.isEmpty());
    EXPECT_EQ(f.words[1].word.sentence, "The dog barks.");
    EXPECT_EQ(f.words[1].word.definition, "An animal");
    EXPECT_EQ(f.words[2].word.sentence, "A knight, in armour.");
    EXPECT_EQ(f.words[2].word.definition, "He said \"halt\".");
    EXPECT_EQ(f.words[3].word.sentence, "Two\nlines");
    EXPECT_EQ(f.words[4].line, 8); // the quoted line break counts
}

TEST(WordFile, SkippedLinesSayWhy)
{
    const auto f = parseWordFile("cat\n"
                                 ",a sentence without a word\n"
                                 "a,b,c,d\n"
                                 "abcdefghijklmnopqrstuvwxyzabcde\n"
                                 "dog,,\n"
                                 "\"open quote,never closed\n");
    EXPECT_EQ(wordsIn(f), (QStringList{"cat", "dog"}));
    ASSERT_EQ(f.skipped.size(), 4);
    EXPECT_EQ(f.skipped[0].line, 2);
    EXPECT_TRUE(f.skipped[0].reason.contains("no word"));
    EXPECT_EQ(f.skipped[1].line, 3);
    EXPECT_TRUE(f.skipped[1].reason.contains("more than three"));
    EXPECT_EQ(f.skipped[2].line, 4);
    EXPECT_TRUE(f.skipped[2].reason.contains("longer than 30"));
    EXPECT_EQ(f.skipped[3].line, 6);
    EXPECT_TRUE(f.skipped[3].reason.contains("quote"));
}

TEST(WordFile, NotUtf8IsRefused)
{
    // A byte sequence that is not valid UTF-8 throws rather than being read in some other
    // encoding. Empty input, or only a BOM and blank lines, gives no words and no error.
    EXPECT_THROW(parseWordFile("caf\xE9\n"), Error);
    EXPECT_TRUE(parseWordFile("").words.isEmpty());
    EXPECT_TRUE(parseWordFile("\xEF\xBB\xBF\n\n").words.isEmpty());
}

class WordImportTest : public test::AuthoringTest {
protected:
    // The words table lives in the fixture's directory, and is named, created and then opened in
    // that order before any test body runs.
    WordImportTest()
    {
        words.setTableName(dir.file("words.db"));
        words.createTable(data::tables::words());
        words.open();
    }
    data::Table words;
};

// Words a student could not tell apart (the same answer is right for both)
// are stored once: the later ones are listed as skipped lines.
TEST_F(WordImportTest, WordsTheLessonCannotTellApartAreSkippedWithTheirLines)
{
    // The lesson starts as cat (record 1) and can't (record 2), so the first imported word becomes
    // record 3.
    authoring::appendWords(words, {{"cat", {}, {}}, {"can't", {}, {}}});
    const auto f = parseWordFile("cat\ndog,A dog.\nCat\ndog\napple\nApple\ncan’t\nAPPLE\nowl\n");
    const auto outcome = authoring::addImportedWords(words, f);
    EXPECT_EQ(outcome.added, 3);
    EXPECT_EQ(wordsOf(words), (QStringList{"cat", "can't", "dog", "apple", "owl"}));
    const struct {
        int line;
        QString reason;
    } skipped[] = {
        {1, "\"cat\" is in the lesson already"},
        {3, "\"Cat\" is in the lesson already as \"cat\""},
        {4, "\"dog\" is on line 2 already"},
        {6, "\"Apple\" is on line 5 already as \"apple\""},
        {7, "\"can’t\" is in the lesson already as \"can't\""},
        {8, "\"APPLE\" is on line 5 already as \"apple\""},
    };
    ASSERT_EQ(outcome.duplicates.size(), int(std::size(skipped)));
    for (int i = 0; i < outcome.duplicates.size(); ++i) {
        EXPECT_EQ(outcome.duplicates[i].line, skipped[i].line);
        EXPECT_EQ(outcome.duplicates[i].reason, skipped[i].reason);
    }
    words.setRecNo(3);
    EXPECT_EQ(words.asString(field::Sentence), "A dog.");
    EXPECT_EQ(words.asString(field::Case_Sensitive), "F");

    const QString report = authoring::importReport(f, outcome);
    // "Found" counts every word parsed from the file, duplicates included (9), while "added"
    // counts only the stored ones (3). Each duplicate then follows on its own line as "line N:
    // reason".
    EXPECT_TRUE(report.startsWith("Found 9 words in the file; 3 added to the lesson.")) << report.toStdString();
    EXPECT_TRUE(report.contains("\nline 3: \"Cat\" is in the lesson already as \"cat\"\nline 4: ")) << report.toStdString();
}

// Whether two words of one lesson clash: the same answer is right for
// both, compared exactly only when both are case-sensitive.
TEST(LessonWords, ClashWhenOneAnswerIsRightForBoth)
{
    const struct {
        QString a;
        bool aCase;
        QString b;
        bool bCase;
        bool clash;
    } cases[] = {
        {"apple", false, "Apple", false, true},  {"apple", true, "Apple", false, true},
        {"Polish", true, "polish", true, false}, {"can't", true, "can't", true, true},
        {"can’t", false, "can't", false, true},  {"can’t", true, "can't", true, true},
        {"straße", false, "STRASSE", false, true}, {"cat", false, "cats", false, false},
        {"Bogotá", false, "Bogota", false, false}, {"ice cream", false, "icecream", false, false},
    };
    // The cases show that case folding is applied unless both words are case-sensitive, and that
    // folding maps ß to SS. Curly and straight apostrophes match even when both are
    // case-sensitive, while accents, an added letter and spaces still keep words apart.
    for (const auto &c : cases)
        EXPECT_EQ(authoring::sameLessonWord(c.a, c.aCase, c.b, c.bCase), c.clash)
            << c.a.toStdString() << " / " << c.b.toStdString();
}

// Cancelling takes back every word already stored and says so.
TEST_F(WordImportTest, ACancelledImportStoresNothing)
{
    authoring::appendWords(words, {{"cat", {}, {}}});
    const auto f = parseWordFile("dog\nowl\nemu\nyak\n");
    int told = 0;
    // The callback is called after each word is stored, with the count so far. Returning false at
    // stored == 3 cancels the import, and all three stored words are then taken back out.
    const auto outcome = authoring::addImportedWords(words, f, [&](int stored, int) {
        ++told;
        return stored < 3; // Cancel pressed while the third word is stored
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.added, 0);
    EXPECT_EQ(told, 3);
    EXPECT_EQ(wordsOf(words), QStringList{"cat"});
    // A second cursor opened on the same file checks that the rollback reached the stored table,
    // not just the first cursor's view.
    data::Table reader; // the file, read by another cursor
    reader.setTableName(words.filePath());
    reader.open();
    EXPECT_EQ(wordsOf(reader), QStringList{"cat"});
    EXPECT_EQ(authoring::importReport(f, outcome), "The import was cancelled: no words were added to the lesson.");
}

TEST_F(WordImportTest, TwoThousandWordsFromAFile)
{
    QByteArray bytes = "\xEF\xBB\xBF";
    // Each sentence holds a comma inside quotes, so every one of the 2000 lines depends on quoted
    // CSV fields and CRLF endings being parsed correctly.
    for (int i = 0; i < 2000; ++i)
        bytes += "word" + QByteArray::number(i) + ",\"Sentence " + QByteArray::number(i) + ", with a comma.\"\r\n";
    QFile file(dir.file("list.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    int told = 0;
    const QString report = authoring::importWordFile(words, file.fileName(), QString(), [&](int stored, int total) {
        // Progress arrives once per word, with stored counting 1, 2, ... 2000 in order and the
        // total always 2000.
        EXPECT_EQ(stored, ++told);
        EXPECT_EQ(total, 2000);
        return true;
    });
    EXPECT_EQ(told, 2000);
    EXPECT_TRUE(report.startsWith("Found 2000 words in the file; 2000 added")) << report.toStdString();
    EXPECT_EQ(words.recordCount(), 2000);
    // The last record being word1999 shows the rows are stored in file order.
    words.last();
    EXPECT_EQ(words.asString(field::Word), "word1999");
    EXPECT_EQ(words.asString(field::Sentence), "Sentence 1999, with a comma.");
}

TEST_F(WordImportTest, AWordThatCannotBeStoredLeavesTheLessonAsItWas)
{
    authoring::appendWords(words, {{"cat", {}, {}}});
    words.setPictureMask(field::Word, "???"); // stands in for anything that refuses a post
    const auto f = parseWordFile("dog\nowl\nB4\nemu\n");
    int told = 0;
    try {
        // The callback always returns true, so the only way to stop is the refused third word
        // (B4). The error is thrown after dog and owl were stored and reported, which is why told
        // is 2.
        authoring::addImportedWords(words, f, [&](int, int) { return ++told > 0; });
        ADD_FAILURE() << "a refused word was not reported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().startsWith("None of the file's words were added: ")) << e.text().toStdString();
    }
    EXPECT_EQ(told, 2); // progress went on while the first words were stored
    EXPECT_EQ(wordsOf(words), QStringList{"cat"});
    data::Table reader; // the file, read by another cursor
    reader.setTableName(words.filePath());
    reader.open();
    EXPECT_EQ(wordsOf(reader), QStringList{"cat"});
}

TEST_F(WordImportTest, AnUnreadableFileSaysSo)
{
    // A missing file throws and leaves the table empty, so nothing is created or stored before the
    // read fails.
    EXPECT_THROW(authoring::importWordFile(words, dir.file("missing.txt"), QString()), Error);
    EXPECT_TRUE(words.isEmpty());
}

} // namespace
