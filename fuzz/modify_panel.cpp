// The panels at work: on a small picture (40 x 30, or the size a first line "size W H"
// names, up to 16000 pixels), any settings typed, dragged and clicked, then the OK
// buttons, run every type's full-size routine and preview on hostile values. They end
// with a status, never with a crash. Only actions that keep pictures small are allowed:
// create buttons only for sizes up to 16000 pixels, no files, no dialogs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ScriptLines.h"
#include "platform/NumberText.h"

namespace {

// 1..400 written in plain digits, else 0.
int SmallSide(const std::string& text) {
  if (text.empty() || text.size() > 3 || text[0] == '0') return 0;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v <= 400 ? v : 0;
}

bool SmallPictureAction(ScriptRunner& runner, const std::vector<std::string>& words) {
  const std::string& command = words[0];
  if (command == "open" || command == "save" || command == "answer" || command == "seed") return false;
  TMainForm& form = runner.program().MainForm;
  // A snake's length is the full-size pass's running time, without a bound.
  if (command == "set" && words.size() == 3 && words[1] == "EditW1M2" && form.ComboBoxM2.Text() == "Schlange") {
    const std::optional<Real> length = ParseNumber(words[2]);
    return !length || !(*length > 100000);
  }
  if (command != "click") return true;
  if (words.size() != 2) return false;
  const std::string& name = words[1];
  if (name.rfind("RadioButton", 0) == 0 || name.rfind("CheckBox", 0) == 0 || name == "MSchliessen") return true;
  if (form.Documents().size() >= 8) return false;
  // The create buttons make pictures of the size in their panel's edits.
  struct Create {
    const char* button;
    const Edit &width, &height;
  } creates[] = {{"ButtonOK1", form.EditG1M1, form.EditG2M1}, {"ButtonOK3", form.EditG1M3, form.EditG2M3},
                 {"ButtonOK4", form.EditG1M4, form.EditG2M4}};
  for (const Create& c : creates) {
    if (name != c.button) continue;
    const int w = SmallSide(c.width.Text()), h = SmallSide(c.height.Text());
    return w > 0 && h > 0 && w * h <= 16000;
  }
  if (name != "ButtonOK2" && name != "ButtonOK5" && name != "WDouble") return false;
  // Types that enlarge the picture may run a few times only.
  const TMDIChild* document = form.ActiveDocument();
  return !document || document->Image1.picture.Width() * document->Image1.picture.Height() <= 320 * 240;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size > 2048) return 0;
  std::string width = "40", height = "30";
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> first;
  try {
    first = SplitWords(script.substr(0, script.find('\n')));
  } catch (const ScriptError&) {
  }
  if (first.size() == 3 && first[0] == "size") {
    const int w = SmallSide(first[1]), h = SmallSide(first[2]);
    if (w > 0 && h > 0 && w * h <= 16000) width = first[1], height = first[2];
  }
  std::ostringstream out;
  ScriptRunner runner(out);
  for (const std::string& line : {"set EditG1M1 " + width, "set EditG2M1 " + height, std::string("click ButtonOK1"),
                                  std::string("category \"Bearbeiten des Bildes\"")})
    runner.Run(SplitWords(line));
  RunScriptLines(runner, data, size, [&](const std::vector<std::string>& words) { return SmallPictureAction(runner, words); });
  return 0;
}
