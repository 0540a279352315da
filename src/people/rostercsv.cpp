/*
 * Reads a class roster from CSV bytes into RosterRow values in three passes. readRoster decodes
 * the bytes as UTF-8 and drops a byte order mark. splitRecords cuts the text into records, using
 * the separator that separatorOf picks from the header line. readRoster then maps the header's
 * names to the known columns through columnOf and takes each row's values by position. Every
 * problem that stops the whole file is thrown as an Error worded for the user.
 */
#include "rostercsv.h"

#include "base/error.h"

#include <QStringDecoder>

#include <array>

namespace vordana::people {

namespace {

enum Column { FirstName, Initial, LastName, Grade, Teacher, BirthDate, ColumnCount };

const std::array<QString, ColumnCount> columnNames = {
    QStringLiteral("First Name"), QStringLiteral("Initial"), QStringLiteral("Last Name"),
    QStringLiteral("Grade"),      QStringLiteral("Teacher"), QStringLiteral("Birth Date")};

// "First Name", "first_name" and "FirstName" name the same column.
QString columnKey(const QString &name)
{
    // For example " First_Name" and "First Name" both become "firstname".
    QString key = name.trimmed().toCaseFolded();
    key.remove(QLatin1Char(' '));
    key.remove(QLatin1Char('_'));
    return key;
}

int columnOf(const QString &name)
{
    for (int c = 0; c < ColumnCount; ++c)
        if (columnKey(columnNames[c]) == columnKey(name))
            return c;
    // Returns -1 for a name that no column has, which readRoster turns into an error.
    return -1;
}

QString knownColumns()
{
    QStringList names(columnNames.begin(), columnNames.end());
    return names.join(QStringLiteral(", "));
}

// One record of the file: line is where it starts and lastLine is where it ends, both counted from
// 1.
struct Record {
    int line;
    QStringList values;
    int lastLine = 0;
};

// The separator the header line uses most outside quotes: a comma, a
// semicolon or a tab; a comma when it uses none.
QChar separatorOf(const QString &text)
{
    const QString candidates = QStringLiteral(",;\t");
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && ch == QLatin1Char('\n'))
            break;
        else if (!quoted && candidates.contains(ch))
            ++counts[candidates.indexOf(ch)];
    }
    // Ties go to the earlier candidate, so a header with as many commas as semicolons uses a
    // comma; a header "Name;Grade;Teacher" counts {0, 2, 0} and gives a semicolon.
    int best = 0;
    for (int c = 1; c < 3; ++c)
        if (counts[c] > counts[best])
            best = c;
    return candidates[best];
}

// Splits the text into records of values, each with the lines it starts
// and ends on.
QList<Record> splitRecords(const QString &text)
{
    const QChar separator = separatorOf(text);
    QList<Record> records;
    Record current{1, {}};
    QString value;
    bool quoted = false;
    bool valueStarted = false;
    int line = 1;
    int quoteLine = 1;
    auto endRecord = [&] {
        current.values << value;
        // A line that holds only blanks and has no separator or quote is dropped, so empty lines
        // vanish, while a line holding just "," still yields two empty values.
        const bool blank = current.values.size() == 1 && current.values[0].trimmed().isEmpty() && !valueStarted;
        current.lastLine = line;
        if (!blank)
            records << current;
        // line is counted up only after this call, so the next record starts on the following
        // line.
        current = Record{line + 1, {}};
        value.clear();
        valueStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                // Two quotes in a row inside quotes are one literal quote.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    value += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes stay in the value but still advance the count, so
                // lastLine can pass the line where the record started.
                if (ch == QLatin1Char('\n'))
                    ++line;
                value += ch;
            }
            continue;
        }
        // A quote opens quoting only at the start of a value, and any blanks before it are
        // dropped; anywhere else a quote is an ordinary character, and text after a closing quote
        // is appended, so "ab"c reads as abc.
        if (ch == QLatin1Char('"') && value.trimmed().isEmpty()) {
            value.clear();
            quoted = true;
            valueStarted = true;
            quoteLine = line;
        } else if (ch == separator) {
            current.values << value;
            value.clear();
            valueStarted = true;
        } else if (ch == QLatin1Char('\r')) {
            continue;
        } else if (ch == QLatin1Char('\n')) {
            endRecord();
            ++line;
        } else {
            value += ch;
        }
    }
    if (quoted)
        throw Error(QStringLiteral("The roster ends inside quotes opened on line %1. Close the quoted value with "
                                   "a double quote and try again.")
                        .arg(quoteLine));
    // Closes the last record when the file has no final line break; after a final break this
    // record is blank and is dropped.
    endRecord();
    return records;
}

} // namespace

QList<RosterRow> readRoster(const QByteArray &content)
{
    // Invalid UTF-8 is detected through hasError once the whole content has been decoded.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(content);
    if (decode.hasError())
        throw Error(QStringLiteral("The roster is not UTF-8 text. Save it from the spreadsheet as "
                                   "\"CSV UTF-8\" and try again."));
    QList<Record> records = splitRecords(text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
    if (records.isEmpty())
        throw Error(QStringLiteral("The roster is empty. Its first line must name the columns: %1.")
                        .arg(knownColumns()));

    const Record header = records.takeFirst();
    std::array<int, ColumnCount> position;
    position.fill(-1);
    for (int i = 0; i < header.values.size(); ++i) {
        // Header cells are trimmed here, since splitRecords keeps blanks; an empty cell, such as a
        // trailing separator leaves, is an unknown column and throws.
        const QString name = header.values[i].trimmed();
        const int c = columnOf(name);
        if (c < 0)
            throw Error(QStringLiteral("The roster's first line names a column \"%1\" that is not known. "
                                       "The columns are: %2.")
                            .arg(name, knownColumns()));
        if (position[c] >= 0)
            throw Error(QStringLiteral("The roster's first line names the column \"%1\" twice.")
                            .arg(columnNames[c]));
        position[c] = i;
    }
    for (int c : {FirstName, LastName})
        if (position[c] < 0)
            throw Error(QStringLiteral("The roster has no column \"%1\". Its first line must name the columns: %2.")
                            .arg(columnNames[c], knownColumns()));

    QList<RosterRow> rows;
    for (const Record &r : records) {
        auto at = [&](Column c) {
            const int p = position[c];
            // A column the header lacks, or a row too short to reach it, gives an empty value.
            return p >= 0 && p < r.values.size() ? r.values[p].trimmed() : QString();
        };
        // extraValues compares value counts only; a row's values past the header's columns are
        // dropped.
        rows << RosterRow{r.line,      at(FirstName), at(Initial), at(LastName), at(Grade),
                          at(Teacher), at(BirthDate), r.values.size() > header.values.size(), r.lastLine};
    }
    return rows;
}

} // namespace vordana::people
