#pragma once

#include "tableregistry.h"

#include <functional>

namespace vordana::data {

// How the word table asks before it makes a missing file or folder, and
// says why it could not; the shell answers through the message service.
struct Confirmations {
    std::function<bool(const QString &question)> ask;
    std::function<void(const QString &text)> tell;
};

// The course, lesson, words and background being worked on: the current
// records every window of a role shares, so choosing a lesson anywhere moves
// it for all of them. The word table follows the current lesson.
class CurrentLesson : public QObject {
    Q_OBJECT
public:
    CurrentLesson(TableRegistry &registry, Confirmations confirmations, QObject *parent = nullptr);

    Table *courses() const { return registry_.table(SharedTable::Courses); }
    DataSource *courseSource() const { return registry_.source(SharedTable::Courses); }
    Table *lessons() const { return registry_.table(SharedTable::Lessons); }
    DataSource *lessonSource() const { return registry_.source(SharedTable::Lessons); }
    Table *words() const { return registry_.table(SharedTable::Words); }
    DataSource *wordSource() const { return registry_.source(SharedTable::Words); }
    Table *backgrounds() const { return registry_.table(SharedTable::Backgrounds); }
    DataSource *backgroundSource() const { return registry_.source(SharedTable::Backgrounds); }
    Table *wordLevels() const { return registry_.table(SharedTable::WordLevels); }

    // Points the word table at the current lesson's file, once start-up is
    // complete. A missing file (and its course folder) is made when the
    // user agrees, or without asking while a wizard creates the lesson.
    void followLesson();

private:
    TableRegistry &registry_;
    Confirmations confirmations_;
};

} // namespace vordana::data
