#include "generators/RegularHills.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/MDIChild.h"
#include "document/OrderedRows.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "platform/ParallelRows.h"

namespace {

// sin(2 pi x n x k / size) for n = 0 .. size - 1: one inner wave along a side, the same
// for every row (or column), so it is computed once.
std::vector<Extended> InnerWave(int32_t size, int32_t periods) {
  std::vector<Extended> wave(static_cast<std::size_t>(size));
  for (int32_t n = 0; n < size; ++n) wave[n] = Sin(2 * kPi * n * periods / size);
  return wave;
}

// 75 x sin(arg) + 155 rounded to the nearest integer. For |arg| < 2^16 a sine in 64-bit
// reals (of the argument rounded to 53 bits) lies within 2^-37 of the Extended one, so
// the estimate is within 2^-30 and decides all but the values next to a half.
uint8_t Green(Extended arg) {
  int64_t n;
  if (Abs(arg) < 0x1p16L && NearestFromEstimate(75 * SinEstimate(static_cast<double>(arg)) + 155, n))
    return static_cast<uint8_t>(n);
  return static_cast<uint8_t>(RoundNonNegative(75 * Sin(arg) + 155));  // 80 .. 230
}

}  // namespace

HillSettings ReadHillSettings(const TPanels& form, bool singlePrecision) {
  auto fold = [&](const Edit& edit) -> Real {
    const Real value = std::fabs(TextToReal(edit.Text()));
    return singlePrecision ? StoreSingle(value) : value;
  };
  HillSettings s;
  s.periods = form.ScrollBar1M1.Position() == 0 ? 1 : form.ScrollBar1M1.Position();
  s.xFold = fold(form.EditW1M1);
  s.yFold = fold(form.EditW2M1);
  return s;
}

void PaintRegularHills(Picture& picture, int32_t width, int32_t height, const HillSettings& s, bool parallel) {
  if (width <= 0 || height <= 0) return;
  const std::vector<Extended> columnWave = InnerWave(width, s.periods);
  const std::vector<Extended> rowWave = InnerWave(height, s.periods);
  const Extended a = s.xFold, b = s.yFold;
  DrawRowsUntilFailure(
      picture, height, parallel, [](int32_t i) { return i; },
      [&](int32_t i, uint8_t* p, bool pixelByPixel) {
        const Extended vertical = b * rowWave[i];
        for (int32_t j = 0; j < width; ++j, p += 3) {
          const uint8_t green = Green(a * columnWave[j] + vertical);
          if (pixelByPixel && FpGuard::Failed()) return;
          p[0] = 8;
          p[1] = green;
          p[2] = 4;
        }
      });
}

void PreviewRegularHills(TPanels& form) {
  DrawPreview(form.Image3, [&](Picture& corner) {
    PaintRegularHills(corner, corner.Width(), corner.Height(), ReadHillSettings(form, true), false);
  });
}

bool RenderRegularHills(TMDIChild& document, TPanels& form) {
  const HillSettings settings = ReadHillSettings(form, false);
  Picture& picture = document.Image1.picture;
  PaintRegularHills(picture, picture.Width(), picture.Height(), settings,
                    InParallel(picture.PixelCount(), kHeavyPixel));
  document.Repaint();
  return true;
}
