// The jobs of bench/compare.sh in process, at the four sizes it times: 480 x 270,
// 1920 x 1080, 3840 x 2160 and 7680 x 4320. Each run performs the job's batch commands
// in a fresh program (its start-up and closing are not timed), so the wall time per
// megapixel shows how a job scales with the picture apart from the start-up of a
// process. bench/compare.sh prints these as a table (TABLE=only bench/compare.sh).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ModifierBench.h"
#include "SeededRandom.h"
#include "app/ScriptRunner.h"
#include "document/PictureFiles.h"
#include "filters/Blur.h"
#include "filters/ColourMatrix.h"

namespace {

using Commands = std::vector<std::vector<std::string>>;

// A folder for the input and output files, removed when the benchmarks end.
struct ScratchFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("velmora-sizes-" + std::to_string(::getpid()));
  ScratchFolder() { std::filesystem::create_directories(path); }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};
std::filesystem::path Scratch() {
  static const ScratchFolder folder;
  return folder.path;
}

// A busy picture of the size: every channel a different mix of the coordinates and a
// little noise.
Picture BusyPicture(int32_t w, int32_t h) {
  Picture p(w, h);
  uint32_t s = 12345;
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = p.Row(y);
    for (std::size_t i = 0; i < p.RowBytes(); ++i) {
      s = s * 1664525u + 1013904223u;
      row[i] = static_cast<uint8_t>((i / 3 + y) / 9 + (s >> 29));
    }
  }
  return p;
}

// The busy picture as a 24-bit bitmap, written once.
std::string InputFile(int32_t w, int32_t h) {
  static std::map<int64_t, std::string> files;
  std::string& path = files[int64_t{w} << 32 | h];
  if (path.empty()) {
    path = (Scratch() / ("input-" + std::to_string(w) + "x" + std::to_string(h) + ".bmp")).string();
    SavePictureFile(BusyPicture(w, h), path);
  }
  return path;
}

using Job = Commands (*)(int32_t w, int32_t h);

Commands OpenAndSave(int32_t w, int32_t h) {
  return {{"open", InputFile(w, h)}, {"save", (Scratch() / "out.bmp").string()}};
}
Commands Blur(int32_t w, int32_t h) {
  return {{"open", InputFile(w, h)},
          {"category", "Bearbeiten des Bildes"},
          {"type", "Verwischen"},
          {"click", "ButtonOK2"}};
}
Commands ColourMatrix(int32_t w, int32_t h) {
  return {{"open", InputFile(w, h)},     {"category", "Benutzerdef. Verändern"},
          {"set", "EditA11", "0,5"},     {"set", "EditA21", "0,3"},
          {"set", "EditA31", "0,2"},     {"set", "EditA12", "0,1"},
          {"set", "EditA22", "0,8"},     {"set", "EditA32", "0,1"},
          {"set", "EditA13", "0,2"},     {"set", "EditA23", "0,2"},
          {"set", "EditA33", "0,6"},     {"click", "ButtonOK5"}};
}
Commands FormulaStartUp(int32_t w, int32_t h) {
  return {{"category", "Benutzerdef. Erstellen"},
          {"set", "EditG1M4", std::to_string(w)},
          {"set", "EditG2M4", std::to_string(h)},
          {"click", "ButtonOK4"}};
}
Commands FormulaFunctions(int32_t w, int32_t h) {
  return {{"category", "Benutzerdef. Erstellen"},
          {"set", "EditG1M4", std::to_string(w)},
          {"set", "EditG2M4", std::to_string(h)},
          {"check", "CheckBox1M4"},
          {"set", "EditF4", "sin (X/50)*cos (Y/40)"},
          {"set", "EditF1", "abs (sin (X/20)*cos (Y/20))*255"},
          {"set", "EditF2", "abs S*255"},
          {"set", "EditF3", "abs (sin ((X+Y)/40)*S)*255"},
          {"click", "ButtonOK4"}};
}
Commands Julia(int32_t w, int32_t h) {
  return {{"set", "EditG1M1", std::to_string(w)}, {"set", "EditG2M1", std::to_string(h)}, {"click", "ButtonOK1"}};
}
Commands Mountains(int32_t w, int32_t h) {
  return {{"type", "Berge und Täler"},
          {"set", "EditW1M1", "200"},
          {"set", "EditG1M1", std::to_string(w)},
          {"set", "EditG2M1", std::to_string(h)},
          {"click", "ButtonOK1"}};
}

Commands Clouds(int32_t w, int32_t h) {
  return {{"type", "Wolken"}, {"set", "EditG1M1", std::to_string(w)}, {"set", "EditG2M1", std::to_string(h)},
          {"click", "ButtonOK1"}};
}
Commands Space(int32_t w, int32_t h) {
  return {{"type", "Weltraum"}, {"set", "EditG1M1", std::to_string(w)}, {"set", "EditG2M1", std::to_string(h)},
          {"click", "ButtonOK1"}};
}

void RunJob(benchmark::State& state, Job job) {
  const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  const Commands commands = job(w, h);
  std::ostringstream out;
  for (auto _ : state) {
    state.PauseTiming();
    auto runner = std::make_unique<ScriptRunner>(out);
    state.ResumeTiming();
    for (const auto& c : commands) runner->Run(c);
    state.PauseTiming();
    if (commands.back()[0] == "click" && runner->program().MainForm.StatusText() != "Fertig")
      state.SkipWithError("the job did not end with \"Fertig\"");
    runner.reset();
    state.ResumeTiming();
  }
}

// The arithmetic of a job alone: its full-size pass on a document that already holds the
// picture and a working picture of its size (no file, no fresh memory), on all cores.
// bench/floor.sh counts it in the floor of the whole run.
// The job's settings as its batch commands make them: the category, the type, the values.
void ChooseBlur(TMainForm& form) {
  form.UserEvent([&] {
    form.ComboBoxKat.UserSetText("Bearbeiten des Bildes");
    form.ComboBoxM2.UserSetText("Verwischen");
  });
}
void ChooseColourMatrix(TMainForm& form) {
  form.UserEvent([&] {
    form.ComboBoxKat.UserSetText("Benutzerdef. Verändern");
    const char* matrix[3][3] = {{"0,5", "0,3", "0,2"}, {"0,1", "0,8", "0,1"}, {"0,2", "0,2", "0,6"}};
    Edit* edits[3][3] = {{&form.EditA11, &form.EditA21, &form.EditA31},
                         {&form.EditA12, &form.EditA22, &form.EditA32},
                         {&form.EditA13, &form.EditA23, &form.EditA33}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) edits[i][j]->SetText(matrix[i][j]);
  });
}

void Arithmetic(benchmark::State& state, bool (*pass)(TMDIChild&, TPanels&), void (*choose)(TMainForm&)) {
  ModifierFixture f(BusyPicture(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1))));
  choose(f.form);
  f.document.Image1.picture = f.source;
  f.document.MakeWorkingCopy();
  RunOnPicture(state, f, [&] { return pass(f.document, f.form); });
}

// The draws of the space picture alone, as its full-size pass takes them: a byte of
// NextInt(13) for each of the 3 x W x H bytes, then seven members for each of the 11
// stars. bench/floor.sh counts it in the floor of "Weltraum".
void SpaceDraws(benchmark::State& state) {
  const auto w = static_cast<int32_t>(state.range(0)), h = static_cast<int32_t>(state.range(1));
  Picture picture(w, h);
  Real stars[77];
  for (auto _ : state) {
    TZufall random = SeededRandom();
    for (int32_t y = 0; y < h; ++y) random.NextSmallInts(13, picture.Row(y), picture.RowBytes());
    random.NextReals(stars, 77);
    benchmark::DoNotOptimize(picture.Bytes().data());
    benchmark::DoNotOptimize(stars);
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({480, 270})->Args({1920, 1080})->Args({3840, 2160})->Args({7680, 4320});
  b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.3);
}

BENCHMARK_CAPTURE(RunJob, OpenAndSave, OpenAndSave)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, Blur, Blur)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, ColourMatrix, ColourMatrix)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, FormulaStartUp, FormulaStartUp)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, FormulaFunctions, FormulaFunctions)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, Julia, Julia)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, Mountains, Mountains)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, Clouds, Clouds)->Apply(Sizes);
BENCHMARK_CAPTURE(RunJob, Space, Space)->Apply(Sizes);

BENCHMARK_CAPTURE(Arithmetic, Blur, BlurPicture, ChooseBlur)->Apply(Sizes);
BENCHMARK_CAPTURE(Arithmetic, ColourMatrix, ApplyColourMatrix, ChooseColourMatrix)->Apply(Sizes);
BENCHMARK(SpaceDraws)->Apply(Sizes);

}  // namespace
