// What a recipe adds to saving a 1920 x 1080 PNG file: the whole save without and with
// the recipe of a picture made by a generator and two modifiers, and the extra work
// alone (the recipe's text and its chunk).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "app/ScriptRunner.h"
#include "document/PictureFiles.h"
#include "document/PictureRecipes.h"

namespace {

struct Made {
  std::ostringstream out;
  ScriptRunner runner{out};
  std::string folder = (std::filesystem::temp_directory_path() / "velmora-recipes-bench").string();
  Made() {
    std::filesystem::create_directories(folder);
    for (const char* line : {"type Wolken", "set EditG1M1 1920", "set EditG2M1 1080", "click ButtonOK1",
                             "category \"Bearbeiten des Bildes\"", "type Kugeln", "click ButtonOK2", "type Wellen",
                             "click ButtonOK2"})
      runner.Run(SplitWords(line));
  }
  TMainForm& Form() { return runner.program().MainForm; }
  const Picture& Picture1() { return Form().ActiveDocument()->Image1.picture; }
  std::string Recipe() { return Form().RecipeOf(*Form().ActiveDocument(), folder); }
};

Made& Session() {
  static Made made;
  return made;
}

void BM_SavePng1920x1080(benchmark::State& state) {
  Made& made = Session();
  const bool withRecipe = state.range(0) != 0;
  const std::string path = made.folder + "/saved.png";
  for (auto _ : state) {
    const std::string recipe = withRecipe ? made.Recipe() : std::string();
    benchmark::DoNotOptimize(SavePictureFile(made.Picture1(), path, recipe));
  }
  state.SetLabel(withRecipe ? "with recipe" : "without recipe");
}
BENCHMARK(BM_SavePng1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecipeTextAndChunk(benchmark::State& state) {
  Made& made = Session();
  for (auto _ : state) {
    const std::vector<uint8_t> chunk = PngRecipeChunkData(made.Recipe());
    benchmark::DoNotOptimize(chunk.data());
  }
}
BENCHMARK(BM_RecipeTextAndChunk)->Unit(benchmark::kMicrosecond);

}  // namespace
