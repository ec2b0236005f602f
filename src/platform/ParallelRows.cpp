#include "platform/ParallelRows.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/Checked.h"

namespace {

std::atomic<bool> parallelEnabled{true};
// Set on the helper threads, and on the calling thread during its pass: a pass started
// from inside a row runs serially.
thread_local bool insidePass = false;

// One parallel pass: the rows are handed out one at a time to whichever thread asks.
struct Pass {
  Pass(const std::function<void(int32_t)>& r, int32_t n) : row(r), count(n) {}
  const std::function<void(int32_t)>& row;  // used only while rows remain
  const int32_t count;
  std::atomic<int32_t> next{0};
  std::atomic<int32_t> done{0};
  std::mutex failureLock;
  std::exception_ptr failure;

  void Fail() {
    std::lock_guard<std::mutex> lock(failureLock);
    if (!failure) failure = std::current_exception();
  }

  // Takes rows until none is left. A helper thread checks its own floating-point flags
  // after each row; the calling thread keeps its flags for the guard around the run.
  void Work(bool helper) {
    for (int32_t y; (y = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      try {
        row(y);
        if (helper) FpGuard::Check();
      } catch (...) {
        Fail();
      }
      if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done.notify_all();
    }
  }
};

// The helper threads. Never destroyed: they sleep until the next pass and end with the
// process.
class Helpers {
 public:
  static Helpers& Instance() {
    static Helpers* helpers = new Helpers();
    return *helpers;
  }
  bool Any() const { return count_ > 0; }
  std::mutex& OnePassAtATime() { return passLock_; }

  void Start(const std::shared_ptr<Pass>& pass) {
    {
      std::lock_guard<std::mutex> lock(lock_);
      pass_ = pass;
      ++generation_;
    }
    wake_.notify_all();
  }
  void Finish() {
    std::lock_guard<std::mutex> lock(lock_);
    pass_.reset();
  }

 private:
  Helpers() {
    const unsigned cores = std::thread::hardware_concurrency();
    const int wanted = cores > 1 ? static_cast<int>(cores) - 1 : 0;
    // Fewer helpers, or none, when the system refuses more threads: the passes then run
    // on those there are, or serially.
    try {
      while (count_ < wanted) {
        std::thread([this] { Loop(); }).detach();
        ++count_;
      }
    } catch (const std::system_error&) {
    }
  }

  void Loop() {
    insidePass = true;
    uint64_t seen = 0;
    for (;;) {
      std::shared_ptr<Pass> pass;
      {
        std::unique_lock<std::mutex> lock(lock_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        pass = pass_;
      }
      if (!pass) continue;
      std::feclearexcept(FE_ALL_EXCEPT);
      pass->Work(true);
    }
  }

  int count_ = 0;
  std::mutex passLock_;
  std::mutex lock_;
  std::condition_variable wake_;
  uint64_t generation_ = 0;
  std::shared_ptr<Pass> pass_;  // a helper that wakes late finds it without rows left
};

}  // namespace

void SetParallelRowsEnabled(bool enabled) { parallelEnabled = enabled; }

void ForEachRow(int32_t count, bool parallel, const std::function<void(int32_t)>& row) {
  if (parallel && count > 1 && parallelEnabled && !insidePass) {
    Helpers& helpers = Helpers::Instance();
    std::unique_lock<std::mutex> onlyPass(helpers.OnePassAtATime(), std::try_to_lock);
    if (helpers.Any() && onlyPass.owns_lock()) {
      auto pass = std::make_shared<Pass>(row, count);
      helpers.Start(pass);
      insidePass = true;
      pass->Work(false);
      insidePass = false;
      for (int32_t done; (done = pass->done.load(std::memory_order_acquire)) < count;) pass->done.wait(done);
      helpers.Finish();
      if (pass->failure) std::rethrow_exception(pass->failure);
      return;
    }
  }
  for (int32_t y = 0; y < count; ++y) row(y);
}
