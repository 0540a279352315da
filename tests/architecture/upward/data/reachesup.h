// A data header that reaches up into a window folder: the check must refuse it.
#include "ui/dbcontrols.h"
