/*
 * Steps a zoom factor through a fixed ascending table, fits it to a given room and turns it into
 * lengths and text. The functions share no state beyond the table and the limits.
 */
#include "document/Zoom.h"

#include <algorithm>
#include <iterator>

#include "platform/Checked.h"
#include "platform/NumberText.h"

namespace {
constexpr double kSteps[] = {1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3, 1.0 / 2, 2.0 / 3, 1,
                             3.0 / 2,  2,        3,        4,        6,        8,        12,       16};
// Zooms within this of a step count as the step (a fitted zoom may lie just beside one).
constexpr double kSlack = 1e-9;
}  // namespace

double ZoomIn(double zoom) {
  for (double step : kSteps)
    if (step > zoom * (1 + kSlack)) return step;
  return kMaxZoom;
}

// Searches from the largest step down: 16 gives 12, and 1/16 finds nothing smaller and stays.
double ZoomOut(double zoom) {
  for (auto it = std::rbegin(kSteps); it != std::rend(kSteps); ++it)
    if (*it < zoom * (1 - kSlack)) return *it;
  return kMinZoom;
}

double FitZoom(int32_t w, int32_t h, int32_t roomWidth, int32_t roomHeight) {
  if (w <= 0 || h <= 0 || roomWidth <= 0 || roomHeight <= 0) return 1;
  // The tighter side decides: 800 x 600 in 400 x 400 gives min(0.5, 0.67) = 0.5.
  const double zoom = std::min(static_cast<double>(roomWidth) / w, static_cast<double>(roomHeight) / h);
  return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int32_t ZoomedLength(int32_t length, double zoom) {
  return std::max<int32_t>(1, static_cast<int32_t>(RoundInt64(static_cast<Extended>(length) * zoom)));
}

std::string ZoomText(double zoom) { return IntText(RoundInt64(static_cast<Extended>(zoom) * 100)) + " %"; }
