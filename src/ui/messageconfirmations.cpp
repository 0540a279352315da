/*
 * Builds Confirmations whose question asks Yes or No with an error icon and whose refusal shows an
 * error message.
 */
#include "messageconfirmations.h"

#include "base/messages.h"

namespace vordana::ui {

data::Confirmations messageConfirmations()
{
    return {[](const QString &question) { return Messages::askYesNo(Messages::Icon::Error, question); },
            [](const QString &text) { Messages::error(text); }};
}

} // namespace vordana::ui
