#pragma once

#include "data/currentlesson.h"

namespace vordana::ui {

// The shared tables' questions asked and answered through the message
// service: a question with Yes and No, a refusal as an error.
data::Confirmations messageConfirmations();

} // namespace vordana::ui
