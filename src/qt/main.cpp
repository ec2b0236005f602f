// velmora: the desktop program.
#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstring>

#include "qt/Desktop.h"

namespace {

void DescribeCommandLine(QCommandLineParser& parser) {
  parser.setApplicationDescription("Velmora: nahtlose Hintergrundbilder erstellen und bearbeiten.");
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument("BILD", "Bilddateien, die als Dokumente geöffnet werden.", "[BILD ...]");
}

// --help and --version are answered without a display: before the windowing system is
// asked for one.
bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    for (const char* option : {"-h", "--help", "--help-all", "-?", "-v", "--version"})
      if (std::strcmp(argv[i], option) == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelpOrVersion(argc, argv)) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("velmora");
    QCoreApplication::setApplicationVersion(VELMORA_VERSION);
    InstallGermanTranslation(app);
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    parser.process(app);  // prints the text asked for and ends the program
    return 0;
  }
  QApplication app(argc, argv);
  SetUpApplication(app);
  QCoreApplication::setApplicationVersion(VELMORA_VERSION);
  QCommandLineParser parser;
  DescribeCommandLine(parser);
  parser.process(app);  // an unknown option ends the program with its message
  Desktop desktop;
  desktop.window.show();
  // Pictures named on the command line open as documents.
  desktop.window.OpenFiles(parser.positionalArguments());
  return app.exec();
}
