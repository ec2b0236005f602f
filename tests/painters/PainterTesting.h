#pragma once
// What the painter tests share: seeded generators, counting draws, a comparison of a pass
// with a plain one written straight from the description, and the session on the panel.
#include <gtest/gtest.h>

#include <functional>

#include "document/Picture.h"
#include "panels/PainterPass.h"
#include "platform/Checked.h"
#include "random/Zufall.h"
#include "support/PainterSession.h"
#include "support/TestProgram.h"

namespace painter_testing {

using Pass = std::function<void(Picture&, TZufall&)>;

// Runs both passes on copies of `start` from the same generator state; they must agree
// on the outcome (failed or not), the bytes and the generator's next value. The pass is
// run twice, with rows in parallel and serially.
inline ::testing::AssertionResult PassesAgree(const Picture& start, const Pass& pass, const Pass& plain,
                                              const TZufall& seeded = Seeded(), bool* failedOut = nullptr) {
  Picture expected = start;
  TZufall plainRandom = seeded;
  bool plainFailed = false;
  try {
    plain(expected, plainRandom);
  } catch (const CalcError&) {
    plainFailed = true;
  }
  const Real next = plainRandom.NextReal();
  if (failedOut) *failedOut = plainFailed;
  for (bool parallel : {true, false}) {
    FixedThreads threads(parallel ? kTestThreads : 1);
    Picture picture = start;
    TZufall random = seeded;
    bool failed = false;
    try {
      pass(picture, random);
    } catch (const CalcError&) {
      failed = true;
    }
    const char* how = parallel ? " (parallel)" : " (serial)";
    if (failed != plainFailed) return ::testing::AssertionFailure() << "outcomes differ" << how;
    if (!(picture == expected)) return ::testing::AssertionFailure() << "pictures differ" << how;
    if (random.NextReal() != next) return ::testing::AssertionFailure() << "draws differ" << how;
  }
  return ::testing::AssertionSuccess();
}

// A painting routine beside its plain counterpart, a template on the precision it holds
// its values in (plain.template operator()<Stored>(picture, settings, random)):
// comparison(start, settings, pass) is PassesAgree of the two, the plain one at the
// precision of the pass.
template <class Settings, class Plain>
struct PlainComparison {
  void (*paint)(Picture&, const Settings&, TZufall&, PainterPass);
  Plain plain;

  ::testing::AssertionResult operator()(const Picture& start, const Settings& s, PainterPass pass,
                                        const TZufall& seeded = Seeded(), bool* failed = nullptr) const {
    return PassesAgree(
        start, [&](Picture& p, TZufall& r) { paint(p, s, r, pass); },
        [&](Picture& p, TZufall& r) {
          WithPrecision(pass, [&]<class Stored, PainterPass>() { plain.template operator()<Stored>(p, s, r); });
        },
        seeded, failed);
  }
};
template <class Settings, class Plain>
PlainComparison(void (*)(Picture&, const Settings&, TZufall&, PainterPass), Plain) -> PlainComparison<Settings, Plain>;

// A generator whose first two draws are v1 and v2 and whose fourth lies below `bound`
// (the third is searched for).
inline TZufall FourthBelow(Real v1, Real v2, Real bound) {
  for (int k = 1; k < 10000; ++k) {
    const TZufall random = Seeded(v1, v2, k / 10000.0);
    if (ValueAfter(random, 3) < bound) return random;
  }
  ADD_FAILURE() << "no third value found";
  return Seeded();
}

// A picture of w x h whose bytes vary, so that blends show.
inline Picture Pattern(int32_t w, int32_t h) { return Noise(w, h, 7); }

inline int CountChanged(const Picture& before, const Picture& after) {
  int changed = 0;
  for (int32_t y = 0; y < after.Height(); ++y)
    for (int32_t x = 0; x < after.Width(); ++x) changed += after.Pixel(x, y) != before.Pixel(x, y);
  return changed;
}

// (v mod n) in 0..n-1.
inline int64_t Wrapped(int64_t v, int64_t n) { return ((v % n) + n) % n; }

}  // namespace painter_testing
