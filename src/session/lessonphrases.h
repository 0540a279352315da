#pragma once

#include <QString>
#include <QStringList>

namespace vordana::session {

// The praise and reproof phrases of a lesson in a language other than
// English; they may hold "{FirstName}" as the phrase tables do. Empty for
// English (its phrases are the tables correct.db and notcorrect.db) and for
// a language without phrases of its own here: such a lesson takes the
// English phrases, spoken in English.
QStringList praisePhrases(const QString &language);
QStringList reproofPhrases(const QString &language);

// Hands out a list's phrases in turn, starting again after the last.
class PhraseTurns {
public:
    QString take(const QStringList &phrases, const QString &firstName);

private:
    int next_ = 0;
};

} // namespace vordana::session
