#include "filters/WaveSwirl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/MDIChild.h"
#include "filters/Displacement.h"
#include "panels/ModifyFrame.h"
#include "panels/Panels.h"
#include "panels/PreviewFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/NumberText.h"
#include "platform/ParallelRows.h"

namespace {

// ---- "Wellen" ------------------------------------------------------------------------

// The shift of one column (or row) at `place` of `across`: round(side + sin(periods x 2
// pi x place / across) x (side x 0.5) x d), between half and one and a half sides for d
// from 0 to 1, taken modulo the side.
int32_t WaveShift(int32_t side, int32_t periods, int32_t place, int32_t across, Extended d) {
  const Extended s = side + Sin(static_cast<Extended>(periods) * 2 * kPi * place / across) * (side * Extended{0.5L}) * d;
  return WrapIndex(RoundInt32(s), side);
}

// Every pixel of `to` from `from` rolled by the wave: each column rolled upwards
// ("horizontal") or each row to the left ("vertikal").
void Wave(const Picture& from, Picture& to, int32_t periods, Extended d, bool horizontal, bool parallel) {
  const int32_t width = to.Width(), height = to.Height();
  if (horizontal) {
    std::vector<int32_t> shift(static_cast<std::size_t>(width));
    for (int32_t x = 0; x < width; ++x) shift[x] = WaveShift(height, periods, x, width, d);
    Displace(from, to, Rounding::HalfEven, parallel, [&](int32_t x, int32_t y, SourcePlace& place) {
      place.baseX = x;
      place.baseY = shift[x] + y;
      return true;
    });
  } else {
    std::vector<int32_t> shift(static_cast<std::size_t>(height));
    for (int32_t y = 0; y < height; ++y) shift[y] = WaveShift(width, periods, y, height, d);
    DisplaceRuns(from, to, parallel, [&](int32_t y, const auto& add) { add({y, shift[y], width}); });
  }
}

Extended WaveAmplitude(const TPanels& form) { return kPerCent(form.ScrollBar1M2.Position()); }

// ---- "Wirbel" ------------------------------------------------------------------------

// The radius: round(smaller side x 0.5 x position x 0.01).
int32_t SwirlRadius(const Picture& picture, int position) {
  return RoundInt32(std::min(picture.Width(), picture.Height()) * Extended{0.5L} * position * Extended{0.01L});
}

// The disc of radius r about (w div 2, h div 2), visited column by column from the left
// and each column from the top: every visit (i, j) gives the pixel (i, j) the working
// copy's pixel at the turned place, both wrapped into the picture. A pixel visited twice
// (where the disc reaches past an edge) keeps the later visit. Distance, angle and turned
// angle are held as `Stored`.
}  // namespace

Extended SwirlOffset(Real rho, Real angle, bool sine) {
  const double estimate = rho * (sine ? SinEstimate(angle) : CosEstimate(angle));
  int64_t n;
  if (std::fabs(estimate) < 0x1p39 && NearestFromEstimate(estimate, n)) return static_cast<Extended>(n);
  return rho * (sine ? Sin(angle) : Cos(angle));
}

namespace {

template <class Stored>
class Swirl {
 public:
  Swirl(int32_t w, int32_t h, int32_t r, Extended t) : w_(w), h_(h), r_(r), cx_(w / 2), cy_(h / 2), t_(t) {
    for (int32_t dx = -r; dx <= r; ++dx)
      half_.push_back(TruncInt32(Sqrt(static_cast<Extended>(int64_t{r} * r - int64_t{dx} * dx))));
  }

  // The place the pixel (x, y) comes from, after the last visit that lands on it; false
  // when no visit does.
  bool Where(int32_t x, int32_t y, SourcePlace& place) const {
    for (int32_t i : {x + w_, x, x - w_}) {
      if (i < cx_ - r_ || i > cx_ + r_) continue;
      const int32_t half = half_[i - (cx_ - r_)];
      for (int32_t j : {y + h_, y, y - h_}) {
        if (j < cy_ - half || j > cy_ + half) continue;
        Turn(i - cx_, j - cy_, place);
        return true;
      }
    }
    return false;
  }

 private:
  // The visit at (dx, dy) from the centre reads the place turned by t x (1 - rho / r) x pi.
  void Turn(int32_t dx, int32_t dy, SourcePlace& place) const {
    const Stored rho = static_cast<Stored>(Sqrt(static_cast<Extended>(int64_t{dx} * dx + int64_t{dy} * dy)));
    Stored theta;
    if (dx != 0) {
      theta = static_cast<Stored>(ArcTan(static_cast<Extended>(dy) / dx));
      if (dx < 0) theta = static_cast<Stored>(theta + kPi);
    } else {
      theta = static_cast<Stored>(dy < 0 ? -kPi / 2 : kPi / 2);
    }
    const Stored turned = static_cast<Stored>(t_ * (1 - static_cast<Extended>(rho) / r_) * kPi + theta);
    place = {cx_, cy_, SwirlOffset(rho, turned, false), SwirlOffset(rho, turned, true)};
  }

  int32_t w_, h_, r_, cx_, cy_;
  Extended t_;
  std::vector<int32_t> half_;  // trunc(sqrt(r^2 - dx^2)) for dx = -r .. r
};

template <class Stored>
void SwirlPixels(const Picture& from, Picture& to, int32_t r, Extended t, bool parallel) {
  const Swirl<Stored> swirl(to.Width(), to.Height(), r, t);
  Displace(from, to, Rounding::HalfEven, parallel,
           [&](int32_t x, int32_t y, SourcePlace& place) { return swirl.Where(x, y, place); });
}

}  // namespace

// ---- Settings and previews -----------------------------------------------------------

void PreviewWave(TPanels& form) {
  // Without periods the picture stays as it is, and so does the preview.
  const int32_t periods = form.ScrollBar3.Position();
  const Single d = static_cast<Single>(WaveAmplitude(form));
  const bool horizontal = form.RadioButton1M2.Checked();
  PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) {
    if (periods >= 1) Wave(before, after, periods, d, horizontal, false);
  });
}

void PreviewSwirl(TPanels& form) {
  const Extended t = kSwirlTurns(form.ScrollBar1M2.Position());
  PreviewBeforeAfter(form, [&](const Picture& before, Picture& after) {
    const int32_t r = SwirlRadius(after, form.ScrollBar3.Position());
    if (r > 0) SwirlPixels<Single>(before, after, r, t, false);
  });
}

// ---- Full size -----------------------------------------------------------------------

bool WavePicture(TMDIChild& document, TPanels& form) {
  const Real d = static_cast<Real>(WaveAmplitude(form));
  const int32_t periods = form.ScrollBar3.Position();
  const bool horizontal = form.RadioButton1M2.Checked();
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    if (periods > 0) Wave(before, picture, periods, d, horizontal, InParallel(picture.PixelCount(), kLightPixel));
  });
}

bool SwirlPicture(TMDIChild& document, TPanels& form, Real t) {
  // The working copy is made only for a disc of at least one pixel's radius.
  const int32_t r = SwirlRadius(document.Image1.picture, form.ScrollBar3.Position());
  return ModifyPicture(document, r > 0 ? Source::WorkingCopy : Source::Visible,
                       [&](const Picture& before, Picture& picture) {
                         if (r > 0)
                           SwirlPixels<Real>(before, picture, r, t, InParallel(picture.PixelCount(), kHeavyPixel));
                       });
}
