#pragma once

#include <QString>

namespace vordana::assistant {

// What a character says and what its balloon shows for one text.
struct SpeechText {
    QString spoken;
    QString shown;
};

// Resolves the map tag \Map="spoken"="shown"\ (also \map=): the first text
// is said, the second shown. Text outside tags is both said and shown; an
// incomplete tag is kept as plain text.
SpeechText splitSpeechTags(const QString &text);

} // namespace vordana::assistant
