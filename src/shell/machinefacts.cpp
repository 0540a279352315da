/*
 * Reads total RAM through sysinfo and the colour depth of a widget's screen.
 */
#include "machinefacts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <sys/sysinfo.h>

namespace vordana::shell {

quint64 physicalMemoryKilobytes()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // totalram is counted in mem_unit bytes, so the product gives bytes before dividing by 1024.
    return quint64(info.totalram) * quint64(info.mem_unit) / 1024;
}

int displayBitsPerPixel(const QWidget *widget)
{
    // A null widget, or one with no screen, falls back to the primary screen; with no screen at
    // all the result is 0.
    const QScreen *screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

} // namespace vordana::shell
