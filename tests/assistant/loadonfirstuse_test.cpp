// espeak-ng and the sound module (with Qt Multimedia) are opened when the
// first speech or sound needs them, not when the program starts.
#include "assistant/audiomodule.h"
#include "assistant/characters.h"
#include "assistant/espeakapi.h"
#include "assistant/speechsynth.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <future>
#include <vector>

using namespace vordana::assistant;

namespace {

QString besideThisProgram(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

// Run alone (as ctest does), so nothing in this process has spoken before.
TEST(LoadOnFirstUse, SpeechAndSoundLibrariesAreOpenedWhenFirstNeeded)
{
    ASSERT_FALSE(vordana::test::isLoaded("libespeak-ng.so.1")) << "espeak-ng is linked into the program again";
    ASSERT_FALSE(vordana::test::isLoaded("libQt6Multimedia.so.6")) << "Qt Multimedia is linked into the program again";

    std::vector<std::future<const EspeakApi *>> askers;
    for (int i = 0; i < 4; ++i)
        askers.push_back(std::async(std::launch::async, [] { return espeak(); }));
    const EspeakApi *api = espeak();
    ASSERT_NE(api, nullptr);
    for (auto &asker : askers)
        EXPECT_EQ(asker.get(), api) << "every thread gets the one library";
    EXPECT_TRUE(vordana::test::isLoaded("libespeak-ng.so.1"));
    EXPECT_FALSE(synthesize(QStringLiteral("Hello."), characterNamed(QStringLiteral("Merlin"))->voice).samples.isEmpty());
    EXPECT_FALSE(vordana::test::isLoaded("libQt6Multimedia.so.6")) << "speaking needs no sound output yet";

    AudioOutput *output = audioOutput();
    ASSERT_NE(output, nullptr) << "the sound module lies beside this program";
    EXPECT_EQ(audioOutput(), output);
    EXPECT_TRUE(vordana::test::isLoaded("libQt6Multimedia.so.6"));
}

TEST(LoadOnFirstUse, AMissingOrWrongLibraryGivesNothing)
{
    for (const char *name : {"libespeak-ng-missing.so.1", "/nowhere/libespeak-ng.so.1", "libc.so.6"})
        EXPECT_FALSE(loadEspeak(name)) << name;
    EXPECT_TRUE(loadEspeak("libespeak-ng.so.1"));

    const QString missing = QStringLiteral("/nowhere/libvordana_audio.so");
    const LoadedAudio none = loadAudioModule(missing);
    EXPECT_EQ(none.output, nullptr);
    EXPECT_TRUE(none.error.contains(missing)) << none.error.toStdString();
    const LoadedAudio wrong = loadAudioModule(QStringLiteral("libc.so.6"));
    EXPECT_EQ(wrong.output, nullptr);
    EXPECT_TRUE(wrong.error.contains("not Vordana's sound module")) << wrong.error.toStdString();
    EXPECT_NE(loadAudioModule(besideThisProgram(audioModuleFileName)).output, nullptr);
}

TEST(LoadOnFirstUse, SoundFormatsGiveTheirLengthAndValidity)
{
    const struct {
        AudioFormat format;
        qint64 bytes, milliseconds;
        bool valid;
    } cases[] = {
        {{22050, 1, AudioFormat::Sample::Int16}, 44100, 1000, true},
        {{8000, 2, AudioFormat::Sample::UInt8}, 4000, 250, true},
        {{48000, 2, AudioFormat::Sample::Float}, 384000, 1000, true},
        {{44100, 1, AudioFormat::Sample::Unknown}, 44100, 0, false},
        {{0, 1, AudioFormat::Sample::Int16}, 44100, 0, false},
        {{44100, 0, AudioFormat::Sample::Int16}, 44100, 0, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.format.isValid(), c.valid) << c.format.sampleRate;
        EXPECT_EQ(c.format.millisecondsFor(c.bytes), c.milliseconds) << c.format.sampleRate;
    }
}

} // namespace
