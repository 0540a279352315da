/*
 * Small helpers for the word table: blank trimming, splitting a list into words, comparing and
 * keying lesson words, finding a clash for the record being posted, and appending new words in one
 * batch.
 */
#include "wordlist.h"

#include "data/batch.h"
#include "data/fieldnames.h"
#include "data/table.h"
#include "session/answerrules.h"

namespace vordana::authoring {

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit below 33 counts as blank, controls and space included; "\t cat \r" gives
    // "cat".
    while (begin < end && text.at(begin).unicode() < 33)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() < 33)
        --end;
    return text.mid(begin, end - begin);
}

QStringList wordsFromList(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString word = trimBlanks(line);
        // Lines that are blank after trimming are dropped, so "a\n\nb" gives two words.
        if (!word.isEmpty())
            out << word;
    }
    return out;
}

bool sameLessonWord(const QString &a, bool aCaseSensitive, const QString &b, bool bCaseSensitive)
{
    // Case counts only when both words are flagged case sensitive; WordsMatch takes that flag as
    // "T" or "F".
    return session::WordsMatch(a, b, aCaseSensitive && bCaseSensitive ? QStringLiteral("T") : QStringLiteral("F"));
}

QString lessonWordKey(const QString &word)
{
    return session::upper(session::plainApostrophes(word));
}

QString clashingWord(data::Table &words)
{
    const QString word = words.asString(field::Word);
    const bool caseSensitive = words.asFlag(field::Case_Sensitive);
    // Editing, the record's own stored form is in the list at its place. A
    // record whose word and flag stay as stored is let be, so that words
    // stored before this rule can still be edited otherwise.
    const int own = words.state() == data::Table::State::Edit ? words.recNo() - 1 : -1;
    const QList<QStringList> rows = words.readAll({field::Word, field::Case_Sensitive});
    if (own >= 0 && own < rows.size() && rows[own][0] == word &&
        rows[own][1] == words.asString(field::Case_Sensitive))
        return {};
    for (int i = 0; i < rows.size(); ++i)
        if (i != own && sameLessonWord(word, caseSensitive, rows[i][0], rows[i][1] == QLatin1String("T")))
            return rows[i][0];
    return {};
}

bool appendWords(data::Table &words, const QList<NewWord> &newWords, const WordsStored &stored)
{
    // An empty list touches nothing and reports success.
    if (newWords.isEmpty())
        return true;
    data::Batch batch(words);
    int count = 0;
    for (const NewWord &w : newWords) {
        words.append();
        words.setString(field::Word, w.word);
        // Every appended word starts out case insensitive.
        words.setString(field::Case_Sensitive, QStringLiteral("F"));
        if (!w.sentence.isEmpty())
            words.setString(field::Sentence, w.sentence);
        if (!w.definition.isEmpty())
            words.setString(field::Definition, w.definition);
        words.post();
        // Called after each post with the running count; returning false leaves before commit.
        if (stored && !stored(++count))
            return false; // the batch takes back what it holds
    }
    batch.commit();
    return true;
}

} // namespace vordana::authoring
