#include "filters/MirrorTiling.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "document/Helpers.h"
#include "document/MDIChild.h"
#include "filters/Displacement.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/ParallelRows.h"
#include "platform/Progress.h"

namespace {

// ---- "Kongruente Umformung" ----------------------------------------------------------

// A shift of position per cent of a side: round(side x position x 0.01), the product
// side x position formed as an integer first.
int32_t ShiftOf(int32_t side, int position) { return RoundInt32(static_cast<int64_t>(side) * position * Extended{0.01L}); }

// Every pixel of `to` from `from`, shifted right by ScrollBar1M2 and down by ScrollBar3
// per cent, mirrored by the two check boxes: the target place t holds what lay at
// t - shift (wrapped), or at its mirror image.
void ShiftMirror(const TPanels& form, const Picture& from, Picture& to, bool parallel) {
  const int32_t width = to.Width(), height = to.Height();
  const bool mirrorRows = form.CheckBox1M2.Checked(), mirrorColumns = form.CheckBox3M2.Checked();
  const int32_t a = ShiftOf(width, form.ScrollBar1M2.Position());
  const int32_t b = ShiftOf(height, form.ScrollBar3.Position());
  // The source column of target column 0; the next ones follow it forwards, or
  // backwards when mirrored.
  const int32_t first = WrapIndex(-int64_t{a}, width);
  const int32_t start = mirrorColumns ? width - 1 - first : first;
  DisplaceRuns(from, to, parallel, [&](int32_t y, const auto& add) {
    const int32_t row = WrapIndex(int64_t{y} - b, height);
    add({mirrorRows ? height - 1 - row : row, start, width, mirrorColumns});
  });
}

// ---- "Vierfach-Bindung" --------------------------------------------------------------

// The four quarters of `to` (2 w x 2 h) from `from` (w x h): the right half of each row
// mirrors its left half, the lower half of the rows mirrors the upper half.
void Fourfold(const Picture& from, Picture& to, bool parallel) {
  const int32_t w = from.Width(), h = from.Height();
  DisplaceRuns(from, to, parallel, [&](int32_t y, const auto& add) {
    const int32_t row = y < h ? y : 2 * h - 1 - y;
    add({row, 0, w, false});
    add({row, w - 1, w, true});
  });
}

// The face colour of the preview group, around the preview's quarters.
constexpr Colour kButtonFace = RGBColour(240, 240, 240);

// The top-left w x h pixels of `from` over those of `to` (both at least that large).
void CopyCorner(const Picture& from, Picture& to, int32_t w, int32_t h) {
  for (int32_t y = 0; y < h; ++y) std::memcpy(to.Row(y), from.Row(y), static_cast<std::size_t>(w) * 3);
}

// ---- "Rhomben" -----------------------------------------------------------------------

// Copies `count` pixels from (fx, fy) to (tx, ty) of the same picture, on different
// rows; inverted: every byte v written as 255 - v.
void RefillRun(Picture& p, int32_t tx, int32_t ty, int32_t fx, int32_t fy, int32_t count, bool invert) {
  const auto inside = [&](int32_t x, int32_t y) {
    return x >= 0 && x + count <= p.Width() && y >= 0 && y < p.Height();
  };
  if (count < 0 || !inside(tx, ty) || !inside(fx, fy) || ty == fy) throw std::logic_error("RefillRun: outside");
  uint8_t* to = p.Row(ty) + static_cast<std::size_t>(tx) * 3;
  const uint8_t* from = p.Row(fy) + static_cast<std::size_t>(fx) * 3;
  const std::size_t bytes = static_cast<std::size_t>(count) * 3;
  if (!invert) {
    std::memcpy(to, from, bytes);
    return;
  }
  for (std::size_t k = 0; k < bytes; ++k) to[k] = static_cast<uint8_t>(255 - from[k]);
}

// The four corners outside the central rhombus, each from the quarter of the rhombus
// diagonally opposite, in place.
void Rhombs(Picture& p, bool invert) {
  const int32_t w1 = p.Width() - 1, h1 = p.Height() - 1;
  const int32_t n = h1 / 2;
  // The legs divide by n: a picture 1 or 2 pixels high has no rows for the corners.
  if (n <= 0) throw CalcError("Ungültige Gleitkommaoperation");
  const Extended hw = w1 * Extended{0.5L};
  const int32_t sx = RoundInt32(w1 * Extended{0.5L}), sy = RoundInt32(h1 * Extended{0.5L});
  std::vector<int32_t> leg(static_cast<std::size_t>(n) + 1);
  for (int32_t i = 0; i <= n; ++i) leg[i] = TruncInt32((1 - static_cast<Extended>(i) / n) * hw);
  // The corners in this order, each from its top row down: a pixel on a diagonal that
  // an earlier corner wrote is read in its new state by a later one. Each row of a
  // corner is a progress point.
  ProgressSteps rows(4 * (int64_t{n} + 1));
  auto corner = [&](const auto& refill) {
    for (int32_t i = 0; i <= n; ++i) {
      refill(i);
      rows.Advance();
    }
  };
  corner([&](int32_t i) { RefillRun(p, 0, i, sx, sy + i, leg[i] + 1, invert); });
  corner([&](int32_t i) { RefillRun(p, w1 - leg[i], i, w1 - leg[i] - sx, sy + i, leg[i] + 1, invert); });
  corner([&](int32_t i) { RefillRun(p, 0, h1 - i, sx, sy - i, leg[i] + 1, invert); });
  corner([&](int32_t i) { RefillRun(p, w1 - leg[i], h1 - i, w1 - leg[i] - sx, sy - i, leg[i] + 1, invert); });
}

}  // namespace

// ---- Settings and previews -----------------------------------------------------------

void PreviewShiftMirror(TPanels& form) {
  PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) { ShiftMirror(form, before, after, false); });
}

void PreviewFourfold(TPanels& form) {
  // Both pictures show the sample's top-left 12 x 12 pixels on the face colour: before
  // alone, after in the four quarters of 24 x 24.
  constexpr int32_t kHalf = kPreviewSide / 2;
  Picture input(kHalf, kHalf), tiles(2 * kHalf, 2 * kHalf);
  CopyCorner(form.ImageSample.picture, input, kHalf, kHalf);
  Fourfold(input, tiles, false);
  DrawPreview(form.Image2, form.ImageSample.picture, [&](Picture& before) {
    before.Fill(kButtonFace);
    CopyCorner(input, before, kHalf, kHalf);
  });
  DrawPreview(form.Image4, form.ImageSample.picture, [&](Picture& after) {
    after.Fill(kButtonFace);
    CopyCorner(tiles, after, 2 * kHalf, 2 * kHalf);
  });
}

void PreviewRhombs(TPanels& form) {
  // A rendering of the same construction, every colour read from the unchanged sample;
  // places outside the sample read black, places outside the preview are not written.
  const bool invert = !form.RadioButton3M2.Checked();
  PreviewBeforeAfter(form, [&](const Picture& sample, Picture& after) {
    const int32_t ws = after.Width(), hs = after.Height();
    const int32_t a = hs / 2, b = ws / 2;
    auto copy = [&](int32_t tx, int32_t ty, int32_t fx, int32_t fy) {
      const Colour c = sample.Pixel(fx, fy);
      after.SetPixel(tx, ty, invert ? InvertColour(c) : c);
    };
    for (int32_t i = 0; i <= a; ++i) {
      const int32_t m = TruncInt32((1 - static_cast<Extended>(i) / a) * ws * 0.5L);
      for (int32_t j = 0; j <= m; ++j) copy(j, i, ws - b + j, hs - a + i);
    }
    for (int32_t j = 0; j <= b; ++j) {
      const int32_t m = TruncInt32((1 - static_cast<Extended>(j) / b) * hs * 0.5L);
      for (int32_t r = hs - m; r <= hs; ++r) copy(j, r, ws - b + j, r - hs + a);
    }
    for (int32_t c = 0; c <= b; ++c) {
      const int32_t m = TruncInt32(hs * Extended{0.5L} * (1 - static_cast<Extended>(c) / b));
      for (int32_t k = 0; k <= m; ++k) copy(ws - c, k, ws - b - c, hs - a + k);
      for (int32_t r = hs - m; r <= hs; ++r) copy(ws - c, r, ws - b - c, r - hs + a);
    }
  });
}

// ---- Full size -----------------------------------------------------------------------

bool ShiftMirrorPicture(TMDIChild& document, TPanels& form) {
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    ShiftMirror(form, before, picture, InParallel(picture.PixelCount(), kCopiedPixel));
  });
}

bool FourfoldTilePicture(TMDIChild& document, TPanels&) {
  const Picture& input = document.Image1.picture;
  if (!Picture::SizeAllowed(2 * int64_t{input.Width()}, 2 * int64_t{input.Height()}))
    throw CalcError("Bereichsüberschreitung");
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    // The picture grows to twice its width and height, and the window with it; room the
    // doubled picture cannot get leaves the document as it was. The quarters come from
    // the working copy, which keeps the input.
    document.ResizePicture(2 * before.Width(), 2 * before.Height());
    Fourfold(before, picture, InParallel(picture.PixelCount(), kCopiedPixel));
  });
}

bool RhombPicture(TMDIChild& document, TPanels& form) {
  const bool invert = form.RadioButton1M2.Checked();
  return ModifyPicture(document, Source::Visible, [&](const Picture&, Picture& picture) { Rhombs(picture, invert); });
}
