// The voice a lesson's language gives each character, seen through the
// synthesis layer by an espeak-ng that records what it is asked, and the
// languages offered, by their own names.
#include "assistant/characters.h"
#include "assistant/espeakapi.h"
#include "assistant/languages.h"
#include "assistant/speechsynth.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

using namespace vordana::assistant;

namespace {

// An espeak-ng API that succeeds on every call, adds a line to calls for each voice, parameter and
// text, and lists a fixed set of voices.
class RecordingEspeak final : public EspeakApi {
public:
    RecordingEspeak()
    {
        // Voices as espeak-ng lists them: a priority byte, then the tag.
        for (const char *entry : {"\x05"
                                  "en-gb",
                                  "\x02"
                                  "en-us",
                                  "\x05"
                                  "es",
                                  "\x05"
                                  "fr-fr",
                                  "\x05"
                                  "de",
                                  "\x05"
                                  "es-419",
                                  "\x05"
                                  "../x"}) {
            // Every voice has the same name; only the languages field tells them apart.
            voices_.push_back(espeak_VOICE{});
            voices_.back().name = "voice";
            voices_.back().languages = entry;
        }
        // Pointers are taken only after all push_backs, so vector growth can no longer move the
        // voices they point to.
        for (espeak_VOICE &v : voices_)
            list_.push_back(&v);
        // The list ends with a null pointer, as espeak-ng ends its voice list.
        list_.push_back(nullptr);
    }
    // mutable so the const overrides can record; each test clears it before use.
    mutable QStringList calls;

    // Reports 22050 as the sample rate.
    int initialize(espeak_AUDIO_OUTPUT, int, const char *, int) const override { return 22050; }
    void setSynthCallback(t_espeak_callback *) const override {}
    espeak_ERROR setVoiceByName(const char *name) const override
    {
        calls << QStringLiteral("voice %1").arg(QString::fromUtf8(name));
        return EE_OK;
    }
    espeak_ERROR setParameter(espeak_PARAMETER parameter, int value, int) const override
    {
        // Indexed by the parameter's value; any parameter above 4 is recorded with an empty name.
        const char *names[] = {"", "rate", "volume", "pitch", "range"};
        calls << QStringLiteral("%1 %2").arg(QLatin1String(names[parameter <= 4 ? parameter : 0])).arg(value);
        return EE_OK;
    }
    espeak_ERROR synth(const void *text, size_t, unsigned int, espeak_POSITION_TYPE, unsigned int, unsigned int,
                       unsigned int *, void *) const override
    {
        calls << QStringLiteral("say %1").arg(QString::fromUtf8(static_cast<const char *>(text)));
        return EE_OK;
    }
    espeak_ERROR synchronize() const override { return EE_OK; }
    const espeak_VOICE **listVoices() const override { return const_cast<const espeak_VOICE **>(list_.data()); }

private:
    std::vector<espeak_VOICE> voices_;
    std::vector<espeak_VOICE *> list_;
};

TEST(SpeechLanguages, EachShippedLanguageGivesEveryCharacterItsOwnVoiceInThatLanguage)
{
    const RecordingEspeak espeak;
    const struct {
        QString language, voiceLanguage;
    } languages[] = {{"en", "en-us"}, {"", "en-us"}, {"es", "es"}, {"fr", "fr"}, {"de", "de"}, {"es-419", "es-419"}};
    for (const auto &l : languages)
        for (const CharacterInfo &c : builtInCharacters()) {
            SCOPED_TRACE((l.language + " " + c.name).toStdString());
            espeak.calls.clear();
            synthesize(espeak, "hola", voiceIn(c.voice, l.language), [](int, const qint16 *, int) {});
            // Everything after the first '+' of the character's voice name is kept as the variant
            // of the new voice name.
            const QString variant = c.voice.name.section('+', 1);
            // The exact calls in order: voice, rate, pitch, range, then the text; no volume call
            // is expected.
            EXPECT_EQ(espeak.calls, QStringList({"voice " + l.voiceLanguage + "+" + variant,
                                                 QStringLiteral("rate %1").arg(c.voice.rate),
                                                 QStringLiteral("pitch %1").arg(c.voice.pitch),
                                                 QStringLiteral("range %1").arg(c.voice.range), "say hola"}));
        }
}

TEST(SpeechLanguages, OfferedByTheirOwnNamesEnglishFirstEachOnce)
{
    const RecordingEspeak espeak;
    QStringList shown, tags;
    for (const Language &l : spokenLanguages(&espeak)) {
        shown << l.ownName;
        tags << l.tag;
    }
    EXPECT_EQ(tags.first(), "en");
    EXPECT_EQ(shown.first(), "English");
    // en-gb and en-us together are offered once, as "en".
    EXPECT_EQ(tags.count("en"), 1) << "every English voice is the one English";
    EXPECT_FALSE(tags.contains("en-gb"));
    EXPECT_FALSE(tags.contains("../x")) << "not a language tag";
    EXPECT_TRUE(shown.contains("Deutsch"));
    EXPECT_TRUE(shown.contains("Español"));
    EXPECT_TRUE(shown.contains("Français (France)"));
    // es-419 must be offered as a Spanish name followed by a parenthesis.
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](const QString &s) { return s.startsWith("Español ("); }))
        << shown.join(", ").toStdString();
    EXPECT_TRUE(canSpeak("es", &espeak));
    // Tags are compared without regard to case.
    EXPECT_TRUE(canSpeak("DE", &espeak));
    EXPECT_FALSE(canSpeak("sv", &espeak));
    // Without an API no language is offered.
    EXPECT_TRUE(spokenLanguages(nullptr).isEmpty());
}

TEST(SpeechLanguages, OnlyPlainTagsAreLanguages)
{
    for (const char *tag : {"es", "fr-be", "es-419", "cmn-latn-pinyin", "EN"})
        EXPECT_TRUE(isLanguageTag(tag)) << tag;
    for (const char *text : {"", "../es", "es/x", "es x", "-es", "1es", "aaaaaaaaaaaaaaaaaaaaa", "es\n"})
        EXPECT_FALSE(isLanguageTag(text)) << text;
    // The lesson language is trimmed and lower-cased; an empty text or one that is not a plain tag
    // falls back to "en".
    EXPECT_EQ(lessonLanguage(" ES "), "es");
    EXPECT_EQ(lessonLanguage(""), "en");
    EXPECT_EQ(lessonLanguage("../../etc"), "en");
}

} // namespace
