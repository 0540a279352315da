// Real espeak-ng speech for each character's voice.
#include "assistant/characters.h"
#include "assistant/languages.h"
#include "assistant/speechsynth.h"
#include "base/error.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vordana::assistant;

namespace {

const QString sentence = QStringLiteral("Please spell the word elephant.");

// How many blocks espeak-ng hands on for a text.
int blocksOf(const QString &text, const Voice &voice)
{
    int blocks = 0;
    synthesize(text, voice, [&blocks](int, const qint16 *, int) { ++blocks; });
    return blocks;
}

TEST(SpeechVoices, EachCharacterSpeaksInAVoiceOfItsOwn)
{
    const Pcm plain = synthesize(sentence, Voice{QStringLiteral("en-us")});
    QList<Pcm> spoken;
    for (const CharacterInfo &c : builtInCharacters()) {
        const Pcm pcm = synthesize(sentence, c.voice);
        EXPECT_EQ(pcm.sampleRate, 22050) << c.name.toStdString();
        EXPECT_GT(pcm.samples.size(), pcm.sampleRate / 2) << c.name.toStdString();
        EXPECT_GT(blocksOf(sentence, c.voice), 1) << c.name.toStdString() << ": samples are handed on as they are made";
        // An unknown variant would be ignored silently and sound plain.
        EXPECT_NE(pcm.samples, plain.samples) << c.name.toStdString();
        spoken << pcm;
    }
    for (qsizetype i = 0; i < spoken.size(); ++i)
        for (qsizetype j = i + 1; j < spoken.size(); ++j)
            EXPECT_NE(spoken[i].samples, spoken[j].samples)
                << builtInCharacters()[i].name.toStdString() << " and " << builtInCharacters()[j].name.toStdString();
}

// espeak-ng varies its voices a little from one sentence to the next, but a
// voice keeps its length to well within 1 %; the robot's monotone is exact.
TEST(SpeechVoices, EachSentenceIsSpokenInTheVoiceAskedForWhateverCameBefore)
{
    const auto lengthOf = [](const Voice &voice) { return double(synthesize(sentence, voice).samples.size()); };
    const Voice merlin = characterNamed(QStringLiteral("Merlin"))->voice;
    const Voice robby = characterNamed(QStringLiteral("Robby"))->voice;
    const double merlinLength = lengthOf(merlin);
    const QVector<qint16> robot = synthesize(sentence, robby).samples;
    ASSERT_GT(std::abs(merlinLength - robot.size()), 0.03 * merlinLength) << "the voices tell apart by length";

    EXPECT_EQ(synthesize(sentence, robby).samples, robot) << "the same voice again";
    EXPECT_NEAR(lengthOf(merlin), merlinLength, 0.01 * merlinLength) << "back from another voice";
    EXPECT_EQ(synthesize(sentence, robby).samples, robot) << "back from another voice";

    Voice faster = merlin;
    faster.rate += 60;
    EXPECT_LT(lengthOf(faster), 0.9 * merlinLength) << "the speed of the same voice";

    EXPECT_THROW(synthesize(sentence, Voice{QStringLiteral("xx-nonexistent")}), vordana::Error);
    EXPECT_EQ(synthesize(sentence, robby).samples, robot) << "after a voice that failed to load";
}

// A character speaking Spanish keeps its own voice on a Spanish one: it
// differs from its English and from the plain Spanish voice.
TEST(SpeechVoices, EachCharacterSpeaksSpanishInItsOwnVoice)
{
    const QString frase = QStringLiteral("El niño bebe agua.");
    const Pcm plain = synthesize(frase, Voice{QStringLiteral("es")});
    for (const CharacterInfo &c : builtInCharacters()) {
        const Pcm spanish = synthesize(frase, voiceIn(c.voice, QStringLiteral("es")));
        EXPECT_GT(spanish.samples.size(), spanish.sampleRate / 2) << c.name.toStdString();
        EXPECT_NE(spanish.samples, plain.samples) << c.name.toStdString();
        EXPECT_NE(spanish.samples, synthesize(frase, c.voice).samples) << c.name.toStdString();
    }
}

TEST(SpeechVoices, AMissingVoiceIsAnErrorNotSilence)
{
    int blocks = 0;
    EXPECT_THROW(synthesize(QStringLiteral("Hello"), Voice{QStringLiteral("xx-nonexistent")},
                            [&blocks](int, const qint16 *, int) { ++blocks; }),
                 vordana::Error);
    EXPECT_EQ(blocks, 0);
}

} // namespace
