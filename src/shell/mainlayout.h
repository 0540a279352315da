#pragma once

#include <QPoint>

namespace vordana::shell {

// Where the main window's three buttons go for a client area: one left edge,
// "Administration" at a seventh of the height, the others 54 and 108 below.
struct ButtonPlaces {
    int left;
    int administrationTop;
    int studentTestingTop;
    int testResultsTop;
};

ButtonPlaces placeButtons(int clientWidth, int clientHeight, int buttonWidth);

} // namespace vordana::shell
