// Real espeak-ng speech for each character's voice.
#include "assistant/characters.h"
#include "assistant/speechsynth.h"
#include "base/error.h"

#include <gtest/gtest.h>

using namespace vordana::assistant;

TEST(SpeechVoices, EachCharacterSpeaksInAVoiceOfItsOwn)
{
    const QString sentence = QStringLiteral("Please spell the word elephant.");
    const Pcm plain = synthesize(sentence, Voice{QStringLiteral("en-us")});
    QList<Pcm> spoken;
    for (const CharacterInfo &c : builtInCharacters()) {
        const Pcm pcm = synthesize(sentence, c.voice);
        EXPECT_EQ(pcm.sampleRate, 22050) << c.name.toStdString();
        EXPECT_GT(pcm.samples.size(), pcm.sampleRate / 2) << c.name.toStdString();
        // An unknown variant would be ignored silently and sound plain.
        EXPECT_NE(pcm.samples, plain.samples) << c.name.toStdString();
        spoken << pcm;
    }
    for (qsizetype i = 0; i < spoken.size(); ++i)
        for (qsizetype j = i + 1; j < spoken.size(); ++j)
            EXPECT_NE(spoken[i].samples, spoken[j].samples)
                << builtInCharacters()[i].name.toStdString() << " and " << builtInCharacters()[j].name.toStdString();
}

TEST(SpeechVoices, AMissingVoiceIsAnErrorNotSilence)
{
    EXPECT_THROW(synthesize(QStringLiteral("Hello"), Voice{QStringLiteral("xx-nonexistent")}), vordana::Error);
}
