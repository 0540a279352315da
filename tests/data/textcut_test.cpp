/*
 * Checks that cutToWidth keeps at most width UTF-16 units and drops a surrogate pair that would
 * not fit whole, so smile+smile at width 3 keeps one smile (two units) rather than splitting the
 * second.
 */
#include "data/textcut.h"
#include "support/qstringprinter.h"

#include <gtest/gtest.h>

using vordana::data::cutToWidth;

TEST(TextCut, KeepsWholeCharactersWithinTheWidth)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    struct Case {
        QString text;
        int width;
        QString cut;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abc", 3, "abc"},
        {"abc", 2, "ab"},
        {"abc", 0, ""},
        {"ab" + smile, 4, "ab" + smile},
        {"ab" + smile, 3, "ab"}, // the cut would fall inside the pair
        {"ab" + smile + "c", 4, "ab" + smile},
        {smile + smile, 3, smile},
        {smile, 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cutToWidth(c.text, c.width), c.cut) << c.text.toStdString() << " / " << c.width;
}
