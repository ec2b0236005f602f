#pragma once
// The program's dialogs as Qt dialogs. Each dialog is made once and kept, so a file
// dialog keeps its folder, file name and filter between uses, and the colour dialog its
// custom colours and place.
#include <QColorDialog>
#include <QFileDialog>
#include <QHash>
#include <QPointer>
#include <QString>

#include "platform/Hosts.h"

class QWidget;

// The JPEG quality kept between runs, or `fallback` when none (or no valid one) is kept.
int StoredJpegQuality(int fallback);

class QtDialogs : public DialogHost {
 public:
  QtDialogs() = default;
  ~QtDialogs() override;
  void SetParent(QWidget* parent) { parent_ = parent; }

  std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
  std::optional<uint32_t> ChooseColour(uint32_t initial) override;
  // "Änderungen an NAME speichern?" with "Speichern", "Verwerfen" and "Abbrechen"
  // (Esc), a message box named "SaveChangesQuestion".
  SaveQuestion AskSaveChanges(const std::string& name) override;
  // A modal dialog with a radio button per option, the number's spin box under its
  // option (usable while that option is chosen), "OK" and "Abbrechen".
  std::optional<ChoiceDialogAnswer> AskChoice(const ChoiceDialogRequest& request) override;

  // The dialog made for this name (tests drive it), or nullptr.
  QFileDialog* FileDialog(const std::string& name) const { return fileDialogs_.value(QString::fromStdString(name)); }

 private:
  QFileDialog& Prepare(const FileDialogRequest& request, bool save);
  std::optional<std::string> Run(QFileDialog& dialog);

  QWidget* parent_ = nullptr;
  QString lastFolder_;  // where the user last opened or saved a file
  QHash<QString, QPointer<QFileDialog>> fileDialogs_;
  QPointer<QColorDialog> colourDialog_;
};
