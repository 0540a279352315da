// A results header that reaches over into the session subsystem, against the
// declared arrow session -> results: the check must refuse it.
#include "session/sessionflow.h"
