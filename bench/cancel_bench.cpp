// How soon a full-size run stops once the user cancels it: every type at 8000 x 6000
// (the snake with two thousand million steps), cancelled 200 ms after its OK button was
// pressed. The time is that from the cancel to the end of the run's thread; a run that
// ended within the 200 ms counts as `finished`.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/ScriptRunner.h"
#include "app/TypeTable.h"
#include "platform/Progress.h"

namespace {

using Clock = std::chrono::steady_clock;

// Stands in for the user: Run executes the work on a thread of its own while the calling thread
// waits, cancels and joins. It returns only after the work has ended, so both fields then describe
// that run.
class CancellingRuns : public RunHost {
 public:
  double latency = 0;
  bool finished = false;
  void Run(RunProgress& progress, bool, const std::function<void()>& work) override {
    // Written by the worker and polled here, hence atomic.
    std::atomic<bool> done{false};
    std::thread run([&] {
      work();
      done = true;
    });
    const auto start = Clock::now();
    // Polling each millisecond ends the wait early for a short run: one of 50 ms is noticed at
    // about 50 ms, not at 200.
    while (!done && Clock::now() - start < std::chrono::milliseconds(200))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Read before the cancel, so that a run which ends because of it does not count as finished.
    finished = done;
    const auto asked = Clock::now();
    progress.Cancel();
    // The thread uses `done` and `work` by reference, so it must end before this method returns.
    run.join();
    latency = std::chrono::duration<double>(Clock::now() - asked).count();
  }
};

void CancelType(benchmark::State& state) {
  // The argument is a type's `index`, used here as its position in the table, so the two must
  // agree.
  const BackgroundType& type = TypeTable()[state.range(0)];
  std::ostringstream out;
  ScriptRunner runner(out);
  auto run = [&](std::vector<std::string> words) { runner.Run(words); };
  const char* ok = "ButtonOK2";
  switch (type.category) {
    case TypeCategory::Create:
      run({"set", "EditG1M1", "8000"});
      run({"set", "EditG2M1", "6000"});
      run({"type", type.name});
      ok = "ButtonOK1";
      break;
    case TypeCategory::SolidColour:
      run({"category", "Einfarbiges Bild erstellen"});
      run({"set", "EditG1M3", "8000"});
      run({"set", "EditG2M3", "6000"});
      ok = "ButtonOK3";
      break;
    case TypeCategory::FormulaPicture:
      run({"category", "Benutzerdef. Erstellen"});
      run({"set", "EditG1M4", "8000"});
      run({"set", "EditG2M4", "6000"});
      ok = "ButtonOK4";
      break;
    // These types work on an existing picture, so a full-size one is made first.
    case TypeCategory::Modify:
    case TypeCategory::ColourMatrix:
      run({"set", "EditG1M1", "8000"});
      run({"set", "EditG2M1", "6000"});
      run({"click", "ButtonOK1"});
      if (type.category == TypeCategory::ColourMatrix) {
        run({"category", "Benutzerdef. Verändern"});
        ok = "ButtonOK5";
      } else {
        run({"category", "Bearbeiten des Bildes"});
        run({"type", type.name});
        if (type.index == 27) run({"set", "EditW1M2", "2000000000"});
      }
      break;
  }
  CancellingRuns runs;
  // Installed only now, so that the preparing click on ButtonOK1 above is not cancelled.
  runner.program().MainForm.SetRunHost(&runs);
  int finished = 0;
  for (auto _ : state) {
    run({"click", ok});
    // Reports the latency alone; the click's own duration would include the wait of up to 200 ms.
    state.SetIterationTime(runs.latency);
    finished += runs.finished;
  }
  state.SetLabel(type.name);
  state.counters["finished"] = finished;
}

void AllTypes(benchmark::internal::Benchmark* b) {
  for (const BackgroundType& type : TypeTable()) b->Arg(type.index);
}

}  // namespace

// The count is fixed because only the latency counts as measured time: at 5 ms each, collecting
// half a second would take 100 runs and some 20 seconds of waiting.
BENCHMARK(CancelType)->Apply(AllTypes)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
