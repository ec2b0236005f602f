#include "document/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Maths.h"


void Canvas::Span(int64_t y, int64_t xFrom, int64_t xTo, Colour c) {
  if (y < 0 || y >= picture_->Height()) return;
  xFrom = std::max<int64_t>(xFrom, 0);
  xTo = std::min<int64_t>(xTo, picture_->Width() - 1);
  if (xFrom > xTo) return;
  uint8_t* p = picture_->Row(static_cast<int32_t>(y)) + xFrom * 3;
  const std::size_t bytes = static_cast<std::size_t>(xTo - xFrom + 1) * 3;
  p[0] = static_cast<uint8_t>(BlueOf(c));
  p[1] = static_cast<uint8_t>(GreenOf(c));
  p[2] = static_cast<uint8_t>(RedOf(c));
  // The pixels done so far are copied behind themselves, twice as many each time.
  for (std::size_t done = 3; done < bytes; done *= 2) std::memcpy(p + done, p, std::min(done, bytes - done));
}

void Canvas::LineTo(int64_t x, int64_t y) {
  const int64_t x0 = penX_, y0 = penY_;
  penX_ = x;
  penY_ = y;
  const int64_t dx = x - x0, dy = y - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (major == 0) return;
  const int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t a0 = xMajor ? x0 : y0, b0 = xMajor ? y0 : x0;
  const int64_t extent = xMajor ? picture_->Width() : picture_->Height();
  // Only the steps whose major coordinate lies inside the picture can set a pixel.
  int64_t from = 0, to = major - 1;
  if (majorStep > 0) {
    from = std::max(from, -a0);
    to = std::min(to, extent - 1 - a0);
  } else {
    from = std::max(from, a0 - (extent - 1));
    to = std::min(to, a0);
  }
  // The minor offset after i steps, floor((2 i minor + major - 1) / (2 major)).
  const __int128 twiceMajor = static_cast<__int128>(2) * major, twiceMinor = static_cast<__int128>(2) * minor;
  auto minorAt = [&](int64_t i) {
    return b0 + minorStep * static_cast<int64_t>((twiceMinor * i + major - 1) / twiceMajor);
  };
  // The minor coordinate moves one way only: it enters the picture at one step and leaves
  // it at a later one; only the steps between can set a pixel.
  const int64_t minorExtent = xMajor ? picture_->Height() : picture_->Width();
  auto entered = [&](int64_t i) { return minorStep > 0 ? minorAt(i) >= 0 : minorAt(i) < minorExtent; };
  auto notLeft = [&](int64_t i) { return minorStep > 0 ? minorAt(i) < minorExtent : minorAt(i) >= 0; };
  if (from > to || !entered(to) || !notLeft(from)) return;
  if (!entered(from)) {  // the first step that entered: from < it <= to
    int64_t lo = from, hi = to;
    while (hi - lo > 1) {
      const int64_t mid = lo + (hi - lo) / 2;
      (entered(mid) ? hi : lo) = mid;
    }
    from = hi;
  }
  if (!notLeft(to)) {  // the last step that has not left: from <= it < to
    int64_t lo = from, hi = to;
    while (hi - lo > 1) {
      const int64_t mid = lo + (hi - lo) / 2;
      (notLeft(mid) ? lo : hi) = mid;
    }
    to = lo;
  }
  // From the first of them on, the offset is stepped on with its remainder.
  const __int128 first = twiceMinor * from + major - 1;
  int64_t b = b0 + minorStep * static_cast<int64_t>(first / twiceMajor);
  __int128 rest = first % twiceMajor;
  const uint8_t blue = BlueOf(penColour), green = GreenOf(penColour), red = RedOf(penColour);
  for (int64_t i = from, a = a0 + majorStep * from; i <= to; ++i, a += majorStep) {
    if (b >= 0 && b < minorExtent) {
      uint8_t* p = xMajor ? picture_->Row(static_cast<int32_t>(b)) + a * 3 : picture_->Row(static_cast<int32_t>(a)) + b * 3;
      p[0] = blue;
      p[1] = green;
      p[2] = red;
    }
    rest += twiceMinor;
    if (rest >= twiceMajor) {
      rest -= twiceMajor;
      b += minorStep;
    }
  }
}

void Canvas::FillRect(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int64_t top = std::max<int64_t>(y1, 0), bottom = std::min<int64_t>(y2 - 1, picture_->Height() - 1);
  if (top > bottom) return;
  // Each row is a span of its own: a large fill runs in parallel blocks of rows.
  ForEachRowBlock(picture_->Width(), static_cast<int32_t>(bottom - top + 1), [&](int32_t first, int32_t end) {
    for (int32_t y = first; y < end; ++y) Span(top + y, x1, x2 - 1, brushColour);
  });
}

void Canvas::Rectangle(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  if (brushStyle == BrushStyle::Solid) FillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  Span(y1, x1, x2 - 1, penColour);
  Span(y2 - 1, x1, x2 - 1, penColour);
  int64_t top = std::max<int64_t>(y1 + 1, 0), bottom = std::min<int64_t>(y2 - 2, picture_->Height() - 1);
  for (int64_t y = top; y <= bottom; ++y) {
    picture_->SetPixel(x1, y, penColour);
    picture_->SetPixel(x2 - 1, y, penColour);
  }
}

void Canvas::Ellipse(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  // Doubled coordinates about the box centre: X = 2x - (x1 + x2 - 1), |X| <= A = W - 1.
  const int64_t A = x2 - x1 - 1, B = y2 - y1 - 1;
  // Unsigned 128-bit products hold every box of 32-bit coordinates: each side of the
  // inside test is a square below 2^64 times another below 2^64.
  using Wide = unsigned __int128;
  const Wide A2 = static_cast<Wide>(A) * A, B2 = static_cast<Wide>(B) * B;
  const int64_t cx = x1 + x2 - 1, cy = y1 + y2 - 1;
  // Inclusive column span [left, right] of row y inside the ellipse; false when empty.
  auto rowSpan = [&](int64_t y, int64_t& left, int64_t& right) {
    if (y < y1 || y >= y2) return false;
    const uint64_t Y = static_cast<uint64_t>(std::llabs(2 * y - cy));
    const Wide Y2 = static_cast<Wide>(Y) * Y;
    if (Y2 > B2) return false;
    const Wide room = A2 * (B2 - Y2);  // inside: X^2 B^2 <= room
    auto inside = [&](int64_t x) {
      const uint64_t X = static_cast<uint64_t>(std::llabs(2 * x - cx));
      return static_cast<Wide>(X) * X * B2 <= room;
    };
    // Right edge: start from the real-valued estimate and settle on the exact pixel.
    const Extended half = B == 0 ? Extended{0.0L}
                                 : A * Sqrt(std::max(Extended{0.0L}, 1.0L - static_cast<Extended>(Y) * Y / (static_cast<Extended>(B) * B)));
    int64_t r = static_cast<int64_t>(Floor((cx + half) / 2.0L));
    r = std::clamp<int64_t>(r, x1, x2 - 1);
    while (r < x2 - 1 && inside(r + 1)) ++r;
    while (r >= x1 && !inside(r)) --r;
    if (r < x1) return false;
    right = r;
    left = cx - r;  // mirror image of r about the centre
    return true;
  };
  struct RowSpan {
    bool any = false;
    int64_t left = 0, right = 0;
  };
  auto spanOf = [&](int64_t y) {
    RowSpan s;
    s.any = rowSpan(y, s.left, s.right);
    return s;
  };
  const int64_t top = std::max<int64_t>(y1, 0), bottom = std::min<int64_t>(y2 - 1, picture_->Height() - 1);
  // Each row's span is found once and serves the rows above and below it too.
  RowSpan above = spanOf(top - 1), here = spanOf(top), below;
  for (int64_t y = top; y <= bottom; ++y, above = here, here = below) {
    below = spanOf(y + 1);
    if (!here.any) continue;
    const int64_t l = here.left, r = here.right;
    const int64_t lu = above.left, ru = above.right, ld = below.left, rd = below.right;
    const bool up = above.any, down = below.any;
    int64_t innerL = l + 1, innerR = r - 1;
    if (up && down) {
      innerL = std::max({innerL, lu, ld});
      innerR = std::min({innerR, ru, rd});
    } else {
      innerR = innerL - 1;  // a top or bottom row is all outline
    }
    if (innerL > innerR) {
      Span(y, l, r, penColour);
      continue;
    }
    if (brushStyle == BrushStyle::Solid) Span(y, innerL, innerR, brushColour);
    Span(y, l, innerL - 1, penColour);
    Span(y, innerR + 1, r, penColour);
  }
}
