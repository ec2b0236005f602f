#include "generators/Meshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "document/Helpers.h"
#include "document/Picture.h"
#include "platform/Maths.h"
#include "random/Zufall.h"
#include "support/TestProgram.h"

namespace {

// The three factors of a thread colour, red first, stored as T.
template <class T>
struct Factors {
  T f[3];
};

template <class T>
Factors<T> DrawFactors(T light, TZufall& random) {
  Factors<T> c;
  for (T& f : c.f) {
    const Extended u = random.NextReal();
    f = static_cast<T>(light * (255 - 64 * (u * u)));
  }
  return c;
}

// A thread's colour where its arch has the given shade.
template <class T>
Colour ThreadColour(T shade, const Factors<T>& c, bool round) {
  int v[3];
  for (int i = 0; i < 3; ++i) {
    const Extended x = static_cast<Extended>(shade) * c.f[i];
    v[i] = static_cast<int>(round ? std::nearbyintl(x) : std::truncl(x));
  }
  return RGBColour(v[0], v[1], v[2]);
}

template <class T>
T Shade(int32_t c, int32_t n, int32_t size) {
  return static_cast<T>(MeshRamp(static_cast<Real>(c * (static_cast<Extended>(n) / size) * kPi)));
}

// The two passes as plain loops, pixel by pixel. At full size the end row H and
// end column W of the last bands are row and column 0; in the preview they are dropped.
template <class T>
void ReferenceMeshes(Picture& p, int32_t w, int32_t h, int32_t k, int32_t brightness, TZufall& random,
                     bool fullSize) {
  const T light = static_cast<T>(brightness * 0.01L);
  const int32_t n = 2 * k + 2;
  auto start = [n](int32_t size, int32_t i) { return static_cast<int32_t>(std::truncl(static_cast<Extended>(size) * i / n)); };
  auto put = [&](int32_t x, int32_t y, Colour c) {
    if (fullSize) {
      if (x == w) x = 0;
      if (y == h) y = 0;
    }
    if (x < w && y < h) p.SetPixel(x, y, c);
  };
  const Factors<T> across = DrawFactors(light, random);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t y = start(h, i); y <= start(h, i + 1); ++y)
      for (int32_t l = 0; l <= k; ++l) {
        const int32_t m = 2 * l + i % 2;
        for (int32_t x = start(w, m); x <= start(w, m + 1); ++x) put(x, y, ThreadColour(Shade<T>(x, n, w), across, fullSize));
      }
  const Factors<T> down = DrawFactors(light, random);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t x = start(w, i); x <= start(w, i + 1); ++x)
      for (int32_t l = 0; l <= k; ++l) {
        const int32_t m = 2 * l + (i + 1) % 2;
        for (int32_t y = start(h, m); y <= start(h, m + 1); ++y) put(x, y, ThreadColour(Shade<T>(y, n, h), down, fullSize));
      }
}

using MeshesSession = UserSession;

}  // namespace

// Both passes against the plain loops: cells narrower than a pixel (k = 100 on small
// pictures), the smallest pictures, rows in parallel (400 x 300), black at L = 0.
TEST(Meshes, MatchesThePlainLoops) {
  FixedThreads threads(kTestThreads);
  struct Case {
    int32_t w, h, k, brightness;
  } cases[] = {{25, 25, 11, 89}, {25, 25, 100, 100}, {25, 25, 0, 0}, {40, 30, 0, 89},  {40, 30, 1, 89},
               {100, 80, 11, 89}, {100, 80, 100, 100}, {3, 200, 100, 89}, {200, 3, 11, 89}, {2, 2, 0, 100},
               {2, 2, 100, 100}, {7, 5, 1, 60},      {301, 97, 11, 100}, {400, 300, 11, 89}};
  for (const Case& c : cases) {
    for (MeshPass pass : {MeshPass::FullSize, MeshPass::Preview}) {
      const bool full = pass == MeshPass::FullSize;
      TZufall fast = Seeded(), plain = Seeded();
      Picture painted(c.w, c.h), expected(c.w, c.h);
      PaintMeshes(painted, c.w, c.h, c.k, c.brightness, fast, pass);
      if (full)
        ReferenceMeshes<Real>(expected, c.w, c.h, c.k, c.brightness, plain, true);
      else
        ReferenceMeshes<Single>(expected, c.w, c.h, c.k, c.brightness, plain, false);
      EXPECT_TRUE(painted == expected) << c.w << "x" << c.h << " k=" << c.k << " L=" << c.brightness << " full=" << full;
      // Exactly six draws.
      EXPECT_EQ(fast.NextReal(), ValueAfter(Seeded(), 6));
    }
  }
}

TEST(Meshes, ParallelRowsGiveTheSerialBytes) {
  ExpectSameOnOneAndManyThreads([] {
    Picture picture(640, 480);
    TZufall random = Seeded();
    PaintMeshes(picture, 640, 480, 11, 89, random, MeshPass::FullSize);
    return picture;
  });
}

// k = 0: a 2 x 2 checkerboard; the arch is 1 in the middle of a cell.
TEST(Meshes, TwoByTwoCellsShadedAlongTheirThreads) {
  TZufall random = Seeded(), copy = Seeded();
  Picture p(40, 30);
  PaintMeshes(p, 40, 30, 0, 100, random, MeshPass::FullSize);
  const Factors<Real> across = DrawFactors<Real>(1, copy), down = DrawFactors<Real>(1, copy);
  // Cell (row band 0, column band 0) holds a horizontal thread, brightest at x = 10.
  EXPECT_EQ(p.Pixel(10, 7), ThreadColour<Real>(1, across, true));
  for (int32_t y = 1; y < 15; ++y) EXPECT_EQ(p.Pixel(5, y), ThreadColour(Shade<Real>(5, 2, 40), across, true)) << y;
  // Cell (0, 1) a vertical one, shaded from top to bottom, the same in every column.
  for (int32_t x = 21; x < 40; ++x) EXPECT_EQ(p.Pixel(x, 4), ThreadColour(Shade<Real>(4, 2, 30), down, true)) << x;
  // Cell (1, 1) horizontal again, cell (1, 0) vertical.
  EXPECT_EQ(p.Pixel(30, 20), ThreadColour(Shade<Real>(30, 2, 40), across, true));
  EXPECT_EQ(p.Pixel(10, 20), ThreadColour(Shade<Real>(20, 2, 30), down, true));
}

// 100 x 80 with k = 11: 24 bands; row band 0 is rows 0..3, band 23 rows 76..80, and row
// 80 is row 0. Column 100 of the last column band is column 0 likewise.
TEST(Meshes, TheLastBandsWrapToTheFirstRowAndColumn) {
  TZufall random = Seeded(), copy = Seeded();
  Picture p(100, 80);
  PaintMeshes(p, 100, 80, 11, 89, random, MeshPass::FullSize);
  const Factors<Real> across = DrawFactors<Real>(0.89, copy), down = DrawFactors<Real>(0.89, copy);
  // Row 1 lies in row band 0 only: column 1 shows that band's horizontal cell.
  EXPECT_EQ(p.Pixel(1, 1), ThreadColour(Shade<Real>(1, 24, 100), across, true));
  // Row 0 is also row 80 of the odd band 23: the vertical thread of column band 0 reaches
  // it there, with the shade of row 80, and it is written last.
  EXPECT_EQ(p.Pixel(1, 0), ThreadColour(Shade<Real>(80, 24, 80), down, true));
  // Column 0 is also column 100 of the odd column band 23, whose vertical threads cross
  // the even row bands: row 1 of column 0 is vertical.
  EXPECT_EQ(p.Pixel(0, 1), ThreadColour(Shade<Real>(1, 24, 80), down, true));
  // Row 3 is shared by bands 0 and 1: the vertical thread of band 0 (odd row bands)
  // crosses it at column 1, written after the horizontal one of band 0.
  EXPECT_EQ(p.Pixel(1, 3), ThreadColour(Shade<Real>(3, 24, 80), down, true));
}

TEST_F(MeshesSession, SettingsDrawTheExampleWithSixDraws) {
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("type Maschen");
  EXPECT_EQ(form.CurrentType, 12);
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(24)");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(89%)");
  EXPECT_TRUE(form.ScrollBar2M1.Visible());
  for (const GroupBox* hidden : {&form.GroupBox1M1, &form.GroupBox2M1, &form.GroupBox4M1})
    EXPECT_FALSE(hidden->Visible());
  TZufall reference = Seeded();
  Picture expected = form.ImageSample.picture;
  ReferenceMeshes<Single>(expected, 25, 25, 11, 89, reference, false);
  EXPECT_TRUE(form.Image3.picture == expected);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 6));

  const TZufall before = *form.Zufall;
  Do("set ScrollBar1M1 3");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(8)");
  Do("set ScrollBar2M1 0");
  EXPECT_EQ(form.LabelScroll2bM1.Caption(), "(0%)");
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(before, 12));
  // Without brightness the example is black, the draws are made all the same.
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) ASSERT_EQ(form.Image3.picture.Pixel(x, y), kBlack);
}

TEST_F(MeshesSession, OkMakesTheMeshFromTheSharedSequence) {
  Do("type Maschen");
  Do("set EditG1M1 100");
  Do("set EditG2M1 80");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  TZufall reference = Seeded();
  Picture expected(100, 80);
  ReferenceMeshes<Real>(expected, 100, 80, 11, 89, reference, true);
  EXPECT_TRUE(form.ActiveDocument()->Image1.picture == expected);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 6));
}
