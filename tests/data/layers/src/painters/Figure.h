// A painter that reaches into a sibling family and into the window library.
#include "filters/PointPass.h"
#include "panels/Panels.h"
#include <QImage>
