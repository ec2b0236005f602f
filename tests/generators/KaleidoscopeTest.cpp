#include "generators/Kaleidoscope.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/Helpers.h"
#include "document/ImageControl.h"
#include "platform/Checked.h"
#include "random/Zufall.h"
#include "support/TestProgram.h"

namespace {

// The polyline in its plain order: start point (row first), then per line blue,
// green, red and the end point (row first).
void ReferencePolyline(Canvas& canvas, int32_t lines, int32_t rows, int32_t columns, TZufall& random) {
  const int32_t y0 = random.NextInt(rows);
  canvas.MoveTo(random.NextInt(columns), y0);
  for (int32_t n = 0; n < lines; ++n) {
    const int32_t b = random.NextInt(128) + 128;
    const int32_t g = random.NextInt(128) + 128;
    const int32_t r = random.NextInt(128) + 128;
    canvas.penColour = RGBColour(r, g, b);
    const int32_t y = random.NextInt(rows);
    canvas.LineTo(random.NextInt(columns), y);
  }
}

int32_t ReferenceLineCount(int32_t side, int32_t fill) {
  return static_cast<int32_t>(std::truncl(static_cast<Extended>(Power(side, 1.2)) * (fill * 0.01L) * 0.5L));
}

// The full-size pass step by step on single pixels, on a picture of any height.
Picture ReferenceKaleidoscope(int32_t w, int32_t h, int32_t fill, TZufall& random) {
  Picture p(w, h);
  for (int32_t y = 0; y < std::min(w, h); ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, kBlack);
  Canvas canvas(p);
  const int32_t a = w / 2 + 1;
  ReferencePolyline(canvas, ReferenceLineCount(a, fill), a, w, random);
  for (int32_t i = 0; i <= a - 1; ++i)
    for (int32_t k = i + 1; k <= a; ++k) p.SetPixel(k, i, p.Pixel(i, k));
  for (int32_t j = 0; j <= a; ++j) {
    for (int32_t k = 0; k <= a; ++k) {
      p.SetPixel(w - j, k, p.Pixel(j, k));
      p.SetPixel(w - j, w - k, p.Pixel(j, k));
      p.SetPixel(j, w - k, p.Pixel(j, k));
    }
  }
  return p;
}

// The preview's pass step by step on the top-left 25 x 25 pixels of a copy of `sample`.
Picture ReferencePreview(const Picture& sample, int32_t fill, TZufall& random) {
  Picture p = sample;
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) p.SetPixel(x, y, kBlack);
  Canvas canvas(p);
  const int32_t aw = 13, ah = 13, e = 24;
  ReferencePolyline(canvas, ReferenceLineCount(ah, fill), ah, aw, random);
  for (int32_t i = 0; i <= aw - 1; ++i)
    for (int32_t k = i + 1; k <= ah; ++k) p.SetPixel(k, i, p.Pixel(i, k));
  for (int32_t j = 0; j <= aw; ++j) {
    for (int32_t k = 0; k <= aw; ++k) {
      p.SetPixel(e - k, j, p.Pixel(k, j));
      p.SetPixel(e - k, e - j, p.Pixel(k, j));
      p.SetPixel(k, e - j, p.Pixel(k, j));
    }
  }
  return p;
}

// A picture whose every pixel differs from its neighbours.
Picture Busy(int32_t w, int32_t h) {
  Picture p(w, h);
  uint32_t state = 12345;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) p.SetPixel(x, y, (state = state * 1103515245u + 12345u) >> 8);
  return p;
}

using KaleidoscopeSession = UserSession;

}  // namespace

TEST(Kaleidoscope, LineCounts) {
  struct Case {
    int32_t side, fill, lines;
  } cases[] = {{51, 11, 6}, {51, 0, 0}, {13, 11, 1}, {13, 100, 10}, {2, 100, 1}, {961, 100, 1897}};
  for (const Case& c : cases) EXPECT_EQ(KaleidoscopeLineCount(c.side, c.fill), c.lines) << c.side << " " << c.fill;
}

// The row-by-row mirror gives the bytes of the pixel-by-pixel one on busy pictures of
// both parities, square, taller and lower, in the parallel range too.
TEST(Kaleidoscope, MirroringByRowsMatchesMirroringByPixels) {
  FixedThreads threads(kTestThreads);
  std::vector<std::pair<int32_t, int32_t>> sizes;
  for (int32_t w = 3; w <= 24; ++w)
    for (int32_t h = 1; h <= 30; ++h) sizes.push_back({w, h});
  for (int32_t w : {31, 32, 64, 65, 100, 101, 1024, 1025}) sizes.push_back({w, w});
  sizes.insert(sizes.end(), {{1920, 1080}, {1080, 1920}, {301, 40}, {40, 301}});
  for (auto [w, h] : sizes) {
    Picture byRows = Busy(w, h), byPixels = byRows;
    MirrorQuartersByRows(byRows);
    Canvas canvas(byPixels);
    MirrorQuartersByPixels(canvas, w / 2 + 1, w, false);
    ASSERT_TRUE(byRows == byPixels) << w << "x" << h;
  }
}

// The whole pass against its plain pixel-by-pixel steps: square pictures of both
// parities, the smallest one (whose reads beyond the edge give black) and pictures that
// are not square.
TEST(Kaleidoscope, MatchesThePlainPixelByPixelPass) {
  FixedThreads threads(kTestThreads);
  const int32_t sizes[][2] = {{2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},  {7, 7},  {12, 12},
                              {13, 13}, {40, 40}, {41, 41}, {100, 100}, {301, 301}, {9, 6}, {6, 9}, {40, 25},
                              {1000, 1000}, {400, 150}, {150, 400}, {2, 5}, {5, 2},
                              {2100, 2100}};  // fold and mirror in parallel
  for (const auto& size : sizes) {
    for (int32_t fill : {0, 11, 60, 100}) {
      TZufall fast = Seeded(), plain = Seeded();
      ImageControl image("Image1", nullptr);
      image.picture = Picture(size[0], size[1]);
      PaintKaleidoscope(image, fill, fast);
      EXPECT_TRUE(image.picture == ReferenceKaleidoscope(size[0], size[1], fill, plain))
          << size[0] << "x" << size[1] << " F=" << fill;
      EXPECT_EQ(fast.NextReal(), plain.NextReal());
    }
  }
}

TEST_F(KaleidoscopeSession, SettingsMakeBothSizesOneHundredAndDrawTheExample) {
  Do("set EditG1M1 333");
  Do("set EditG2M1 77");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("type Kaleidoskop");
  EXPECT_EQ(form.CurrentType, 9);
  EXPECT_EQ(form.EditG1M1.Text(), "100");
  EXPECT_EQ(form.EditG2M1.Text(), "100");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(11%)");
  EXPECT_TRUE(form.ScrollBar1M1.Visible());
  EXPECT_FALSE(form.ScrollBar2M1.Visible());
  for (const GroupBox* hidden : {&form.GroupBox1M1, &form.GroupBox2M1, &form.GroupBox4M1})
    EXPECT_FALSE(hidden->Visible());
  // One example, drawn once: 13^1.2 x 0.11 x 0.5 gives 1 line, 2 + 5 draws.
  TZufall reference = Seeded();
  EXPECT_TRUE(form.Image3.picture == ReferencePreview(form.ImageSample.picture, 11, reference));
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 7));

  // Moving the bar rewrites the label and draws a new example.
  const TZufall before = *form.Zufall;
  Do("set ScrollBar1M1 100");
  EXPECT_EQ(form.LabelScroll1bM1.Caption(), "(100%)");
  TZufall again = before;
  EXPECT_TRUE(form.Image3.picture == ReferencePreview(form.ImageSample.picture, 100, again));
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(before, 2 + 5 * 10));
}

TEST_F(KaleidoscopeSession, EachSizeEditCopiesIntoTheOtherWithoutRedrawing) {
  Do("type Kaleidoskop");
  const TZufall before = *form.Zufall;
  Do("set EditG1M1 120");
  EXPECT_EQ(form.EditG2M1.Text(), "120");
  Do("set EditG2M1 2,5");
  EXPECT_EQ(form.EditG1M1.Text(), "2,5");
  Do("set EditG1M1 abc");
  EXPECT_EQ(form.EditG2M1.Text(), "abc");
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(before, 0));

  // Choosing another type first replaces the width that is no number, while the
  // kaleidoscope is still the current type: the height follows. Then the two edits are
  // independent again.
  Do("type Maschen");
  EXPECT_EQ(form.EditG1M1.Text(), "120");
  EXPECT_EQ(form.EditG2M1.Text(), "120");
  Do("set EditG1M1 64");
  EXPECT_EQ(form.EditG2M1.Text(), "120");
}

// The default picture: 100 x 100, F = 11, a = 51, 6 lines from 32 draws; symmetric about
// its middle lines and, in the upper-left quarter, about the diagonal.
TEST_F(KaleidoscopeSession, TheDefaultPictureIsSymmetric) {
  Do("type Kaleidoskop");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 32));
  const Picture& p = form.ActiveDocument()->Image1.picture;
  ASSERT_EQ(p.Width(), 100);
  ASSERT_EQ(p.Height(), 100);
  int lit = 0;  // most of each line is overwritten by the fold and the mirror
  for (int32_t y = 1; y <= 99; ++y) {
    for (int32_t x = 1; x <= 99; ++x) {
      ASSERT_EQ(p.Pixel(x, y), p.Pixel(100 - x, y)) << x << "," << y;
      ASSERT_EQ(p.Pixel(x, y), p.Pixel(x, 100 - y)) << x << "," << y;
      if (x <= 50 && y <= 50) {
        ASSERT_EQ(p.Pixel(x, y), p.Pixel(y, x)) << x << "," << y;
      }
      if (p.Pixel(x, y) != kBlack) ++lit;
    }
  }
  EXPECT_GT(lit, 0);
  TZufall reference = Seeded();
  EXPECT_TRUE(p == ReferenceKaleidoscope(100, 100, 11, reference));

  // Without fill the picture stays black; the start point still takes two draws.
  Do("set ScrollBar1M1 0");
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK1");
  EXPECT_EQ(form.StatusText(), "Fertig");
  Picture black(100, 100);
  black.Fill(kBlack);
  EXPECT_TRUE(form.ActiveDocument()->Image1.picture == black);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 2));
}
