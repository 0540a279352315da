// The speech module (with espeak-ng) and the sound module (with Qt
// Multimedia) are opened when the first speech or sound needs them, not when
// the program starts.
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

// Resolves a file name against the directory of the running test binary, not the working
// directory, so the module files built beside the tests are found however the test is started.
QString besideThisProgram(const char *name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
}

// Run alone (as ctest does), so nothing in this process has spoken before.
TEST(LoadOnFirstUse, SpeechAndSoundLibrariesAreOpenedWhenFirstNeeded)
{
    // These checks must pass before anything below runs; any earlier speech in this process would
    // already have opened the libraries and made the later checks meaningless.
    ASSERT_FALSE(vordana::test::isLoaded("libespeak-ng")) << "espeak-ng is linked into the program again";
    ASSERT_FALSE(vordana::test::isLoaded("libQt6Multimedia")) << "Qt Multimedia is linked into the program again";
    ASSERT_FALSE(vordana::test::isLoaded("libvordana_speech")) << "the speech module is linked into the program again";

    // Four threads call espeak() while the main thread does too; every result must be the same
    // pointer, so the first load happens once even when callers race.
    std::vector<std::future<const EspeakApi *>> askers;
    for (int i = 0; i < 4; ++i)
        askers.push_back(std::async(std::launch::async, [] { return espeak(); }));
    const EspeakApi *api = espeak();
    ASSERT_NE(api, nullptr);
    for (auto &asker : askers)
        EXPECT_EQ(asker.get(), api) << "every thread gets the one library";
    EXPECT_TRUE(vordana::test::isLoaded("libespeak-ng"));
    EXPECT_TRUE(vordana::test::isLoaded("libvordana_speech"));
    // Synthesizing needs only the speech module; the next check confirms the sound library is
    // still unopened afterwards.
    EXPECT_FALSE(synthesize(QStringLiteral("Hello."), characterNamed(QStringLiteral("Merlin"))->voice).samples.isEmpty());
    EXPECT_FALSE(vordana::test::isLoaded("libQt6Multimedia")) << "speaking needs no sound output yet";

    AudioOutput *output = audioOutput();
    ASSERT_NE(output, nullptr) << "the sound module lies beside this program";
    // A second call hands back the same object instead of loading again.
    EXPECT_EQ(audioOutput(), output);
    EXPECT_TRUE(vordana::test::isLoaded("libQt6Multimedia"));
}

TEST(LoadOnFirstUse, AMissingOrWrongModuleGivesNothing)
{
    // Three kinds of failure each give a null object: a missing file beside the program, a path in
    // a directory that does not exist, and a real library (libc) that loads but is not the speech
    // module.
    for (const QString &path : {besideThisProgram("libvordana_speech-missing.so"),
                                QStringLiteral("/nowhere/libvordana_speech.so"), QStringLiteral("libc.so.6")})
        EXPECT_EQ(loadSpeechModule(path).object, nullptr) << path.toStdString();
    // The error text tells a library that loads but is the wrong one apart from one that is
    // missing; for a missing audio module the error names the path.
    EXPECT_TRUE(loadSpeechModule(QStringLiteral("libc.so.6")).error.contains("not Vordana's speech module"));
    EXPECT_NE(loadSpeechModule(besideThisProgram(speechModuleFileName)).object, nullptr);

    const QString missing = QStringLiteral("/nowhere/libvordana_audio.so");
    const vordana::LoadedModule<AudioOutput> none = loadAudioModule(missing);
    EXPECT_EQ(none.object, nullptr);
    EXPECT_TRUE(none.error.contains(missing)) << none.error.toStdString();
    const vordana::LoadedModule<AudioOutput> wrong = loadAudioModule(QStringLiteral("libc.so.6"));
    EXPECT_EQ(wrong.object, nullptr);
    EXPECT_TRUE(wrong.error.contains("not Vordana's sound module")) << wrong.error.toStdString();
    EXPECT_NE(loadAudioModule(besideThisProgram(audioModuleFileName)).object, nullptr);
}

TEST(LoadOnFirstUse, SoundFormatsGiveTheirLengthAndValidity)
{
    // Milliseconds are bytes divided by rate, channels and sample size: 44100 bytes of 16-bit mono
    // at 22050 Hz is 22050 samples, or 1000 ms; 4000 bytes of 8-bit stereo at 8000 Hz is 2000
    // frames, or 250 ms; 384000 bytes of 4-byte stereo at 48000 Hz is 1000 ms. An unknown sample
    // type, a zero rate or zero channels makes the format invalid and gives 0 ms.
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
