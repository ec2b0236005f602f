// The area pass: neighbours taken across the edges from the opposite edge, read from the
// working picture and written into the visible one, in parallel with a serial run's bytes.
#include "filters/AreaPass.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"

namespace {

// Every pixel's colour tells its place.
Picture Places(int32_t w, int32_t h) {
  return Painted(w, h, [](int32_t x, int32_t y) { return RGBColour(x, y, 7); });
}

// For every pixel of every size: each of the nine neighbours is the pixel at
// ((x + dx) mod w, (y + dy) mod h).
void ExpectWrappedNeighbours(int32_t w, int32_t h) {
  const Picture source = Places(w, h);
  Picture target(w, h);
  int visited = 0;
  ForEachArea(source, target, false, [&](const Area& a, uint8_t* out) {
    EXPECT_EQ(out, target.Row(a.y) + a.x * 3);
    EXPECT_EQ(a.Centre(), source.Row(a.y) + a.x * 3);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const uint8_t* n = a.At(dx, dy);
        EXPECT_EQ(n[2], (a.x + dx + w) % w) << w << "x" << h << " at " << a.x << "," << a.y << " " << dx << dy;
        EXPECT_EQ(n[1], (a.y + dy + h) % h) << w << "x" << h << " at " << a.x << "," << a.y << " " << dx << dy;
      }
    ++visited;
  });
  EXPECT_EQ(visited, w * h);
}

}  // namespace

TEST(AreaPass, NeighboursWrapAroundTheEdges) {
  for (const auto& size : {std::pair{5, 4}, std::pair{1, 1}, std::pair{1, 6}, std::pair{7, 1}, std::pair{2, 2}})
    ExpectWrappedNeighbours(size.first, size.second);
}

TEST(AreaPass, ReadsTheSourceOnlyAndGivesTheBytesOfASerialRun) {
  const Picture source = Noise(513, 271, 3);
  // A relief of the diagonal neighbours: a pass that read its own output would differ.
  auto relief = [](const Area& a, uint8_t* out) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((a.At(1, 1)[c] - a.At(-1, -1)[c]) / 2 + 127);
  };
  Picture serial = source, parallel = source;
  ForEachArea(source, serial, false, relief);
  FixedThreads threads(kTestThreads);
  ForEachArea(source, parallel, true, relief);
  EXPECT_GT(threads.RowsOnHelpers(), 0u);
  EXPECT_TRUE(serial == parallel);
  const uint8_t* corner = serial.Row(0);  // (0, 0) compares (1, 1) with (512, 270)
  EXPECT_EQ(corner[1], static_cast<uint8_t>((source.Row(1)[3 + 1] - source.Row(270)[512 * 3 + 1]) / 2 + 127));

  Picture small(3, 3);
  EXPECT_THROW(ForEachArea(source, small, false, relief), std::logic_error);
}
