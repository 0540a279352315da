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

// Two words of one lesson clash when a student could not tell which one is
// asked: the same answer is right for both (compared exactly only when both
// are case-sensitive). A lesson keeps only one of them.
bool sameLessonWord(const QString &a, bool aCaseSensitive, const QString &b, bool bCaseSensitive);

// What a word that is not case-sensitive is compared by: words with equal
// keys clash.
QString lessonWordKey(const QString &word);

// The word of another record of the table that the current record's word
// clashes with; empty when there is none, or when an edited record keeps
// its stored word and flag.
QString clashingWord(data::Table &words);

// Told after each word is stored, with how many are stored so far; returns
// false to stop, and then none of the words is stored.
using WordsStored = std::function<bool(int stored)>;

// Appends each word as a record with Case_Sensitive "F", all in one durable
// transaction: either every word is stored or, when one cannot be or the
// caller stops, none is. Returns whether the words were stored.
bool appendWords(data::Table &words, const QList<NewWord> &newWords, const WordsStored &stored = {});

} // namespace vordana::authoring
