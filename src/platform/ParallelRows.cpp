#include "platform/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/Checked.h"
#include "platform/Progress.h"

namespace {

constexpr int kMaxThreads = 256;

// Set on the helper threads, and on the calling thread during its pass: a pass started
// from inside a row runs serially.
thread_local bool insidePass = false;
std::atomic<uint64_t> rowsOnHelpers{0};

// VELMORA_THREADS as a count of threads, 0 when it is unset or no whole number in range.
int ThreadsFromEnvironment() {
  const char* text = std::getenv("VELMORA_THREADS");
  if (!text || !*text) return 0;
  int n = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return 0;
    n = n * 10 + (*c - '0');
    if (n > kMaxThreads) return 0;
  }
  return n;
}

int DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores > kMaxThreads ? kMaxThreads : static_cast<int>(cores);
}

// The threads of a pass, and whether they were fixed rather than taken from the cores.
struct ThreadCount {
  int threads;
  bool fixed;
};
ThreadCount StartCount() {
  const int n = ThreadsFromEnvironment();
  return n > 0 ? ThreadCount{n, true} : ThreadCount{DefaultThreads(), false};
}
const ThreadCount kStartCount = StartCount();
std::atomic<int> threadCount{kStartCount.threads};
std::atomic<bool> countFixed{kStartCount.fixed};

// One parallel pass: the rows are handed out one at a time to whichever thread asks.
struct Pass {
  Pass(const std::function<void(int32_t)>& r, int32_t n, int h, ProgressSteps& s)
      : row(r), count(n), helpers(h), run(CurrentRun()), steps(s) {}
  const std::function<void(int32_t)>& row;  // used only while rows remain
  const int32_t count;
  const int helpers;  // helper threads taking part
  RunProgress* const run;  // the run the rows belong to, taken over by the helpers
  ProgressSteps& steps;
  std::atomic<int32_t> next{0};
  std::atomic<int32_t> done{0};
  std::atomic<int32_t> onHelpers{0};  // counted before `done`, so complete once all are done
  std::mutex failureLock;
  std::exception_ptr failure;

  void Fail(std::exception_ptr e) {
    std::lock_guard<std::mutex> lock(failureLock);
    if (!failure) failure = std::move(e);
  }

  // Takes rows until none is left. A helper thread checks its own floating-point flags
  // after each row; the calling thread keeps its flags for the guard around the run.
  // Once the run is cancelled the rows left are only counted off.
  void Work(bool helper) {
    for (int32_t y; (y = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      if (y == 0) next.notify_all();  // a calling thread may wait for the first row
      if (helper) onHelpers.fetch_add(1, std::memory_order_relaxed);
      if (run && run->CancelAsked()) {
        Fail(std::make_exception_ptr(RunCancelled()));
      } else {
        try {
          row(y);
          if (helper) FpGuard::Check();
          steps.Advance();
        } catch (...) {
          Fail(std::current_exception());
        }
      }
      if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == count) done.notify_all();
    }
  }
};

// The helper threads. Never destroyed: they sleep until the next pass and end with the
// process. More are started when a pass wants more than there are.
class Helpers {
 public:
  static Helpers& Instance() {
    static Helpers* helpers = new Helpers();
    return *helpers;
  }
  std::mutex& OnePassAtATime() { return passLock_; }

  // Starts helpers until there are `wanted`, or as many as the system allows; returns
  // how many there are. Called only while holding OnePassAtATime.
  int Ensure(int wanted) {
    try {
      while (count_ < wanted) {
        const int index = count_;
        std::thread([this, index] { Loop(index); }).detach();
        ++count_;
      }
    } catch (const std::system_error&) {
    }
    return count_ < wanted ? count_ : wanted;
  }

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
  void Loop(int index) {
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
      if (!pass || index >= pass->helpers) continue;
      FpGuard::ClearFlags();
      ProgressScope scope(pass->run);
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

void SetParallelRowsThreads(int threads) {
  threadCount = threads > 0 ? (threads > kMaxThreads ? kMaxThreads : threads) : kStartCount.threads;
  countFixed = threads > 0 || kStartCount.fixed;
}

int ParallelRowsThreads() { return threadCount; }

bool InParallel(int64_t items, int64_t costEach) {
  if (items < 2) return false;
  if (countFixed) return threadCount > 1;
  return costEach > 0 && items >= (kParallelWork + costEach - 1) / costEach;
}

uint64_t RowsRunOnHelpers() { return rowsOnHelpers.load(); }

void ForEachRowAlongside(int32_t count, bool parallel, const std::function<void()>& own,
                         const std::function<void(int32_t)>& row) {
  ProgressSteps steps(count);
  const int threads = threadCount;
  if (parallel && count > 0 && threads > 1 && !insidePass) {
    Helpers& helpers = Helpers::Instance();
    std::unique_lock<std::mutex> onlyPass(helpers.OnePassAtATime(), std::try_to_lock);
    // No more helpers than the pass has rows for them (all of them while the calling
    // thread does its own work): a pass of a few blocks starts no idle threads.
    const int wanted = std::min(threads - 1, own ? count : count - 1);
    const int taking = onlyPass.owns_lock() ? helpers.Ensure(wanted) : 0;
    if (taking > 0) {
      auto pass = std::make_shared<Pass>(row, count, taking, steps);
      helpers.Start(pass);
      insidePass = true;
      std::exception_ptr ownFailure;
      if (own) {
        try {
          own();
        } catch (...) {
          ownFailure = std::current_exception();
        }
      }
      if (countFixed) pass->next.wait(0);  // until a helper has taken the first row
      pass->Work(false);
      insidePass = false;
      for (int32_t done; (done = pass->done.load(std::memory_order_acquire)) < count;) pass->done.wait(done);
      helpers.Finish();
      rowsOnHelpers.fetch_add(static_cast<uint64_t>(pass->onHelpers.load()), std::memory_order_relaxed);
      if (ownFailure) std::rethrow_exception(ownFailure);
      if (pass->failure) std::rethrow_exception(pass->failure);
      return;
    }
  }
  if (own) own();
  for (int32_t y = 0; y < count; ++y) {
    row(y);
    steps.Advance();
  }
}

void ForEachRow(int32_t count, bool parallel, const std::function<void(int32_t)>& row) {
  ForEachRowAlongside(count, parallel && count > 1, {}, row);
}
