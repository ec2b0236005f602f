#pragma once
// The zoom of a document window: how many screen pixels one picture pixel takes, from
// 1/16 to 16. Viewing never changes the picture's pixels.
#include <cstdint>
#include <string>

constexpr double kMinZoom = 1.0 / 16, kMaxZoom = 16;

// The next step up or down from `zoom` (which need not be a step itself); the end
// steps stay where they are.
double ZoomIn(double zoom);
double ZoomOut(double zoom);
// The largest zoom (within the limits) at which a picture of w x h fits into room.
double FitZoom(int32_t w, int32_t h, int32_t roomWidth, int32_t roomHeight);
// A length of the picture in screen pixels at `zoom`, at least 1.
int32_t ZoomedLength(int32_t length, double zoom);
// "200 %", "33 %".
std::string ZoomText(double zoom);
