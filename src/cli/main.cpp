// velmora-batch [--progress] [-f SCRIPT] [COMMAND ...]: performs the user's actions from
// a script.
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ScriptRunner.h"
#include "platform/Progress.h"

namespace {

struct Line {
  std::string text;
  std::string where;
};

int Usage() {
  std::cerr << "usage: velmora-batch [--progress] [-f SCRIPT] [COMMAND ...]\n";
  return 2;
}

// With --progress: a full-size routine, run on this thread as always, has its progress
// written to standard error every half second while it runs, and once when it ends.
class ReportedRuns : public RunHost {
 public:
  std::string where;  // the script line under way

  void Run(RunProgress& progress, bool, const std::function<void()>& work) override {
    std::mutex lock;
    std::condition_variable wake;
    bool ended = false;
    std::thread reporter([&] {
      std::unique_lock<std::mutex> hold(lock);
      while (!wake.wait_for(hold, std::chrono::milliseconds(500), [&] { return ended; })) Report(progress, false);
    });
    work();
    {
      std::lock_guard<std::mutex> hold(lock);
      ended = true;
    }
    wake.notify_all();
    reporter.join();
    Report(progress, true);
  }

 private:
  // "where: 45 %", with the pass when the routine has several; a routine that counted
  // nothing is at 100 % once it has ended.
  void Report(const RunProgress& progress, bool ended) const {
    const int64_t total = progress.Total(), done = progress.Done();
    const int64_t percent = total > 0 ? (done >= total ? 100 : done * 100 / total) : ended ? 100 : 0;
    std::string line = "velmora-batch: " + where + ": ";
    if (progress.Stretches() > 1) line += "Durchgang " + std::to_string(progress.Stretches()) + ": ";
    std::cerr << line + std::to_string(percent) + " %\n" << std::flush;
  }
};

bool ReadScript(std::istream& in, const std::string& name, std::vector<Line>& lines) {
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    if (IsScriptComment(text)) continue;
    lines.push_back({text, name + ":" + std::to_string(number)});
  }
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Line> lines;
  bool progress = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--progress") {
      progress = true;
    } else if (arg == "-f") {
      if (++i >= argc) return Usage();
      std::string path = argv[i];
      bool ok;
      if (path == "-") {
        ok = ReadScript(std::cin, "stdin", lines);
      } else {
        std::ifstream file(path);
        ok = file && ReadScript(file, path, lines);
      }
      if (!ok) {
        std::cerr << "velmora-batch: cannot read " << path << "\n";
        return 2;
      }
    } else {
      lines.push_back({arg, "argument " + std::to_string(i)});
    }
  }

  ScriptRunner runner(std::cout);
  ReportedRuns reported;
  if (progress) runner.program().MainForm.SetRunHost(&reported);
  for (const Line& line : lines) {
    if (runner.Ended()) break;
    reported.where = line.where + ": " + line.text;
    try {
      runner.Run(SplitWords(line.text));
    } catch (const ScriptError& e) {
      std::cout.flush();
      std::cerr << "velmora-batch: " << line.where << ": " << line.text << ": " << e.what() << "\n";
      return 2;
    } catch (const ExpectationFailed& e) {
      std::cout.flush();
      std::cerr << "velmora-batch: " << line.where << ": " << line.text << ": " << e.what() << "\n";
      return 1;
    }
  }
  return 0;
}
