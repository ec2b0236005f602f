#pragma once
// The progress of a long run and its cancel.
//
// A run (one full-size routine) has one RunProgress, made the run of the thread that
// runs it by a ProgressScope; the helper threads of its row passes take it over while
// they work on its rows. The work is measured in counted stretches (ProgressSteps): the
// row passes count their rows, the painters their shapes, serial draw loops their steps.
// The outermost stretch of a run is the one shown; stretches inside it (the rows of one
// shape) only look for a cancel. Whoever watches the run (the desktop's progress bar,
// the batch program's report) reads Done() and Total() from any thread.
//
// Cancelling asks the run to stop: its next progress point throws RunCancelled, on the
// run's thread as on a helper (where the row pass passes it on once every row has
// finished), and the run ends through its usual failure path. Putting back what it
// changed is the business of whoever started it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown at a progress point of a run that was asked to stop.
class RunCancelled : public std::runtime_error {
 public:
  RunCancelled() : std::runtime_error("Abgebrochen") {}
};

class RunProgress {
 public:
  // Asks the run to stop at its next progress point (from any thread).
  void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool CancelAsked() const { return cancelled_.load(std::memory_order_relaxed); }
  // Asks the run to stop once `units` units of its shown stretches are done in all: a
  // cancel at a chosen point of a run.
  void CancelWhenDone(int64_t units) { cancelAt_ = units; }

  // The stretch shown: units done and their total (0 before the first stretch).
  int64_t Done() const { return done_.load(std::memory_order_relaxed); }
  int64_t Total() const { return total_.load(std::memory_order_relaxed); }
  // Stretches shown so far, and units done over all of them.
  int Stretches() const { return stretches_.load(std::memory_order_relaxed); }
  // The stretches a routine of several passes announced (PlanPasses); 0 when it did not.
  int PlannedStretches() const { return planned_.load(std::memory_order_relaxed); }
  int64_t AllDone() const { return allDone_.load(std::memory_order_relaxed); }

  // Work that must wait for the end of the run (a status text for the window): handed
  // over, in the order given, by TakeDeferred.
  void Defer(std::function<void()> work);
  std::vector<std::function<void()>> TakeDeferred();

  // How the host runs work on the windows' thread and waits for it (a dialog the run
  // asks); unset, the work runs on the calling thread.
  std::function<void(const std::function<void()>&)> onWindowsThread;

 private:
  friend class ProgressSteps;
  friend void PlanPasses(int passes);
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> measuring_{false};  // a stretch is shown
  std::atomic<int64_t> done_{0}, total_{0}, allDone_{0};
  std::atomic<int> stretches_{0};
  std::atomic<int> planned_{0};
  std::atomic<int64_t> cancelAt_{INT64_MAX};
  std::mutex deferredLock_;
  std::vector<std::function<void()>> deferred_;
};

// Makes `run` the run of the calling thread while it lives; the run before it comes back
// afterwards. nullptr: no run.
class ProgressScope {
 public:
  explicit ProgressScope(RunProgress* run);
  ~ProgressScope();
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  RunProgress* previous_;
};

// The run of the calling thread, or nullptr.
RunProgress* CurrentRun();
// A routine of several passes (stretches one after the other) says how many at its
// start, so that the progress can name "Durchgang 2/3".
void PlanPasses(int passes);
// What the progress shows: "45 %", with "Durchgang 2/3: " before it while a routine of
// several passes runs; a run that counted nothing is at 100 % once it has `ended`.
std::string ProgressText(const RunProgress& run, bool ended);
// Throws RunCancelled when the run of the calling thread was asked to stop.
void CheckCancel();
// Runs work() on the windows' thread when the calling thread runs a run whose host has
// one, else here; returns when it has ended.
void OnWindowsThread(const std::function<void()>& work);

// A counted stretch of `total` units of the calling thread's run; without a run it does
// nothing. Making it and each Advance are progress points. Advance may be called from
// the helper threads of a row pass as well.
class ProgressSteps {
 public:
  explicit ProgressSteps(int64_t total);
  ~ProgressSteps();
  ProgressSteps(const ProgressSteps&) = delete;
  ProgressSteps& operator=(const ProgressSteps&) = delete;
  void Advance(int64_t units = 1) {
    if (run_) Count(units);
  }

 private:
  void Count(int64_t units);
  RunProgress* run_;
  bool shown_ = false;
};
