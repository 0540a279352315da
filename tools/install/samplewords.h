#pragma once

#include <QColor>
#include <QList>
#include <QString>

// The sample course that every new installation starts with: what it says,
// kept apart from how it is written into the tables.
namespace vordana::install {

struct SampleWord {
    QString word;
    QString difficulty; // a level of diffclty.db
    QString sentence;
    QString definition;
};

struct SampleLesson {
    QString title;
    bool spoken = true;    // spoken by its character, or played from recordings
    QString character;     // "Peedy", "Merlin", "Genie" or "Robby"
    QString background;    // file name of one of the background pictures
    QColor topColor;       // the session window's top text lines
    QColor middleColor;    // its middle text lines
    QList<SampleWord> words;
    QString language{}; // espeak-ng tag; empty: English
};

struct SampleCourse {
    QString name;
    QString author;
    QString gradeLevel; // a grade of grades.db
    QString comment;
    QList<SampleLesson> lessons;
};

const SampleCourse &sampleCourse();

} // namespace vordana::install
