#pragma once
// "Wolken": a sky with clouds as a seamless tile. The sky colour is sprinkled with many
// clouds of single light dots, scattered in an ellipse around each cloud's centre and
// wrapped around the edges; then every pixel becomes the average of a 2 x 2 block of the
// dotted picture, which softens the dots into clouds.
#include <cstdint>

#include "document/Picture.h"
#include "panels/DeclaredControls.h"
#include "platform/Numeric.h"

class TPanels;
class TMDIChild;
class TZufall;

// The weather and the cloudiness in percent.
inline constexpr DeclaredControl kCloudsControls[] = {
    {.control = PanelControl::GroupBox3M1, .caption = "Himmel"},
    {.control = PanelControl::ScrollBar1M1, .caption = "Wetter:", .label = LabelRule::Number},
    {.control = PanelControl::ScrollBar2M1, .caption = "Bewölkung:", .label = LabelRule::Percent},
};

void PreviewClouds(TPanels& form);
bool RenderClouds(TMDIChild& document, TPanels& form);

struct CloudSettings {
  int32_t weather = 0;     // F: sky from grey to bright blue, clouds towards white
  int32_t cloudiness = 0;  // B: number, size and density of the clouds
};
CloudSettings ReadCloudSettings(const TPanels& form);

// How a dot's distance factor and angle are stored.
enum class CloudPrecision { Single, Real };

// A dot's offset from its cloud's centre: nearest(sin t x ry x s) rows and
// nearest(cos t x rx x s) columns, with the distance factor s = Power(distance, 1.1) and
// the angle t = angle x 2 pi held at the precision. With `estimate` (64-bit reals only)
// the offsets come from double-precision estimates where those decide them, which gives
// the same offsets several times faster.
struct DotOffset {
  int64_t rows, columns;
};
DotOffset DotOffsetOf(Real distance, Real angle, int32_t rx, int32_t ry, CloudPrecision precision, bool estimate);

// Fills the picture with the sky colour and sprinkles the clouds' dots onto it: per
// cloud 4 draws, per dot 4 draws. The dots' places are worked out in parallel where
// `parallel` allows; they are set in the order they were drawn.
void DotClouds(Picture& dots, const CloudSettings& settings, TZufall& random, CloudPrecision precision,
               bool parallel);

// Every pixel of `out` becomes the rounded average of the 2 x 2 block of `dots` whose
// top-left pixel it is, the last row and column taking the first ones as neighbours.
// Both pictures have the same size.
void AverageClouds(const Picture& dots, Picture& out, bool parallel);
