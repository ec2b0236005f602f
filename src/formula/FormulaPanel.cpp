/*
 * Moves the six formula fields to and from a file through RichEdit1M4Lines, one line a field.
 * Saving fills that store before the dialog opens; loading replaces it only once a file has been
 * decoded, then refills the fields from it. Both handlers must list the fields in the same order,
 * since position alone ties a line to its field.
 */
#include "formula/FormulaPanel.h"

#include "document/PictureFiles.h"
#include "formula/FormulaFile.h"
#include "panels/Panels.h"

void Button2M4Click(TPanels& form) {
  form.RichEdit1M4Lines.clear();
  for (const Edit* field : {&form.EditF1, &form.EditF2, &form.EditF3, &form.EditF4, &form.EditF5, &form.Edit1M4})
    form.RichEdit1M4Lines.push_back(OneLine(field->Text()));
  form.ShowStatus(StatusCode::None);
  try {
    if (auto path = form.Dialogs().SaveFile(form.SaveDialog1)) {
      // A file too large to be loaded again is not written.
      const std::vector<uint8_t> file = EncodeFormulaFile(form.RichEdit1M4Lines);
      if (file.size() > kMaxFormulaFileBytes || !WriteFileAtomically(*path, file)) form.ShowStatus(StatusCode::CannotSaveFormula);
    }
  } catch (const std::exception&) {
    form.ShowStatus(StatusCode::CannotSaveFormula);
  }
}

void Button1M4Click(TPanels& form) {
  form.ShowStatus(StatusCode::None);
  try {
    if (auto path = form.Dialogs().OpenFile(form.OpenDialog1)) {
      std::vector<uint8_t> bytes;
      std::optional<std::vector<std::string>> lines;
      if (ReadWholeFile(*path, bytes, kMaxFormulaFileBytes)) lines = DecodeFormulaFile(bytes);
      // A file that cannot be read leaves the last good formula set in the store.
      if (lines)
        form.RichEdit1M4Lines = std::move(*lines);
      else
        form.ShowStatus(StatusCode::CannotLoadFormula);
    }
  } catch (const std::exception&) {
    form.ShowStatus(StatusCode::CannotLoadFormula);
  }
  // Also reached after a cancelled dialog or a failed load, where the fields go back to the lines
  // last stored.
  Edit* fields[] = {&form.EditF1, &form.EditF2, &form.EditF3, &form.EditF4, &form.EditF5, &form.Edit1M4};
  // Missing lines empty their fields and lines past the sixth are ignored: four lines clear EditF5
  // and Edit1M4.
  for (std::size_t i = 0; i < 6; ++i)
    fields[i]->SetText(i < form.RichEdit1M4Lines.size() ? form.RichEdit1M4Lines[i] : "");
}

void ConnectFormulaPanel(TPanels& form) {
  // The handlers hold the form by reference, so it must outlive them.
  form.Button1M4.OnClick = [&form] { Button1M4Click(form); };
  form.Button2M4.OnClick = [&form] { Button2M4Click(form); };
  for (Edit* field : {&form.EditF1, &form.EditF2, &form.EditF3, &form.EditF4, &form.EditF5, &form.Edit1M4}) {
    field->SetHint(field->Text());
    // Captures the pointer by value, because the loop variable is gone when the handler runs.
    field->OnChange = [field] { field->SetHint(field->Text()); };
  }
}
