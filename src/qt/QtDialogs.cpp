#include "qt/QtDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>

#include "document/Picture.h"
#include "qt/FileFilters.h"

QtDialogs::~QtDialogs() {
  for (QPointer<QFileDialog>& dialog : fileDialogs_) delete dialog.data();
}

QFileDialog& QtDialogs::Prepare(const FileDialogSpec& spec, bool save) {
  QPointer<QFileDialog>& dialog = fileDialogs_[QString::fromStdString(spec.name)];
  if (!dialog) {
    dialog = new QFileDialog(parent_);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(QDir::current());
    QStringList filters;
    for (const std::string& f : DialogFilters(spec.filter)) filters << QString::fromStdString(f);
    dialog->setNameFilters(filters);
    if (spec.filterIndex >= 1 && spec.filterIndex <= filters.size()) dialog->selectNameFilter(filters[spec.filterIndex - 1]);
  }
  dialog->setWindowTitle(QString::fromStdString(spec.title));
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setDefaultSuffix(QString::fromStdString(spec.defaultExt));
  return *dialog;
}

std::optional<std::string> QtDialogs::Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogSpec& spec) { return Run(Prepare(spec, false)); }

std::optional<std::string> QtDialogs::SaveFile(const FileDialogSpec& spec) { return Run(Prepare(spec, true)); }

std::optional<uint32_t> QtDialogs::ChooseColour(uint32_t initial) {
  const QColor chosen = QColorDialog::getColor(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)), parent_);
  if (!chosen.isValid()) return std::nullopt;
  return RGBColour(chosen.red(), chosen.green(), chosen.blue());
}
