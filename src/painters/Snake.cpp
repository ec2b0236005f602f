#include "painters/Snake.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "document/MDIChild.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "platform/ParallelRows.h"
#include "platform/Progress.h"
#include "platform/QuickSine.h"
#include "random/Zufall.h"

namespace {

constexpr int32_t kColumnStep[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
constexpr int32_t kRowStep[8] = {0, -1, -1, -1, 0, 1, 1, 1};

// Steps are taken a batch at a time: first their draws and places, in order; then their
// colours, which depend only on the step's number (on several threads for a long
// snake); then their pixels, in order, so that a later visit's colour wins.
constexpr int32_t kBatch = 1 << 16;
constexpr int32_t kColourBlock = 4096;

// True when the value stays finite as a 32-bit real: below the largest one plus half
// its last place, from where it rounds to infinity.
bool FiniteInSingle(Real v) { return std::fabs(v) < 0x1.ffffffp127; }

// The turning share, held as a double at full size and as a 32-bit real in the preview.
Extended TurningShare(const TPanels& form) { return kPerCent(form.ScrollBar2M2.Position()); }

}  // namespace

// The channel is the rounded 80-bit sine of the shim, decided by the quick sine except
// within 1e-9 of a half, where the 80-bit sine works it out.
uint8_t SnakeChannel(Extended angle) {
  double s;
  if (QuickSine(angle, s)) {
    const double value = 127 * s + 127, nearest = std::rint(value);
    if (std::fabs(value - nearest) < 0.5 - 1e-9) return static_cast<uint8_t>(static_cast<int>(nearest));
  }
  return static_cast<uint8_t>(RoundNonNegative(127 * Sin(angle) + 127));
}

SnakeStart DrawSnakeStart(int32_t width, int32_t height, TZufall& random) {
  SnakeStart s;
  s.x = random.NextInt(width);
  s.y = random.NextInt(height);
  s.d = random.NextInt(8);
  return s;
}

SnakeSettings ReadSnakeSettings(const TPanels& form) {
  SnakeSettings s;
  s.length = TruncInt32(TextToReal(form.EditW1M2.Text()));
  const Real stretch = TextToReal(form.EditW2M2.Text());
  // The colours of a stretch beyond the 32-bit range would be meaningless.
  if (!FiniteInSingle(stretch)) throw CalcError("Gleitkommaüberlauf");
  s.stretch = stretch;
  s.turning = static_cast<Real>(TurningShare(form));
  return s;
}

SnakeSettings ReadSnakePreviewSettings(const TPanels& form) {
  SnakeSettings s;
  s.turning = static_cast<Single>(TurningShare(form));
  const std::optional<Real> stretch = ParseNumber(form.EditW2M2.Text());
  const std::optional<Real> length = ParseNumber(form.EditW1M2.Text());
  // The preview runs on every keystroke: a text that is no number yet draws no snake.
  if (!stretch || !length || !FiniteInSingle(*stretch) || !FiniteInSingle(*length)) return s;
  s.stretch = static_cast<Single>(*stretch);
  s.length = *length >= 9999 ? 9999 : *length <= 0 ? 0 : RoundInt32(*length);
  return s;
}

void PaintSnakeOn(Picture& picture, int32_t width, int32_t height, SnakeStart start, const SnakeSettings& settings,
                  TZufall& random) {
  if (width <= 0 || height <= 0) throw CalcError("Bild ohne Bildpunkte");
  // Kept on the picture (the start draws lie inside it for every state the generator
  // can reach from its dialog).
  int32_t x = WrapIndex(start.x, width), y = WrapIndex(start.y, height), d = start.d & 7;
  const Extended turning = settings.turning;
  const Extended red = 0.097L * settings.stretch, green = 0.101L * settings.stretch,
                 blue = 0.107L * settings.stretch;
  const std::size_t rowBytes = picture.RowBytes();
  uint8_t* const bytes = picture.Bytes().data();

  const int32_t batch = std::clamp(settings.length, 0, kBatch);
  std::vector<std::size_t> places(static_cast<std::size_t>(batch));
  std::vector<uint8_t> colours(static_cast<std::size_t>(batch) * 3);
  ProgressSteps steps(settings.length);
  for (int32_t first = 0; first < settings.length; first += batch) {
    const int32_t count = std::min(batch, settings.length - first);
    for (int32_t n = 0; n < count; ++n) {
      places[n] = static_cast<std::size_t>(y) * rowBytes + static_cast<std::size_t>(x) * 3;
      // Trunc(u + W) is 1 (a turn towards a lower direction) or 0 (towards a higher one).
      const bool lower = static_cast<Extended>(random.NextReal()) + turning >= 1;
      d = (d + (lower ? 7 : 1)) & 7;
      x += kColumnStep[d];
      if (x < 0) x += width;
      else if (x >= width) x -= width;
      y += kRowStep[d];
      if (y < 0) y += height;
      else if (y >= height) y -= height;
    }
    const int32_t blocks = (count + kColourBlock - 1) / kColourBlock;
    ForEachRow(blocks, InParallel(count, kHeavyPixel), [&](int32_t b) {
      const int32_t end = std::min(count, (b + 1) * kColourBlock);
      for (int32_t n = b * kColourBlock; n < end; ++n) {
        uint8_t* c = &colours[static_cast<std::size_t>(n) * 3];
        c[0] = SnakeChannel(blue * (first + n));
        c[1] = SnakeChannel(green * (first + n));
        c[2] = SnakeChannel(red * (first + n));
      }
    });
    for (int32_t n = 0; n < count; ++n) std::memcpy(bytes + places[n], &colours[static_cast<std::size_t>(n) * 3], 3);
    steps.Advance(count);
  }
}

void PreviewSnake(TPanels& form) {
  PreviewBeforeAfter(form, [&](const Picture&, Picture& after) {
    TZufall& random = *form.Zufall;
    const SnakeStart start = DrawSnakeStart(after.Width(), after.Height(), random);
    PaintSnakeOn(after, after.Width(), after.Height(), start, ReadSnakePreviewSettings(form), random);
  });
}

bool PaintSnake(TMDIChild& document, TPanels& form) {
  return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) {
    TZufall& random = *form.Zufall;
    const SnakeStart start = DrawSnakeStart(picture.Width(), picture.Height(), random);
    PaintSnakeOn(picture, picture.Width(), picture.Height(), start, ReadSnakeSettings(form), random);
  });
}
