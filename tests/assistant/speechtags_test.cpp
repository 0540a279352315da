#include "assistant/speechtags.h"

#include <gtest/gtest.h>

using vordana::assistant::splitSpeechTags;

TEST(SpeechTags, MapTagSaysTheFirstTextAndShowsTheSecond)
{
    struct Case {
        QString text, spoken, shown;
    };
    const Case cases[] = {
        {"Hello there!", "Hello there!", "Hello there!"},
        {R"(\Map="Vor dah nah"="Vordana"\)", "Vor dah nah", "Vordana"},
        {R"(Welcome to \map="Vor dah nah"="Vordana"\, friend!)", "Welcome to Vor dah nah, friend!",
         "Welcome to Vordana, friend!"},
        {R"(\Map="A"="B"\ and \map="C"="D"\)", "A and C", "B and D"},
        {R"(Say \Map="ell ee"=""\ quietly)", "Say ell ee quietly", "Say  quietly"},
        {R"(Broken \Map="one"="two" tag)", R"(Broken \Map="one"="two" tag)", R"(Broken \Map="one"="two" tag)"},
        {"", "", ""},
    };
    for (const Case &c : cases) {
        const auto parts = splitSpeechTags(c.text);
        EXPECT_EQ(parts.spoken, c.spoken) << c.text.toStdString();
        EXPECT_EQ(parts.shown, c.shown) << c.text.toStdString();
    }
}
