/*
 * Runs the program's questions to the user as modal Qt dialogs and turns each answer into plain
 * values, with an empty result when the user cancels. A file request first passes through a
 * preparation step, which finds or builds the dialog for the request's name and applies what may
 * differ this time, and then through a common run step, which shows it and remembers the folder.
 * That folder is one member shared by the open and save dialogs and mirrored in QSettings. File
 * and colour dialogs live on between uses, while the save question and the choice dialog are built
 * on the stack for each call.
 */
#include "qt/QtDialogs.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QSettings>
#include <QTreeView>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/Picture.h"
#include "document/PictureFiles.h"
#include "qt/FileFilters.h"
#include "qt/PictureView.h"

namespace {
const char* const kFolderKey = "Letzter Ordner";

// The file list in German: dates and sizes as the German locale writes them (the file
// system model takes the process's locale, whatever the program's is).
class GermanFileList : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  // Rewrites only the display text of the size column (1) and the date column (3). Other roles and
  // columns pass through, and so does the size cell of a folder.
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    // The file system model knows only its own indexes, so the proxy's index must be mapped before
    // asking for a size or date.
    const QModelIndex source = mapToSource(index);
    const QLocale german(QLocale::German, QLocale::Germany);
    if (index.column() == 1 && !files->isDir(source)) return german.formattedDataSize(files->size(source));
    if (index.column() == 3) return german.toString(files->lastModified(source), QLocale::ShortFormat);
    return QIdentityProxyModel::data(index, role);
  }
};

// The columns beside the names are as wide as their texts and titles, with room to
// spare, so that none is cut short.
void FitColumns(QTreeView& tree) {
  // Column 0, the names, is left out and keeps its width.
  for (int c = 1; c < tree.header()->count(); ++c) {
    tree.resizeColumnToContents(c);
    const int title = tree.header()->fontMetrics().horizontalAdvance(tree.model()->headerData(c, Qt::Horizontal).toString());
    // The wider of contents and title counts, plus 12 pixels: contents of 70 and a title of 90
    // give 102.
    tree.header()->resizeSection(c, std::max(tree.header()->sectionSize(c), title) + 12);
  }
}

// The tree and the model are parts of Qt's own dialog, found by type and object name, so the
// native dialog must already be switched off. If either is not found, the German texts stay and
// only the fitting of columns is skipped. Widths are fitted after every loaded folder because its
// texts may be longer.
void ShowFilesInGerman(QFileDialog& dialog) {
  dialog.setProxyModel(new GermanFileList(&dialog));
  auto* tree = dialog.findChild<QTreeView*>("treeView");
  auto* files = dialog.findChild<QFileSystemModel*>();
  if (!tree || !files) return;
  QObject::connect(files, &QFileSystemModel::directoryLoaded, tree, [tree] { FitColumns(*tree); });
}

// Picture dialogs show the picture under the cursor beside the file list.
void AddPreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return;
  auto* preview = new QLabel(&dialog);
  preview->setFixedSize(164, 164);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  // The column index equals the present column count, so the preview goes into a new column on the
  // right and displaces nothing.
  grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
  dialog.resize(780, 420);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    // Cleared before the checks, so a folder, a file above 16 MiB or one that fails to load leaves
    // an empty preview instead of the previous picture.
    preview->clear();
    const QFileInfo file(path);
    // Large files are not decoded just to be looked at.
    if (!file.isFile() || file.size() > (16 << 20)) return;
    PictureFileResult loaded = LoadPictureFile(path.toStdString());
    if (!loaded.ok) return;
    const QPixmap pixmap = QPixmap::fromImage(ToImage(loaded.picture));
    // Pictures are only ever reduced: 320 by 80 becomes 160 by 40, while 100 by 50 stays as it is.
    preview->setPixmap(pixmap.width() > 160 || pixmap.height() > 160
                           ? pixmap.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : pixmap);
  });
}
// A save dialog that offers the JPEG quality shows it below the file list; the value
// the user leaves there is kept between runs.
constexpr const char* kJpegQualityKey = "JPEG-Qualitaet";

// Finds the box by its object name, so label and box are added on the first call only and later
// calls reach the same box.
QSpinBox& QualityBox(QFileDialog& dialog) {
  if (auto* box = dialog.findChild<QSpinBox*>("JpegQuality")) return *box;
  auto* box = new QSpinBox(&dialog);
  box->setObjectName("JpegQuality");
  box->setRange(1, 100);
  auto* label = new QLabel("JPEG-&Qualität:", &dialog);
  label->setBuddy(box);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1, Qt::AlignLeft);
  }
  return *box;
}

// A name typed without extension gets the extension of a chosen PNG or JPEG filter,
// else the program's default extension.
void FollowFilter(QFileDialog& dialog) {
  const QString filter = dialog.selectedNameFilter();
  QString suffix = dialog.property("programDefaultExt").toString();
  // A filter that includes *.bmp, even beside other formats, keeps the default extension. Without
  // it, a filter naming both PNG and JPEG ends up with jpg, since that test comes last.
  if (!filter.contains("*.bmp")) {
    if (filter.contains("*.png")) suffix = "png";
    if (filter.contains("*.jpg")) suffix = "jpg";
  }
  dialog.setDefaultSuffix(suffix);
}
}  // namespace

// A dialog already destroyed along with its parent has left a null QPointer here, and deleting
// null does nothing.
QtDialogs::~QtDialogs() {
  for (QPointer<QFileDialog>& dialog : fileDialogs_) delete dialog.data();
  delete colourDialog_.data();
}

// The filter list, the preview and the German list are set up once per name, from the first
// request; later requests change only what follows the creation block. The reference into the hash
// makes the assignment below store the new dialog, also when an earlier one was destroyed.
QFileDialog& QtDialogs::Prepare(const FileDialogRequest& request, bool save) {
  QPointer<QFileDialog>& dialog = fileDialogs_[QString::fromStdString(request.name)];
  if (!dialog) {
    dialog = new QFileDialog(parent_);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const std::string& f : DialogFilters(request.filter)) filters << QString::fromStdString(f);
    dialog->setNameFilters(filters);
    // Filter indexes count from 1, so 2 selects filters[1], and 0 or a number past the end selects
    // nothing. An open dialog gets its preset only here, at creation, so the user's later choice
    // of filter stays.
    if (!save && request.filterIndex >= 1 && request.filterIndex <= filters.size())
      dialog->selectNameFilter(filters[request.filterIndex - 1]);
    ShowFilesInGerman(*dialog);
    if (QString::fromStdString(request.name).contains("PictureDialog")) AddPreview(*dialog);
    QFileDialog* d = dialog.data();
    QObject::connect(d, &QFileDialog::filterSelected, d, [d] { FollowFilter(*d); });
  }
  // A save dialog starts at the format the program asks for, every time.
  const QStringList filters = dialog->nameFilters();
  if (save && request.filterIndex >= 1 && request.filterIndex <= filters.size())
    dialog->selectNameFilter(filters[request.filterIndex - 1]);
  if (request.jpegQuality) QualityBox(*dialog).setValue(*request.jpegQuality);
  // Every dialog starts in the folder last used for opening or saving, kept between runs.
  if (lastFolder_.isEmpty()) lastFolder_ = QSettings().value(kFolderKey, QDir::currentPath()).toString();
  // Set on every use, so a folder chosen in one dialog is also where the others start.
  dialog->setDirectory(lastFolder_);
  dialog->setWindowTitle(QString::fromStdString(request.title));
  dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog->setProperty("programDefaultExt", QString::fromStdString(request.defaultExt));
  // The filterSelected signal reports choices by the user, so the preset filter needs this direct
  // call. It must come after the property is set, which it reads.
  FollowFilter(*dialog);
  return *dialog;
}

// Only an accepted dialog with a file changes the remembered folder; cancelling leaves both the
// member and the stored setting alone.
std::optional<std::string> QtDialogs::Run(QFileDialog& dialog) {
  if (auto* tree = dialog.findChild<QTreeView*>("treeView")) FitColumns(*tree);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString chosen = dialog.selectedFiles().first();
  lastFolder_ = QFileInfo(chosen).absolutePath();
  QSettings().setValue(kFolderKey, lastFolder_);
  return chosen.toStdString();
}

std::optional<std::string> QtDialogs::OpenFile(const FileDialogRequest& request) { return Run(Prepare(request, false)); }

// The quality is written back through the request's pointer and stored only after a path was
// chosen. On cancel the caller's value stays, and the next preparation puts that value into the
// box again.
std::optional<std::string> QtDialogs::SaveFile(const FileDialogRequest& request) {
  QFileDialog& dialog = Prepare(request, true);
  std::optional<std::string> path = Run(dialog);
  if (path && request.jpegQuality) {
    *request.jpegQuality = QualityBox(dialog).value();
    QSettings().setValue(kJpegQualityKey, *request.jpegQuality);
  }
  return path;
}

int StoredJpegQuality(int fallback) {
  bool ok = false;
  const int quality = QSettings().value(kJpegQualityKey, fallback).toInt(&ok);
  // Text that is no number, or a value such as 0 or 101, gives the fallback, which is itself
  // returned unchecked.
  return ok && quality >= 1 && quality <= 100 ? quality : fallback;
}

SaveQuestion QtDialogs::AskSaveChanges(const std::string& name) {
  QMessageBox box(QMessageBox::Question, "Velmora",
                  QString("Änderungen an %1 speichern?").arg(QString::fromStdString(name)), QMessageBox::NoButton,
                  parent_);
  box.setObjectName("SaveChangesQuestion");
  QPushButton* save = box.addButton("&Speichern", QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton("&Verwerfen", QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton("Abbrechen", QMessageBox::RejectRole);
  box.setDefaultButton(save);
  // Esc and closing the box count as this button, so leaving without a decision neither saves nor
  // discards.
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == save) return SaveQuestion::Save;
  if (box.clickedButton() == discard) return SaveQuestion::Discard;
  return SaveQuestion::Cancel;
}

std::optional<uint32_t> QtDialogs::ChooseColour(uint32_t initial) {
  if (!colourDialog_) {
    colourDialog_ = new QColorDialog(parent_);
    colourDialog_->setOption(QColorDialog::DontUseNativeDialog);
  }
  // The kept dialog would otherwise open with the colour of its last use.
  colourDialog_->setCurrentColor(QColor(RedOf(initial), GreenOf(initial), BlueOf(initial)));
  if (colourDialog_->exec() != QDialog::Accepted) return std::nullopt;
  const QColor chosen = colourDialog_->currentColor();
  return RGBColour(chosen.red(), chosen.green(), chosen.blue());
}

std::optional<ChoiceDialogAnswer> QtDialogs::AskChoice(const ChoiceDialogRequest& request) {
  QDialog dialog(parent_);
  dialog.setObjectName(QString::fromStdString(request.name));
  dialog.setWindowTitle(QString::fromStdString(request.title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* group = new QButtonGroup(&dialog);
  QSpinBox* number = nullptr;
  for (int i = 0; i < static_cast<int>(request.options.size()); ++i) {
    auto* option = new QRadioButton(QString::fromStdString(request.options[static_cast<std::size_t>(i)]));
    // The button's id is the option's index, so the checked id can be returned directly as the
    // answer.
    group->addButton(option, i);
    layout->addWidget(option);
    if (i != request.numberOption) continue;
    auto* row = new QHBoxLayout;
    row->setContentsMargins(24, 0, 0, 0);
    auto* caption = new QLabel(QString::fromStdString(request.numberCaption));
    number = new QSpinBox;
    number->setRange(request.numberMin, request.numberMax);
    number->setValue(request.number);
    caption->setBuddy(number);
    row->addWidget(caption);
    row->addWidget(number);
    row->addStretch();
    layout->addLayout(row);
    QObject::connect(option, &QRadioButton::toggled, number, &QSpinBox::setEnabled);
    QObject::connect(option, &QRadioButton::toggled, caption, &QLabel::setEnabled);
    // The number starts disabled and is enabled by the toggled signal when its option is checked.
    // The preset option must therefore be checked after these connections, or its number would
    // stay disabled.
    number->setEnabled(false);
    caption->setEnabled(false);
  }
  // An index without a button checks nothing; pressing OK with no option checked then gives an
  // empty result, as cancelling does.
  if (QAbstractButton* chosen = group->button(request.option)) chosen->setChecked(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText("OK");
  buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted || group->checkedId() < 0) return std::nullopt;
  ChoiceDialogAnswer answer{group->checkedId(), 0};
  // The number stays 0 unless the option it belongs to was chosen, even if the box holds another
  // value.
  if (answer.option == request.numberOption && number) answer.number = number->value();
  return answer;
}
