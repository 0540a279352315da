// The CSV of a list read back by Python's csv module, the guard against
// cells a spreadsheet would run as formulas, and the progress points.
#include "results/csvexport.h"
#include "results/progress.h"

#include "base/error.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "data/tablefile.h"
#include "data/tables.h"
#include "support/qstringprinter.h"
#include "support/testsupport.h"
#include "ui/tablemodel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vordana;

namespace {

// Rows as Python's csv module reads the file (UTF-8 with its mark).
QList<QStringList> readWithPython(const QString &file)
{
    // Runs python3 on an inline script: utf-8-sig drops the byte order mark and newline='' lets
    // the csv reader keep line breaks inside quoted cells; the rows come back as JSON.
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f))))\n"),
                  file});
    // Fails after 30 seconds without an exit; a non-zero exit code prints Python's error output.
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    QList<QStringList> rows;
    // The output is one JSON array of rows, each an array of strings, turned back into
    // QStringLists.
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList cells;
        for (const QJsonValue &c : row.toArray())
            cells << c.toString();
        rows << cells;
    }
    return rows;
}

// Each test gets a fresh results table file, 1.db, created in its own temporary folder and opened
// before any record is added.
class CsvTest : public ::testing::Test {
protected:
    CsvTest()
    {
        const QString file = dir.file(QStringLiteral("1.db"));
        data::createTableFile(file, data::tables::results());
        table.setTableName(file);
        table.open();
    }

    // Sets three fields of one new record and posts it, so each call adds exactly one row.
    void addWord(const QString &word, const QString &response, double right)
    {
        table.append();
        table.setString(field::Word, word);
        table.setString(field::Last_Response, response);
        table.setFloat(field::Pract_Num_Correct, right);
        table.post();
    }

    test::TempDir dir;
    data::Table table;
};

TEST_F(CsvTest, ReadsBackEqualWithPythonsCsvModule)
{
    // Cells that test the quoting: non-ASCII letters, a comma, quotes, leading and trailing
    // spaces, an empty value, a line break, and a cell of quotes and commas; 2.0 must come out as
    // "2" and 1.5 as "1.5".
    const QList<QStringList> words = {
        {QStringLiteral("naïve"), QStringLiteral("naive, I think"), QStringLiteral("2")},
        {QStringLiteral("Straße"), QStringLiteral("say \"strasse\""), QStringLiteral("0")},
        {QStringLiteral("cañón"), QStringLiteral(" spaced "), QStringLiteral("1.5")},
        {QStringLiteral("Ωmega"), QString(), QStringLiteral("3")},
        {QStringLiteral("two\nlines"), QStringLiteral("\"\",\"\""), QStringLiteral("4")},
    };
    for (const QStringList &w : words)
        addWord(w[0], w[1], w[2].toDouble());
    // The model chooses the columns and their header texts, which also hold a comma and quotes.
    ui::TableModel model(&table, {{field::Word, QStringLiteral("Word")},
                                  {field::Last_Response, QStringLiteral("Response, last")},
                                  {field::Pract_Num_Correct, QStringLiteral("P \"+\"")}});

    const QString file = dir.file(QStringLiteral("words.csv"));
    results::saveCsv(model, file);
    QList<QStringList> expected = {{QStringLiteral("Word"), QStringLiteral("Response, last"), QStringLiteral("P \"+\"")}};
    expected << words;
    // The header row comes first, then the records in the order they were added.
    EXPECT_EQ(readWithPython(file), expected);
}

TEST_F(CsvTest, HoldsOnlyTheRowsTheFilterShows)
{
    addWord(QStringLiteral("cat"), QStringLiteral("kat"), 1);
    addWord(QStringLiteral("dog"), QStringLiteral("dog"), 2);
    // Of cat at 1 and dog at 2, the filter keeps only dog, and setFiltered makes it take effect,
    // so the file holds the header and dog.
    table.setFilter(field::Pract_Num_Correct + QStringLiteral(" = '2'"));
    table.setFiltered(true);
    ui::TableModel model(&table, {{field::Word, QStringLiteral("Word")}});
    const QString file = dir.file(QStringLiteral("words.csv"));
    results::saveCsv(model, file);
    EXPECT_EQ(readWithPython(file), (QList<QStringList>{{QStringLiteral("Word")}, {QStringLiteral("dog")}}));
}

TEST_F(CsvTest, AFormulaIsNeverACellOfItsOwn)
{
    // Each value begins with =, +, - or @; the file must hold it with a leading apostrophe, which
    // the reader keeps in the cell.
    for (const char *typed : {"=1+2", "+cat", "-dog", "@SUM(A1)"})
        addWord(QString::fromLatin1(typed), {}, 0);
    ui::TableModel model(&table, {{field::Word, QStringLiteral("Word")}});
    const QString file = dir.file(QStringLiteral("words.csv"));
    results::saveCsv(model, file);
    EXPECT_EQ(readWithPython(file),
              (QList<QStringList>{{QStringLiteral("Word")},
                                  {QStringLiteral("'=1+2")},
                                  {QStringLiteral("'+cat")},
                                  {QStringLiteral("'-dog")},
                                  {QStringLiteral("'@SUM(A1)")}}));
}

TEST_F(CsvTest, AFileThatCannotBeWrittenSaysWhatToDo)
{
    ui::TableModel model(&table, {{field::Word, QStringLiteral("Word")}});
    try {
        // The folder does not exist, so saveCsv must throw Error; reaching the next line fails the
        // test.
        results::saveCsv(model, dir.file(QStringLiteral("no/such/folder/words.csv")));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Choose a folder you may write to"))) << e.text().toStdString();
    }
}

TEST(Progress, PerCentRightPerFinishedSessionInTimeOrder)
{
    // Last_Accessed, Test_Mode, Test_Size, Last_Pract_Correct, Last_Test_Correct, Pract_Rounds, Test_Rounds
    const QList<QStringList> rows = {
        {QStringLiteral("46000.5"), QStringLiteral("F"), QStringLiteral("10"), QStringLiteral("7"), QString(), QStringLiteral("1"), QString()},
        {QStringLiteral("45999"), QStringLiteral("F"), QStringLiteral("4"), QStringLiteral("1"), QString(), QStringLiteral("2"), QString()},
        {QStringLiteral("46001"), QStringLiteral("T"), QStringLiteral("8"), QString(), QStringLiteral("6"), QString(), QStringLiteral("1")},
        {QStringLiteral("46002"), QStringLiteral("T"), QStringLiteral("8"), QString(), QString(), QString(), QString()},  // left early
        {QStringLiteral("46003"), QStringLiteral("F"), QStringLiteral("0"), QString(), QString(), QStringLiteral("1"), QString()}, // empty lesson
        {QStringLiteral("46004"), QString(), QStringLiteral("5"), QStringLiteral("5"), QString(), QStringLiteral("1"), QString()}, // no flag: practice
    };
    // The expected points follow from the rows: 1 right of 4 is 25 %, 7 of 10 is 70 %, 5 of 5 is
    // 100 % (no mode flag counts as practice), the test's 6 of 8 is 75 %; the row with no count
    // and the one of size 0 give no point, and 45999 sorts before 46000.5.
    const results::Progress p = results::progressFrom(rows);
    // Turns a day count into milliseconds since 1970: days × 86 400 000 ms added to midnight of
    // 1899-12-30 UTC, so .5 is noon, as the check below shows for 46000.5.
    const auto at = [](double days) {
        return double(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC).addMSecs(qint64(days * 86400000)).toMSecsSinceEpoch());
    };
    EXPECT_EQ(p.practice, (QList<QPointF>{{at(45999), 25}, {at(46000.5), 70}, {at(46004), 100}}));
    EXPECT_EQ(p.test, (QList<QPointF>{{at(46001), 75}}));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(at(46000.5)), Qt::UTC),
              QDateTime(QDate(2025, 12, 9), QTime(12, 0), Qt::UTC));
    // No rows give empty progress.
    EXPECT_TRUE(results::progressFrom({}).isEmpty());
}

} // namespace
