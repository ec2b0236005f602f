#include "document/Canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/TestProgram.h"

namespace {

constexpr Colour kRed = RGBColour(255, 0, 0), kBlue = RGBColour(0, 0, 255);

// The picture as text: '.' white, 'p' red (pen), 'b' blue (brush), '?' anything else.
std::vector<std::string> Grid(const Picture& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.Height(); ++y) {
    std::string row;
    for (int x = 0; x < p.Width(); ++x) {
      Colour c = p.Pixel(x, y);
      row += c == kWhite ? '.' : c == kRed ? 'p' : c == kBlue ? 'b' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct Drawing {
  Picture picture;
  Canvas canvas{picture};
  Drawing(int w, int h) : picture(w, h) {
    canvas.penColour = kRed;
    canvas.brushColour = kBlue;
  }
};

}  // namespace

TEST(Canvas, RectangleOutlinesItsEdgesAndFillsTheInside) {
  Drawing d(7, 5);
  d.canvas.Rectangle(1, 1, 6, 4);
  std::vector<std::string> expected{".......",
                                    ".ppppp.",
                                    ".pbbbp.",
                                    ".ppppp.",
                                    "......."};
  EXPECT_EQ(Grid(d.picture), expected);

  Drawing clear(7, 5);
  clear.canvas.brushStyle = BrushStyle::Clear;
  clear.canvas.Rectangle(6, 4, 1, 1);  // corners in either order
  expected[2] = ".p...p.";
  EXPECT_EQ(Grid(clear.picture), expected);
}

TEST(Canvas, RectangleAroundThePictureFillsEveryPixel) {
  Drawing d(4, 3);
  d.canvas.Rectangle(-1, -1, 5, 4);
  EXPECT_EQ(Grid(d.picture), (std::vector<std::string>{"bbbb", "bbbb", "bbbb"}));
  d.canvas.FillRect(1, 1, 3, 2);  // brush only, columns 1..2 of row 1
  d.canvas.brushColour = kRed;
  d.canvas.FillRect(1, 1, 3, 2);
  EXPECT_EQ(Grid(d.picture), (std::vector<std::string>{"bbbb", "bppb", "bbbb"}));
}

// A large fill runs in parallel blocks of rows, with the bytes of a serial one.
TEST(Canvas, LargeFillsInParallelAsSerially) {
  ExpectSameOnOneAndManyThreads([] {
    Drawing d(1400, 1100);
    d.canvas.Rectangle(-3, 2, 1390, 1200);
    d.canvas.FillRect(700, -5, 1500, 900);
    return d.picture;
  });
}

TEST(Canvas, LineToLeavesItsEndPointAndMovesThePen) {
  Drawing d(6, 4);
  d.canvas.MoveTo(0, 0);
  d.canvas.LineTo(5, 0);
  d.canvas.LineTo(5, 3);
  d.canvas.LineTo(5, 3);  // no length: nothing
  EXPECT_EQ(d.canvas.PenX(), 5);
  EXPECT_EQ(d.canvas.PenY(), 3);
  EXPECT_EQ(Grid(d.picture), (std::vector<std::string>{"pppppp", ".....p", ".....p", "......"}));

  // Halfway ties stay on the side of the start.
  Drawing diagonal(5, 3);
  diagonal.canvas.MoveTo(0, 0);
  diagonal.canvas.LineTo(4, 2);
  EXPECT_EQ(Grid(diagonal.picture), (std::vector<std::string>{"pp...", "..pp.", "....."}));
}

TEST(Canvas, ShiftedFiguresGiveShiftedPixels) {
  // Seamless tiles draw a figure again shifted by the picture's size: the pixels must
  // be exactly the shifted pixels, clipped the same way.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-30, 60);
  const int W = 32, H = 24;
  for (int round = 0; round < 300; ++round) {
    int x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
    Drawing here(3 * W, 3 * H), there(3 * W, 3 * H);
    const bool ellipse = round % 2 == 1;
    for (auto [d, sx, sy] : {std::tuple{&here, 0, 0}, std::tuple{&there, W, H}}) {
      if (ellipse) {
        d->canvas.Ellipse(x0 + sx, y0 + sy, x1 + sx, y1 + sy);
      } else {
        d->canvas.MoveTo(x0 + sx, y0 + sy);
        d->canvas.LineTo(x1 + sx, y1 + sy);
      }
    }
    for (int y = 0; y < 2 * H; ++y)
      for (int x = 0; x < 2 * W; ++x)
        ASSERT_EQ(here.picture.Pixel(x, y), there.picture.Pixel(x + W, y + H))
            << (ellipse ? "ellipse " : "line ") << x0 << "," << y0 << " " << x1 << "," << y1 << " at " << x << "," << y;
  }
}

// Every step of a line, also of lines reaching far outside the picture in either
// direction, sets the pixel of the rule: after i major steps the minor coordinate has
// moved floor((2 i |dminor| + |dmajor| - 1) / (2 |dmajor|)), and only pixels inside the
// picture are set.
TEST(Canvas, LinesSetThePixelsOfTheirStepRule) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> near(-40, 80), far(-3000, 3000);
  const int W = 37, H = 23;
  for (int round = 0; round < 2000; ++round) {
    auto pick = [&](bool wide) { return wide ? far(random) : near(random); };
    const bool wide = round % 3 == 0;
    const int64_t x0 = pick(wide), y0 = pick(wide), x1 = pick(wide && round % 2), y1 = pick(false);
    Drawing line(W, H), rule(W, H);
    line.canvas.MoveTo(x0, y0);
    line.canvas.LineTo(x1, y1);
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy), minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    for (int64_t i = 0; i < major; ++i) {
      const int64_t offset = (2 * i * minor + major - 1) / (2 * major);
      const int64_t a = (xMajor ? x0 : y0) + ((xMajor ? dx : dy) < 0 ? -i : i);
      const int64_t b = (xMajor ? y0 : x0) + ((xMajor ? dy : dx) < 0 ? -offset : offset);
      rule.picture.SetPixel(xMajor ? a : b, xMajor ? b : a, kRed);
    }
    ASSERT_EQ(Grid(line.picture), Grid(rule.picture)) << x0 << "," << y0 << " to " << x1 << "," << y1;
  }
}

TEST(Canvas, EllipseFillsAndOutlinesWithinItsBox) {
  Drawing d(9, 7);
  d.canvas.Ellipse(1, 1, 8, 6);
  std::vector<std::string> grid = Grid(d.picture);
  EXPECT_EQ(grid[0], ".........");
  EXPECT_EQ(grid[6], ".........");
  for (int y = 0; y < 7; ++y) {
    EXPECT_EQ(grid[y][0], '.');
    EXPECT_EQ(grid[y][8], '.');
    EXPECT_EQ(grid[y], std::string(grid[y].rbegin(), grid[y].rend())) << "row " << y << " is symmetric";
    EXPECT_EQ(grid[y], grid[6 - y]) << "rows mirror top to bottom";
  }
  EXPECT_EQ(grid[3], ".pbbbbbp.");   // touches the left and right edge of the box
  EXPECT_NE(grid[1].find('p'), std::string::npos);  // and its top row
  EXPECT_EQ(grid[1][1], '.');        // but not the corner
  EXPECT_EQ(grid[1].find('b'), std::string::npos);  // the top row is all outline

  Drawing clear(9, 7);
  clear.canvas.brushStyle = BrushStyle::Clear;
  clear.canvas.Ellipse(1, 1, 8, 6);
  std::vector<std::string> outline = Grid(clear.picture);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_EQ(outline[y][x], grid[y][x] == 'b' ? '.' : grid[y][x]);
}

TEST(Canvas, EmptyBoxesDrawNothing) {
  Drawing d(6, 6);
  const Picture before = d.picture;
  d.canvas.Ellipse(2, 2, 2, 5);
  d.canvas.Ellipse(1, 3, 4, 3);
  d.canvas.Rectangle(2, 2, 2, 2);
  d.canvas.Rectangle(1, 4, 5, 4);
  d.canvas.FillRect(3, 1, 3, 5);
  EXPECT_EQ(d.picture, before);
}

TEST(Canvas, OutsideWritesAreIgnoredAndOutsideReadsAreBlack) {
  Drawing d(3, 2);
  const Picture before = d.picture;
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}, {-5, -5}}) {
    d.canvas.SetPixel(x, y, kRed);
    EXPECT_EQ(d.canvas.Pixel(x, y), kBlack);
  }
  EXPECT_EQ(d.picture, before);
  EXPECT_EQ(d.canvas.Pixel(2, 1), kWhite);

  // Figures far outside the picture end quickly and draw only what falls inside.
  d.canvas.MoveTo(-2'000'000'000, 0);
  d.canvas.LineTo(2'000'000'000, 0);
  EXPECT_EQ(Grid(d.picture), (std::vector<std::string>{"ppp", "..."}));
  d.canvas.Ellipse(-2'000'000'000, -5, 2'000'000'000, 7);
  EXPECT_EQ(d.canvas.Pixel(1, 1), kBlue);
  Drawing huge(4, 4);
  huge.canvas.Ellipse(-2'100'000'000, -2'100'000'000, 2'100'000'000, 2'100'000'000);
  EXPECT_EQ(Grid(huge.picture), (std::vector<std::string>{"bbbb", "bbbb", "bbbb", "bbbb"}));
}

TEST(Canvas, ColoursAreRedInTheLowByteAndRowsBlueGreenRed) {
  Picture p(2, 1);
  p.SetPixel(1, 0, RGBColour(1, 2, 3));
  EXPECT_EQ(p.Pixel(1, 0), 0x00030201u);
  const uint8_t* row = p.Row(0);
  EXPECT_EQ(row[3], 3);
  EXPECT_EQ(row[4], 2);
  EXPECT_EQ(row[5], 1);
}
