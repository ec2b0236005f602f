// A generator that reaches up into the desktop program.
#include "platform/Numeric.h"
#include "qt/MainWindow.h"
