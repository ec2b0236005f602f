#include "filters/ColourMatrix.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/MDIChild.h"
#include "panels/Panels.h"
#include "document/Helpers.h"
#include "filters/PixelRows.h"
#include "filters/PointPass.h"
#include "panels/ModifyFrame.h"
#include "panels/PreviewFrame.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "platform/ParallelRows.h"

namespace {

// The twelve numbers of the panel in single precision, by stored channel order (0 blue,
// 1 green, 2 red): weight[out][in] scales input channel `in` into output channel `out`.
struct ColourMatrix {
  Single weight[3][3];
  Single offset[3];
};

// A field's text as a single-precision real; a text that is no number, or a number
// beyond the single-precision range, fails.
Single FieldValue(const Edit& field) {
  return StoreSingle(SettingToExtended(field.Text()));
}

// The texts are converted column by column from the right, each from the bottom line
// up, then the offsets from blue to red: the first field that fails ends the reading.
ColourMatrix ReadColourMatrix(const TPanels& form) {
  const Edit* const grid[3][3] = {{&form.EditA11, &form.EditA12, &form.EditA13},
                                  {&form.EditA21, &form.EditA22, &form.EditA23},
                                  {&form.EditA31, &form.EditA32, &form.EditA33}};
  const Edit* const offsets[3] = {&form.EditV1M5, &form.EditV2M5, &form.EditV3M5};
  // Grid line i and column j (0 red, 1 green, 2 blue) are stored channels 2 - i and 2 - j.
  ColourMatrix m;
  for (int j = 2; j >= 0; --j)
    for (int i = 2; i >= 0; --i) m.weight[2 - j][2 - i] = FieldValue(*grid[i][j]);
  for (int j = 2; j >= 0; --j) m.offset[2 - j] = FieldValue(*offsets[j]);
  return m;
}

// True when no sum can leave the range of the integer it is cut to, whatever the pixel:
// then no row can fail and the rows may run in parallel.
bool NoSumOverflows(const ColourMatrix& m) {
  for (int out = 0; out < 3; ++out) {
    Extended bound = Abs(static_cast<Extended>(m.offset[out]));
    for (int in = 0; in < 3; ++in) bound += 255 * Abs(static_cast<Extended>(m.weight[out][in]));
    if (!(bound < 0x1p62L)) return false;
  }
  return true;
}

// True when every sum is exact in a double, so that double arithmetic gives the very sums
// the Extended arithmetic gives, only faster. The terms of an output channel, and so its
// partial sums, are whole multiples of 2^g, g the lowest place of any of its numbers'
// 24-bit mantissas; below 2^(52 + g) in magnitude a double holds each of them exactly.
bool SumsExactInDouble(const ColourMatrix& m) {
  for (int out = 0; out < 3; ++out) {
    int lowest = 0;
    bool any = false;
    Extended bound = 0;
    auto add = [&](Single number, int largestFactor) {
      if (number == 0) return;
      int exponent = 0;
      std::frexp(number, &exponent);
      lowest = any ? std::min(lowest, exponent - 24) : exponent - 24;
      any = true;
      bound += largestFactor * Abs(static_cast<Extended>(number));
    };
    for (int in = 0; in < 3; ++in) add(m.weight[out][in], 255);
    add(m.offset[out], 1);
    if (any && !(Ldexp(bound, -lowest) < 0x1p52L)) return false;
  }
  return true;
}

// `source` transformed into `target` (which may be the same picture). The three bytes of
// a pixel are read before any is written; output channel c becomes sum(c, b, g, r), the
// blue, green and red terms and the offset added in that order and cut toward zero, kept
// to its low 8 bits.
template <class Sum>
void TransformPixels(const Picture& source, Picture& target, bool parallel, const Sum& sum) {
  MapPixels(source, target, parallel, [&](const uint8_t* in, uint8_t* out) {
    const int b = in[0], g = in[1], r = in[2];
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum(c, b, g, r));
  });
}

void Transform(const ColourMatrix& m, const Picture& source, Picture& target, bool parallel) {
  const bool cannotFail = NoSumOverflows(m);
  if (cannotFail && SumsExactInDouble(m)) {
    // Every term weight x byte looked up: the products are exact, so the table holds the
    // very values the multiplications give. The terms of one input byte for the three
    // output channels lie side by side (a fourth place pads them), so that the three sums
    // are added together.
    alignas(32) double t[3][256][4] = {};
    for (int c = 0; c < 3; ++c)
      for (int in = 0; in < 3; ++in)
        for (int v = 0; v < 256; ++v) t[in][v][c] = static_cast<double>(m.weight[c][in]) * v;
    const double offset[4] = {m.offset[0], m.offset[1], m.offset[2], 0};
    // No sum can fail here, so the three bytes are written together once all are known.
    MapPixels(source, target, parallel, [&](const uint8_t* in, uint8_t* out) {
      const double* b = t[0][in[0]];
      const double* g = t[1][in[1]];
      const double* r = t[2][in[2]];
      double sums[4];
      for (int c = 0; c < 4; ++c) sums[c] = b[c] + g[c] + r[c] + offset[c];
      out[0] = static_cast<uint8_t>(static_cast<int64_t>(sums[0]));
      out[1] = static_cast<uint8_t>(static_cast<int64_t>(sums[1]));
      out[2] = static_cast<uint8_t>(static_cast<int64_t>(sums[2]));
    });
  } else {
    TransformPixels(source, target, parallel && cannotFail, [&](int c, int b, int g, int r) {
      const Single* w = m.weight[c];
      return TruncInt64(static_cast<Extended>(w[0]) * b + static_cast<Extended>(w[1]) * g +
                        static_cast<Extended>(w[2]) * r + m.offset[c]);
    });
  }
}

}  // namespace

void PreviewColourMatrix(TPanels& form) {
  ColourMatrix m;
  try {
    m = ReadColourMatrix(form);
  } catch (...) {
    form.Image4.Repaint();  // a field that holds no number leaves the preview as it was
    throw;
  }
  PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) { Transform(m, before, after, false); });
}

bool ApplyColourMatrix(TMDIChild& document, TPanels& form) {
  const ColourMatrix m = ReadColourMatrix(form);
  return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) {
    Transform(m, picture, picture, InParallel(picture.PixelCount(), kLightPixel));
  });
}
void EditColourMatrixChange(TPanels& form, const Edit& edit) {
  if (IsRealText(edit.Text())) PreviewColourMatrix(form);
}

void ConnectColourMatrixPanel(TPanels& form) {
  for (Edit* field : {&form.EditA11, &form.EditA12, &form.EditA13, &form.EditA21, &form.EditA22, &form.EditA23,
                      &form.EditA31, &form.EditA32, &form.EditA33, &form.EditV1M5, &form.EditV2M5, &form.EditV3M5})
    field->OnChange = [&form, field] { EditColourMatrixChange(form, *field); };
}
