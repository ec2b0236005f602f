#pragma once
// The controls model: what the program knows of its windows' controls, without any
// window library. Change events run synchronously inside the setter whenever the value
// really changes, whether the user or the program changed it; writing the same value
// runs nothing. A view (the desktop program) mirrors the controls and listens through
// the separate view observer, which never carries program logic.
#include <functional>
#include <string>
#include <vector>

struct Bounds {
  int left = 0, top = 0, width = 0, height = 0;
};

class Control {
 public:
  Control(std::string name, Control* parent);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Children() const { return children_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool v);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string c);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string h);
  // The own hint, or that of the nearest enclosing control that has one.
  const std::string& EffectiveHint() const;
  const Bounds& Place() const { return bounds_; }
  void SetPlace(int left, int top, int width = 0, int height = 0);

  // The view's observer: runs after every change of anything the control shows. A
  // change made by a full-size routine running off the windows' thread reaches it when
  // the routine has ended (platform/Progress).
  std::function<void(Control&)> OnViewUpdate;

 protected:
  void NotifyView() {
    if (OnViewUpdate && !DeferredToEndOfRun()) OnViewUpdate(*this);
  }
  // True when the calling thread runs a full-size routine: the view hears of the change
  // when the routine has ended.
  bool DeferredToEndOfRun();


 private:
  std::string name_;
  Control* parent_;
  std::vector<Control*> children_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::string hint_;
  Bounds bounds_;
};

using Panel = Control;
using GroupBox = Control;
using Label = Control;

// A one-line text field; OnChange runs on every real change of the text.
class Edit : public Control {
 public:
  using Control::Control;
  const std::string& Text() const { return text_; }
  void SetText(std::string t);
  std::function<void()> OnChange;

 private:
  std::string text_;
};

// A horizontal scroll bar with positions 0..100, small step 1, large step 10.
class ScrollBar : public Control {
 public:
  using Control::Control;
  static constexpr int kMin = 0, kMax = 100, kSmallChange = 1, kLargeChange = 10;
  int Position() const { return position_; }
  void SetPosition(int p);  // clamped to 0..100
  std::function<void()> OnChange;

 private:
  int position_ = 0;
};

// Checking one radio button unchecks its siblings (the radio buttons with the same
// parent); only the newly checked one runs OnClick. Clicking a checked one runs nothing.
class RadioButton : public Control {
 public:
  using Control::Control;
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void Click() { SetChecked(true); }
  std::function<void()> OnClick;

 private:
  bool checked_ = false;
};

// A check box runs OnClick on both check and uncheck.
class CheckBox : public Control {
 public:
  using Control::Control;
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void Click() { SetChecked(!checked_); }
  std::function<void()> OnClick;

 private:
  bool checked_ = false;
};

// An editable drop-down list. OnChange runs only for the user's typing or picking
// (UserSetText); setting the text or the items from code runs nothing.
class ComboBox : public Control {
 public:
  using Control::Control;
  const std::string& Text() const { return text_; }
  void SetText(std::string t);
  void UserSetText(std::string t);
  const std::vector<std::string>& Items() const { return items_; }
  void ClearItems();
  void AddItem(std::string item);  // in list order when sorted
  // Replaces the items at once (in list order when sorted); a view sees one change, and
  // none when the list stays the same.
  void SetItems(std::vector<std::string> items);
  bool Sorted() const { return sorted_; }
  void SetSorted(bool s) { sorted_ = s; }
  std::function<void()> OnChange;

 private:
  std::string text_;
  std::vector<std::string> items_;
  bool sorted_ = false;
};

class Button : public Control {
 public:
  using Control::Control;
  void Click() {
    if (OnClick) OnClick();
  }
  std::function<void()> OnClick;
};

class MenuItem : public Control {
 public:
  using Control::Control;
  bool Checked() const { return checked_; }
  void SetChecked(bool c);
  void Click() {
    if (OnClick) OnClick();
  }
  std::function<void()> OnClick;
  // The key that chooses the entry, as the menus show it ("Ctrl+Z", "F1"); empty: none.
  const std::string& ShortCut() const { return shortCut_; }
  void SetShortCut(std::string keys) { shortCut_ = std::move(keys); }

 private:
  bool checked_ = false;
  std::string shortCut_;
};

// Order of a sorted list: letters compared without case and accents, hyphens ignored,
// as list controls of German user interfaces sort.
bool ListOrderLess(const std::string& a, const std::string& b);
