#include "painters/Snake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/ParallelRows.h"
#include "random/Zufall.h"
#include "support/PainterSession.h"

namespace {

// The snake straight from its description, one step after the other.
void ReferenceSnake(Picture& picture, int32_t w, int32_t h, SnakeStart s, int32_t length, Extended k, Extended turning,
                    TZufall& random) {
  static const int dx[8] = {-1, -1, 0, 1, 1, 1, 0, -1}, dy[8] = {0, -1, -1, -1, 0, 1, 1, 1};
  int x = s.x, y = s.y, d = s.d;
  for (int32_t i = 0; i < length; ++i) {
    uint8_t* p = picture.Row(y) + 3 * x;
    p[2] = static_cast<uint8_t>(std::llrint(127 * Sin(0.097L * k * i) + 127));
    p[1] = static_cast<uint8_t>(std::llrint(127 * Sin(0.101L * k * i) + 127));
    p[0] = static_cast<uint8_t>(std::llrint(127 * Sin(0.107L * k * i) + 127));
    const long long e = static_cast<long long>(std::trunc(random.NextReal() + turning));
    if (e == 0) d = (d + 1) % 8;
    if (e == 1) d = (d + 7) % 8;
    x = (x + w + dx[d]) % w;
    y = (y + h + dy[d]) % h;
  }
}

std::set<std::pair<int, int>> Changed(const Picture& before, const Picture& after) {
  std::set<std::pair<int, int>> changed;
  for (int32_t y = 0; y < after.Height(); ++y)
    for (int32_t x = 0; x < after.Width(); ++x)
      if (after.Pixel(x, y) != before.Pixel(x, y)) changed.insert({x, y});
  return changed;
}

using SnakeSession = PainterSession;

}  // namespace

// Batches of steps, their colours computed on several threads, and the wrap at every
// edge give the bytes of the plain walk; so does a run on the calling thread alone.
TEST(Snake, MatchesThePlainWalkByteForByte) {
  struct Case {
    int32_t w, h, length;
    Real k, turning;
  } cases[] = {
      {60, 40, 5000, 0.7, 0.5},
      {300, 200, 70000, 0.013, 0.29},  // two batches, colours in parallel
      {1, 1, 100, 1.0, 0.5},
      {1, 50, 3000, 2.5, 0.71},
      {97, 1, 3000, -3.0, 0.5},
      {25, 25, 113, 1e30, 0.5},  // a huge stretch still gives its sines
  };
  for (const Case& c : cases) {
    for (bool parallel : {true, false}) {
      FixedThreads threads(parallel ? kTestThreads : 1);
      TZufall fast = Seeded(), plain = Seeded();
      const SnakeStart start = DrawSnakeStart(c.w, c.h, fast);
      EXPECT_EQ(start.x, plain.NextInt(c.w));
      EXPECT_EQ(start.y, plain.NextInt(c.h));
      EXPECT_EQ(start.d, plain.NextInt(8));
      Picture a(c.w, c.h), b(c.w, c.h);
      PaintSnakeOn(a, c.w, c.h, start, {c.length, c.k, c.turning}, fast);
      ReferenceSnake(b, c.w, c.h, start, c.length, c.k, c.turning, plain);
      EXPECT_TRUE(a == b) << c.w << "x" << c.h << " L=" << c.length;
      EXPECT_EQ(fast.NextReal(), plain.NextReal());
    }
  }
}

// The channel's quick sine rounds as the 80-bit one does: for the angles of long snakes,
// for angles beyond the quick range, and next to the angles whose value is a half.
TEST(Snake, ChannelsRoundAsTheExactSineDoes) {
  auto exact = [](Extended x) { return static_cast<int>(std::llrint(127 * Sin(x) + 127)); };
  std::vector<Extended> angles;
  for (int32_t i = 0; i < 200000; ++i) angles.push_back(0.097L * 0.7 * i);
  for (int32_t i = 0; i < 2000; ++i) angles.push_back(0.107L * 3.3e5 * i);  // up to 7e10
  for (int m = 0; m < 254; ++m) {
    // Angles around those where 127 sin + 127 = m + 1/2, in every quarter turn.
    const Extended s = (m + 0.5L - 127) / 127, base = ArcSin(s);
    for (Extended a : {base, kPi - base, base + 2 * kPi, base - 2 * kPi, base + 2e6L * kPi}) {
      Extended x = a;
      for (int k = 0; k < 4; ++k) x = std::nextafter(x, -1e30L);
      for (int k = 0; k < 9; ++k, x = std::nextafter(x, 1e30L)) angles.push_back(x);
    }
  }
  for (Extended x : angles) ASSERT_EQ(SnakeChannel(x), exact(x)) << static_cast<double>(x);
}

TEST(Snake, WithoutTurningShareOrWithAFullOneItRunsRoundAnEightStepLoop) {
  for (Real turning : {0.0, 1.0}) {
    TZufall random = Seeded();
    Picture before(30, 30), picture(30, 30);
    PaintSnakeOn(picture, 30, 30, {15, 15, 3}, {1000, 0.7, turning}, random);
    const auto changed = Changed(before, picture);
    EXPECT_EQ(changed.size(), 8u) << turning;
    // From direction 3 the first move is right (d = 4) when turning up, up (d = 2) when
    // turning down; after eight moves the snake is back at its start.
    EXPECT_TRUE(changed.count({15, 15}));
    EXPECT_TRUE(changed.count(turning == 0 ? std::pair{16, 15} : std::pair{15, 14}));
  }
}

TEST(Snake, WithoutStretchEveryPixelIsGrey) {
  TZufall random = Seeded();
  Picture before(40, 30), picture(40, 30);
  PaintSnakeOn(picture, 40, 30, {3, 4, 0}, {500, 0, 0.5}, random);
  const auto changed = Changed(before, picture);
  EXPECT_GT(changed.size(), 20u);
  for (auto [x, y] : changed) EXPECT_EQ(picture.Pixel(x, y), RGBColour(127, 127, 127));
}

TEST(Snake, LeavingAnEdgeItComesBackAtTheOppositeOne) {
  // Without turning share every step turns up by one: from direction 3 the first move
  // is to the right, from direction 1 it is up.
  TZufall random = Seeded();
  Picture right(5, 3);
  PaintSnakeOn(right, 5, 3, {4, 1, 3}, {2, 0.7, 0}, random);
  EXPECT_EQ(Changed(Picture(5, 3), right), (std::set<std::pair<int, int>>{{4, 1}, {0, 1}}));
  Picture top(5, 3);
  PaintSnakeOn(top, 5, 3, {2, 0, 1}, {2, 0.7, 0}, random);
  EXPECT_EQ(Changed(Picture(5, 3), top), (std::set<std::pair<int, int>>{{2, 0}, {2, 2}}));
}

TEST_F(SnakeSession, SettingsShowTheTypeAndTheExampleTakesTheRoundedLength) {
  Do("category \"Bearbeiten des Bildes\"");
  Do("set EditW2M2 abc");
  Do("type Schlange");
  EXPECT_EQ(form.CurrentType, 27);
  EXPECT_EQ(form.EditW1M2.Text(), "113");
  EXPECT_EQ(form.EditW2M2.Text(), "0,7");
  EXPECT_FALSE(form.ScrollBar1M2.Visible());
  EXPECT_FALSE(form.ScrollBar3.Visible());
  EXPECT_EQ(form.LabelScroll2bM2.Caption(), "(50%)");
  EXPECT_TRUE(form.Image2.picture == form.ImageSample.picture);

  // 113,9 gives 114 steps in the example, with stretch and share as 32-bit reals.
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("set EditW1M2 113,9");
  TZufall random = Seeded();
  const SnakeStart start = DrawSnakeStart(25, 25, random);
  Picture expected = form.ImageSample.picture;
  ReferenceSnake(expected, 25, 25, start, 114, static_cast<Single>(0.7), static_cast<Single>(0.5), random);
  EXPECT_TRUE(form.Image4.picture == expected);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 3 + 114));

  // The example's length stops at 9999; a text that is no number, or a value beyond the
  // 32-bit reals, draws no snake but still takes the three start draws.
  for (const auto& [edit, text, steps] : {std::tuple{"EditW1M2", "1E30", 9999}, std::tuple{"EditW2M2", "1E39", 0},
                                         std::tuple{"EditW1M2", "-5", 0}}) {
    Do(std::string("set ") + edit + " " + text);
    const TZufall state = *form.Zufall;
    Do("set ScrollBar2M2 " + std::to_string(form.ScrollBar2M2.Position() == 50 ? 51 : 50));
    EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 3 + steps)) << edit << " " << text;
    if (steps == 0) {
      EXPECT_TRUE(form.Image4.picture == form.ImageSample.picture);
    }
    Do("set EditW1M2 113");
    Do("set EditW2M2 0,7");
  }
}

TEST_F(SnakeSession, OkCutsTheLengthAndPaintsFromTheGeneratorsState) {
  GreyPictureThen("Schlange", 200, 150);
  Do("set EditW1M2 113,9");
  Do("set EditW2M2 0,7");
  Do("set ScrollBar2M2 29");
  const Picture before = Active();
  Do("seed 23,141592653589793 0,7182818284590452 0,41421356237309503 0,6180339887498949");
  Do("click ButtonOK2");
  EXPECT_EQ(form.StatusText(), "Fertig");
  TZufall random = Seeded();
  const SnakeStart start = DrawSnakeStart(200, 150, random);
  Picture expected = before;
  ReferenceSnake(expected, 200, 150, start, 113, 0.7, 0.29, random);
  EXPECT_TRUE(Active() == expected);
  EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(Seeded(), 3 + 113));
}

TEST_F(SnakeSession, NoLengthPaintsNothingAndBadTextsFailAfterTheStartDraws) {
  GreyPictureThen("Schlange", 60, 40);
  const Picture before = Active();
  struct Case {
    const char* length;
    const char* stretch;
    const char* status;
  } cases[] = {
      {"0", "0,7", "Fertig"},
      {"-20", "0,7", "Fertig"},
      {"zwölf", "0,7", "Unbekannter Fehler"},
      {"12", "", "Unbekannter Fehler"},
      {"3000000000", "0,7", "Unbekannter Fehler"},   // beyond the 32-bit integers
      {"-2147483649", "0,7", "Unbekannter Fehler"},
      {"12", "1E39", "Unbekannter Fehler"},          // beyond the 32-bit reals
      {"12", "1E400", "Unbekannter Fehler"},
  };
  for (const Case& c : cases) {
    form.EditW1M2.SetText(c.length);
    form.EditW2M2.SetText(c.stretch);
    const TZufall state = *form.Zufall;
    Do("click ButtonOK2");
    EXPECT_EQ(form.StatusText(), c.status) << c.length << " " << c.stretch;
    EXPECT_TRUE(Active() == before) << c.length << " " << c.stretch;
    EXPECT_EQ(form.Zufall->NextReal(), ValueAfter(state, 3)) << c.length << " " << c.stretch;
  }
}
