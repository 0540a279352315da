#include "wordlist.h"

#include "data/batch.h"
#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::authoring {

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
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
        if (!word.isEmpty())
            out << word;
    }
    return out;
}

void appendWords(data::Table &words, const QList<NewWord> &newWords, const WordsStored &stored)
{
    if (newWords.isEmpty())
        return;
    data::Batch batch(words);
    int count = 0;
    for (const NewWord &w : newWords) {
        words.append();
        words.setString(field::Word, w.word);
        words.setString(field::Case_Sensitive, QStringLiteral("F"));
        if (!w.sentence.isEmpty())
            words.setString(field::Sentence, w.sentence);
        if (!w.definition.isEmpty())
            words.setString(field::Definition, w.definition);
        words.post();
        if (stored)
            stored(++count);
    }
    batch.commit();
}

} // namespace vordana::authoring
