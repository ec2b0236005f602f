#include "document/SeamFigure.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/Picture.h"
#include "platform/NumberText.h"

namespace {

// The sum of |a[i] - b[i]| over n bytes (n at most a row's 3 x 32767: the sum fits 32
// bits). Written this way, GCC forms it with the instruction that sums absolute
// differences of 16 bytes at once.
uint32_t AbsoluteSteps(const uint8_t* a, const uint8_t* b, std::size_t n) {
  uint32_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<uint32_t>(std::abs(a[i] - b[i]));
  return sum;
}

}  // namespace

SeamSteps MeasureSeamSteps(const Picture& picture) {
  const int32_t w = picture.Width(), h = picture.Height();
  SeamSteps steps;
  if (picture.Empty()) return steps;
  const std::size_t rowBytes = picture.RowBytes();
  // Blocks of rows of about 256 KB, each with sums of its own: the total is the same
  // whatever thread ran which block.
  const int32_t perBlock = static_cast<int32_t>(std::max<std::size_t>(1, (std::size_t{256} << 10) / rowBytes));
  std::vector<SeamSteps> blocks(static_cast<std::size_t>((h - 1) / perBlock + 1));
  ForEachRowBlock(w, h, [&](int32_t first, int32_t end) {
    SeamSteps& s = blocks[static_cast<std::size_t>(first / perBlock)];
    for (int32_t y = first; y < end; ++y) {
      const uint8_t* row = picture.Row(y);
      s.insideSum += AbsoluteSteps(row + 3, row, rowBytes - 3);
      if (w > 1) s.borderSum += AbsoluteSteps(row + rowBytes - 3, row, 3);
      if (y + 1 < h)
        s.insideSum += AbsoluteSteps(picture.Row(y + 1), row, rowBytes);
      else if (h > 1)
        s.borderSum += AbsoluteSteps(picture.Row(0), row, rowBytes);
    }
  }, perBlock);
  for (const SeamSteps& s : blocks) {
    steps.borderSum += s.borderSum;
    steps.insideSum += s.insideSum;
  }
  const uint64_t uw = static_cast<uint64_t>(w), uh = static_cast<uint64_t>(h);
  steps.insideCount = 3 * ((uw - 1) * uh + uw * (uh - 1));
  steps.borderCount = 3 * ((w > 1 ? uh : 0) + (h > 1 ? uw : 0));
  return steps;
}

double SeamFigure(const SeamSteps& s) {
  // Without steps inside, the picture is flat (or a single pixel): no border step either.
  if (s.insideSum == 0 || s.borderCount == 0) return 1;
  const double border = static_cast<double>(s.borderSum) / static_cast<double>(s.borderCount);
  const double inside = static_cast<double>(s.insideSum) / static_cast<double>(s.insideCount);
  return border / inside;
}

double SeamFigure(const Picture& picture) { return SeamFigure(MeasureSeamSteps(picture)); }

std::string SeamFigureText(double figure) {
  const long long tenths = static_cast<long long>(std::nearbyint(figure * 10));
  return IntText(tenths / 10) + "," + IntText(tenths % 10);
}

std::string SeamText(const Picture& picture) { return "Naht: " + SeamFigureText(SeamFigure(picture)); }
