#include "generators/Fractals.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/MainForm.h"
#include "document/Helpers.h"
#include "platform/Checked.h"
#include "platform/NumberText.h"

namespace {

// ---- Values of one run ---------------------------------------------------------------

// T is the precision every stored real of a run has: Single in the previews, Real at
// full size. Every expression is evaluated in Extended and stored back into T.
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

template <class T>
T StoreAs(Extended v);
template <>
Single StoreAs<Single>(Extended v) {
  return StoreSingle(v);
}
template <>
Real StoreAs<Real>(Extended v) {
  return StoreReal(v);
}

template <class T>
T ReadNumber(const Edit& edit) {
  const std::optional<Extended> value = ParseExtended(edit.Text());
  if (!value) throw CalcError("'" + edit.Text() + "' ist kein gültiger Gleitkommawert");
  return StoreAs<T>(*value);
}

template <class T>
Settings<T> ReadSettings(const TMainForm& form) {
  Settings<T> s;
  s.x1 = ReadNumber<T>(form.EditX1M1);
  s.x2 = ReadNumber<T>(form.EditX2M1);
  s.y1 = ReadNumber<T>(form.EditY1M1);
  s.y2 = ReadNumber<T>(form.EditY2M1);
  s.c = {ReadNumber<T>(form.EditW1M1), ReadNumber<T>(form.EditW2M1)};
  s.steps = form.ScrollBar2M1.Position() + 150;
  s.colourShift = form.ScrollBar1M1.Position();
  s.choice = form.RadioButton3M1.Checked() ? 3 : form.RadioButton2M1.Checked() ? 2 : 1;
  return s;
}

// ---- The six sequences ---------------------------------------------------------------
//
// A sequence starts at its first tested value. The frame squares the tested value,
// compares the sum of the squares with kBound, and otherwise advances the sequence with
// Step, which may reuse those squares. kTests(S) values are tested; the k-th tested
// value (k = 0, 1, ...) escaping gives the escape count k + kFirstCount.

// z0 = p, z(n+1) = z(n)^2 + c; tests z0 .. zS.
template <class T>
struct JuliaSequence {
  static constexpr Extended kBound = 999;
  static constexpr int kFirstCount = 0;
  static int Tests(int steps) { return steps + 1; }
  Complex<T> z, addend;
  JuliaSequence(Complex<T> p, const Settings<T>& s) : z(p), addend(s.c) {}
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q) {
    z.im = static_cast<T>(2 * static_cast<Extended>(z.re) * z.im + addend.im);
    z.re = static_cast<T>(static_cast<Extended>(q.re2) - q.im2 + addend.re);
  }
};

// z0 = c, z(n+1) = z(n)^2 + p; tests z0 .. zS.
template <class T>
struct PearSequence : JuliaSequence<T> {
  PearSequence(Complex<T> p, const Settings<T>& s) : JuliaSequence<T>(s.c, s) { this->addend = p; }
};

// s0 = p, s1 = c, s(n+2) = s(n)^2 + s(n+1); tests s0 .. s(S-1), the older value of the
// pair before each step, so that s(n) escaping counts n + 1.
template <class T>
struct Fractal3Sequence {
  static constexpr Extended kBound = 999;
  static constexpr int kFirstCount = 1;
  static int Tests(int steps) { return steps; }
  Complex<T> older, newer;
  Fractal3Sequence(Complex<T> p, const Settings<T>& s) : older(p), newer(s.c) {}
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
struct Fractal4Sequence {
  static constexpr Extended kBound = 999;
  static constexpr int kFirstCount = 1;
  static int Tests(int steps) { return steps; }
  Complex<T> z, c;
  Fractal4Sequence(Complex<T> p, const Settings<T>& s) : z(p), c(s.c) { Step(SquaresOf(z)); }
  Complex<T> Tested() const { return z; }
  void Step(Squares<T> q) {
    const Extended a2 = q.re2, b2 = q.im2;
    z = {static_cast<T>((a2 - 3 * b2) * z.re + c.re), static_cast<T>((3 * a2 - b2) * z.im + c.im)};
  }
};

// z0 = p, z(n+1) = z(n)^2 + z(n) * c2 + c1; tests z1 .. zS, z(n) escaping counts n - 1.
// c2 is the pixel's point, 1 or i.
template <class T>
struct Fractal5Sequence {
  static constexpr Extended kBound = 10000;
  static constexpr int kFirstCount = 0;
  static int Tests(int steps) { return steps; }
  Complex<T> z, c1, c2;
  Fractal5Sequence(Complex<T> p, const Settings<T>& s)
      : z(p), c1(s.c), c2(s.choice == 1 ? p : s.choice == 2 ? Complex<T>{1, 0} : Complex<T>{0, 1}) {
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
struct Fractal6Sequence {
  static constexpr Extended kBound = 10000;
  static constexpr int kFirstCount = 1;
  static int Tests(int steps) { return steps; }
  Complex<T> previous, current, k;
  Fractal6Sequence(Complex<T> p, const Settings<T>& s)
      : previous(s.choice == 1 ? Complex<T>{1, 0} : s.choice == 2 ? s.c : p),
        current(p),
        k(s.choice == 2 ? p : s.c) {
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

// ---- The shared frame ----------------------------------------------------------------

constexpr int kNeverEscapes = -1;

// The escape count of the pixel at p, or kNeverEscapes.
template <template <class> class Sequence, class T>
int EscapeCount(Complex<T> p, const Settings<T>& s, int tests) {
  Sequence<T> sequence(p, s);
  for (int k = 0;; ++k) {
    const Squares<T> q = SquaresOf(sequence.Tested());
    if (static_cast<Extended>(q.re2) + q.im2 > Sequence<T>::kBound) return k + Sequence<T>::kFirstCount;
    if (k + 1 == tests) return kNeverEscapes;
    sequence.Step(q);
  }
}

using Bgr = std::array<uint8_t, 3>;

// Blue, green and red bytes for every escape count of a run: FractalColourStep of the
// count plus the colour shift, its low 8 bits.
std::vector<Bgr> Palette(int maxCount, int colourShift) {
  std::vector<Bgr> palette(maxCount + 1);
  for (int m = 0; m <= maxCount; ++m)
    for (int channel = 0; channel < 3; ++channel)
      palette[m][channel] = static_cast<uint8_t>(FractalColourStep(channel, m + colourShift));
  return palette;
}

// One pass over the top-left width x height pixels of a picture.
template <class T>
struct Pass {
  Settings<T> settings;
  int width, height;
  Extended columnDivisor, rowDivisor;  // width - 1 and height - 1, or width and height
  int tests;
  std::vector<Bgr> palette;
};

// Writes one row from left to right. Returns the column of the first pixel whose
// computation raised a floating-point failure (that pixel and the rest of the row stay
// unwritten), or -1. `flags` receives the failure's flags.
template <template <class> class Sequence, class T>
int DrawRow(const Pass<T>& pass, int row, uint8_t* bytes, int& flags) {
  FpGuard guard;  // flags are per thread: every row starts clean on its own thread
  const Settings<T>& s = pass.settings;
  const Extended spanX = static_cast<Extended>(s.x2) - s.x1;
  const Extended spanY = static_cast<Extended>(s.y2) - s.y1;
  const T y = static_cast<T>(s.y2 - spanY * row / pass.rowDivisor);
  for (int col = 0; col < pass.width; ++col) {
    const T x = static_cast<T>(s.x1 + spanX * col / pass.columnDivisor);
    const int m = EscapeCount<Sequence>(Complex<T>{x, y}, s, pass.tests);
    if (FpGuard::Failed()) {
      flags = std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
      return col;
    }
    static constexpr Bgr kWhite = {255, 255, 255};
    std::memcpy(bytes + 3 * col, m == kNeverEscapes ? kWhite.data() : pass.palette[m].data(), 3);
  }
  return -1;
}

// Draws the pass into `picture`, visiting the rows from the top (or from the bottom) and
// each row from left to right. Rows are computed in parallel, a band of rows at a time;
// when a pixel fails, the picture is left exactly as a serial run leaves it: every pixel
// before the failing one written, the failing pixel and all after it untouched. The
// failure is then thrown as a CalcError.
template <template <class> class Sequence, class T>
void DrawPass(const Pass<T>& pass, Picture& picture, bool bottomUp) {
  const int height = pass.height;
  if (pass.width <= 0 || height <= 0) return;
  const std::size_t rowBytes = static_cast<std::size_t>(pass.width) * 3;
  const int band = std::min(height, 16 * std::max(1, omp_get_max_threads()));
  // The rows of a band before they are drawn, to undo the rows drawn beyond a failure.
  std::vector<uint8_t> before(band * rowBytes);
  std::vector<int> failedColumn(band), failedFlags(band);
  const bool parallel = static_cast<int64_t>(pass.width) * height >= 4096;
  auto rowAt = [&](int serial) { return bottomUp ? height - 1 - serial : serial; };

  for (int first = 0; first < height; first += band) {
    const int count = std::min(band, height - first);
#pragma omp parallel for schedule(dynamic, 1) if (parallel)
    for (int i = 0; i < count; ++i) {
      uint8_t* bytes = picture.Row(rowAt(first + i));
      std::memcpy(&before[i * rowBytes], bytes, rowBytes);
      failedColumn[i] = DrawRow<Sequence>(pass, rowAt(first + i), bytes, failedFlags[i]);
    }
    for (int i = 0; i < count; ++i) {
      if (failedColumn[i] < 0) continue;
      for (int j = i + 1; j < count; ++j) std::memcpy(picture.Row(rowAt(first + j)), &before[j * rowBytes], rowBytes);
      // The failing thread's flags become this thread's, so that the guard around the
      // run sees them too.
      std::feraiseexcept(failedFlags[i]);
      FpGuard::ThrowFlags();
    }
  }
}

// How a type maps its pixels at full size: every type but "Fraktal Typ 4" puts the
// corner pixels on the window's corners; that one divides by the size instead, so its
// last column and row lie one step short of X2 and Y1.
enum class FullSizeMapping { Corners, OneStepShort };

template <template <class> class Sequence, class T>
void Draw(const TMainForm& form, Picture& picture, int width, int height, bool oneStepShort, bool bottomUp) {
  Pass<T> pass;
  pass.settings = ReadSettings<T>(form);
  pass.width = width;
  pass.height = height;
  pass.columnDivisor = oneStepShort ? width : width - 1;
  pass.rowDivisor = oneStepShort ? height : height - 1;
  pass.tests = Sequence<T>::Tests(pass.settings.steps);
  pass.palette = Palette(pass.tests + Sequence<T>::kFirstCount, pass.settings.colourShift);
  DrawPass<Sequence>(pass, picture, bottomUp);
}

// The type's sequence with its row order, full-size mapping and preview failure rule.
template <template <class> class Sequence>
struct Fractal {
  bool bottomUp;               // types 8 and 10 visit the rows from the bottom upwards
  FullSizeMapping mapping;
  bool previewErrorsEscape;    // types 8 and 10 report preview errors to the caller

  // The preview: the same pass in 32-bit reals on the top-left 25 x 25 pixels of Image3.
  void Preview(TMainForm& form) const {
    ImageControl& image = form.Image3;
    const int width = std::min(image.Place().width, image.picture.Width());
    const int height = std::min(image.Place().height, image.picture.Height());
    try {
      Draw<Sequence, Single>(form, image.picture, width, height, false, bottomUp);
    } catch (const std::exception&) {
      if (!previewErrorsEscape) {
        form.ShowStatus(2);
        return;
      }
      image.Repaint();
      throw;
    }
    image.Repaint();
  }

  bool Render(TMDIChild& document, TMainForm& form) const {
    Picture& picture = document.Image1.picture;
    Draw<Sequence, Real>(form, picture, picture.Width(), picture.Height(), mapping == FullSizeMapping::OneStepShort,
                         bottomUp);
    document.Repaint();
    return true;
  }
};

constexpr Fractal<JuliaSequence> kJulia{false, FullSizeMapping::Corners, false};
constexpr Fractal<PearSequence> kPear{false, FullSizeMapping::Corners, false};
constexpr Fractal<Fractal3Sequence> kFractal3{false, FullSizeMapping::Corners, false};
constexpr Fractal<Fractal4Sequence> kFractal4{false, FullSizeMapping::OneStepShort, false};
constexpr Fractal<Fractal5Sequence> kFractal5{true, FullSizeMapping::Corners, true};
constexpr Fractal<Fractal6Sequence> kFractal6{true, FullSizeMapping::Corners, true};

// ---- Settings panels -----------------------------------------------------------------

struct PanelTexts {
  const char* valuesCaption;
  const char* defaultRe;
  const char* defaultIm;
  const char* colourCaption;
  const char* stepsLabel;
  const char* choiceCaption;  // nullptr: no choice group
  const char* choices[3];
};

void ShowFractalPanel(TMainForm& form, const PanelTexts& texts) {
  form.ShowCreateValues(texts.valuesCaption, true, true, "Realteil:", texts.defaultRe, "Imaginärteil:",
                        texts.defaultIm);
  form.ShowCoordinateWindow("Koordinatenfenster", true, true, true, true, "X1=", "-1", "X2=", "1", "Y1=", "-1",
                            "Y2=", "1");
  form.ShowCreateColourSettings(texts.colourCaption, true, true, "Farbänderung:", "", texts.stepsLabel, "+150");
  // The step count itself, not the scroll bar's position.
  form.LabelScroll2bM1.SetCaption(Parenthesized(IntText(form.ScrollBar2M1.Position() + 150)));
  if (texts.choiceCaption)
    form.ShowCreateChoice(texts.choiceCaption, true, true, true, texts.choices[0], texts.choices[1], texts.choices[2]);
  form.SetPreviewMode(3);
}

const PanelTexts kEscapeBound999Texts = {"Konstante c", "-0,59", "0,61", "Farbeinstellung", "Schrittzahl:",
                                         nullptr, {}};

}  // namespace

void SetupJuliaSettings(TMainForm& form) {
  ShowFractalPanel(form, kEscapeBound999Texts);
  PreviewJuliaSet(form);
}
void PreviewJuliaSet(TMainForm& form) { kJulia.Preview(form); }
bool RenderJuliaSet(TMDIChild& document, TMainForm& form) { return kJulia.Render(document, form); }

void SetupPearSetSettings(TMainForm& form) {
  PanelTexts texts = kEscapeBound999Texts;
  texts.defaultRe = "-0,57";
  ShowFractalPanel(form, texts);
  PreviewPearSet(form);
}
void PreviewPearSet(TMainForm& form) { kPear.Preview(form); }
bool RenderPearSet(TMDIChild& document, TMainForm& form) { return kPear.Render(document, form); }

void SetupFractal3Settings(TMainForm& form) {
  ShowFractalPanel(form, kEscapeBound999Texts);
  PreviewFractal3(form);
}
void PreviewFractal3(TMainForm& form) { kFractal3.Preview(form); }
bool RenderFractal3(TMDIChild& document, TMainForm& form) { return kFractal3.Render(document, form); }

void SetupFractal4Settings(TMainForm& form) {
  ShowFractalPanel(form, kEscapeBound999Texts);
  PreviewFractal4(form);
}
void PreviewFractal4(TMainForm& form) { kFractal4.Preview(form); }
bool RenderFractal4(TMDIChild& document, TMainForm& form) { return kFractal4.Render(document, form); }

void SetupFractal5Settings(TMainForm& form) {
  ShowFractalPanel(form, {"Konstante c1", "-0,59", "0,62", "Eigenschaften", "Schrittzahl:", "Konstante c2",
                          {"c2=z(0)", "c2=1", "c2=i"}});
  PreviewFractal5(form);
}
void PreviewFractal5(TMainForm& form) { kFractal5.Preview(form); }
bool RenderFractal5(TMDIChild& document, TMainForm& form) { return kFractal5.Render(document, form); }

void SetupFractal6Settings(TMainForm& form) {
  ShowFractalPanel(form, {"Konstante c", "0,5", "1", "Farbeigenschaften", "Schrittanzahl", "Startwert und Konstante",
                          {"1 und c", "c und z", "z und c"}});
  PreviewFractal6(form);
}
void PreviewFractal6(TMainForm& form) { kFractal6.Preview(form); }
bool RenderFractal6(TMDIChild& document, TMainForm& form) { return kFractal6.Render(document, form); }
