// velmora-batch [-f SCRIPT] [COMMAND ...]: performs the user's actions from a script.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

namespace {

struct Line {
  std::string text;
  std::string where;
};

int Usage() {
  std::cerr << "usage: velmora-batch [-f SCRIPT] [COMMAND ...]\n";
  return 2;
}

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
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-f") {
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
  for (const Line& line : lines) {
    if (runner.Ended()) break;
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
