#pragma once
// The help window: four pages of fixed texts, the descriptions of the background types,
// and the current type's description on request. It only hides when closed, so its
// page and its list text stay between uses.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Controls.h"

// What the help window reads from the main window: the entries of its type lists and
// the type chosen.
class TypeListing {
 public:
  // The entries of the create and then the modify type list, in their order.
  virtual std::vector<std::string> ListedTypes() const = 0;
  // The index of the chosen type; -1: none.
  virtual int32_t ChosenType() const = 0;

 protected:
  ~TypeListing() = default;
};

// A read-only multi-line text, one entry per line.
class RichEdit : public Control {
 public:
  using Control::Control;
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines);
  void Clear() { SetLines({}); }
  void AddLine(std::string line);

 private:
  std::vector<std::string> lines_;
};

// A page control: which of its pages (its children) is shown.
class PageControl : public Control {
 public:
  using Control::Control;
  int PageIndex() const { return pageIndex_; }
  void SetPageIndex(int index);  // ignored outside 0..pages-1

 private:
  int pageIndex_ = 0;
};

class THelpForm {
 public:
  explicit THelpForm(const TypeListing& main);

  Control Form{"HelpForm", nullptr};  // the window; Visible = shown
  PageControl PageControl1{"PageControl1", &Form};
  Control TabSheet1{"TabSheet1", &PageControl1};
  RichEdit RichEdit1{"RichEdit1", &TabSheet1};
  Control TabSheet2{"TabSheet2", &PageControl1};
  ComboBox ComboBox1{"ComboBox1", &TabSheet2};
  Button Button1{"Button1", &TabSheet2};
  RichEdit RichEdit2{"RichEdit2", &TabSheet2};
  Control TabSheet3{"TabSheet3", &PageControl1};
  RichEdit RichEdit3{"RichEdit3", &TabSheet3};
  Control TabSheet4{"TabSheet4", &PageControl1};
  RichEdit RichEdit4{"RichEdit4", &TabSheet4};

  std::vector<std::string> TypeDescriptions;  // index = type index

  void Show() { Form.SetVisible(true); }
  // Shows the window on page 0..3 ("Allgemeines", "BG-Typen", "Zufallsgenerator", "Tipps").
  void ShowPage(int page);

  void FormCreate();
  // The input focus entered the page "BG-Typen": the list is rebuilt from the type lists.
  void TabSheet2Enter();
  // The user changed the list text: the matching type's description, or nothing.
  void ComboBox1Change();
  // "Aktueller Typ": the current type's name into the list, and its description.
  void Button1Click();

 private:
  const TypeListing& main_;
};
