#pragma once

#include "reportpen.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace vordana::data {
class Table;
}

// A lesson's spelling worksheet on paper: numbered writing lines in a large
// font, each word's sentence with the word left out and its picture, then an
// answer key that starts on a page of its own. Every page has a header with
// the lesson, the order of the words (the seed of a shuffle, so the key of a
// shuffled sheet can be matched) and its page number.
namespace vordana::results {

struct WorksheetWord {
    QString word;
    QString sentence;
    QImage picture;
};

struct Worksheet {
    QString courseName;
    QString lessonTitle;
    QList<WorksheetWord> words;
    // Set when the words were shuffled with this seed.
    std::optional<quint32> seed;
};

// The words of the lesson on which the lesson table stands (its course on
// the course table's current record), read from the lesson's word file
// through a table of its own, with the pictures found for them. Throws
// vordana::Error, saying what to do, when the lesson has no words.
Worksheet readWorksheet(const QString &root, const data::Table &course, const data::Table &lesson);

// The same sheet with its words in the order the seed gives; one seed
// always gives the same order.
Worksheet shuffledWorksheet(Worksheet sheet, quint32 seed);

// The sentence with each whole-word occurrence of the word, in any letter
// case, replaced by a blank of fixed length (which does not tell the
// word's length).
QString blankedSentence(const QString &sentence, const QString &word);

// Paints the sheet, then the key on pages of their own. Returns the
// number of pages painted on.
int paintWorksheet(const Worksheet &sheet, QPainter &painter, QPagedPaintDevice &device);
PaintPages worksheetPages(Worksheet sheet);

} // namespace vordana::results
