#include "filters/WaveSwirl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/Checked.h"
#include "platform/Maths.h"
#include "support/TestProgram.h"

namespace {

struct WaveSwirlTest : ::testing::Test {
  TestProgram f;
  TMainForm& form = f.form;

  // "Wellen" with the amplitude and periods in the direction.
  const Picture& Wave(const Picture& picture, int amplitude, int periods, bool horizontal) {
    f.Open(picture);
    f.Modify("Wellen");
    f.Slide(form.ScrollBar1M2, amplitude);
    f.Slide(form.ScrollBar3, periods);
    f.Check(horizontal ? form.RadioButton1M2 : form.RadioButton3M2);
    EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
    return f.Active();
  }
  // "Wirbel" with the turns slider and the size.
  const Picture& Swirl(const Picture& picture, int turns, int size) {
    f.Open(picture);
    f.Modify("Wirbel");
    f.Slide(form.ScrollBar1M2, turns);
    f.Slide(form.ScrollBar3, size);
    EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
    return f.Active();
  }
};

}  // namespace

TEST_F(WaveSwirlTest, SettingsAndValueLabels) {
  f.Check(form.RadioButton3M2);
  f.Modify("Wellen");
  EXPECT_TRUE(form.RadioButton1M2.Checked());
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(5%)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15)");
  EXPECT_FALSE(form.ScrollBar2M2.Visible());
  EXPECT_FALSE(form.RadioButton2M2.Visible());
  f.Slide(form.ScrollBar3, 7);
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(7)");

  f.Slide(form.ScrollBar1M2, 5);
  f.Slide(form.ScrollBar3, 15);
  f.Modify("Wirbel");
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(-1,80)");
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(15%)");
  EXPECT_FALSE(form.GroupBox2M2.Visible());
  f.Slide(form.ScrollBar1M2, 50);
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(0,00)");
  f.Slide(form.ScrollBar1M2, 51);
  EXPECT_EQ(form.LabelScroll1bM2.Caption(), "(0,04)");
  f.Slide(form.ScrollBar3, 16);
  EXPECT_EQ(form.LabelScroll3b.Caption(), "(16%)");
}

// ---- "Wellen" ------------------------------------------------------------------------

TEST_F(WaveSwirlTest, WavesWithoutPeriodsOrAmplitudeLeaveThePicture) {
  const Picture p = Noise(31, 17, 1);
  for (bool horizontal : {true, false}) {
    EXPECT_TRUE(Wave(p, 80, 0, horizontal) == p);
    EXPECT_TRUE(form.ActiveDocument()->Image2.picture == p);
    EXPECT_TRUE(Wave(p, 0, 9, horizontal) == p);
  }
}

TEST_F(WaveSwirlTest, WavesRollColumnsOrRowsBySineShifts) {
  // 100 x 80, one period, d = 0.5: column 0 keeps its place (s = 80), column 25 is
  // rolled up by 20 rows (s = 100), column 75 down by 20 (s = 60).
  const Picture p = Noise(100, 80, 2);
  const Picture& q = Wave(p, 50, 1, true);
  for (int32_t y = 0; y < 80; ++y) {
    ASSERT_EQ(q.Pixel(0, y), p.Pixel(0, y));
    ASSERT_EQ(q.Pixel(25, y), p.Pixel(25, (y + 20) % 80));
    ASSERT_EQ(q.Pixel(75, y), p.Pixel(75, (y + 60) % 80));
  }
  // The same across: 80 x 100, rows 25 and 75 rolled left and right by 20 columns.
  const Picture r = Noise(80, 100, 3);
  const Picture& s = Wave(r, 50, 1, false);
  for (int32_t x = 0; x < 80; ++x) {
    ASSERT_EQ(s.Pixel(x, 0), r.Pixel(x, 0));
    ASSERT_EQ(s.Pixel(x, 25), r.Pixel((x + 20) % 80, 25));
    ASSERT_EQ(s.Pixel(x, 75), r.Pixel((x + 60) % 80, 75));
  }
  // At full amplitude the shifts reach half and one and a half sides.
  for (const Picture& t : {Noise(1, 9, 4), Noise(9, 1, 5), Noise(2, 2, 6), Noise(1, 1, 7)}) {
    for (bool horizontal : {true, false}) {
      const Picture& u = Wave(t, 100, 100, horizontal);
      EXPECT_EQ(u.Width(), t.Width());
    }
  }
}

TEST_F(WaveSwirlTest, WavePreviewWithoutPeriodsShowsTheUnchangedSample) {
  f.Modify("Wellen");
  f.Slide(form.ScrollBar1M2, 40);
  EXPECT_FALSE(form.Image4.picture == form.ImageSample.picture);
  f.Slide(form.ScrollBar3, 0);
  EXPECT_TRUE(form.Image4.picture == form.ImageSample.picture);
}

// ---- "Wirbel" ------------------------------------------------------------------------

TEST_F(WaveSwirlTest, SwirlWithoutTurnOrSizeLeavesThePicture) {
  const Picture p = Noise(40, 30, 8);
  EXPECT_TRUE(Swirl(p, 50, 100) == p);
  // Without a radius not even the working copy is made.
  TMDIChild& document = f.Open(p);
  document.Image2.picture = GreyPicture(3, 3, 9);
  f.Modify("Wirbel");
  f.Slide(form.ScrollBar1M2, 90);
  f.Slide(form.ScrollBar3, 0);
  EXPECT_EQ(f.Press(form.ButtonOK2), "Fertig");
  EXPECT_TRUE(f.Active() == p);
  EXPECT_TRUE(document.Image2.picture == GreyPicture(3, 3, 9));
}

TEST_F(WaveSwirlTest, SwirlTurnsTheDiscOnly) {
  // 61 x 41 at 50 %: r = round(10.25) = 10 about (30, 20). One full turn at the centre:
  // the centre keeps its colour, a pixel at half the radius takes the opposite one.
  const Picture p = Noise(61, 41, 10);
  const Picture& q = Swirl(p, 100, 50);
  EXPECT_EQ(q.Pixel(30, 20), p.Pixel(30, 20));
  EXPECT_EQ(q.Pixel(35, 20), p.Pixel(25, 20));
  EXPECT_EQ(q.Pixel(30, 15), p.Pixel(30, 25));
  bool changed = false;
  for (int32_t y = 0; y < 41; ++y) {
    for (int32_t x = 0; x < 61; ++x) {
      const int32_t dx = x - 30, dy = y - 20;
      if (dx * dx + dy * dy > 100) {
        ASSERT_EQ(q.Pixel(x, y), p.Pixel(x, y)) << x << "," << y;
      } else {
        changed = changed || q.Pixel(x, y) != p.Pixel(x, y);
      }
    }
  }
  EXPECT_TRUE(changed);
}

TEST_F(WaveSwirlTest, SwirlPastTheEdgesWrapsAndKeepsTheLaterVisit) {
  // 103 x 103 at full size: r = round(51.5) = 52 about (51, 51), so the disc reaches the
  // column and row -1 and 103. A pixel visited twice keeps the later visit.
  const Picture p = Noise(103, 103, 11);
  const Picture& q = Swirl(p, 100, 100);  // t = 2
  // (0, 51): visited by column 0 and, later, by column 103 at the rim, which keeps it.
  EXPECT_EQ(q.Pixel(0, 51), p.Pixel(0, 51));
  // (102, 51): visited by column -1 at the rim and, later, by column 102 (dx = 51),
  // turned by 2 pi / 52: m = round(50,63) = 51, n = round(6,15) = 6.
  EXPECT_EQ(q.Pixel(102, 51), p.Pixel(102, 57));
  // (51, 0): row 103 of the middle column, at the rim, after row 0.
  EXPECT_EQ(q.Pixel(51, 0), p.Pixel(51, 0));
  // (51, 102): row 102 (dy = 51) after row -1: m = -6, n = 51.
  EXPECT_EQ(q.Pixel(51, 102), p.Pixel(45, 102));
  // An even side at full size: the disc's lowest row lands in row 0.
  for (const Picture& e : {Noise(80, 80, 12), Noise(2, 2, 13), Noise(1, 7, 14), Noise(3, 3, 15)})
    Swirl(e, 0, 100);
}

// The swirl's offsets decided from double estimates round as the Extended products do:
// over a spread of distances and angles, and next to the angles whose offset is a half.
TEST(SwirlOffset, RoundsAsTheExtendedProductDoes) {
  std::vector<std::pair<Real, Real>> cases;
  for (int i = 0; i < 20000; ++i) cases.push_back({(i % 997) * 1.37, i * 0.0123});
  for (Real rho : {3.0, 17.5, 250.0, 1000.25, 30000.0}) {
    for (int k = -static_cast<int>(rho); k < rho; k += 1 + static_cast<int>(rho) / 40) {
      const Real base = static_cast<Real>(ArcCos((k + 0.5L) / rho));
      for (Real a : {base, -base, static_cast<Real>(kPi / 2 - base)}) {
        Real x = a;
        for (int n = 0; n < 3; ++n) x = std::nextafter(x, -10.0);
        for (int n = 0; n < 7; ++n, x = std::nextafter(x, 10.0)) cases.push_back({rho, x});
      }
    }
  }
  for (const auto& [rho, angle] : cases) {
    ASSERT_EQ(RoundInt64(SwirlOffset(rho, angle, false)), RoundInt64(rho * Cos(angle))) << rho << " " << angle;
    ASSERT_EQ(RoundInt64(SwirlOffset(rho, angle, true)), RoundInt64(rho * Sin(angle))) << rho << " " << angle;
  }
}
