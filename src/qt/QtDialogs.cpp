#include "qt/QtDialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include "document/Picture.h"
#include "document/PictureFiles.h"
#include "qt/FileFilters.h"
#include "qt/PictureView.h"

namespace {
// Picture dialogs show the picture under the cursor beside the file list.
void AddPreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* preview = new QLabel(&dialog);
  preview->setFixedSize(164, 164);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
  dialog.resize(780, 420);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    preview->clear();
    const QFileInfo file(path);
    // Large files are not decoded just to be looked at.
    if (!file.isFile() || file.size() > (16 << 20)) return;
    PictureFileResult loaded = LoadPictureFile(path.toStdString());
    if (!loaded.ok) return;
    const QPixmap pixmap = QPixmap::fromImage(ToImage(loaded.picture));
    preview->setPixmap(pixmap.width() > 160 || pixmap.height() > 160
                           ? pixmap.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : pixmap);
  });
}
// A name typed without extension gets the extension of a chosen PNG or JPEG filter,
// else the program's default extension.
void FollowFilter(QFileDialog& dialog) {
  const QString filter = dialog.selectedNameFilter();
  QString suffix = dialog.property("programDefaultExt").toString();
  if (!filter.contains("*.bmp")) {
    if (filter.contains("*.png")) suffix = "png";
    if (filter.contains("*.jpg")) suffix = "jpg";
  }
  dialog.setDefaultSuffix(suffix);
}
}  // namespace

QtDialogs::~QtDialogs() {
  for (QPointer<QFileDialog>& dialog : fileDialogs_) delete dialog.data();
  delete colourDialog_.data();
}

QFileDialog& QtDialogs::Prepare(const FileDialogRequest& request, bool save) {
  QPointer<QFileDialog>& dialog = fileDialogs_[QString::fromStdString(request.name)];
  if (!dialog) {
    dialog = new QFileDialog(parent_);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setDirectory(QDir::current());
    QStringList filters;
    for (const std::string& f : DialogFilters(request.filter)) filters << QString::fromStdString(f);
    dialog->setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) dialog->selectNameFilter(filters[request.filterIndex - 1]);
    if (QString::fromStdString(request.name).contains("PictureDialog")) AddPreview(*dialog);
    QFileDialog* d = dialog.data();
    QObject::connect(d, &QFileDialog::filterSelected, d, [d] { FollowFilter(*d); });
  }
  dialog->setWindowTitle(QString::fromStdString(request.title));
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setProperty("programDefaultExt", QString::fromStdString(request.defaultExt));
  FollowFilter(*dialog);
  return *dialog;
}

std::optional<std::string> QtDialogs::Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogRequest& request) { return Run(Prepare(request, false)); }

std::optional<std::string> QtDialogs::SaveFile(const FileDialogRequest& request) { return Run(Prepare(request, true)); }

std::optional<uint32_t> QtDialogs::ChooseColour(uint32_t initial) {
  if (!colourDialog_) {
    colourDialog_ = new QColorDialog(parent_);
    colourDialog_->setOption(QColorDialog::DontUseNativeDialog);
  }
  colourDialog_->setCurrentColor(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)));
  if (colourDialog_->exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = colourDialog_->currentColor();
  return RGBColour(chosen.red(), chosen.green(), chosen.blue());
}
