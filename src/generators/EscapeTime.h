#pragma once
// The frame the six escape-time fractals share: the window mapping, the sequences, the
// escape test and step cap, the colour rule, the parallel row loop and its failure
// handling. Fractals.cpp wires the sequences to the panel.
//
// T is the precision every stored real of a run has: Single in the previews, Real at
// full size. Every expression is evaluated in Extended and stored back into T.

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <vector>

#include "document/Helpers.h"
#include "document/OrderedRows.h"
#include "document/Picture.h"
#include "platform/Checked.h"
#include "platform/Numeric.h"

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

// The escape bound and the first count of a sequence that tests S values.
template <int bound, int firstCount>
struct Escape {
  static constexpr Extended kBound = bound;
  static constexpr int kFirstCount = firstCount;
  static int Tests(int steps) { return steps; }
};

// z0 = p, z(n+1) = z(n)^2 + c; tests z0 .. zS.
template <class T>
struct JuliaSequence : Escape<999, 0> {
  static int Tests(int steps) { return steps + 1; }
  Complex<T> z, addend;
  void Start(Complex<T> p, const Settings<T>& s) {
    z = p;
    addend = s.c;
  }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q) {
    z.im = static_cast<T>(2 * static_cast<Extended>(z.re) * z.im + addend.im);
    z.re = static_cast<T>(static_cast<Extended>(q.re2) - q.im2 + addend.re);
  }
};

// z0 = c, z(n+1) = z(n)^2 + p; tests z0 .. zS.
template <class T>
struct PearSequence : JuliaSequence<T> {
  void Start(Complex<T> p, const Settings<T>& s) {
    this->z = s.c;
    this->addend = p;
  }
};

// s0 = p, s1 = c, s(n+2) = s(n)^2 + s(n+1); tests s0 .. s(S-1), the older value of the
// pair before each step, so that s(n) escaping counts n + 1.
template <class T>
struct Fractal3Sequence : Escape<999, 1> {
  Complex<T> older, newer;
  void Start(Complex<T> p, const Settings<T>& s) {
    older = p;
    newer = s.c;
  }
  Complex<T> Tested() const { return older; }
  void Step(Squares<T> q) {
    const Complex<T> next = {static_cast<T>(static_cast<Extended>(q.re2) - q.im2 + newer.re),
                             static_cast<T>(2 * static_cast<Extended>(older.re) * older.im + newer.im)};
    older = newer;
    newer = next;
  }
};

// z0 = p, z(n+1) = z(n)^3 + c; tests z1 .. zS (z0 itself never).
template <class T>
struct Fractal4Sequence : Escape<999, 1> {
  Complex<T> z, c;
  void Start(Complex<T> p, const Settings<T>& s) {
    z = p;
    c = s.c;
    Step(SquaresOf(z));
  }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q) {
    const Extended a2 = q.re2, b2 = q.im2;
    z = {static_cast<T>((a2 - 3 * b2) * z.re + c.re), static_cast<T>((3 * a2 - b2) * z.im + c.im)};
  }
};

// z0 = p, z(n+1) = z(n)^2 + z(n) * c2 + c1; tests z1 .. zS, z(n) escaping counts n - 1.
// c2 is the pixel's point, 1 or i.
template <class T>
struct Fractal5Sequence : Escape<10000, 0> {
  Complex<T> z, c1, c2;
  void Start(Complex<T> p, const Settings<T>& s) {
    z = p;
    c1 = s.c;
    c2 = s.choice == 1 ? p : s.choice == 2 ? Complex<T>{1, 0} : Complex<T>{0, 1};
    Step(SquaresOf(z));
  }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q) {
    const Extended a = z.re, b = z.im;
    z = {static_cast<T>((a * c2.re - b * c2.im) + (static_cast<Extended>(q.re2) - q.im2) + c1.re),
         static_cast<T>((a * c2.im + b * c2.re) + 2 * a * b + c1.im)};
  }
};

// z0 = start value, z1 = p, z(n+1) = z(n) (x) z(n-1) + k, where the imaginary part of
// the product takes the real part just computed in place of Re(z(n)); tests z2 ..
// z(S+1), z(n) escaping counts n - 1. Start value and k: 1 and c, c and p, or p and c.
template <class T>
struct Fractal6Sequence : Escape<10000, 1> {
  Complex<T> previous, current, k;
  void Start(Complex<T> p, const Settings<T>& s) {
    previous = s.choice == 1 ? Complex<T>{1, 0} : s.choice == 2 ? s.c : p;
    current = p;
    k = s.choice == 2 ? p : s.c;
    Step({});
  }
  Complex<T> Tested() const { return current; }
  void Step(Squares<T>) {
    const Extended pr = previous.re, pi = previous.im;
    const T re = static_cast<T>(pr * current.re - pi * current.im + k.re);
    const T im = static_cast<T>(pr * current.im + pi * re + k.im);
    previous = current;
    current = {re, im};
  }
};

// ---- One pass over a picture ---------------------------------------------------------

using Bgr = std::array<uint8_t, 3>;

// One pass over the top-left width x height pixels of a picture.
template <class T>
struct Pass {
  Settings<T> settings;
  int width, height;
  Extended columnDivisor, rowDivisor;  // width - 1 and height - 1, or width and height
  int tests;                           // tested values per pixel
  std::vector<Bgr> palette;            // bytes by escape count

  // The palette holds FractalColourStep of each count plus the colour shift.
  template <template <class> class Sequence>
  static Pass Make(const Settings<T>& s, int width, int height, bool oneStepShort) {
    Pass pass{s, width, height, static_cast<Extended>(oneStepShort ? width : width - 1),
              static_cast<Extended>(oneStepShort ? height : height - 1), Sequence<T>::Tests(s.steps), {}};
    pass.palette.resize(pass.tests + Sequence<T>::kFirstCount);
    for (int m = 0; m < static_cast<int>(pass.palette.size()); ++m)
      for (int channel = 0; channel < 3; ++channel)
        pass.palette[m][channel] = static_cast<uint8_t>(FractalColourStep(channel, m + s.colourShift));
    return pass;
  }
};

constexpr int kNeverEscapes = -1;
constexpr int kGoOn = -2;

// Tests the k-th tested value of a sequence: its escape count if it escapes,
// kNeverEscapes if it was the last one, else kGoOn after one step.
template <template <class> class Sequence, class T>
int TestOrStep(Sequence<T>& sequence, int k, int tests) {
  const Squares<T> q = SquaresOf(sequence.Tested());
  if (static_cast<Extended>(q.re2) + q.im2 > Sequence<T>::kBound) return k + Sequence<T>::kFirstCount;
  if (k + 1 == tests) return kNeverEscapes;
  sequence.Step(q);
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
template <template <class> class Sequence, class T, int kLanes>
int DrawRow(const Pass<T>& pass, int row, uint8_t* bytes) {
  FpGuard guard;  // flags are per thread: every row starts clean on its own thread
  const Settings<T>& s = pass.settings;
  const Extended spanX = static_cast<Extended>(s.x2) - s.x1;
  const Extended spanY = static_cast<Extended>(s.y2) - s.y1;
  const T y = static_cast<T>(s.y2 - spanY * row / pass.rowDivisor);
  auto point = [&](int col) { return Complex<T>{static_cast<T>(s.x1 + spanX * col / pass.columnDivisor), y}; };

  Sequence<T> sequence[kLanes];
  int column[kLanes], tested[kLanes];
  int next = 0, active = 0;
  for (int i = 0; i < kLanes; ++i) {
    column[i] = next < pass.width ? next++ : -1;
    tested[i] = 0;
    if (column[i] >= 0) {
      sequence[i].Start(point(column[i]), s);
      ++active;
    }
  }
  while (active > 0) {
    for (int i = 0; i < kLanes; ++i) {
      if (column[i] < 0) continue;
      const int m = TestOrStep(sequence[i], tested[i]++, pass.tests);
      if (m == kGoOn) continue;
      if constexpr (kLanes == 1) {
        if (FpGuard::Failed()) return column[i];
      }
      static constexpr Bgr kWhite = {255, 255, 255};
      std::memcpy(bytes + 3 * column[i], m == kNeverEscapes ? kWhite.data() : pass.palette[m].data(), 3);
      if (next < pass.width) {
        column[i] = next++;
        tested[i] = 0;
        sequence[i].Start(point(column[i]), s);
      } else {
        column[i] = -1;
        --active;
      }
    }
  }
  if constexpr (kLanes > 1) {
    if (FpGuard::Failed()) return 0;
  }
  return -1;
}

constexpr int kLanes = 4;

// Draws the pass into `picture`, visiting the rows from the top (or from the bottom) and
// each row from left to right. Rows are computed in parallel; when a pixel fails, the
// picture is left exactly as a serial run leaves it: every pixel before the failing one
// written, the failing pixel and all after it untouched; the failure is then thrown as a
// CalcError. `window` is how many rows may be drawn ahead of the first unfinished one.
template <template <class> class Sequence, class T>
void DrawPass(const Pass<T>& pass, Picture& picture, bool bottomUp, int32_t window = kOrderedRowWindow) {
  const int height = pass.height;
  if (pass.width <= 0 || height <= 0) return;
  const bool parallel = static_cast<int64_t>(pass.width) * height >= 4096;
  DrawRowsUntilFailure(
      picture, height, parallel, [&](int32_t serial) { return bottomUp ? height - 1 - serial : serial; },
      [&](int32_t row, uint8_t* bytes, bool pixelByPixel) {
        // Four lanes know of a failure only at the end of the row; one lane stops at it.
        if (pixelByPixel)
          DrawRow<Sequence, T, 1>(pass, row, bytes);
        else
          DrawRow<Sequence, T, kLanes>(pass, row, bytes);
      },
      window);
}

}  // namespace escape_time
