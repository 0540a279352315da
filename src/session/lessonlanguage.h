#pragma once

#include <QString>

#include <functional>

namespace vordana::data {
class Table;
}

namespace vordana::session {

// The language of the lesson record the table shows: its espeak-ng tag,
// English ("en") when it names none.
QString languageOfLesson(const data::Table &lessons);

// The language of a lesson that comes from outside (a package): the tag as
// it is when it is a plain language tag, else empty (English): it will name
// a voice file of espeak-ng.
QString languageFromOutside(const QString &text);

// The language a spoken lesson is read in: its own when espeak-ng has a
// voice for it here; otherwise English, with the message that says so.
struct ReadingLanguage {
    QString tag;
    QString message; // empty when the lesson is read in its own language
};
ReadingLanguage readingLanguage(const QString &language, const std::function<bool(const QString &)> &canSpeak);

} // namespace vordana::session
