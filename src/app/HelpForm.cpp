#include "app/HelpForm.h"

#include "app/HelpTexts.h"
#include "app/TypeTable.h"

void RichEdit::SetLines(std::vector<std::string> lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  NotifyView();
}

void RichEdit::AddLine(std::string line) {
  lines_.push_back(std::move(line));
  NotifyView();
}

void PageControl::SetPageIndex(int index) {
  if (index < 0 || index >= static_cast<int>(Children().size()) || index == pageIndex_) return;
  pageIndex_ = index;
  NotifyView();
}

THelpForm::THelpForm(const TypeListing& main) : main_(main) { FormCreate(); }

void THelpForm::FormCreate() {
  Form.SetCaption("Hilfe");
  Form.SetPlace(0, 0, 276, 284);
  Form.SetVisible(false);
  PageControl1.SetPlace(0, 0, 276, 284);
  TabSheet1.SetCaption("Allgemeines");
  TabSheet2.SetCaption("BG-Typen");
  TabSheet3.SetCaption("Zufallsgenerator");
  TabSheet4.SetCaption("Tipps");
  // The text pages are filled by their text; the list page is laid out by hand.
  for (RichEdit* page : {&RichEdit1, &RichEdit3, &RichEdit4}) page->SetPlace(0, 0, 268, 256);
  RichEdit1.SetLines(kGeneralLines);
  RichEdit3.SetLines(kGeneratorLines);
  RichEdit4.SetLines(kTipLines);
  ComboBox1.SetPlace(0, 8, 145, 21);
  ComboBox1.SetSorted(true);
  Button1.SetCaption("Aktueller Typ");
  Button1.SetPlace(176, 8, 75, 17);
  RichEdit2.SetPlace(0, 32, 265, 225);
  PageControl1.SetPageIndex(1);
  TypeDescriptions.clear();
  for (const BackgroundType& type : TypeTable()) TypeDescriptions.emplace_back(type.description);
  ComboBox1.OnChange = [this] { ComboBox1Change(); };
  Button1.OnClick = [this] { Button1Click(); };
}

void THelpForm::ShowPage(int page) {
  Show();
  PageControl1.SetPageIndex(page);
}

void THelpForm::TabSheet2Enter() {
  // Rebuilt in one step: the open list of the view stays as it is when nothing changed.
  std::vector<std::string> names = main_.ListedTypes();
  for (const BackgroundType& type : TypeTable())
    if (!HasTypeList(type.category)) names.emplace_back(type.name);
  ComboBox1.SetItems(std::move(names));
}

void THelpForm::ComboBox1Change() {
  const auto& types = TypeTable();
  for (std::size_t a = 0; a < types.size(); ++a) {
    if (types[a].name == ComboBox1.Text()) {
      RichEdit2.SetLines({a < TypeDescriptions.size() ? TypeDescriptions[a] : std::string()});
      return;
    }
  }
  RichEdit2.Clear();
}

void THelpForm::Button1Click() {
  // With no type selected there is no name to show: list and text stay as they are.
  const int32_t type = main_.ChosenType();
  if (type < 0 || type >= static_cast<int32_t>(TypeTable().size())) return;
  ComboBox1.SetText(TypeTable()[type].name);
  ComboBox1Change();
}
