#pragma once
// The frame the six escape-time fractals share: the window mapping, the sequences, the
// escape test and step cap, the colour rule, the parallel row loop and its failure
// handling. Fractals.cpp wires the sequences to the panel.
//
// T is the precision every stored real of a run has: Single in the previews, Real at
// full size. Every expression is evaluated in Extended and stored back into T.

#include <array>
#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "document/Helpers.h"
#include "document/OrderedRows.h"
#include "document/Picture.h"
#include "platform/Checked.h"
#include "platform/Numeric.h"
#include "platform/ParallelRows.h"
#include "platform/Progress.h"

namespace escape_time {

template <class T>
struct Complex {
  T re, im;
};

// The squares of a value's parts, stored like every other real of the run; the escape
// test and most step formulas use them.
template <class T>
struct Squares {
  T re2, im2;
};

template <class T>
Squares<T> SquaresOf(Complex<T> v) {
  return {static_cast<T>(static_cast<Extended>(v.re) * v.re), static_cast<T>(static_cast<Extended>(v.im) * v.im)};
}

// The panel's settings, read afresh at the start of every run.
template <class T>
struct Settings {
  T x1, x2, y1, y2;  // the coordinate window; X1 at the left edge, Y2 at the top
  Complex<T> c;      // the constant of EditW1M1 / EditW2M1
  int steps;         // S = position of ScrollBar2M1 + 150
  int colourShift;   // F = position of ScrollBar1M1
  int choice;        // 1..3: the checked radio button of the create panel
};

// ---- The six sequences ---------------------------------------------------------------
//
// Start puts a sequence on its first tested value. The frame squares the tested value,
// compares the sum of the squares with kBound, and otherwise advances the sequence with
// Step, which may reuse those squares. Tests(S) values are tested; the k-th tested
// value (k = 0, 1, ...) escaping gives the escape count k + kFirstCount.
//
// A sequence keeps only what differs from pixel to pixel; the constants of the run
// come from the settings at every step. kMirrorsPoints: the pixels of p and -p always
// get the same escape count; MirrorsRows(settings): with these settings the pixels of p
// and its conjugate do (see MirrorPartners).

// The escape bound, the first count and the tested values of a sequence.
template <int bound, int firstCount, int extraTests = 0>
struct Escape {
  static constexpr Extended kBound = bound;
  static constexpr int kFirstCount = firstCount;
  static constexpr bool kMirrorsPoints = false;
  template <class T>
  static bool MirrorsRows(const Settings<T>&) {
    return false;
  }
  static int Tests(int steps) { return steps + extraTests; }
};

// z <- z^2 + addend, from the squares of z's parts.
template <class T>
void SquarePlus(Complex<T>& z, Squares<T> q, Complex<T> addend) {
  z.im = static_cast<T>(2 * static_cast<Extended>(z.re) * z.im + addend.im);
  z.re = static_cast<T>(static_cast<Extended>(q.re2) - q.im2 + addend.re);
}

// z0 = p, z(n+1) = z(n)^2 + c; tests z0 .. zS.
template <class T>
struct JuliaSequence : Escape<999, 0, 1> {
  static constexpr bool kMirrorsPoints = true;
  Complex<T> z;
  void Start(Complex<T> p, const Settings<T>&) { z = p; }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q, const Settings<T>& s) { SquarePlus(z, q, s.c); }
};

// z0 = c, z(n+1) = z(n)^2 + p; tests z0 .. zS.
template <class T>
struct PearSequence : Escape<999, 0, 1> {
  static bool MirrorsRows(const Settings<T>& s) { return s.c.im == 0; }
  Complex<T> z, p;
  void Start(Complex<T> point, const Settings<T>& s) {
    z = s.c;
    p = point;
  }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q, const Settings<T>&) { SquarePlus(z, q, p); }
};

// s0 = p, s1 = c, s(n+2) = s(n)^2 + s(n+1); tests s0 .. s(S-1), the older value of the
// pair before each step, so that s(n) escaping counts n + 1.
template <class T>
struct Fractal3Sequence : Escape<999, 1> {
  static constexpr bool kMirrorsPoints = true;
  Complex<T> older, newer;
  void Start(Complex<T> p, const Settings<T>& s) {
    older = p;
    newer = s.c;
  }
  Complex<T> Tested() const { return older; }
  void Step(Squares<T> q, const Settings<T>&) {
    Complex<T> next = older;
    SquarePlus(next, q, newer);
    older = newer;
    newer = next;
  }
};

// z0 = p, z(n+1) = z(n)^3 + c; tests z1 .. zS (z0 itself never).
template <class T>
struct Fractal4Sequence : Escape<999, 1> {
  static bool MirrorsRows(const Settings<T>& s) { return s.c.im == 0; }
  Complex<T> z;
  void Start(Complex<T> p, const Settings<T>& s) {
    z = p;
    Step(SquaresOf(z), s);
  }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q, const Settings<T>& s) {
    const Extended a2 = q.re2, b2 = q.im2;
    z = {static_cast<T>((a2 - 3 * b2) * z.re + s.c.re), static_cast<T>((3 * a2 - b2) * z.im + s.c.im)};
  }
};

// z0 = p, z(n+1) = z(n)^2 + z(n) * c2 + c1; tests z1 .. zS, z(n) escaping counts n - 1.
// c2 is the pixel's point, 1 or i.
template <class T>
struct Fractal5Sequence : Escape<10000, 0> {
  static bool MirrorsRows(const Settings<T>& s) { return s.c.im == 0 && s.choice != 3; }
  Complex<T> z, c2;
  void Start(Complex<T> p, const Settings<T>& s) {
    z = p;
    c2 = s.choice == 1 ? p : s.choice == 2 ? Complex<T>{1, 0} : Complex<T>{0, 1};
    Step(SquaresOf(z), s);
  }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q, const Settings<T>& s) {
    const Extended a = z.re, b = z.im;
    z = {static_cast<T>((a * c2.re - b * c2.im) + (static_cast<Extended>(q.re2) - q.im2) + s.c.re),
         static_cast<T>((a * c2.im + b * c2.re) + 2 * a * b + s.c.im)};
  }
};

// z0 = start value, z1 = p, z(n+1) = z(n) (x) z(n-1) + k, where the imaginary part of
// the product takes the real part just computed in place of Re(z(n)); tests z2 ..
// z(S+1), z(n) escaping counts n - 1. Start value and k: 1 and c, c and p, or p and c.
template <class T>
struct Fractal6Sequence : Escape<10000, 1> {
  static bool MirrorsRows(const Settings<T>& s) { return s.c.im == 0; }
  Complex<T> previous, current, k;
  void Start(Complex<T> p, const Settings<T>& s) {
    previous = s.choice == 1 ? Complex<T>{1, 0} : s.choice == 2 ? s.c : p;
    current = p;
    k = s.choice == 2 ? p : s.c;
    Step({}, s);
  }
  Complex<T> Tested() const { return current; }
  void Step(Squares<T>, const Settings<T>&) {
    const Extended pr = previous.re, pi = previous.im;
    const T re = static_cast<T>(pr * current.re - pi * current.im + k.re);
    const T im = static_cast<T>(pr * current.im + pi * re + k.im);
    previous = current;
    current = {re, im};
  }
};

// ---- Mirrored pixels -----------------------------------------------------------------
//
// Where the window puts two pixels on p and -p, bit for bit after the mapping's
// roundings, the sequences with kMirrorsPoints ("Julia-Menge" and "Fraktal Typ 3") give
// both pixels the same bytes, so one of them copies the other's:
// - The first tested value is p = a + ib or -p: the same squares, the same escape test.
// - The first step forms a^2 - b^2 and 2ab and adds c (Julia: z1 = p^2 + c; Fraktal
//   Typ 3: the pair becomes (c, p^2 + c)). A product of two negated operands is the same
//   product, and rounding to nearest treats x and -x alike, so the squares and 2ab, and
//   with them the values after the first step, are the same bit for bit; c does not
//   depend on the pixel. Every later value is then the same too.
// - The same operations on the same or negated operands raise the same floating-point
//   flags: one pixel fails exactly when the other does.
// - The colour depends on the escape count alone (the palette, or white).
// The other four do not mirror p and -p: "Birnen-Menge" adds p at every step, "Fraktal
// Typ 4" starts with -p^3, and "Fraktal Typ 5" and "Fraktal Typ 6" take p (or 1, or i)
// into later steps.
//
// With a real constant (imaginary part 0) those four give the pixels of p = a + ib and of
// its conjugate a - ib the same bytes, so a row copies the row of -y bit for bit, column
// for column ("Fraktal Typ 5" only with c2 = z(0) or c2 = 1, not with c2 = i):
// - Every value the conjugate pixel's sequence starts from is the conjugate of the
//   original's: its point, the constant, 1 and c2 = z(0) or 1 are, and so is c2 = i
//   only up to a sign, which is why that choice does not mirror. A value whose
//   imaginary part is 0 counts as its own conjugate, whatever the sign of that zero.
// - Each step is sums and products of the parts. In every one, the conjugate pixel has
//   the same operands, or both negated (a product of an imaginary part with a real
//   part, a sum of two such products or of one and an imaginary part): rounding to
//   nearest treats x and -x alike, so each result is the same or negated, bit for bit
//   apart from the sign of a zero. A signed zero changes no later value but in the sign
//   of another zero, since sums and products of equal reals are equal reals.
// - The escape test sees the squares of the parts: the same. The same operations on the
//   same or negated operands raise the same flags, so one pixel fails when the other does.

// True when b is -a, bit for bit.
template <class T>
bool IsNegationOf(T b, T a) {
  using Bits = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
  static_assert(sizeof(T) == sizeof(Bits));
  constexpr Bits kSign = Bits{1} << (8 * sizeof(T) - 1);
  return std::bit_cast<Bits>(b) == (std::bit_cast<Bits>(a) ^ kSign);
}

// For each i of 0 .. n - 1 an index j whose value(j) is -value(i) bit for bit, or -1.
// value is monotonic (the window mapping is), so while i goes up the partner of value(i)
// moves down; partners lost among equal values (+0 and -0) only cost a copy.
template <class T, class Value>
std::vector<int32_t> MirrorPartners(int32_t n, const Value& value) {
  std::vector<int32_t> partner(static_cast<std::size_t>(n), -1);
  if (n <= 0) return partner;
  std::vector<T> v(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) v[i] = value(i);
  const bool rising = !(v[n - 1] < v[0]);
  for (int32_t i = 0, j = n - 1; i < n; ++i) {
    const T target = -v[i];
    while (j >= 0 && (rising ? v[j] > target : v[j] < target)) --j;
    if (j < 0) break;
    if (IsNegationOf(v[j], v[i])) partner[i] = j;
  }
  return partner;
}

// ---- One pass over a picture ---------------------------------------------------------

using Bgr = std::array<uint8_t, 3>;

// One pass over the top-left width x height pixels of a picture.
template <class T>
struct Pass {
  Settings<T> settings;
  int width, height;
  Extended columnDivisor, rowDivisor;  // width - 1 and height - 1, or width and height
  Extended spanX, spanY;               // X2 - X1 and Y2 - Y1
  int tests;                           // tested values per pixel
  std::vector<Bgr> palette;            // bytes by escape count
  // For sequences that mirror points: the column of -x for each column and the row of
  // -y for each row, -1 where there is none; for those that mirror conjugates the same
  // rows of -y, each column its own; empty otherwise.
  std::vector<int32_t> mirrorColumn, mirrorRow;

  // The pixel's point.
  T X(int col) const { return static_cast<T>(settings.x1 + spanX * col / columnDivisor); }
  T Y(int row) const { return static_cast<T>(settings.y2 - spanY * row / rowDivisor); }

  // The palette holds FractalColourStep of each count plus the colour shift.
  template <template <class> class Sequence>
  static Pass Make(const Settings<T>& s, int width, int height, bool oneStepShort) {
    Pass pass{s,
              width,
              height,
              static_cast<Extended>(oneStepShort ? width : width - 1),
              static_cast<Extended>(oneStepShort ? height : height - 1),
              static_cast<Extended>(s.x2) - s.x1,
              static_cast<Extended>(s.y2) - s.y1,
              Sequence<T>::Tests(s.steps),
              {},
              {},
              {}};
    pass.palette.resize(pass.tests + Sequence<T>::kFirstCount);
    for (int m = 0; m < static_cast<int>(pass.palette.size()); ++m)
      for (int channel = 0; channel < 3; ++channel)
        pass.palette[m][channel] = static_cast<uint8_t>(FractalColourStep(channel, m + s.colourShift));
    const bool conjugates = Sequence<T>::MirrorsRows(s);
    if (Sequence<T>::kMirrorsPoints || conjugates) {
      // The rows' own flags come from drawing them; working out partners leaves none.
      std::fexcept_t flags;
      std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
      if (Sequence<T>::kMirrorsPoints) {
        pass.mirrorColumn = MirrorPartners<T>(width, [&](int col) { return pass.X(col); });
      } else {  // the conjugate lies in the same column
        pass.mirrorColumn.resize(static_cast<std::size_t>(width));
        for (int col = 0; col < width; ++col) pass.mirrorColumn[col] = col;
      }
      pass.mirrorRow = MirrorPartners<T>(height, [&](int row) { return pass.Y(row); });
      std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    }
    return pass;
  }
};

constexpr int kNeverEscapes = -1;
constexpr int kGoOn = -2;

// Tests the k-th tested value of a sequence: its escape count if it escapes,
// kNeverEscapes if it was the last one, else kGoOn after one step.
template <template <class> class Sequence, class T>
int TestOrStep(Sequence<T>& sequence, int k, const Pass<T>& pass) {
  const Squares<T> q = SquaresOf(sequence.Tested());
  if (static_cast<Extended>(q.re2) + q.im2 > Sequence<T>::kBound) return k + Sequence<T>::kFirstCount;
  if (k + 1 == pass.tests) return kNeverEscapes;
  sequence.Step(q, pass.settings);
  return kGoOn;
}

// Draws one row from left to right, kLanes pixels at a time: the sequences of
// neighbouring pixels are independent, so interleaving them keeps the floating-point
// unit busy while each one waits for its previous step; each pixel's own arithmetic is
// the same. Returns -1 when no floating-point failure happened. With one lane the
// pixels finish in column order, and a failure stops the row: it returns the failing
// column, with that pixel and everything after it untouched. With more lanes a failure
// is only known at the end of the row (it returns 0), and the row must be drawn again
// with one lane.
// `mirrored`, when given, is the finished row of -y: the pixels with a mirror column
// copy their bytes from it instead of being computed.
template <template <class> class Sequence, class T, int kLanes>
int DrawRow(const Pass<T>& pass, int row, uint8_t* bytes, const uint8_t* mirrored = nullptr) {
  FpGuard guard;  // flags are per thread: every row starts clean on its own thread
  const T y = pass.Y(row);
  const auto copied = [&](int col) { return mirrored && pass.mirrorColumn[col] >= 0; };
  const auto computedFrom = [&](int col) {
    while (col < pass.width && copied(col)) ++col;
    return col;
  };
  // Copies the mirrored pixels left of `end`; computed pixels are written as they finish.
  const auto copyUpTo = [&](int end) {
    if (mirrored)
      for (int col = 0; col < end; ++col)
        if (copied(col)) std::memcpy(bytes + 3 * col, mirrored + 3 * pass.mirrorColumn[col], 3);
  };

  Sequence<T> sequence[kLanes];
  int column[kLanes], tested[kLanes];
  int next = computedFrom(0), active = 0;
  for (int i = 0; i < kLanes; ++i) {
    column[i] = next < pass.width ? next : -1;
    tested[i] = 0;
    if (column[i] >= 0) {
      next = computedFrom(next + 1);
      sequence[i].Start({pass.X(column[i]), y}, pass.settings);
      ++active;
    }
  }
  while (active > 0) {
    for (int i = 0; i < kLanes; ++i) {
      if (column[i] < 0) continue;
      const int m = TestOrStep(sequence[i], tested[i]++, pass);
      if (m == kGoOn) continue;
      if constexpr (kLanes == 1) {
        if (FpGuard::Failed()) {
          copyUpTo(column[i]);
          return column[i];
        }
      }
      static constexpr Bgr kWhite = {255, 255, 255};
      std::memcpy(bytes + 3 * column[i], m == kNeverEscapes ? kWhite.data() : pass.palette[m].data(), 3);
      if (next < pass.width) {
        column[i] = next;
        next = computedFrom(next + 1);
        tested[i] = 0;
        sequence[i].Start({pass.X(column[i]), y}, pass.settings);
      } else {
        column[i] = -1;
        --active;
      }
    }
  }
  if constexpr (kLanes > 1) {
    if (FpGuard::Failed()) return 0;
  }
  copyUpTo(pass.width);
  return -1;
}

constexpr int kLanes = 4;

// Draws the pass into `picture`, visiting the rows from the top (or from the bottom) and
// each row from left to right. Rows are computed in parallel; when a pixel fails, the
// picture is left exactly as a serial run leaves it: every pixel before the failing one
// written, the failing pixel and all after it untouched; the failure is then thrown as a
// CalcError. `window` is how many rows may be drawn ahead of the first unfinished one.
// With `mirror`, the rows whose mirror row comes earlier are drawn in a second pass
// after all rows before the first of them, and copy the mirrored pixels from there.
template <template <class> class Sequence, class T>
void DrawPass(const Pass<T>& pass, Picture& picture, bool bottomUp, int32_t window = kOrderedRowWindow,
              bool mirror = true) {
  const int height = pass.height;
  if (pass.width <= 0 || height <= 0) return;
  const bool parallel = InParallel(static_cast<int64_t>(pass.width) * height, kHeavyPixel);
  // Visiting order and picture row map onto each other by the same rule.
  const auto rowAt = [&](int32_t serial) { return bottomUp ? height - 1 - serial : serial; };
  // The second pass starts at the first row whose mirror row comes before it.
  int32_t split = height;
  if (mirror && !pass.mirrorRow.empty())
    for (int32_t serial = 0; serial < height && split == height; ++serial) {
      const int32_t partner = pass.mirrorRow[rowAt(serial)];
      if (partner >= 0 && rowAt(partner) < serial) split = serial;
    }
  // Both passes are one stretch of the run's progress, counted a row at a time.
  ProgressSteps rows(height);
  const auto drawRows = [&](int32_t first, int32_t count) {
    DrawRowsUntilFailure(
        picture, count, parallel, [&](int32_t serial) { return rowAt(first + serial); },
        [&](int32_t row, uint8_t* bytes, bool pixelByPixel) {
          const int32_t partner = first > 0 ? pass.mirrorRow[row] : -1;
          const uint8_t* mirrored = partner >= 0 && rowAt(partner) < first ? picture.Row(partner) : nullptr;
          // Four lanes know of a failure only at the end of the row; one lane stops at it
          // (drawing the row again, counted once).
          if (pixelByPixel) {
            DrawRow<Sequence, T, 1>(pass, row, bytes, mirrored);
          } else {
            DrawRow<Sequence, T, kLanes>(pass, row, bytes, mirrored);
            rows.Advance();
          }
        },
        window);
  };
  drawRows(0, split);
  if (split < height) drawRows(split, height - split);
}

}  // namespace escape_time
