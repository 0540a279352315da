#pragma once

#include <QString>

namespace vordana::results {

// The filter texts of the word results and the lesson results; an empty
// text means no filter.
struct ResultFilters {
    QString wordResults;
    QString lessonResults;
    bool operator==(const ResultFilters &) const = default;
};

// Without a student nothing is filtered (and the viewer shows no grids).
// With a student the lesson results are that student's; a chosen lesson
// narrows both, except that lesson number 0 leaves the word results whole.
ResultFilters resultFilters(bool studentChosen, bool lessonChosen, qint64 studentNumber, qint64 lessonNumber);

} // namespace vordana::results
