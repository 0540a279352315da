/*
 * Masks digits from the right: the last four digits are kept and earlier ones become '*', so
 * "12345" gives "*2345"; fewer than four digits stay unchanged.
 */
#include "ssnumber.h"

namespace vordana::ui {

QString lastFourDigitsOnly(const QString &ssNumber)
{
    QString shown = ssNumber;
    int keep = 4;
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (!shown[i].isDigit())
            continue;
        if (keep > 0)
            --keep;
        else
            shown[i] = QLatin1Char('*');
    }
    return shown;
}

} // namespace vordana::ui
