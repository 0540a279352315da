// The worksheet written as PDF and read back with Poppler's tools: the
// sentences with their word left out, the key on pages of its own with
// every word whole and in order, headers on every page, the seed on sheet
// and key, page breaks with 200 words of 30 characters, the pictures, and
// the words read from a lesson's word file.
#include "results/worksheet.h"

#include "support/pdfwords.h"
#include "data/fieldnames.h"
#include "data/naming.h"
#include "data/programvalues.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "base/error.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace vordana;
using results::Worksheet;
using results::WorksheetWord;
using test::PdfWord;

namespace {

// Starts the program and waits up to 60000 ms for it to finish, then returns only its standard
// output decoded as UTF-8. Standard error and the exit code are not looked at, so a tool that
// cannot be started gives an empty string.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the number from the "Pages:" line of pdfinfo's report, or -1 when no such line is found,
// for example when pdfinfo printed nothing. -1 never equals a real page count, so the callers'
// equality checks fail in that case.
int pdfinfoPages(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of each page, the first at 0, with its runs of white space made
// one blank.
QStringList pageTexts(const QString &pdf)
{
    // With "-" as its output, pdftotext writes to standard output and ends every page with a form
    // feed. Splitting "A\fB\f" therefore gives "A", "B" and an empty piece, and the empty piece is
    // dropped, which leaves two pages and not three.
    QStringList pages = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    // The text is simplified because a sentence that wraps across lines comes out with line breaks
    // in it, and contains() checks such as "The __________ has a long trunk." would not match
    // across those breaks.
    for (QString &page : pages)
        page = page.simplified();
    return pages;
}

// Images per page, from pdfimages -list.
QList<int> imagePages(const QString &pdf)
{
    QList<int> pages;
    // The first two lines of pdfimages -list are the column titles and a dashed rule, and mid(2)
    // skips them. In each later row, the first cell is the page number and the third is the type.
    // Only rows of type "image" count, so masks are not counted. The result holds one page number
    // per image, which means a page with two pictures appears twice.
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList cells = line.simplified().split(QLatin1Char(' '));
        if (cells.size() > 2 && cells[2] == QLatin1String("image"))
            pages << cells[0].toInt();
    }
    return pages;
}

// A distinct word of exactly 30 letters for each number.
QString longWord(int n)
{
    QString w = QStringLiteral("word");
    // Appends the base-26 digits of n, lowest digit first, until the word has 10 characters. For n
    // = 27 this adds 'b', 'b' and then four 'a' digits, giving "wordbbaaaa". The words differ for
    // every n below 26^6.
    for (int v = n; w.size() < 10; v /= 26)
        w += QChar(char16_t(u'a' + v % 26));
    // The filler depends only on the position: positions 10 to 29 get "mnopqrstuv" twice. Every
    // word therefore has exactly 30 characters and begins with "word". The sheet and key checks
    // rely on that prefix.
    while (w.size() < 30)
        w += QChar(char16_t(u'm' + w.size() % 10));
    return w;
}

class WorksheetTest : public ::testing::Test {
protected:
    // Paints the sheet into sheet.pdf inside the temporary folder, overwriting it on each call.
    // The lambda keeps the page count that paintWorksheet returns, so a test can compare it with
    // what pdfinfo reads back. painted is written only when it is given.
    QString save(const Worksheet &sheet, int *painted = nullptr)
    {
        const QString pdf = dir.file(QStringLiteral("sheet.pdf"));
        int pages = 0;
        results::savePdf(
            [&](QPainter &painter, QPagedPaintDevice &device) {
                pages = results::paintWorksheet(sheet, painter, device);
                return pages;
            },
            pdf);
        if (painted)
            *painted = pages;
        return pdf;
    }

    // Course "Grade 3" and lesson "Week 1 Animals" are the texts the header checks look for. The
    // last member is the seed, and std::nullopt leaves it unset, so the header is expected to read
    // "Lesson order" instead of showing a seed.
    static Worksheet sheetOf(const QList<WorksheetWord> &words)
    {
        return Worksheet{QStringLiteral("Grade 3"), QStringLiteral("Week 1 Animals"), words, std::nullopt};
    }

    // The temporary folder for the PDF. In WorksheetFromLesson it also holds the installation
    // tables and the lesson's word file.
    test::TempDir dir;
};

TEST(BlankedSentence, LeavesOutWholeWordsInAnyCase)
{
    // Ten underscores replace the left-out word. In the expected texts below, each '#' stands for
    // this blank.
    const QString blank = QStringLiteral("__________");
    struct Case {
        const char *sentence, *word, *expected;
    };
    // Only a whole word is left out, in any letter case. An apostrophe is kept inside the word and
    // brackets are kept around it. "Cats" and "concatenate" stay whole, and an empty sentence
    // stays empty.
    const Case cases[] = {
        {"The cat sat on the mat.", "cat", "The # sat on the mat."},
        {"Cat and CAT and cat!", "cat", "# and # and #!"},
        {"Cats concatenate.", "cat", "Cats concatenate."},
        {"I can't go.", "can't", "I # go."},
        {"A (dog) barked.", "dog", "A (#) barked."},
        {"Nothing here.", "tree", "Nothing here."},
        {"", "tree", ""},
    };
    // The sentence is streamed with each failure so the failing case can be told apart from the
    // others.
    for (const Case &c : cases)
        EXPECT_EQ(results::blankedSentence(QString::fromUtf8(c.sentence), QString::fromUtf8(c.word)),
                  QString::fromUtf8(c.expected).replace(QLatin1Char('#'), blank))
            << c.sentence;
}

TEST(ShuffledWorksheet, OneSeedGivesOneOrderOfTheSameWords)
{
    QList<WorksheetWord> words;
    for (int i = 0; i < 20; ++i)
        words << WorksheetWord{longWord(i), {}, {}};
    const Worksheet sheet{QStringLiteral("c"), QStringLiteral("l"), words, std::nullopt};
    // Lists the words of a worksheet in their order, so orders can be compared without comparing
    // sentences or pictures.
    const auto order = [](const Worksheet &s) {
        QStringList out;
        for (const WorksheetWord &w : s.words)
            out << w.word;
        return out;
    };
    const Worksheet a = results::shuffledWorksheet(sheet, 1234);
    EXPECT_EQ(a.seed, 1234u);
    EXPECT_EQ(order(a), order(results::shuffledWorksheet(sheet, 1234)));
    // These inequalities hold for the particular seeds 1234 and 1235. The sorted comparison below
    // checks that the shuffle neither lost nor added a word.
    EXPECT_NE(order(a), order(sheet));
    EXPECT_NE(order(a), order(results::shuffledWorksheet(sheet, 1235)));
    QStringList sorted = order(a);
    sorted.sort();
    QStringList original = order(sheet);
    original.sort();
    EXPECT_EQ(sorted, original);
}

TEST_F(WorksheetTest, SentencesShowWithTheWordLeftOutAndTheKeyFollowsOnItsOwnPage)
{
    int painted = 0;
    // The second word has no sentence. The test expects it to be numbered on the sheet without its
    // word, and the two parts to take exactly one page each.
    const QString pdf = save(sheetOf({{QStringLiteral("elephant"), QStringLiteral("The elephant has a long trunk."), {}},
                                      {QStringLiteral("giraffe"), {}, {}}}),
                             &painted);
    ASSERT_EQ(pdfinfoPages(pdf), 2);
    EXPECT_EQ(painted, 2);
    const QStringList pages = pageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    const QString &sheet = pages[0];
    EXPECT_TRUE(sheet.contains(QStringLiteral("Spelling Worksheet")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Lesson: Week 1 Animals")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Course: Grade 3")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Lesson order")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Name:")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("The __________ has a long trunk.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("1.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("2.")));
    // Neither word may appear anywhere on the sheet, not even "giraffe", which has no sentence to
    // blank.
    EXPECT_FALSE(sheet.contains(QStringLiteral("elephant")));
    EXPECT_FALSE(sheet.contains(QStringLiteral("giraffe")));
    const QString &key = pages[1];
    EXPECT_TRUE(key.contains(QStringLiteral("Answer Key")));
    EXPECT_TRUE(key.contains(QStringLiteral("Answer key page 1 of 1")));
    // The page text has been simplified, so the key's numbered entries appear in lesson order with
    // single spaces between them.
    EXPECT_TRUE(key.contains(QStringLiteral("1. elephant 2. giraffe")));
}

// 200 words of 30 characters: the sheet and the key break into pages, each
// with its header and its number; the key holds every word whole, in the
// shuffled order, inside the printable area; the seed is on every page.
TEST_F(WorksheetTest, TwoHundredLongWordsBreakIntoPagesWithHeadersAndTheSeed)
{
    QList<WorksheetWord> words;
    for (int i = 0; i < 200; ++i)
        words << WorksheetWord{longWord(i), i % 3 ? QStringLiteral("Write %1 twice and then once more on the line below "
                                                                 "so that it sticks.")
                                                        .arg(longWord(i))
                                                  : QString(),
                               {}};
    // The shuffle with seed 4242 is what puts "Shuffled order, seed 4242" on every page, and it
    // sets the order the key must follow.
    const Worksheet sheet = results::shuffledWorksheet(sheetOf(words), 4242);
    int painted = 0;
    const QString pdf = save(sheet, &painted);
    const int pages = pdfinfoPages(pdf);
    ASSERT_EQ(pages, painted);

    const QStringList texts = pageTexts(pdf);
    ASSERT_EQ(texts.size(), pages);
    int sheetPages = 0, keyPages = 0;
    QStringList keyWords;
    // Sorts pages into sheet pages and key pages by their titles. Once a key page has been seen,
    // no further sheet page may follow.
    for (int p = 1; p <= pages; ++p) {
        const QString &text = texts[p - 1];
        EXPECT_TRUE(text.contains(QStringLiteral("Shuffled order, seed 4242"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Lesson: Week 1 Animals"))) << p;
        if (text.contains(QStringLiteral("Spelling Worksheet"))) {
            EXPECT_EQ(keyPages, 0) << "the sheet comes before the key";
            ++sheetPages;
            // Every word begins with "word", so any word that was not blanked, whole or split,
            // would show here. The titles contain "Worksheet", which does not match the lowercase
            // "word".
            EXPECT_FALSE(text.contains(QStringLiteral("word"))) << "a word shows on sheet page " << p;
        } else {
            EXPECT_TRUE(text.contains(QStringLiteral("Answer Key"))) << p;
            ++keyPages;
        }
    }
    EXPECT_GT(sheetPages, 8);
    EXPECT_GT(keyPages, 4);
    // Each part numbers its own pages. Sheet page p is at index p-1, and key page p comes right
    // after the last sheet page.
    for (int p = 1; p <= sheetPages; ++p)
        EXPECT_TRUE(texts[p - 1].contains(QStringLiteral("Worksheet page %1 of %2").arg(p).arg(sheetPages)));
    for (int p = 1; p <= keyPages; ++p)
        EXPECT_TRUE(texts[sheetPages + p - 1].contains(QStringLiteral("Answer key page %1 of %2").arg(p).arg(keyPages)));

    // Every word box must end inside the page less its margin, with 0.5 allowed for rounding, in
    // the same units as pageWidthMm. On key pages, the words starting with "word" are gathered in
    // reading order. A 30-letter word broken over two lines would give two pieces, and the
    // comparison below would fail.
    for (const PdfWord &w : test::readPdfWords(pdf)) {
        EXPECT_LE(w.right, results::pageWidthMm - results::marginMm + 0.5) << w.text.toStdString();
        EXPECT_LE(w.bottom, results::pageHeightMm - results::marginMm + 0.5) << w.text.toStdString();
        if (w.page > sheetPages && w.text.startsWith(QLatin1String("word")))
            keyWords << w.text;
    }
    QStringList expected;
    for (const WorksheetWord &w : sheet.words)
        expected << w.word;
    EXPECT_EQ(keyWords, expected);
}

TEST_F(WorksheetTest, APictureShowsBesideItsWordOnTheSheetOnly)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString pdf = save(sheetOf({{QStringLiteral("apple"), {}, picture}, {QStringLiteral("pear"), {}, {}}}));
    ASSERT_EQ(pdfinfoPages(pdf), 2);
    // pdfimages numbers pages from 1. One entry for page 1 means the picture is drawn once, on the
    // sheet, and nothing appears on the key page.
    EXPECT_EQ(imagePages(pdf), QList<int>({1}));
}

class WorksheetFromLesson : public WorksheetTest {
protected:
    // The destructor sets programValues().startupComplete back to false. It is global state, so
    // later tests would otherwise inherit it.
    WorksheetFromLesson() { test::makeInstallationTables(dir.path()); }
    ~WorksheetFromLesson() override { programValues().startupComplete = false; }

    // Appends a course whose path "Grade 3" names the folder under lessons/ that holds its word
    // files. It then appends a lesson that takes the course's Course_Number, the title "Fruit" and
    // the word-file name fname. Both tables stay open on the records just posted, and
    // readWorksheet reads them from there.
    void addLesson(const QString &fname)
    {
        course.setTableName(dir.file(QStringLiteral("Courses.DB")));
        course.open();
        course.append();
        course.setString(field::Course_Name, QStringLiteral("Grade 3"));
        course.setString(field::Course_Path, QStringLiteral("Grade 3"));
        course.post();
        lesson.setTableName(dir.file(QStringLiteral("LESSONS.DB")));
        lesson.open();
        lesson.append();
        lesson.setFloat(field::Course_Number, course.asFloat(field::Course_Number));
        lesson.setString(field::Lesson_Title, QStringLiteral("Fruit"));
        lesson.setString(field::Lesson_Fname, fname);
        lesson.post();
    }

    data::Table course;
    data::Table lesson;
};

TEST_F(WorksheetFromLesson, ReadsTheWordsSentencesAndPicturesOfTheLesson)
{
    addLesson(QStringLiteral("Fruit.db"));
    const QString folder = dir.file(QStringLiteral("lessons/Grade 3"));
    QDir().mkpath(folder);
    data::Table words;
    words.setTableName(QDir(folder).filePath(QStringLiteral("Fruit.db")));
    words.createTable(data::tables::words());
    words.open();
    // The second row's word is only spaces and is expected to be left out, which leaves two words.
    // "pear" names a picture that is never written, and it is expected to come back with a null
    // picture and no error.
    const QList<QStringList> rows = {{"apple", "An apple a day.", "apple.png"},
                                     {"  ", "A blank word is left out.", ""},
                                     {"pear", "", "missing.png"}};
    for (const QStringList &r : rows) {
        words.append();
        words.setString(field::Word, r[0]);
        words.setString(field::Sentence, r[1]);
        words.setString(field::Word_Graphic_Fname, r[2]);
        words.post();
    }
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("apple.png"))));

    const Worksheet sheet = results::readWorksheet(programValues().rootDirectory, course, lesson);
    EXPECT_EQ(sheet.courseName, QStringLiteral("Grade 3"));
    EXPECT_EQ(sheet.lessonTitle, QStringLiteral("Fruit"));
    ASSERT_EQ(sheet.words.size(), 2);
    EXPECT_EQ(sheet.words[0].word, QStringLiteral("apple"));
    EXPECT_EQ(sheet.words[0].sentence, QStringLiteral("An apple a day."));
    EXPECT_EQ(sheet.words[0].picture.size(), QSize(8, 8));
    EXPECT_EQ(sheet.words[1].word, QStringLiteral("pear"));
    EXPECT_TRUE(sheet.words[1].picture.isNull());
}

TEST_F(WorksheetFromLesson, ALessonWithoutWordsSaysWhatToDo)
{
    addLesson(QStringLiteral("Fruit.db"));
    try {
        // No word file is created, so readWorksheet is expected to throw. FAIL() is reached only
        // when it returns normally.
        results::readWorksheet(programValues().rootDirectory, course, lesson);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.text(), QStringLiteral("The lesson \"Fruit\" has no words yet. Add its words in the word editor, "
                                           "then print the worksheet again."));
    }
}

} // namespace
