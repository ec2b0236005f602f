#include "qt/Desktop.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QTranslator>

#include "document/PictureFiles.h"
#include "qt/PictureView.h"

#include "qt/AboutBox.h"

namespace {
// Disabled menu entries can be highlighted too, so that their hints show.
class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};
}  // namespace

void SetUpApplication(QApplication& app) {
  app.setApplicationName("VMR8x");
  app.setOrganizationName("Velmora");  // where the user's settings are kept
  // Qt's own dialogs and menus (file and colour dialogs, the edits' context menus) speak
  // German, as the rest of the program does.
  InstallGermanTranslation(app);
  app.setStyle(new ProgramStyle(QStyleFactory::create("Fusion")));
  // A small sans-serif type, as the fixed layout of the panels expects.
  QFont font("Nimbus Sans");
  font.setPixelSize(11);
  font.setLetterSpacing(QFont::PercentageSpacing, 95);
  app.setFont(font);
  // Group captions sit on the frame line, as the panels' fixed layout expects.
  app.setStyleSheet(
      "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }");
  app.setWindowIcon(ProgramIcon());
  InstallSvgRenderer();
}

void InstallGermanTranslation(QCoreApplication& app) {
  const QLocale german(QLocale::German, QLocale::Germany);
  QLocale::setDefault(german);
  auto* translator = new QTranslator(&app);
  if (translator->load(german, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    app.installTranslator(translator);
}

void InstallSvgRenderer() {
  // Enhanced metafiles arrive as SVG documents; Qt draws them on white.
  SetSvgRenderer([](const std::string& svg, int32_t width, int32_t height, Picture& out) {
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    if (!renderer.isValid()) return false;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      renderer.render(&painter, QRectF(0, 0, width, height));
    }
    out = FromImage(image);
    return true;
  });
}

Desktop::Desktop(DialogHost* dialogs)
    : program(dialogs ? *dialogs : static_cast<DialogHost&>(qtDialogs), frame), window(program, frame) {
  qtDialogs.SetParent(&window);
}
