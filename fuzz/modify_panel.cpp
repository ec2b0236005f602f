// The modify panels at work: on a 40 x 30 picture, any settings typed, dragged and
// clicked, then the OK buttons, run every modifying type's full-size routine and preview
// on hostile values. They end with a status, never with a crash. Only actions that keep
// pictures small are allowed: no create buttons, no files, no dialogs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ScriptLines.h"

namespace {

bool SmallPictureAction(ScriptRunner& runner, const std::vector<std::string>& words) {
  const std::string& command = words[0];
  if (command == "open" || command == "save" || command == "answer" || command == "seed") return false;
  if (command != "click") return true;
  if (words.size() != 2) return false;
  const std::string& name = words[1];
  if (name.rfind("RadioButton", 0) == 0 || name.rfind("CheckBox", 0) == 0 || name == "MSchliessen") return true;
  if (name != "ButtonOK2" && name != "ButtonOK5" && name != "WDouble") return false;
  // Types that enlarge the picture may run a few times only.
  TMainForm& form = runner.program().MainForm;
  const TMDIChild* document = form.ActiveDocument();
  return form.Documents().size() < 8 &&
         (!document || document->Image1.picture.Width() * document->Image1.picture.Height() <= 320 * 240);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 2048) return 0;
  std::ostringstream out;
  ScriptRunner runner(out);
  for (const char* line : {"set EditG1M1 40", "set EditG2M1 30", "click ButtonOK1", "category \"Bearbeiten des Bildes\""})
    runner.Run(SplitWords(line));
  RunScriptLines(runner, data, size, [&](const std::vector<std::string>& words) { return SmallPictureAction(runner, words); });
  return 0;
}
