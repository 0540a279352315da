/*
 * Builds the filter expressions for the word-result and lesson-result tables from whether a
 * student and a lesson are chosen and their numbers.
 */
#include "resultfilters.h"

#include "data/fieldnames.h"

namespace vordana::results {
namespace {

QString term(const QString &field, qint64 number)
{
    // Example: a field named Lesson_Number with 12 gives Lesson_Number = '12'.
    return field + QStringLiteral(" = '") + QString::number(number) + QLatin1Char('\'');
}

} // namespace

ResultFilters resultFilters(bool studentChosen, bool lessonChosen, qint64 studentNumber, qint64 lessonNumber)
{
    ResultFilters f;
    if (!studentChosen)
        return f;
    if (lessonChosen && lessonNumber != 0)
        f.wordResults = term(field::Lesson_Number, lessonNumber);
    f.lessonResults = term(field::Student_Number, studentNumber);
    if (lessonChosen)
        f.lessonResults = term(field::Lesson_Number, lessonNumber) + QStringLiteral(" AND ") + f.lessonResults;
    return f;
}

} // namespace vordana::results
