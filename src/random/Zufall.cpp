#include "random/Zufall.h"

#include <cmath>

#include "platform/Maths.h"
#include "platform/NumberText.h"

Real StoredFraction(Extended v) {
  Real r = static_cast<Real>(Frac(v));
  if (r >= 1.0) r = std::nextafter(1.0, 0.0);
  if (r <= -1.0) r = std::nextafter(-1.0, 0.0);
  return r;
}

void TZufall::Reseed(Real constant, Real variable1, Real variable2, Real variable3) {
  Constant = constant;
  Variable1 = variable1;
  Variable2 = variable2;
  Variable3 = variable3;
  Phase = 0;
  onGrid_ = false;
}

void TZufall::SetState(Real constant, Real variable1, Real variable2, Real variable3, int32_t phase) {
  Reseed(constant, variable1, variable2, variable3);
  Phase = phase;
}

std::array<std::string, 5> StateTexts(const TZufall& random) {
  return {ExactRealText(random.Constant), ExactRealText(random.Variable1), ExactRealText(random.Variable2),
          ExactRealText(random.Variable3), IntText(random.Phase)};
}

std::optional<TZufall> StateOfTexts(const std::array<std::string, 5>& texts) {
  Real values[4];
  for (int i = 0; i < 4; ++i) {
    const std::string& text = texts[i];
    const std::optional<Real> v = text.empty() || text[0] == '-' || text[0] == '+' ? std::nullopt : ParseNumber(text);
    if (!v || !std::isfinite(*v) || *v < 0 || (i > 0 && *v >= 1)) return std::nullopt;
    values[i] = *v;
  }
  if (texts[4].size() != 1 || texts[4][0] < '0' || texts[4][0] > '2') return std::nullopt;
  TZufall random;
  random.SetState(values[0], values[1], values[2], values[3], texts[4][0] - '0');
  return random;
}

namespace {

using Wide = unsigned __int128;
constexpr int kGridBits = 50;
constexpr uint64_t kGridMask = (uint64_t{1} << kGridBits) - 1;

// v / 2^shift rounded to the nearest integer, an exact half to the even one.
uint64_t RoundShift(Wide v, int shift) {
  const uint64_t q = static_cast<uint64_t>(v >> shift);
  const uint64_t rest = static_cast<uint64_t>(v) & ((uint64_t{1} << shift) - 1);
  const uint64_t half = uint64_t{1} << (shift - 1);
  return q + ((rest > half) | ((rest == half) & (q & 1)));
}

// One new variable, Frac(((K + first) x K + middle) x K + last), with K = k x 2^-48
// (16 <= K < 31) and the variables in units of 2^-50, rounded at every step exactly as
// Extended rounds it (64-bit mantissa, half to even). That holds while the binades are
// the expected ones: K + first below 32 (exact in Extended: 55 bits), the first product
// in [2^9, 2^10) (rounded to 2^-54), the sum with `middle` below 2^10 (exact), the
// second product in [2^13, 2^14) (rounded to 2^-50) and the sum with `last` below 2^14
// (exact); its fraction is then a multiple of 2^-50 again and exact as a 64-bit real.
// False when a product or sum leaves its binade.
bool NewVariable(uint64_t k, uint64_t first, uint64_t middle, uint64_t last, uint64_t& out) {
  const Wide e1 = static_cast<Wide>((k << 2) + first) * k;  // units of 2^-98
  if (static_cast<uint64_t>(e1 >> 107) != 1) return false;
  const uint64_t p1 = RoundShift(e1, 44);  // units of 2^-54; 0 when it rounded up to 2^10
  const uint64_t s = p1 + (middle << 4);
  if (p1 == 0 || s < p1) return false;
  const Wide e2 = static_cast<Wide>(s) * k;  // units of 2^-102
  if (static_cast<uint64_t>(e2 >> 115) != 1) return false;
  const uint64_t p2 = RoundShift(e2, 52);  // units of 2^-50
  const uint64_t x = p2 + last;
  if (p2 == 0 || x < p2) return false;
  out = x & kGridMask;
  return true;
}

Real GridValue(uint64_t v) { return static_cast<Real>(static_cast<int64_t>(v)) * 0x1p-50; }

// v as a whole number of 2^-50, when it is one in [0, 1).
bool OnGrid(Real v, uint64_t& out) {
  if (!(v >= 0 && v < 1)) return false;
  const Real scaled = v * 0x1p50;
  out = static_cast<uint64_t>(scaled);
  return static_cast<Real>(out) == scaled;
}

}  // namespace

// The step in integers: the same values as the Extended step, about twice as fast, for
// the constants near the start-up one (about 22.6 to 25.3) once the variables lie on
// the grid of 2^-50, which the first Extended step with such a constant brings about.
bool TZufall::StepOnGrid() {
  if (!onGrid_ || Constant != mirror_[0] || Variable1 != mirror_[1] || Variable2 != mirror_[2] ||
      Variable3 != mirror_[3])
    return false;
  const uint64_t k = static_cast<uint64_t>(Constant * 0x1p48);
  uint64_t v1, v2, v3;
  if (!NewVariable(k, grid_[2], grid_[1], grid_[0], v1) || !NewVariable(k, v1, grid_[2], grid_[1], v2) ||
      !NewVariable(k, v2, v1, grid_[2], v3))
    return false;
  grid_[0] = v1;
  grid_[1] = v2;
  grid_[2] = v3;
  Variable1 = mirror_[1] = GridValue(v1);
  Variable2 = mirror_[2] = GridValue(v2);
  Variable3 = mirror_[3] = GridValue(v3);
  return true;
}

void TZufall::StepSequence() {
  Phase = -1;
  if (StepOnGrid()) return;
  const Extended k = Constant;
  Variable1 = StoredFraction(((k + Variable3) * k + Variable2) * k + Variable1);
  Variable2 = StoredFraction(((k + Variable1) * k + Variable3) * k + Variable2);
  Variable3 = StoredFraction(((k + Variable2) * k + Variable1) * k + Variable3);
  onGrid_ = Constant >= 16 && Constant < 31 && OnGrid(Variable1, grid_[0]) && OnGrid(Variable2, grid_[1]) &&
            OnGrid(Variable3, grid_[2]);
  if (onGrid_) {
    mirror_[0] = Constant;
    mirror_[1] = Variable1;
    mirror_[2] = Variable2;
    mirror_[3] = Variable3;
  }
}
