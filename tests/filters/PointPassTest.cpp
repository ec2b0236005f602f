// The point passes: each channel through its own lookup, each pixel through its map, the
// rows on several threads with the bytes of a serial run.
#include "filters/PointPass.h"

#include <gtest/gtest.h>

#include "support/TestProgram.h"
#include "platform/Checked.h"

TEST(PointPass, EachChannelGoesThroughItsOwnMap) {
  std::array<ByteMap, 3> maps;
  for (int v = 0; v < 256; ++v) {
    maps[0][v] = static_cast<uint8_t>(255 - v);     // blue inverted
    maps[1][v] = static_cast<uint8_t>(v / 2);       // green halved
    maps[2][v] = static_cast<uint8_t>(v * 7 + 3);   // red scrambled
  }
  const Picture noise = Noise(37, 5, 4);
  Picture picture = noise;
  MapChannels(picture, maps, false);
  for (std::size_t i = 0; i < noise.Bytes().size(); ++i)
    ASSERT_EQ(picture.Bytes()[i], maps[i % 3][noise.Bytes()[i]]) << i;

  ByteMap one = maps[2];
  Picture same = noise;
  MapBytes(same, one, false);
  for (std::size_t i = 0; i < noise.Bytes().size(); ++i) ASSERT_EQ(same.Bytes()[i], one[noise.Bytes()[i]]) << i;
}

TEST(PointPass, ParallelRowsGiveTheBytesOfASerialRun) {
  const Picture noise = Noise(641, 379, 9);
  // A map that reads all three old bytes before writing any.
  auto mix = [](uint8_t* px) {
    const int b = px[0], g = px[1], r = px[2];
    px[0] = static_cast<uint8_t>(b + g);
    px[1] = static_cast<uint8_t>(g ^ r);
    px[2] = static_cast<uint8_t>(r * b);
  };
  FixedThreads threads(kTestThreads);
  Picture serial = noise, parallel = noise;
  MapPixels(serial, false, mix);
  MapPixels(parallel, true, mix);
  EXPECT_GT(threads.RowsOnHelpers(), 0u);
  EXPECT_TRUE(serial == parallel);
  EXPECT_FALSE(serial == noise);

  // From a source into a target: the target's own bytes are there to be mixed in.
  const Picture other = Noise(641, 379, 10);
  auto blend = [](const uint8_t* in, uint8_t* out) {
    for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] + out[c]) / 2);
  };
  Picture serialTarget = other, parallelTarget = other;
  MapPixels(noise, serialTarget, false, blend);
  const uint64_t before = threads.RowsOnHelpers();
  MapPixels(noise, parallelTarget, true, blend);
  EXPECT_GT(threads.RowsOnHelpers(), before);
  EXPECT_TRUE(serialTarget == parallelTarget);
  EXPECT_EQ(serialTarget.Row(378)[640 * 3 + 2], (noise.Row(378)[640 * 3 + 2] + other.Row(378)[640 * 3 + 2]) / 2);

  Picture small(3, 3);
  EXPECT_THROW(MapPixels(noise, small, true, blend), std::logic_error);
}

TEST(PointPass, AFailingSerialPassLeavesTheRowsBeforeTheFailure) {
  Picture picture = GreyPicture(4, 6, 10);
  int pixels = 0;
  EXPECT_THROW(MapPixels(picture, false,
                         [&](uint8_t* px) {
                           if (++pixels == 11) throw CalcError("Bereichsüberschreitung");
                           px[0] = px[1] = px[2] = 99;
                         }),
               CalcError);
  for (int32_t y = 0; y < 6; ++y)
    for (int32_t x = 0; x < 4; ++x)
      EXPECT_EQ(picture.Pixel(x, y), Grey(y * 4 + x < 10 ? 99 : 10)) << x << "," << y;
}
