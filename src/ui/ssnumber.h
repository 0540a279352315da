#pragma once

#include <QString>

namespace vordana::ui {

// A social security number as lists show it to anyone at the screen: every
// digit but the last four replaced by '*', separators kept ("***-**-6789").
QString lastFourDigitsOnly(const QString &ssNumber);

} // namespace vordana::ui
