/*
 * Puts an asterisk in place of the password-masking character and passes every other style hint
 * unchanged to the wrapped style.
 */
#include "starpasswordstyle.h"

namespace vordana::shell {

StarPasswordStyle::StarPasswordStyle(QObject *parent)
{
    setParent(parent);
}

int StarPasswordStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                                 QStyleHintReturn *returnData) const
{
    if (hint == SH_LineEdit_PasswordCharacter)
        return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace vordana::shell
