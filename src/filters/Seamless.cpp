#include "filters/Seamless.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "document/MDIChild.h"
#include "document/Picture.h"
#include "panels/ModifyFrame.h"
#include "platform/Checked.h"
#include "platform/Maths.h"
#include "platform/ParallelRows.h"
#include "platform/Progress.h"

namespace {

// ---- The transforms ------------------------------------------------------------------

// A failure of the parallel loop under a transform, passed on once the transform is back.
thread_local std::exception_ptr transformFailure;

// The transforms' parallel loops run on the helper threads of the parallel passes. Their
// jobs cannot stop halfway, so they are no stretch of the run's progress.
void TransformLoop(void* (*work)(char*), char* jobs, std::size_t jobSize, int count, void*) {
  ProgressScope noRun(nullptr);
  try {
    ForEachRow(count, true, [&](int32_t i) { work(jobs + jobSize * static_cast<std::size_t>(i)); });
  } catch (...) {
    if (!transformFailure) transformFailure = std::current_exception();
  }
}

// The planner is one for the whole process, and the number of threads a plan is made for
// is part of its state: plans are made and destroyed one at a time.
std::mutex& Planner() {
  static std::mutex lock;
  static std::once_flag threads;
  std::call_once(threads, [] {
    fftw_init_threads();
    fftw_threads_set_callback(TransformLoop, nullptr);
  });
  return lock;
}

class Plan {
 public:
  template <class Make>
  explicit Plan(const Make& make) {
    std::lock_guard<std::mutex> lock(Planner());
    fftw_plan_with_nthreads(ParallelRowsThreads());
    plan_ = make();
    if (!plan_) throw std::bad_alloc();
  }
  ~Plan() {
    std::lock_guard<std::mutex> lock(Planner());
    fftw_destroy_plan(plan_);
  }
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;
  void Execute() {
    fftw_execute(plan_);
    if (transformFailure) std::rethrow_exception(std::exchange(transformFailure, nullptr));
  }

 private:
  fftw_plan plan_ = nullptr;
};

// Memory aligned for the transforms' vector code.
class Doubles {
 public:
  explicit Doubles(std::size_t n) : data_(fftw_alloc_real(std::max<std::size_t>(n, 1))) {
    if (!data_) throw std::bad_alloc();
  }
  ~Doubles() { fftw_free(data_); }
  Doubles(const Doubles&) = delete;
  Doubles& operator=(const Doubles&) = delete;
  double* Real() const { return data_; }
  fftw_complex* Complex() const { return reinterpret_cast<fftw_complex*>(data_); }

 private:
  double* data_;
};

// For k = 0 .. n - 1: 1 - cos(2 pi k / n) (as 2 sin^2(pi k / n), exact also for small
// angles) and sin(2 pi k / n).
struct Turns {
  std::vector<double> oneMinusCos, sin;
  Turns(int32_t n, int32_t count) : oneMinusCos(static_cast<std::size_t>(count)), sin(static_cast<std::size_t>(count)) {
    for (int32_t k = 0; k < count; ++k) {
      const Extended half = Sin(kPi * k / n);
      oneMinusCos[static_cast<std::size_t>(k)] = static_cast<double>(2 * half * half);
      sin[static_cast<std::size_t>(k)] = static_cast<double>(Sin(2 * kPi * k / n));
    }
  }
};

// ---- The cross-fade ------------------------------------------------------------------

// The shifted copy's weight at each place along a side of n pixels, and the place it is
// taken from.
struct Fade {
  std::vector<Extended> weight;
  std::vector<int32_t> from;
  Fade(int32_t n, int percent) : weight(static_cast<std::size_t>(n), 0), from(static_cast<std::size_t>(n)) {
    const int32_t border = std::max<int32_t>(1, RoundInt32(static_cast<Extended>(percent) * n / 100));
    for (int32_t i = 0; i < n; ++i) {
      from[static_cast<std::size_t>(i)] = (i + n / 2) % n;
      const int32_t inward = std::min(i, n - 1 - i);
      if (n > 2 && inward < border)
        weight[static_cast<std::size_t>(i)] = static_cast<Extended>(border - inward) / border;
    }
  }
};

}  // namespace

std::size_t PeriodicComponentBytes(int32_t w, int32_t h) {
  const std::size_t halfWidth = static_cast<std::size_t>(w) / 2 + 1;
  // The transform of one channel, which becomes its smooth part in place, and the tables of
  // the borders.
  return static_cast<std::size_t>(h) * halfWidth * sizeof(fftw_complex) +
         (static_cast<std::size_t>(w) + static_cast<std::size_t>(h)) * 6 * sizeof(double);
}

void PeriodicComponent(const Picture& source, Picture& target) {
  const int32_t w = source.Width(), h = source.Height();
  if (source.Empty()) return;
  const int32_t halfWidth = w / 2 + 1, halfHeight = h / 2 + 1;
  const std::size_t stride = 2 * static_cast<std::size_t>(halfWidth);  // doubles per row of the smooth part
  ProgressSteps steps(9);

  // The jumps across the top and bottom borders (row) and the left and right ones
  // (column), and their transforms.
  Doubles rowJump(static_cast<std::size_t>(w)), columnJump(static_cast<std::size_t>(h));
  Doubles rowTransform(2 * static_cast<std::size_t>(halfWidth)), columnTransform(2 * static_cast<std::size_t>(halfHeight));
  Doubles smooth(static_cast<std::size_t>(h) * stride);
  Plan rowPlan([&] { return fftw_plan_dft_r2c_1d(w, rowJump.Real(), rowTransform.Complex(), FFTW_ESTIMATE); });
  Plan columnPlan([&] { return fftw_plan_dft_r2c_1d(h, columnJump.Real(), columnTransform.Complex(), FFTW_ESTIMATE); });
  Plan inverse([&] { return fftw_plan_dft_c2r_2d(h, w, smooth.Complex(), smooth.Real(), FFTW_ESTIMATE); });
  const Turns across(w, halfWidth), down(h, h);
  const double scale = 1.0 / (static_cast<double>(w) * static_cast<double>(h));

  for (int c = 0; c < 3; ++c) {
    const uint8_t* top = source.Row(0);
    const uint8_t* bottom = source.Row(h - 1);
    for (int32_t x = 0; x < w; ++x) rowJump.Real()[x] = bottom[3 * x + c] - top[3 * x + c];
    for (int32_t y = 0; y < h; ++y) {
      const uint8_t* row = source.Row(y);
      columnJump.Real()[y] = row[3 * (w - 1) + c] - row[c];
    }
    rowPlan.Execute();
    columnPlan.Execute();
    // The transform of the border picture (the row jumps on the top row, negated on the
    // bottom one; the column jumps likewise on the left and right columns), divided by
    // the eigenvalues of the Laplacian, -2 (1 - cos) - 2 (1 - cos); the mean stays 0.
    const fftw_complex* a = rowTransform.Complex();
    const fftw_complex* b = columnTransform.Complex();
    ForEachRow(h, true, [&](int32_t l) {
      // The column transform of a real sequence: the upper half mirrors the lower one.
      const int32_t lh = l < halfHeight ? l : h - l;
      const double br = b[lh][0], bi = l < halfHeight ? b[lh][1] : -b[lh][1];
      const double ml = down.oneMinusCos[static_cast<std::size_t>(l)], sl = down.sin[static_cast<std::size_t>(l)];
      fftw_complex* out = smooth.Complex() + static_cast<std::size_t>(l) * static_cast<std::size_t>(halfWidth);
      for (int32_t k = 0; k < halfWidth; ++k) {
        const double mk = across.oneMinusCos[static_cast<std::size_t>(k)], sk = across.sin[static_cast<std::size_t>(k)];
        const double eigen = mk + ml;
        if (eigen == 0) {
          out[k][0] = out[k][1] = 0;
          continue;
        }
        // A(k) (1 - e^(2 pi i l / h)) + B(l) (1 - e^(2 pi i k / w))
        const double vr = a[k][0] * ml + a[k][1] * sl + br * mk + bi * sk;
        const double vi = a[k][1] * ml - a[k][0] * sl + bi * mk - br * sk;
        const double f = -scale / (2 * eigen);
        out[k][0] = vr * f;
        out[k][1] = vi * f;
      }
    });
    steps.Advance();
    inverse.Execute();
    steps.Advance();
    ForEachRow(h, true, [&](int32_t y) {
      const uint8_t* in = source.Row(y);
      uint8_t* out = target.Row(y);
      const double* s = smooth.Real() + static_cast<std::size_t>(y) * stride;
      for (int32_t x = 0; x < w; ++x) {
        const double v = std::rint(in[3 * x + c] - s[x]);
        out[3 * x + c] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    });
    steps.Advance();
  }
}

void BorderBlend(const Picture& source, Picture& target, int percent) {
  const int32_t w = source.Width(), h = source.Height();
  const Fade across(w, percent), down(h, percent);
  ForEachRow(h, true, [&](int32_t y) {
    const Extended wy = down.weight[static_cast<std::size_t>(y)];
    const uint8_t* here = source.Row(y);
    const uint8_t* there = source.Row(down.from[static_cast<std::size_t>(y)]);
    uint8_t* out = target.Row(y);
    for (int32_t x = 0; x < w; ++x) {
      const Extended wx = across.weight[static_cast<std::size_t>(x)];
      const std::size_t i = 3 * static_cast<std::size_t>(x);
      if (wx == 0 && wy == 0) {
        out[i] = here[i];
        out[i + 1] = here[i + 1];
        out[i + 2] = here[i + 2];
        continue;
      }
      const std::size_t j = 3 * static_cast<std::size_t>(across.from[static_cast<std::size_t>(x)]);
      for (std::size_t c = 0; c < 3; ++c) {
        const Extended near = (1 - wx) * here[i + c] + wx * here[j + c];
        const Extended far = (1 - wx) * there[i + c] + wx * there[j + c];
        out[i + c] = static_cast<uint8_t>(RoundNonNegative((1 - wy) * near + wy * far));
      }
    }
  });
}

bool MakeSeamlessPicture(TMDIChild& document, const SeamlessChoice& choice) {
  return ModifyPicture(document, Source::WorkingCopy, [&](const Picture& before, Picture& picture) {
    if (choice.method == SeamlessMethod::PeriodicComponent)
      PeriodicComponent(before, picture);
    else
      BorderBlend(before, picture, std::clamp(choice.borderPercent, kMinBorderPercent, kMaxBorderPercent));
  });
}
