#pragma once

#include "assistant/tour.h"

namespace vordana::shell {

// The main window's guided tour. The part for administrators comes only
// while the test results button shows.
assistant::Tour mainWindowTour(const QWidget &studentTestingButton, const QWidget &testResultsButton);

// The login window's guided tour: the name list shown, the spot of its
// drop-down arrow in window, and the login type box.
assistant::Tour loginTour(const QWidget &window, const QWidget &nameList, const QWidget &loginTypeBox);

} // namespace vordana::shell
