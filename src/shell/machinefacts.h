#pragma once

#include <QtGlobal>

class QWidget;

namespace vordana::shell {

// Total physical memory in kilobytes (bytes / 1024, rounded down).
quint64 physicalMemoryKilobytes();
// Bits per pixel of the screen that shows the widget.
int displayBitsPerPixel(const QWidget *widget);

} // namespace vordana::shell
