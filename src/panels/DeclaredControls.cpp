/*
 * Carries out a type's list of DeclaredControl rows on the settings panels, and reads controls
 * back as scaled numbers, label texts or batch commands. ShowDeclaredSettings cuts the list into
 * groups, places each row in its group's fixed slot through kGroups and calls the panel routine
 * that ShowGroup picks, with presets run before and after it. Label texts and ScaledPosition apply
 * the same row's scale, so a Number or Decimals label follows what the routines compute with.
 * Nothing is kept between calls: the state lives in the form's controls.
 */
#include "panels/DeclaredControls.h"

#include "panels/Panels.h"
#include "platform/NumberText.h"

const char* PanelControlName(PanelControl control) {
  switch (control) {
#define VELMORA_NAME(name) \
  case PanelControl::name: \
    return #name;
    VELMORA_PANEL_CONTROLS(VELMORA_NAME)
#undef VELMORA_NAME
    case PanelControl::None:
      break;
  }
  return "";
}

// Callers downcast the result with static_cast by the kind of row they hold, so a row's control
// must really be of the kind its preset or label rule implies. None yields MainForm, which keeps
// the return a valid reference.
Control& PanelControlOf(TPanels& form, PanelControl control) {
  switch (control) {
#define VELMORA_CONTROL(name) \
  case PanelControl::name: \
    return form.name;
    VELMORA_PANEL_CONTROLS(VELMORA_CONTROL)
#undef VELMORA_CONTROL
    case PanelControl::None:
      break;
  }
  return form.MainForm;
}

// The const_cast only lets both overloads share one switch; nothing is written, and the result is
// const again.
const Control& PanelControlOf(const TPanels& form, PanelControl control) {
  return PanelControlOf(const_cast<TPanels&>(form), control);
}

// The first matching row wins if a control is listed twice. The pointer refers into the caller's
// array and lives no longer than it.
const DeclaredControl* FindDeclared(DeclaredControls controls, PanelControl control) {
  for (const DeclaredControl& row : controls)
    if (row.control == control) return &row;
  return nullptr;
}

std::string ValueLabelText(const DeclaredControl& row, int position) {
  switch (row.label) {
    case LabelRule::Number:
      // The cast cuts towards zero, so a scaled 2.9 shows as 2. With the default scale, position
      // 17 gives "(17)".
      return Parenthesized(IntText(static_cast<long long>(row.scale(position))));
    case LabelRule::Percent:
      // Takes the raw position and ignores the scale: 40 shows as "(40%)" while kPerCent reads it
      // as 0.4.
      return Parenthesized(IntText(position) + "%");
    case LabelRule::Decimals:
      return Parenthesized(FormatFixed(row.scale(position), 3, 2));
    case LabelRule::Unchanged:
      break;
  }
  return {};
}

Extended ScaledPosition(const TPanels& form, const DeclaredControl& row) {
  return row.scale(static_cast<const ScrollBar&>(PanelControlOf(form, row.control)).Position());
}

namespace {

using C = PanelControl;

// The rows of a group in the order its panel routine takes them.
struct GroupRows {
  PanelControl group;
  // The index here is the argument slot in ShowGroup. Slots left out are zero-initialised to
  // PanelControl::None and match no listed control.
  PanelControl rows[4];
};

// Reordering the rows of an entry would send captions to the wrong controls. A group must be
// listed here even without a panel routine, as IsGroup and the splitting of a list depend on it.
constexpr GroupRows kGroups[] = {
    {C::GroupBox1M1, {C::EditW1M1, C::EditW2M1}},
    {C::GroupBox2M1, {C::EditX1M1, C::EditX2M1, C::EditY1M1, C::EditY2M1}},
    {C::GroupBox3M1, {C::ScrollBar1M1, C::ScrollBar2M1}},
    {C::GroupBox4M1, {C::RadioButton1M1, C::RadioButton2M1, C::RadioButton3M1}},
    {C::GroupBox5M1, {C::EditG1M1, C::EditG2M1}},
    {C::GroupBox1M2, {C::ScrollBar1M2, C::ScrollBar2M2, C::ScrollBar3}},
    {C::GroupBox2M2, {C::RadioButton1M2, C::RadioButton2M2, C::RadioButton3M2}},
    {C::GroupBox3M2, {C::CheckBox1M2, C::CheckBox2M2, C::CheckBox3M2}},
    {C::GroupBox4M2, {C::EditW1M2, C::EditW2M2}},
};

const GroupRows* GroupOf(PanelControl group) {
  for (const GroupRows& g : kGroups)
    if (g.group == group) return &g;
  return nullptr;
}

}  // namespace

bool IsGroup(PanelControl control) { return GroupOf(control) != nullptr; }

namespace {

// What the panel routine of a group is given for one row.
struct RowArguments {
  bool shown = false;
  std::string caption, defaultText;
};

// Called twice per row, before and after the group's panel routine; each preset acts in just one
// of the two calls.
void RunPreset(TPanels& form, const DeclaredControl& row, bool afterGroup) {
  Control& control = PanelControlOf(form, row.control);
  switch (row.preset) {
    case Preset::Position:
      if (!afterGroup) static_cast<ScrollBar&>(control).SetPosition(row.value);
      break;
    case Preset::PositionModulo:
      if (!afterGroup) {
        auto& bar = static_cast<ScrollBar&>(control);
        // The value must not be 0. A position of 130 with value 100 becomes 30, and one already
        // below the value stays as it is.
        bar.SetPosition(bar.Position() % row.value);
      }
      break;
    case Preset::CheckBefore:
      if (!afterGroup) static_cast<RadioButton&>(control).SetChecked(true);
      break;
    case Preset::Text:
      if (afterGroup) static_cast<Edit&>(control).SetText(row.text);
      break;
    case Preset::CheckAfter:
      if (afterGroup) static_cast<RadioButton&>(control).SetChecked(true);
      break;
    case Preset::None:
      break;
  }
}

// The slots of r follow kGroups. Slider rows pass an empty text for the value label; rows with a
// label rule get theirs from ShowValueLabel afterwards.
void ShowGroup(TPanels& form, PanelControl group, const std::string& caption, const RowArguments (&r)[4]) {
  switch (group) {
    case C::GroupBox1M1:
      form.ShowCreateValues(caption, r[0].shown, r[1].shown, r[0].caption, r[0].defaultText, r[1].caption,
                            r[1].defaultText);
      break;
    case C::GroupBox2M1:
      form.ShowCoordinateWindow(caption, r[0].shown, r[1].shown, r[2].shown, r[3].shown, r[0].caption,
                                r[0].defaultText, r[1].caption, r[1].defaultText, r[2].caption, r[2].defaultText,
                                r[3].caption, r[3].defaultText);
      break;
    case C::GroupBox3M1:
      form.ShowCreateColourSettings(caption, r[0].shown, r[1].shown, r[0].caption, "", r[1].caption, "");
      break;
    case C::GroupBox4M1:
      form.ShowCreateChoice(caption, r[0].shown, r[1].shown, r[2].shown, r[0].caption, r[1].caption, r[2].caption);
      break;
    case C::GroupBox1M2:
      form.ShowModifyColourSettings(caption, r[0].shown, r[1].shown, r[2].shown, r[0].caption, "", r[1].caption,
                                    "", r[2].caption, "");
      break;
    case C::GroupBox2M2:
      form.ShowModifyChoice(caption, r[0].shown, r[1].shown, r[2].shown, r[0].caption, r[1].caption, r[2].caption);
      break;
    case C::GroupBox3M2:
      form.ShowModifyMultiChoice(caption, r[0].shown, r[1].shown, r[2].shown, r[0].caption, r[1].caption,
                                 r[2].caption);
      break;
    case C::GroupBox4M2:
      form.ShowModifyValues(caption, r[0].shown, r[1].shown, r[0].caption, r[0].defaultText, r[1].caption,
                            r[1].defaultText);
      break;
    default:
      break;  // the size group is never hidden and has no routine
  }
}

// The value label beside a slider row.
Label* ValueLabelOf(TPanels& form, PanelControl bar) {
  switch (bar) {
    case C::ScrollBar1M1: return &form.LabelScroll1bM1;
    case C::ScrollBar2M1: return &form.LabelScroll2bM1;
    case C::ScrollBar1M2: return &form.LabelScroll1bM2;
    case C::ScrollBar2M2: return &form.LabelScroll2bM2;
    case C::ScrollBar3: return &form.LabelScroll3b;
    default: return nullptr;
  }
}

}  // namespace

void ShowValueLabel(TPanels& form, const DeclaredControl& row) {
  Label* label = ValueLabelOf(form, row.control);
  if (label && row.label != LabelRule::Unchanged)
    label->SetCaption(ValueLabelText(row, static_cast<const ScrollBar&>(PanelControlOf(form, row.control)).Position()));
}

void ShowDeclaredSettings(TPanels& form, DeclaredControls controls) {
  std::size_t i = 0;
  while (i < controls.size()) {
    // A group entry and its rows, or rows outside any group.
    const GroupRows* group = GroupOf(controls[i].control);
    // A row outside any group starts at i itself, so end moves past at least one entry either way
    // and the loop terminates. For kSpotsControls the first round takes entries 1 and 2 under
    // group 0, the second entries 4 and 5 under group 3.
    const std::size_t first = group ? i + 1 : i;
    std::size_t end = first;
    while (end < controls.size() && !GroupOf(controls[end].control)) ++end;
    const auto rows = controls.subspan(first, end - first);

    for (const DeclaredControl& row : rows) RunPreset(form, row, false);
    if (group) {
      RowArguments arguments[4];
      for (const DeclaredControl& row : rows) {
        for (int k = 0; k < 4; ++k) {
          // A slot with no listed row keeps shown = false, as ScrollBar2M2 does for
          // kSpotsControls, whose rows fill slots 0 and 2. Hidden rows are skipped here, yet their
          // presets still run.
          if (group->rows[k] != row.control || row.hidden) continue;
          arguments[k] = {true, row.caption, row.defaultText ? row.defaultText : ""};
        }
      }
      ShowGroup(form, group->group, controls[i].caption, arguments);
      // Has to follow ShowGroup, which also receives the value label texts and would otherwise
      // have the last word.
      for (const DeclaredControl& row : rows)
        if (!row.hidden && row.label != LabelRule::Unchanged) ShowValueLabel(form, row);
    }
    for (const DeclaredControl& row : rows) RunPreset(form, row, true);
    i = end;
  }
}

std::vector<std::vector<std::string>> ValueCommands(const TPanels& form, PanelControl control) {
  const Control& c = PanelControlOf(form, control);
  const std::string name = PanelControlName(control);
  // The button holds no value of its own, so this case comes before the type tests and reads the
  // form's SolidColour.
  if (control == C::Button1M3) {
    const Colour colour = form.SolidColour;
    return {{"answer", IntText(RedOf(colour)) + "," + IntText(GreenOf(colour)) + "," + IntText(BlueOf(colour))},
            {"click", name}};
  }
  if (auto* edit = dynamic_cast<const Edit*>(&c)) return {{"set", name, edit->Text()}};
  if (auto* bar = dynamic_cast<const ScrollBar*>(&c)) return {{"set", name, IntText(bar->Position())}};
  if (auto* radio = dynamic_cast<const RadioButton*>(&c)) {
    // An unchecked radio button needs no command, since checking another of its group clears it; a
    // check box is independent and needs both forms.
    if (radio->Checked()) return {{"check", name}};
    return {};
  }
  if (auto* box = dynamic_cast<const CheckBox*>(&c)) return {{box->Checked() ? "check" : "uncheck", name}};
  return {};
}
