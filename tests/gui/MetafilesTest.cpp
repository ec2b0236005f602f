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
  void metafilesAreDrawnAtTheirSize() {
    // The same drawing, a white field, a red rectangle at 10,10 to 60,40 and a blue
    // ellipse in 70,30 to 110,70, written by two metafile libraries: a metafile of
    // 120 x 80 pixels at 96 dots per inch, an enhanced one with bounds 0..120 x 0..80.
    struct Case {
      const char* name;
      int32_t width, height;
    };
    for (const Case& c : {Case{"metafile.wmf", 120, 80}, Case{"enhanced.emf", 121, 81}}) {
      PictureFileResult r = LoadPictureFile(kData + c.name);
      QVERIFY2(r.ok, c.name);
      QCOMPARE(r.picture.Width(), c.width);
      QCOMPARE(r.picture.Height(), c.height);
      QCOMPARE(r.picture.Pixel(30, 25), RGBColour(255, 0, 0));
      QCOMPARE(r.picture.Pixel(90, 50), RGBColour(0, 0, 255));
      QCOMPARE(r.picture.Pixel(100, 10), kWhite);
    }
  }

  void hostileMetafilesCostOnlyTheirConverter() {
    // An over-read, a leak, a converter that spins for ever, one that asks for 2 GB: each
    // is refused by the checks or ends with its converter process.
    const std::string hostile = std::string(VELMORA_TEST_DATA) + "/hostile/";
    for (const char* name : {"emf-description-at-end.emf", "emf-header-description-overread.emf",
                             "wmf-embedded-dib-hang.wmf", "wmf-maxrecord-2GiB-malloc.wmf"}) {
      QVERIFY2(!LoadPictureFile(hostile + name).ok, name);
    }
    PictureFileResult r = LoadPictureFile(hostile + "emf-libemf2svg-leak.emf");
    if (r.ok) QVERIFY(!r.picture.Empty());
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
