/*
 * Ties a run to threads through a thread-local pointer and keeps its counts in atomics that other
 * threads may read. ProgressScope sets the pointer; the free functions and ProgressSteps look it
 * up and manage without a run when it is null. The outermost ProgressSteps resets and advances the
 * counts, and a requested cancel surfaces as RunCancelled.
 */
#include "platform/Progress.h"

#include "platform/NumberText.h"

namespace {
thread_local RunProgress* currentRun = nullptr;
}  // namespace

void RunProgress::Defer(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(deferredLock_);
  deferred_.push_back(std::move(work));
}

std::vector<std::function<void()>> RunProgress::TakeDeferred() {
  std::vector<std::function<void()>> taken;
  std::lock_guard<std::mutex> lock(deferredLock_);
  // The swap empties the list, so no work is handed over twice.
  taken.swap(deferred_);
  return taken;
}

ProgressScope::ProgressScope(RunProgress* run) : previous_(currentRun) { currentRun = run; }
ProgressScope::~ProgressScope() { currentRun = previous_; }

RunProgress* CurrentRun() { return currentRun; }

void PlanPasses(int passes) {
  if (currentRun) currentRun->planned_.store(passes, std::memory_order_relaxed);
}

std::string ProgressText(const RunProgress& run, bool ended) {
  const int64_t total = run.Total(), done = run.Done();
  // Rounds down: 2 of 3 units give 66, and with a total 100 appears only once done reaches it.
  const int64_t percent = total > 0 ? (done >= total ? 100 : done * 100 / total) : ended ? 100 : 0;
  const int passes = run.PlannedStretches(), pass = run.Stretches();
  std::string text;
  if (passes > 1) text = "Durchgang " + IntText(pass) + "/" + IntText(passes) + ": ";
  else if (pass > 1) text = "Durchgang " + IntText(pass) + ": ";
  return text + IntText(percent) + " %";
}

void CheckCancel() {
  if (currentRun && currentRun->CancelAsked()) throw RunCancelled();
}

void OnWindowsThread(const std::function<void()>& work) {
  if (currentRun && currentRun->onWindowsThread)
    currentRun->onWindowsThread(work);
  else
    work();
}

ProgressSteps::ProgressSteps(int64_t total) : run_(currentRun) {
  if (!run_) return;
  // Must precede taking measuring_: a throwing constructor gets no destructor call, so the flag
  // would stay set and later stretches would never be shown.
  CheckCancel();
  shown_ = !run_->measuring_.exchange(true);
  if (shown_) {
    run_->done_.store(0, std::memory_order_relaxed);
    run_->total_.store(total > 0 ? total : 0, std::memory_order_relaxed);
    run_->stretches_.fetch_add(1, std::memory_order_relaxed);
  }
}

ProgressSteps::~ProgressSteps() {
  if (shown_) run_->measuring_.store(false);
}

void ProgressSteps::Count(int64_t units) {
  if (shown_) {
    run_->done_.fetch_add(units, std::memory_order_relaxed);
    // fetch_add returns the old sum: with cancelAt_ 10, a step from 9 to 10 cancels and throws
    // below.
    if (run_->allDone_.fetch_add(units, std::memory_order_relaxed) + units >= run_->cancelAt_.load(std::memory_order_relaxed))
      run_->Cancel();
  }
  if (run_->CancelAsked()) throw RunCancelled();
}
