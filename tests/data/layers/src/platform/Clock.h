// A file whose includes keep to the table.
#include "platform/Numeric.h"
#include <cstdint>
