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

// The language a spoken lesson is read in: its own when espeak-ng has a
// voice for it here; otherwise English, with the message that says so.
struct ReadingLanguage {
    QString tag;
    QString message; // empty when the lesson is read in its own language
};
ReadingLanguage readingLanguage(const QString &language, const std::function<bool(const QString &)> &canSpeak);

} // namespace vordana::session
