/*
 * Setters store the new value, then notify the view, then run the program's handler where there is
 * one, so both find the control already changed. Where a setter returns early on an equal value,
 * handlers that set each other's controls come to rest. While a run is current, view notifications
 * are queued on it. Sorted combo boxes order their items by keys built from the UTF-8 text.
 */
#include "platform/Controls.h"

#include <algorithm>

#include "platform/Progress.h"

bool Control::DeferredToEndOfRun() {
  RunProgress* run = CurrentRun();
  if (!run) return false;
  // The queued call holds a bare pointer, so the control must outlive it. It goes through
  // NotifyView again, so it reaches the observer only once no run is current, and the view then
  // reads the latest state.
  run->Defer([this] { NotifyView(); });
  return true;
}

Control::Control(std::string name, Control* parent) : name_(std::move(name)), parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

void Control::SetVisible(bool v) {
  if (visible_ == v) return;
  visible_ = v;
  NotifyView();
}

void Control::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  NotifyView();
}

void Control::SetCaption(std::string c) {
  if (caption_ == c) return;
  caption_ = std::move(c);
  NotifyView();
}

void Control::SetHint(std::string h) {
  hint_ = std::move(h);
  NotifyView();
}

const std::string& Control::EffectiveHint() const {
  const Control* c = this;
  while (c->hint_.empty() && c->parent_) c = c->parent_;
  return c->hint_;
}

void Control::SetPlace(int left, int top, int width, int height) {
  bounds_ = {left, top, width, height};
  NotifyView();
}

void Edit::SetText(std::string t) {
  if (text_ == t) return;
  text_ = std::move(t);
  NotifyView();
  if (OnChange) OnChange();
}

void ScrollBar::SetPosition(int p) {
  // Clamped before the comparison: at 100, a request for 150 changes nothing and runs no handler.
  p = std::clamp(p, kMin, kMax);
  if (position_ == p) return;
  position_ = p;
  NotifyView();
  if (OnChange) OnChange();
}

void RadioButton::SetChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  if (c && Parent()) {
    for (Control* sibling : Parent()->Children()) {
      auto* radio = dynamic_cast<RadioButton*>(sibling);
      // Siblings are cleared directly, before OnClick runs, so its handler finds one button
      // checked.
      if (radio && radio != this && radio->checked_) {
        radio->checked_ = false;
        radio->NotifyView();
      }
    }
  }
  NotifyView();
  if (c && OnClick) OnClick();
}

void CheckBox::SetChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  NotifyView();
  if (OnClick) OnClick();
}

void ComboBox::SetText(std::string t) {
  if (text_ == t) return;
  text_ = std::move(t);
  NotifyView();
}

void ComboBox::UserSetText(std::string t) {
  // No equality test: picking the same text again still runs OnChange.
  text_ = std::move(t);
  NotifyView();
  if (OnChange) OnChange();
}

void ComboBox::ClearItems() {
  items_.clear();
  NotifyView();
}

void ComboBox::AddItem(std::string item) {
  // The binary search needs items already in list order; SetSorted does not reorder them. Equal
  // items keep their order of insertion.
  auto at = sorted_ ? std::upper_bound(items_.begin(), items_.end(), item, ListOrderLess) : items_.end();
  items_.insert(at, std::move(item));
  NotifyView();
}

void ComboBox::SetItems(std::vector<std::string> items) {
  // Sorting first lets the same items in another order count as unchanged.
  if (sorted_) std::stable_sort(items.begin(), items.end(), ListOrderLess);
  if (items == items_) return;
  items_ = std::move(items);
  NotifyView();
}

void MenuItem::SetChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  NotifyView();
}

namespace {
// Sort keys of a UTF-8 text: the primary key has lower-case letters, umlauts as their
// base letter, ß as "ss" and no hyphens; the secondary key marks which letters carried
// an umlaut, so that accents only decide between texts that are otherwise equal.
struct SortKeys {
  std::string primary, secondary;
};

SortKeys KeysOf(const std::string& s) {
  SortKeys keys;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c == '-') continue;
    if (c == 0xC3 && i + 1 < s.size()) {
      unsigned char d = s[++i];
      // Setting bit 0x20 folds the case: Ä (0x84) becomes 0xA4, like ä.
      switch (d | 0x20) {
        case 0xA4: keys.primary += 'a'; keys.secondary += '\x02'; continue;  // ä Ä
        case 0xB6: keys.primary += 'o'; keys.secondary += '\x02'; continue;  // ö Ö
        case 0xBC: keys.primary += 'u'; keys.secondary += '\x02'; continue;  // ü Ü
        default: break;
      }
      if (d == 0x9F) {  // ß
        keys.primary += "ss";
        // Two marks, one for each primary character.
        keys.secondary += "\x01\x01";
      } else {
        keys.primary += static_cast<char>(d);
        keys.secondary += '\x01';
      }
      continue;
    }
    keys.primary += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    keys.secondary += '\x01';
  }
  return keys;
}
}  // namespace

// "Bar" and "Bär" share the primary key "bar", and the marks put "Bar" first. The final byte
// comparison separates "Bar" from "bar", so only identical texts tie.
bool ListOrderLess(const std::string& a, const std::string& b) {
  SortKeys ka = KeysOf(a), kb = KeysOf(b);
  if (ka.primary != kb.primary) return ka.primary < kb.primary;
  if (ka.secondary != kb.secondary) return ka.secondary < kb.secondary;
  return a < b;
}
