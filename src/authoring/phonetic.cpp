/*
 * Inside one batch, gives each word whose Phoenetic_Word trims to empty its Word plus "!", then
 * returns to the first record before committing.
 */
#include "phonetic.h"

#include "wordlist.h"

#include "data/batch.h"
#include "data/fieldnames.h"
#include "data/table.h"

namespace vordana::authoring {

void addPhonetic(data::Table &words)
{
    data::Batch batch(words);
    words.first();
    while (!words.eof() && !words.isEmpty()) {
        if (trimBlanks(words.asString(field::Phoenetic_Word)).isEmpty()) {
            words.edit();
            words.setString(field::Phoenetic_Word, words.asString(field::Word) + QLatin1Char('!'));
        }
        words.next(); // posts a changed record
    }
    words.first();
    batch.commit();
}

} // namespace vordana::authoring
