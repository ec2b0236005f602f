// velmora-batch [--progress] [-f SCRIPT] [COMMAND ...]: performs the user's actions from
// a script.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <span>
#include <sstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/BatchUsage.h"
#include "app/ScriptRunner.h"
#include "document/PictureRecipes.h"
#include "platform/Progress.h"

namespace {

// Bounds on what a script may hold, so that an endless input ends with an error instead
// of filling the memory: a line fits the largest recipe, a script twice that.
constexpr std::size_t kMaxLineBytes = std::size_t{16} << 20;
constexpr std::size_t kMaxScriptBytes = std::size_t{32} << 20;
constexpr std::size_t kMaxScriptLines = 1000000;

struct Line {
  std::string text;
  std::string where;
  std::string folder;  // of the script file it comes from
};

int Usage() {
  std::cerr << BatchSynopsis() << "(velmora-batch --help tells more)\n";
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
  // "where: 45 %", with the pass when the routine has several.
  void Report(const RunProgress& progress, bool ended) const {
    std::cerr << "velmora-batch: " + where + ": " + ProgressText(progress, ended) + "\n" << std::flush;
  }
};

// Reads the script from fd into lines (comments left out); an error text naming what
// is wrong, or an empty text.
std::string ReadScript(int fd, const std::string& name, std::vector<Line>& lines, const std::string& folder) {
  std::size_t total = 0, number = 1;
  std::string line;
  auto end = [&] {
    if (!IsScriptComment(line)) lines.push_back({line, name + ":" + std::to_string(number), folder});
    line.clear();
    ++number;
  };
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return "cannot read " + name;
    if (n == 0) break;
    total += static_cast<std::size_t>(n);
    if (total > kMaxScriptBytes) return name + ": script longer than " + std::to_string(kMaxScriptBytes) + " bytes";
    for (const char* p = buffer; p < buffer + n;) {
      const char* stop = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(buffer + n - p)));
      line.append(p, stop ? stop : buffer + n);
      if (line.size() > kMaxLineBytes)
        return name + ":" + std::to_string(number) + ": line longer than " + std::to_string(kMaxLineBytes) + " bytes";
      if (!stop) break;
      end();
      if (number > kMaxScriptLines) return name + ": script of more than " + std::to_string(kMaxScriptLines) + " lines";
      p = stop + 1;
    }
  }
  if (!line.empty()) end();
  return "";
}

// A picture file whose recipe is run, with that recipe.
struct CarriedScript {
  std::string path, text;
};

// The recipe a picture file carries, as script lines; false when the file is no PNG or
// JPEG file with a recipe. `error` says why a carried recipe cannot be run.
bool ReadCarriedScript(int fd, const std::string& path, std::vector<Line>& lines, std::vector<CarriedScript>& carried,
                       std::string& error) {
  std::vector<uint8_t> start(kCarriedRecipeRegion);
  std::size_t got = 0;
  for (ssize_t n; got < start.size(); got += static_cast<std::size_t>(n)) {
    n = ::pread(fd, start.data() + got, start.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) n = 0;
    else if (n <= 0) break;
  }
  start.resize(got);
  const CarriedRecipe recipe = FindCarriedRecipe(start);
  if (!recipe.found) return false;
  if (!recipe.refusal.empty()) {
    error = path + ": Das Rezept im Bild wurde abgelehnt: " + recipe.refusal;
    return true;
  }
  carried.push_back({path, recipe.text});
  const std::string folder = FolderOf(path).string();
  std::size_t number = 1;
  for (std::size_t at = 0; at < recipe.text.size(); ++number) {
    std::size_t end = recipe.text.find('\n', at);
    if (end == std::string::npos) end = recipe.text.size();
    const std::string line = recipe.text.substr(at, end - at);
    if (!IsScriptComment(line)) lines.push_back({line, path + ":" + std::to_string(number), folder});
    at = end + 1;
  }
  return true;
}

// The script of -f PATH: a regular file, or for "-" standard input when it is a pipe, a
// terminal or a regular file; never a device or another endless source. A PNG or JPEG
// file gives the recipe it carries.
std::string ReadScriptFile(const std::string& path, std::vector<Line>& lines, std::vector<CarriedScript>& carried) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "stdin" : path;
  const int fd = standardInput ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return "cannot read " + path;
  struct stat status;
  std::string error;
  if (::fstat(fd, &status) != 0) {
    error = "cannot read " + name;
  } else if (standardInput ? !(S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode) ||
                               ::isatty(fd))
                           : !S_ISREG(status.st_mode)) {
    error = standardInput ? "standard input is no pipe, terminal or file" : path + " is no regular file";
  } else if (standardInput || !ReadCarriedScript(fd, path, lines, carried, error)) {
    error = ReadScript(fd, name, lines, standardInput ? "" : FolderOf(path).string());
  }
  if (!standardInput) ::close(fd);
  return error;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Line> lines;
  std::vector<CarriedScript> carried;
  bool progress = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << BatchUsage();
      return 0;
    } else if (arg == "--version") {
      std::cout << "velmora-batch " << ProgramVersion() << "\n";
      return 0;
    } else if (arg == "--progress") {
      progress = true;
    } else if (arg == "-f") {
      if (++i >= argc) return Usage();
      if (const std::string error = ReadScriptFile(argv[i], lines, carried); !error.empty()) {
        std::cerr << "velmora-batch: " << error << "\n";
        return 2;
      }
    } else {
      lines.push_back({arg, "argument " + std::to_string(i), ""});
    }
  }

  ScriptRunner runner(std::cout);
  // A recipe inside a picture may only be the runs of a chain, nothing else.
  for (const CarriedScript& script : carried) {
    const ReadChain read = runner.program().MainForm.ReadCarriedRecipe(script.text, FolderOf(script.path));
    if (!read.chain) {
      std::cerr << "velmora-batch: " << script.path << ": Das Rezept im Bild wurde abgelehnt: " << read.refusal << "\n";
      return 2;
    }
  }
  ReportedRuns reported;
  if (progress) runner.program().MainForm.SetRunHost(&reported);
  for (const Line& line : lines) {
    if (runner.Ended()) break;
    reported.where = line.where + ": " + line.text;
    runner.SetScriptFolder(line.folder);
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
