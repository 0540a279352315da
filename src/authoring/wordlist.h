#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vordana::data {
class Table;
}

// Words as they go into a lesson's word table.
namespace vordana::authoring {

// The text without blanks and control characters at either end.
QString trimBlanks(const QString &text);

// The words of a typed word list: one per line, trimmed; empty lines are left out.
QStringList wordsFromList(const QString &text);

struct NewWord {
    QString word;
    QString sentence;
    QString definition;
};

// Told after each word is stored, with how many are stored so far.
using WordsStored = std::function<void(int stored)>;

// Appends each word as a record with Case_Sensitive "F", all in one durable
// transaction: either every word is stored or, when one cannot be, none is.
void appendWords(data::Table &words, const QList<NewWord> &newWords, const WordsStored &stored = {});

} // namespace vordana::authoring
