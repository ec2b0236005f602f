// Metafiles drawn through the desktop program's SVG renderer.
#include <QTest>
#include <random>

#include "document/PictureFiles.h"
#include "tests/gui/GuiTests.h"

namespace {
const std::string kData = std::string(VELMORA_TEST_DATA) + "/pictures/";
}

class MetafilesTest : public QObject {
  Q_OBJECT

 private slots:
  void metafileIsDrawnAtItsSize() {
    // Written by a metafile library: a white field, a red rectangle, a blue ellipse,
    // 120 x 80 pixels at 96 dots per inch.
    PictureFileResult r = LoadPictureFile(kData + "metafile.wmf");
    QVERIFY(r.ok);
    QCOMPARE(r.picture.Width(), 120);
    QCOMPARE(r.picture.Height(), 80);
    QCOMPARE(r.picture.Pixel(30, 25), RGBColour(255, 0, 0));
    QCOMPARE(r.picture.Pixel(90, 50), RGBColour(0, 0, 255));
    QCOMPARE(r.picture.Pixel(100, 10), kWhite);
  }

  void enhancedMetafileIsDrawnAtItsBounds() {
    // Written by an enhanced-metafile library: the same drawing, bounds 0..120 x 0..80.
    PictureFileResult r = LoadPictureFile(kData + "enhanced.emf");
    QVERIFY(r.ok);
    QCOMPARE(r.picture.Width(), 121);
    QCOMPARE(r.picture.Height(), 81);
    QCOMPARE(r.picture.Pixel(30, 25), RGBColour(255, 0, 0));
    QCOMPARE(r.picture.Pixel(90, 50), RGBColour(0, 0, 255));
    QCOMPARE(r.picture.Pixel(100, 10), kWhite);
  }

  void damagedMetafilesNeverCrash() {
    std::mt19937 random(7);
    for (const char* name : {"metafile.wmf", "enhanced.emf"}) {
      std::vector<uint8_t> whole;
      QVERIFY(ReadWholeFile(kData + name, whole, 1 << 20));
      for (std::size_t n = 0; n < whole.size(); n += 7) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
        DecodePictureFile(cut);
      }
      for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> bad = whole;
        for (int k = 0; k < 3; ++k) bad[random() % bad.size()] = static_cast<uint8_t>(random());
        PictureFileResult r = DecodePictureFile(bad);
        if (r.ok) QVERIFY(!r.picture.Empty());
      }
    }
  }
};

static const bool registered = RegisterTest([] { return std::make_unique<MetafilesTest>(); });
#include "MetafilesTest.moc"
