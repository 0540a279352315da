#pragma once

#include "wordlist.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vordana::data {
class Table;
}

// "Import Words...": a UTF-8 text or CSV file, one word per line or
// word,sentence,definition with fields in double quotes where they hold a
// comma, a quote ("" inside quotes) or a line break.
namespace vordana::authoring {

struct ImportedWord {
    NewWord word;
    int line = 0; // where the word's line starts, counting from 1
};

struct SkippedLine {
    int line = 0;
    QString reason;
};

struct WordFile {
    QList<ImportedWord> words;
    QList<SkippedLine> skipped;
};

// Reads the file's text; a byte-order mark is dropped and blank lines are
// left out. Lines that cannot become a word are listed with the reason, a
// line with a letter the lesson's language (an espeak-ng tag) does not
// write among them. Throws vordana::Error when the bytes are not UTF-8 text.
WordFile parseWordFile(const QByteArray &bytes, const QString &language = QString());

struct ImportOutcome {
    int added = 0;
    // Lines whose word the lesson holds already, or an earlier line of the
    // file, in a form a student could not tell apart: not added.
    QList<SkippedLine> duplicates;
    bool cancelled = false; // stopped by the progress: nothing added
};

// Told after each word is stored, with how many of how many are stored;
// returns false to cancel the import.
using ImportProgress = std::function<bool(int stored, int total)>;

// Appends the file's words that clash with no word of the lesson nor an
// earlier word of the file (sameLessonWord), then moves to the first word.
// The words are stored together, in one durable transaction: when one
// cannot be stored, an Error says so and none is added; when the progress
// cancels, none is added either. Progress hears of each word.
ImportOutcome addImportedWords(data::Table &words, const WordFile &file, const ImportProgress &progress = {});

// What the import did, for the person who started it.
QString importReport(const WordFile &file, const ImportOutcome &outcome);

// Reads, adds and reports in one go; throws vordana::Error with a text
// saying what to do when the file cannot be read.
QString importWordFile(data::Table &words, const QString &path, const QString &language,
                       const ImportProgress &progress = {});

} // namespace vordana::authoring
