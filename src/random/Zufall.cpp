#include "random/Zufall.h"

#include <bit>
#include <cmath>
#include <stdexcept>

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

// The integer step keeps K and the variables as whole multiples of 2^-59: K = k x 2^-59
// and each variable a multiple of 2^-50 shifted left by 9 bits. In these units both
// products of a new variable come out with the place they are rounded at on a word
// boundary, or one bit beside it, so that the chain from one variable to the next is
// two multiplications and a few single-cycle operations.
constexpr int kUnitShift = 9;
constexpr uint64_t kGridMask = ((uint64_t{1} << 50) - 1) << kUnitShift;

// One new variable, Frac(((K + first) x K + middle) x K + last), rounded at every step
// exactly as Extended rounds it (64-bit mantissa, half to even), for 16 <= K < 31. That
// holds while the binades are the expected ones: K + first below 32 (exact in Extended:
// 55 bits), the first product in [2^9, 2^10) (rounded to 2^-54), the sum with `middle`
// below 2^10 (exact), the second product in [2^13, 2^14) (rounded to 2^-50) and the sum
// with `last` below 2^14 (exact); its fraction is then a multiple of 2^-50 again and
// exact as a 64-bit real. The products are rounded half up; a product that leaves its
// binade, a sum that leaves it, and an exact half (to be rounded to even instead) set
// `bad`, which is tested once for the whole step, off the chain of dependent operations.
inline uint64_t NewVariable(uint64_t k, uint64_t first, uint64_t middle, uint64_t last, uint64_t& bad) {
  const Wide e1 = static_cast<Wide>(k + first) * k;  // (K + first) x K x 2^118, below 2^128
  const uint64_t lo1 = static_cast<uint64_t>(e1), hi1 = static_cast<uint64_t>(e1 >> 64);
  bad |= (hi1 >> 63) ^ 1;                                  // below 2^9
  bad |= static_cast<uint64_t>(lo1 == uint64_t{1} << 63);  // an exact half of 2^-54
  uint64_t s;  // the product rounded to 2^-54, plus middle, in units of 2^-54
  bad |= static_cast<uint64_t>(__builtin_add_overflow(hi1, (middle >> 5) + (lo1 >> 63), &s));
  const Wide e2 = static_cast<Wide>(s) * k;  // x 2^113, in [2^126, 2^127) in its binade
  const uint64_t lo2 = static_cast<uint64_t>(e2), hi2 = static_cast<uint64_t>(e2 >> 64);
  bad |= (hi2 >> 62) ^ 1;
  bad |= static_cast<uint64_t>((lo2 & ~(uint64_t{1} << 63)) == uint64_t{1} << 62);
  // The sum with `last` must stay below 2^14: checked on the product in units of 2^-50.
  uint64_t sum;
  bad |= static_cast<uint64_t>(
      __builtin_add_overflow((hi2 << 1) | (lo2 >> 63), (last >> kUnitShift) + ((lo2 >> 62) & 1), &sum));
  // The same sum shifted by 9 bits, where its integer part falls off the word; the bits
  // below the unit are cleared with it. The rounding bit of 2^-50 comes in at bit 9.
  return ((((hi2 << 10) | (lo2 >> 54)) + ((lo2 >> 53) & (uint64_t{1} << kUnitShift))) + last) & kGridMask;
}

// The three new variables of a step on the grid; false, with `v` unchanged, where the
// step leaves the integers.
inline bool StepGrid(uint64_t k, uint64_t (&v)[3]) {
  uint64_t bad = 0;
  const uint64_t v1 = NewVariable(k, v[2], v[1], v[0], bad);
  const uint64_t v2 = NewVariable(k, v1, v[2], v[1], bad);
  const uint64_t v3 = NewVariable(k, v2, v1, v[2], bad);
  if (bad) return false;
  v[0] = v1;
  v[1] = v2;
  v[2] = v3;
  return true;
}

Real GridValue(uint64_t v) { return static_cast<Real>(static_cast<int64_t>(v)) * 0x1p-59; }

// v as a whole number of 2^-50 in the grid's units, when it is one in [0, 1).
bool OnGrid(Real v, uint64_t& out) {
  if (!(v >= 0 && v < 1)) return false;
  const Real scaled = v * 0x1p50;
  out = static_cast<uint64_t>(scaled) << kUnitShift;
  return static_cast<Real>(static_cast<uint64_t>(scaled)) == scaled;
}

}  // namespace

// The step in integers gives the same values as the Extended step, faster, for the
// constants near the start-up one (about 22.6 to 25.3) once the variables lie on the
// grid of 2^-50, which the first Extended step with such a constant brings about. The
// grid holds while nothing outside changed the constant or the variables.
bool TZufall::GridHolds() const {
  // Compared as bit patterns: the same test for the values the grid gives, and cheaper.
  auto same = [](Real a, Real b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  return onGrid_ && same(Constant, mirror_[0]) && same(Variable1, mirror_[1]) && same(Variable2, mirror_[2]) &&
         same(Variable3, mirror_[3]);
}

void TZufall::KeepGrid() {
  Variable1 = mirror_[1] = GridValue(grid_[0]);
  Variable2 = mirror_[2] = GridValue(grid_[1]);
  Variable3 = mirror_[3] = GridValue(grid_[2]);
}

// Kept out of line, so that the integer step does not make room for it.
[[gnu::noinline]] void TZufall::StepInExtended() {
  const Extended k = Constant;
  Variable1 = StoredFraction(((k + Variable3) * k + Variable2) * k + Variable1);
  Variable2 = StoredFraction(((k + Variable1) * k + Variable3) * k + Variable2);
  Variable3 = StoredFraction(((k + Variable2) * k + Variable1) * k + Variable3);
  onGrid_ = Constant >= 16 && Constant < 31 && OnGrid(Variable1, grid_[0]) && OnGrid(Variable2, grid_[1]) &&
            OnGrid(Variable3, grid_[2]);
  if (onGrid_) {
    gridConstant_ = static_cast<uint64_t>(Constant * 0x1p59);
    mirror_[0] = Constant;
    mirror_[1] = Variable1;
    mirror_[2] = Variable2;
    mirror_[3] = Variable3;
  }
}

void TZufall::StepSequence() {
  Phase = -1;
  if (GridHolds() && StepGrid(gridConstant_, grid_)) {
    KeepGrid();
    return;
  }
  StepInExtended();
}

// n members, each given to put: put(r) with the member, or put.Grid(v) with the member
// as a whole multiple of 2^-50, v < 2^50, where it comes from the integer step.
template <class Put>
void TZufall::TakeMembers(std::size_t n, Put& put) {
  for (; n > 0 && Phase != 0; --n) put(NextReal());
  while (n >= 3) {
    if (!GridHolds()) {
      for (int i = 0; i < 3; ++i) put(NextReal());
      n -= 3;
      continue;
    }
    // Whole steps with the grid in registers: each gives the three members it replaces.
    const uint64_t k = gridConstant_;
    uint64_t v[3] = {grid_[0], grid_[1], grid_[2]};
    bool stepped = true;
    for (; n >= 3 && stepped; n -= 3) {
      put.Grid(v[0] >> kUnitShift);
      put.Grid(v[1] >> kUnitShift);
      put.Grid(v[2] >> kUnitShift);
      stepped = StepGrid(k, v);
    }
    grid_[0] = v[0];
    grid_[1] = v[1];
    grid_[2] = v[2];
    KeepGrid();
    if (!stepped) StepInExtended();  // the members of the last triple are given already
  }
  for (; n > 0; --n) put(NextReal());
}

void TZufall::NextReals(Real* out, std::size_t n) {
  struct {
    Real* out;
    void operator()(Real r) { *out++ = r; }
    void Grid(uint64_t v) { *out++ = static_cast<Real>(static_cast<int64_t>(v)) * 0x1p-50; }
  } put{out};
  TakeMembers(n, put);
}

void TZufall::NextSmallInts(int32_t bound, uint8_t* out, std::size_t n) {
  if (bound < 0 || bound > 256) throw std::invalid_argument("NextSmallInts: a bound outside 0 .. 256");
  // On the grid, bound x r truncated is (bound x v) / 2^50, exact in 64 bits.
  struct {
    int32_t bound;
    uint8_t* out;
    void operator()(Real r) { *out++ = static_cast<uint8_t>(ScaledMember(bound, r)); }
    void Grid(uint64_t v) { *out++ = static_cast<uint8_t>((static_cast<uint64_t>(bound) * v) >> 50); }
  } put{bound, out};
  TakeMembers(n, put);
}
