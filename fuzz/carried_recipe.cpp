// Recipes carried in pictures: the PNG and JPEG carriers of any bytes, and the reader
// that checks a recipe against the panels before anything of it runs. A recipe it
// accepts holds only the commands of a chain, and writing the chain again and reading
// that back gives the same chain.
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include "app/Recipe.h"
#include "app/ScriptRunner.h"
#include "document/PictureRecipes.h"

namespace {

void Check(const std::string& text, const TMainForm& form) {
  const ReadChain read = form.ReadCarriedRecipe(text, "/recipes");
  if (!read.chain) {
    if (read.refusal.empty()) __builtin_trap();  // a refusal says why
    return;
  }
  for (const RecipeRun& run : read.chain->runs) {
    for (const CommandWords& words : run.settings)
      if (words.empty() || (words[0] != "category" && words[0] != "type" && words[0] != "set" && words[0] != "check" &&
                            words[0] != "uncheck" && words[0] != "answer" && words != CommandWords{"click", "Button1M3"}))
        __builtin_trap();
    if (run.action.empty() || (run.action[0] != "click" && run.action[0] != "open")) __builtin_trap();
  }
  const std::string again = RecipeText(*read.chain, "x", "/recipes");
  const ReadChain back = form.ReadCarriedRecipe(again, "/recipes");
  if (!back.chain || RecipeText(*back.chain, "x", "/recipes") != again) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static std::ostringstream out;
  static ScriptRunner runner(out);
  const TMainForm& form = runner.program().MainForm;
  const std::span<const uint8_t> bytes(data, size);
  const CarriedRecipe carried = FindCarriedRecipe(bytes);
  if (carried.found && carried.refusal.empty()) Check(carried.text, form);
  if (size <= 4096) Check(std::string(reinterpret_cast<const char*>(data), size), form);
  return 0;
}
