/*
 * Turns a word file into lesson words in three stages. parseWordFile decodes UTF-8 and splits
 * comma-separated records into candidate words or skipped lines. addImportedWords then drops words
 * whose key matches the lesson or an earlier line and appends the rest through appendWords.
 * importReport merges both lists of skipped lines into one text sorted by line. importWordFile
 * chains the three stages, starting from a path. The line number of each record carries through
 * every stage so the report can point into the file.
 */
#include "wordimport.h"

#include "assistant/languages.h"
#include "session/alphabets.h"

#include "data/fieldnames.h"
#include "data/table.h"
#include "data/tables.h"
#include "base/error.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace vordana::authoring {
namespace {

int wordWidth()
{
    // The declared size of the Word field, used as the longest word accepted.
    return data::tables::words().field(field::Word)->size;
}

// A record keeps the line where it starts, so a quoted field spanning lines reports the first one.
struct Record {
    QStringList fields;
    int line = 0;
    // Set only on the final record, when the text ends inside quotes.
    bool unclosedQuote = false;
};

// Splits the text into records of comma-separated fields. A quoted field
// may hold commas, line breaks and doubled quotes.
QList<Record> splitRecords(const QString &text)
{
    QList<Record> records;
    Record current;
    QString field;
    bool inQuotes = false;
    // After a closing quote this blocks a second opening, so any later quote in the field is kept
    // as text.
    bool fieldWasQuoted = false;
    int line = 1;
    current.line = 1;
    auto endRecord = [&] {
        current.fields << field;
        records << current;
        current = Record();
        field.clear();
        fieldWasQuoted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside quotes gives one quote: "a""b" yields a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                // Line breaks inside quotes still advance the counter, so the next record's start
                // line stays right.
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a field only when nothing but blanks came before it, and those blanks are
        // dropped; in ab"c the quote stays a letter.
        if (c == QLatin1Char('"') && trimBlanks(field).isEmpty() && !fieldWasQuoted) {
            field.clear();
            inQuotes = true;
            fieldWasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            current.fields << field;
            field.clear();
            fieldWasQuoted = false;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one break; a lone CR or a lone LF also ends the record.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
            current.line = ++line;
        } else {
            field += c;
        }
    }
    current.unclosedQuote = inQuotes;
    // Text without a final line break still keeps its last record. Text ending in a break adds no
    // empty record.
    if (inQuotes || !field.isEmpty() || !current.fields.isEmpty())
        endRecord();
    return records;
}

} // namespace

WordFile parseWordFile(const QByteArray &bytes, const QString &language)
{
    // The whole file is decoded at once; any invalid byte sets hasError.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decode(bytes);
    if (decode.hasError())
        throw Error(QStringLiteral("The file is not UTF-8 text. Save it as UTF-8 text (or CSV UTF-8) and import "
                                   "it again."));
    // A leading U+FEFF byte-order mark is dropped so it does not become part of the first word.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    WordFile out;
    const int width = wordWidth();
    for (const Record &r : splitRecords(text)) {
        if (r.unclosedQuote) {
            out.skipped << SkippedLine{r.line, QStringLiteral("a quote is opened and never closed")};
            continue;
        }
        QStringList fields;
        for (const QString &f : r.fields)
            fields << trimBlanks(f);
        // Trailing empty fields are dropped, so "cat,," is one field and a line of only commas
        // counts as blank.
        while (!fields.isEmpty() && fields.last().isEmpty())
            fields.removeLast();
        if (fields.isEmpty())
            continue; // a blank line
        if (fields.size() > 3) {
            out.skipped << SkippedLine{r.line, QStringLiteral("more than three fields (word, sentence, definition); "
                                                              "put a sentence with commas in double quotes")};
            continue;
        }
        const QString word = fields.at(0);
        if (word.isEmpty()) {
            out.skipped << SkippedLine{r.line, QStringLiteral("no word before the first comma")};
            continue;
        }
        // The length is measured in QString code units and compared with the field size.
        if (word.size() > width) {
            out.skipped << SkippedLine{r.line, QStringLiteral("the word \"%1\" is longer than %2 characters")
                                                   .arg(word)
                                                   .arg(width)};
            continue;
        }
        // All fields are checked together, joined by a space, so a foreign letter in a sentence or
        // definition skips the line too.
        if (const QChar foreign = session::foreignLetter(fields.join(QLatin1Char(' ')), language); !foreign.isNull()) {
            out.skipped << SkippedLine{r.line, QStringLiteral("the letter \"%1\" is not a letter of %2")
                                                   .arg(foreign)
                                                   .arg(assistant::ownName(assistant::lessonLanguage(language)))};
            continue;
        }
        // value() gives an empty string for a missing sentence or definition.
        out.words << ImportedWord{{word, fields.value(1), fields.value(2)}, r.line};
    }
    return out;
}

ImportOutcome addImportedWords(data::Table &words, const WordFile &file, const ImportProgress &progress)
{
    struct Holder {
        QString word;
        int line = 0; // 0: a word of the lesson
    };
    // Keyed by lessonWordKey. A later line whose key is already present is a duplicate whatever
    // its case; for example, "cat" after a stored "Cat" reports "as \"Cat\"".
    QHash<QString, Holder> present;
    for (const QStringList &row : words.readAll({field::Word}))
        present.insert(lessonWordKey(row.at(0)), {row.at(0), 0});
    ImportOutcome outcome;
    QList<NewWord> fresh;
    for (const ImportedWord &w : file.words) {
        const QString key = lessonWordKey(w.word.word);
        const auto held = present.constFind(key);
        if (held == present.cend()) {
            // The first line with a key claims it, so later lines name this line in their reason.
            present.insert(key, {w.word.word, w.line});
            fresh << w.word;
            continue;
        }
        QString reason = QStringLiteral("\"%1\" is ").arg(w.word.word) +
                         (held->line == 0 ? QStringLiteral("in the lesson already")
                                          : QStringLiteral("on line %1 already").arg(held->line));
        if (held->word != w.word.word)
            reason += QStringLiteral(" as \"%1\"").arg(held->word);
        outcome.duplicates << SkippedLine{w.line, reason};
    }
    try {
        // Without a progress callback every word continues; otherwise its answer decides whether
        // the import goes on.
        outcome.cancelled = !appendWords(words, fresh, [&](int stored) {
            return !progress || progress(stored, int(fresh.size()));
        });
    } catch (const Error &e) {
        // The message is prefixed so the person knows that nothing from the file was kept.
        throw Error(QStringLiteral("None of the file's words were added: %1").arg(e.text()));
    }
    // A cancelled import adds nothing, so added is 0 rather than the number of fresh words.
    outcome.added = outcome.cancelled ? 0 : int(fresh.size());
    words.first();
    return outcome;
}

QString importReport(const WordFile &file, const ImportOutcome &outcome)
{
    if (outcome.cancelled)
        return QStringLiteral("The import was cancelled: no words were added to the lesson.");
    QString text = QStringLiteral("Found %1 words in the file; %2 added to the lesson.")
                       .arg(file.words.size())
                       .arg(outcome.added);
    QList<SkippedLine> skipped = file.skipped + outcome.duplicates;
    // Stable, so entries with the same line keep their order: parse skips before duplicates.
    std::stable_sort(skipped.begin(), skipped.end(),
                     [](const SkippedLine &a, const SkippedLine &b) { return a.line < b.line; });
    if (!skipped.isEmpty()) {
        text += QStringLiteral("\n\nLines skipped:");
        for (const SkippedLine &s : skipped)
            text += QStringLiteral("\nline %1: %2").arg(s.line).arg(s.reason);
    }
    return text;
}

QString importWordFile(data::Table &words, const QString &path, const QString &language,
                       const ImportProgress &progress)
{
    QFile f(path);
    // The message includes the system's reason alongside the path.
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The file %1 cannot be read: %2. Choose another file.").arg(path, f.errorString()));
    const WordFile parsed = parseWordFile(f.readAll(), language);
    return importReport(parsed, addImportedWords(words, parsed, progress));
}

} // namespace vordana::authoring
