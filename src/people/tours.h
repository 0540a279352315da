#pragma once

#include "assistant/tour.h"

namespace vordana::people {

// The New Student Wizard's guided tour: the heading, the first name box and
// the hat picture it points at.
assistant::Tour newStudentTour(const QWidget &heading, const QWidget &firstName, const QWidget &hat);

} // namespace vordana::people
