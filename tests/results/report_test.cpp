// The printed reports written as PDF and read back with pdftotext -bbox:
// every title, header and field within 0.5 mm of its place, the wrapped
// description, page headers on every page, rows never split, and what an
// empty report prints.
#include "results/reportlayout.h"

#include "support/pdfwords.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace vordana;
using results::marginMm;
using test::PdfWord;

namespace {

// Millimetres a word may lie from its expected place, on either axis.
constexpr double tolerance = 0.5;

// Fixture that writes each report as report.pdf in a temporary folder, replacing the last one, and
// reads back its words with their page and their edges in millimetres.
class ReportTest : public ::testing::Test {
protected:
    QList<PdfWord> render(const results::ReportLayout &layout, const QList<QStringList> &rows, int *pages = nullptr)
    {
        const QString pdf = dir.file(QStringLiteral("report.pdf"));
        results::saveReportPdf(layout, rows, pdf);
        return test::readPdfWords(pdf, pages);
    }

    // The first word on the page that reads text, or a failure.
    static PdfWord find(const QList<PdfWord> &words, const QString &text, int page = 1)
    {
        for (const PdfWord &w : words)
            if (w.text == text && w.page == page)
                return w;
        // A non-fatal failure, so the caller goes on with an empty word whose fields are zero.
        ADD_FAILURE() << "no word " << text.toStdString() << " on page " << page;
        return {};
    }

    // A word's top left corner, in millimetres from the printable area's;
    // of several words of that text the one nearest the place is checked.
    static void expectAt(const QList<PdfWord> &words, const QString &text, double leftMm, double topMm, int page = 1)
    {
        const PdfWord *best = nullptr;
        // Distance from the expected place summed over both axes, measured from the printable
        // area's corner by taking marginMm off; it picks the right "Test" when a header holds two.
        auto distance = [&](const PdfWord &w) {
            return std::abs(w.left - marginMm - leftMm) + std::abs(w.top - marginMm - topMm);
        };
        for (const PdfWord &w : words)
            if (w.text == text && w.page == page && (!best || distance(w) < distance(*best)))
                best = &w;
        // ASSERT only leaves this helper, not the calling test, so later checks still run.
        ASSERT_NE(best, nullptr) << "no word " << text.toStdString() << " on page " << page;
        EXPECT_NEAR(best->left - marginMm, leftMm, tolerance) << text.toStdString();
        EXPECT_NEAR(best->top - marginMm, topMm, tolerance) << text.toStdString();
    }

    test::TempDir dir;
};

TEST(ReportFont, IsMetricCompatibleWithArial)
{
    // QFontInfo reports the family the font resolved to, which needs Liberation Sans installed; an
    // empty name is enough to build the layout.
    QFont font = results::lessonsReport({}).detailFont;
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(ReportTest, LessonsReportPlacesTitleHeadersAndFields)
{
    const QList<PdfWord> words = render(results::lessonsReport(QStringLiteral("amy")),
                                        {{QStringLiteral("Grade3 Week1"), QStringLiteral("12/13/26"),
                                          QStringLiteral("T"), QStringLiteral("10"), QStringLiteral("7"),
                                          QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("2")}});
    const double header = 10.6, detail = 10.6 + 14.2;
    struct Place {
        const char *text;
        double left, top;
    };
    const Place places[] = {
        {"Vordana", 2.6, 2.6},       {"amy", 66.1, 2.6},
        {"Course/Lesson", 2.6, header + 2.6}, {"Date", 77.1, header + 2.6},
        {"Test", 95.6, header + 2.6}, {"Test", 106.2, header + 2.6},
        {"Mode", 95.6, header + 6.6}, {"Size", 106.2, header + 6.6},
        {"P+", 116.7, header + 2.6}, {"T+", 124.7, header + 2.6},
        {"Grade3", 2.6, detail + 2.6}, {"12/13/26", 77.1, detail + 2.6},
        {"T", 95.6, detail + 2.6},    {"10", 106.2, detail + 2.6},
        {"7", 116.7, detail + 2.6},   {"9", 124.4, detail + 2.6},
        {"1", 132.6, detail + 2.6},   {"2", 148.5, detail + 2.6},
        {"P", 132.6, header + 2.6},   {"T", 148.5, header + 2.6},
    };
    // "Test" and "T" occur more than once on the page, so expectAt checks the occurrence nearest
    // each place.
    for (const Place &p : places)
        expectAt(words, QString::fromLatin1(p.text), p.left, p.top);
}

TEST_F(ReportTest, ALongDescriptionWrapsWithinItsColumn)
{
    const QString description =
        QStringLiteral("Spelling Bee Championship Preparation Week Twelve Irregular Plurals and Homophones");
    const QList<PdfWord> words = render(results::lessonsReport(QStringLiteral("amy")),
                                        {{description, QStringLiteral("12/13/26")}});
    // The first detail line is at 10.6 + 14.2 + 2.6 = 27.4 mm.
    const double detailTop = 10.6 + 14.2 + 2.6;
    QList<double> lineTops;
    QStringList printed;
    for (const PdfWord &w : words) {
        // Keeps only words at or below the detail line and left of 75 mm, that is, in the
        // description column and not the date one.
        if (w.top - marginMm < detailTop - tolerance || w.left - marginMm > 75)
            continue;
        printed << w.text;
        EXPECT_GE(w.left - marginMm, 2.6 - tolerance) << w.text.toStdString();
        // Each word must stay within the column, which runs from 2.6 mm to 2.6 + 71.1 = 73.7 mm.
        EXPECT_LE(w.right - marginMm, 2.6 + 71.1 + tolerance) << w.text.toStdString();
        // Tops rounded to 0.1 mm so words of one line count once; two or more tops mean the text
        // wrapped.
        if (!lineTops.contains(std::round(w.top * 10) / 10))
            lineTops << std::round(w.top * 10) / 10;
    }
    // Joining the printed words with spaces gives back the description, so no word is lost or
    // reordered.
    EXPECT_EQ(printed.join(QLatin1Char(' ')), description);
    EXPECT_GE(lineTops.size(), 2);
    // The date stays level with the description's first line.
    expectAt(words, QStringLiteral("12/13/26"), 77.1, detailTop);
}

// A long word and a long response wrap within their columns without losing a
// letter, and the row grows so that the next one starts below them.
TEST_F(ReportTest, ALongWordAndResponseWrapWithinTheirColumns)
{
    const QString word = QStringLiteral("pneumonoultramicroscopicsilico");
    // The response differs from the word only in its last letter, so each column's text is told
    // apart.
    const QString response = QStringLiteral("pneumonoultramicroscopicsilicx");
    ASSERT_EQ(word.size(), 30);
    const QStringList counts = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                QStringLiteral("T"), QStringLiteral("F")};
    const QList<PdfWord> words =
        render(results::wordsReport(QStringLiteral("zoe")),
               {QStringList{QStringLiteral("12/13/2026"), word, response} + counts,
                QStringList{QStringLiteral("12/14/2026"), QStringLiteral("cat"), QStringLiteral("cot")} + counts});
    // Title band 10.6 mm, header band 10.6 mm and a 0.6 mm gap put the first row at 21.8 mm.
    const double detailTop = 10.6 + 10.6 + 0.6;
    const struct {
        QString text;
        double left, right; // the column, up to where the next one starts
    } columns[] = {{word, 25.1, 50.3}, {response, 50.3, 71.4}};
    double longBottom = 0;
    for (const auto &c : columns) {
        SCOPED_TRACE(c.text.toStdString());
        QString printed;
        int lines = 0;
        for (const PdfWord &w : words) {
            const double left = w.left - marginMm;
            // A piece belongs to a column by its left edge; the second row's cat and cot are left
            // out.
            if (w.top - marginMm < detailTop - tolerance || left < c.left - tolerance || left >= c.right - tolerance ||
                w.text == QLatin1String("cat") || w.text == QLatin1String("cot"))
                continue;
            EXPECT_LE(w.right - marginMm, c.right) << w.text.toStdString();
            printed += w.text;
            ++lines;
            longBottom = std::max(longBottom, w.bottom);
        }
        // The pieces joined without spaces give back the 30 letters, so breaking inside the word
        // drops none.
        EXPECT_EQ(printed, c.text);
        EXPECT_GE(lines, 2);
    }
    const PdfWord next = find(words, QStringLiteral("12/14/2026"));
    // The next row must start below the lowest piece of either column.
    EXPECT_GT(next.top, longBottom);
    // cat sits at the word column's left, level with its own date.
    expectAt(words, QStringLiteral("cat"), 25.1, next.top - marginMm);
}

TEST_F(ReportTest, EmptyReports)
{
    const QList<PdfWord> lessons = render(results::lessonsReport(QStringLiteral("amy")), {});
    QStringList texts;
    for (const PdfWord &w : lessons)
        texts << w.text;
    texts.sort();
    // An empty lessons report still prints the title and every header word; sorting compares the
    // words regardless of order.
    QStringList expected = QStringLiteral("Vordana Results For: amy Course/Lesson Description Date Test Mode Test "
                                          "Size P+ T+ P Round T Round")
                               .split(QLatin1Char(' '));
    expected.sort();
    EXPECT_EQ(texts, expected);
    // An empty words report prints no word at all.
    EXPECT_TRUE(render(results::wordsReport(QStringLiteral("amy")), {}).isEmpty());
}

// A hundred words take three pages: each starts with the column headers,
// only the first has the title, every row prints whole on one page and in
// order, and the positions hold on every page.
TEST_F(ReportTest, AWordsReportOfThreePages)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 100; ++i) {
        // Numbers padded to three digits, word001 to word100, so the word and its response pair up
        // by the same suffix.
        const QString n = QString::number(i).rightJustified(3, QLatin1Char('0'));
        rows << QStringList{QStringLiteral("12/13/2026"), QStringLiteral("word") + n, QStringLiteral("resp") + n,
                            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                            QStringLiteral("T"), QStringLiteral("F")};
    }
    int pages = 0;
    const QList<PdfWord> words = render(results::wordsReport(QStringLiteral("zoe")), rows, &pages);
    ASSERT_EQ(pages, 3);

    // Of the "Word" words on page 1 the one nearest 4.0/4.0, level with "zoe", is checked.
    expectAt(words, QStringLiteral("Word"), 4.0, 4.0, 1);
    expectAt(words, QStringLiteral("zoe"), 60.9, 4.0, 1);
    const double firstHeader = 10.6;
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // Headers sit 10.6 + 4.0 = 14.6 mm down on page 1, below the title, and 4.0 mm on later
        // pages, which have no title.
        const double top = (page == 1 ? firstHeader : 0) + 4.0;
        const struct {
            const char *text;
            double left;
        } headers[] = {{"Date", 4.0},  {"Response", 50.3}, {"P+", 71.4},  {"P-", 82.0},
                       {"T+", 92.6},   {"T-", 103.2},      {"Last", 113.4}};
        for (const auto &h : headers)
            expectAt(words, QString::fromLatin1(h.text), h.left, top, page);
        int titles = 0;
        for (const PdfWord &w : words)
            titles += w.page == page && w.text == QLatin1String("Results");
        // "Results" appears only on page 1.
        EXPECT_EQ(titles, page == 1 ? 1 : 0);
    }

    // Each row: its word and response on one page at one height, rows in
    // order, the first row of a page right below its header.
    int expected = 1;
    int lastPage = 0;
    // Words come in page order, so the numbers must run 1 to 100 without a gap across page breaks.
    for (const PdfWord &w : words) {
        if (!w.text.startsWith(QLatin1String("word")))
            continue;
        const QString n = w.text.mid(4);
        EXPECT_EQ(n.toInt(), expected++);
        const PdfWord response = find(words, QStringLiteral("resp") + n, w.page);
        // The response must be on the same page as its word, within 0.1 mm of its height, so no
        // row is split.
        EXPECT_NEAR(response.top, w.top, 0.1) << n.toStdString();
        EXPECT_NEAR(response.left - marginMm, 50.3, tolerance);
        EXPECT_NEAR(w.left - marginMm, 25.1, tolerance);
        const PdfWord lastTest = find(words, QStringLiteral("F"), w.page);
        EXPECT_NEAR(lastTest.left - marginMm, 131.3, tolerance);
        if (w.page != lastPage) {
            // A page's first row starts 0.6 mm below its header: 10.6 + 10.6 + 0.6 = 21.8 mm on
            // page 1, 10.6 + 0.6 = 11.2 mm after.
            const double headerEnd = (w.page == 1 ? firstHeader : 0) + 10.6;
            EXPECT_NEAR(w.top - marginMm, headerEnd + 0.6, tolerance) << "first row of page " << w.page;
            lastPage = w.page;
        }
        // No row runs below the printable bottom.
        EXPECT_LE(w.bottom, results::pageHeightMm - marginMm + tolerance);
    }
    // 101 means all hundred words were found.
    EXPECT_EQ(expected, 101);
}

} // namespace
