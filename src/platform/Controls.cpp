#include "platform/Controls.h"

#include <algorithm>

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
  text_ = std::move(t);
  NotifyView();
  if (OnChange) OnChange();
}

void ComboBox::ClearItems() {
  items_.clear();
  NotifyView();
}

void ComboBox::AddItem(std::string item) {
  auto at = sorted_ ? std::upper_bound(items_.begin(), items_.end(), item, ListOrderLess) : items_.end();
  items_.insert(at, std::move(item));
  NotifyView();
}

void MenuItem::SetChecked(bool c) {
  if (checked_ == c) return;
  checked_ = c;
  NotifyView();
}

namespace {
// Sort key of a UTF-8 text: lower-case letters, umlauts as their base letter followed
// by a marker that sorts after it, hyphens dropped.
std::string SortKey(const std::string& s) {
  std::string key;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = s[i];
    if (c == '-') continue;
    if (c == 0xC3 && i + 1 < s.size()) {
      unsigned char d = s[++i];
      switch (d | 0x20) {
        case 0xA4: key += "a\x01"; break;  // ä Ä
        case 0xB6: key += "o\x01"; break;  // ö Ö
        case 0xBC: key += "u\x01"; break;  // ü Ü
        default: key += (d == 0x9F) ? "ss" : std::string(1, static_cast<char>(d)); break;
      }
      continue;
    }
    key += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return key;
}
}  // namespace

bool ListOrderLess(const std::string& a, const std::string& b) {
  std::string ka = SortKey(a), kb = SortKey(b);
  if (ka != kb) return ka < kb;
  return a < b;
}
