#pragma once

#include <QList>
#include <QPointF>
#include <QStringList>

namespace vordana::results {

// A student's correct answers per session in per cent over time, practice
// and tests apart. x is the moment the session was chosen, in milliseconds
// since 1970 (UTC), y the per cent of the lesson's words answered right in
// the session's first round. Sessions left before their first round ended,
// and sessions of an empty lesson, have no score and are left out.
struct Progress {
    QList<QPointF> practice;
    QList<QPointF> test;
    bool isEmpty() const { return practice.isEmpty() && test.isEmpty(); }
};

// The session fields progressFrom reads, in this order.
QStringList progressFields();
// Rows of session records holding the texts of progressFields(); the
// points come sorted by time.
Progress progressFrom(const QList<QStringList> &rows);

} // namespace vordana::results
