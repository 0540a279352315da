/*
 * Centres the buttons: for width 435 and buttons 200 wide, left is 117.
 */
#include "mainlayout.h"

namespace vordana::shell {

ButtonPlaces placeButtons(int clientWidth, int clientHeight, int buttonWidth)
{
    const int top = clientHeight / 7;
    return {clientWidth / 2 - buttonWidth / 2, top, top + 54, top + 108};
}

} // namespace vordana::shell
