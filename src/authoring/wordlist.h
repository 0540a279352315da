#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// Appends each word as a posted record with Case_Sensitive "F".
void appendWords(data::Table &words, const QList<NewWord> &newWords);

} // namespace vordana::authoring
