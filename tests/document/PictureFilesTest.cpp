// Picture files: bitmaps, icons and metafiles written by other programs, damaged files,
// and saving.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "document/PictureFiles.h"
#include "support/AllocationProbe.h"
#include "support/TestProgram.h"

namespace {

const std::string kData = std::string(VELMORA_TEST_DATA) + "/pictures/";

std::vector<uint8_t> Bytes(const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(kData + name, bytes, 1 << 24)) << name;
  return bytes;
}

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
void Put32(std::vector<uint8_t>& b, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The largest difference of a channel between the picture and the reference pixels
// (RGB bytes, rows from the top, as the other program wrote them); -1 on a size mismatch.
int Difference(const Picture& p, const std::vector<uint8_t>& rgb) {
  if (rgb.size() != static_cast<std::size_t>(p.Width()) * p.Height() * 3) return -1;
  int worst = 0;
  for (int32_t y = 0; y < p.Height(); ++y)
    for (int32_t x = 0; x < p.Width(); ++x)
      for (int c = 0; c < 3; ++c) {
        const int ours = p.Row(y)[3 * x + (2 - c)];
        const int theirs = rgb[(static_cast<std::size_t>(y) * p.Width() + x) * 3 + c];
        worst = std::max(worst, std::abs(ours - theirs));
      }
  return worst;
}

TEST(PictureFiles, ReadsBitmapsInEveryCommonForm) {
  // Written by an image converter; each reference holds the pixels it reads back.
  const char* names[] = {"info24", "info8", "info4", "mono1", "rle8", "core24", "core8",
                         "v5-24",  "v5alpha32", "rgb565", "rgb555"};
  for (const char* name : names) {
    PictureFileResult r = LoadPictureFile(kData + name + ".bmp");
    ASSERT_TRUE(r.ok) << name;
    EXPECT_EQ(r.picture.Width(), 13) << name;
    EXPECT_EQ(Difference(r.picture, Bytes(std::string(name) + ".rgb")), 0) << name;
  }
}

TEST(PictureFiles, ReadsTopDownRowsAndTheFourthHeaderForm) {
  const std::vector<uint8_t> reference = Bytes("info24.rgb");
  // Top-down: negative height, rows stored from the top.
  std::vector<uint8_t> b = Bytes("info24.bmp");
  const uint32_t offset = Le32(b, 10), stride = (13 * 3 + 3) & ~3u;
  std::vector<uint8_t> flipped(b.begin(), b.begin() + offset);
  for (int y = 6; y >= 0; --y) flipped.insert(flipped.end(), b.begin() + offset + y * stride, b.begin() + offset + (y + 1) * stride);
  Put32(flipped, 22, static_cast<uint32_t>(-7));
  PictureFileResult r = DecodeBitmap(flipped);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(Difference(r.picture, reference), 0);
  // The fourth header form is the fifth without its last 16 bytes.
  std::vector<uint8_t> v5 = Bytes("v5-24.bmp");
  std::vector<uint8_t> v4 = v5;
  v4.erase(v4.begin() + 14 + 108, v4.begin() + 14 + 124);
  Put32(v4, 14, 108);
  Put32(v4, 10, Le32(v5, 10) - 16);
  r = DecodeBitmap(v4);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(Difference(r.picture, reference), 0);
}

// A bitmap file around the given header fields, palette and pixel bytes.
std::vector<uint8_t> SmallBitmap(int32_t w, int32_t h, uint16_t bits, uint32_t compression,
                                 const std::vector<uint32_t>& palette, const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> b(54, 0);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 10, static_cast<uint32_t>(54 + 4 * palette.size()));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(w));
  Put32(b, 22, static_cast<uint32_t>(h));
  b[26] = 1, b[28] = static_cast<uint8_t>(bits);
  Put32(b, 30, compression);
  Put32(b, 46, static_cast<uint32_t>(palette.size()));
  for (uint32_t c : palette)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(c >> (8 * i)));
  b.insert(b.end(), pixels.begin(), pixels.end());
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  return b;
}

TEST(PictureFiles, RunLengthDataWithRunsLiteralsAndJumps) {
  // Palette entries are stored blue, green, red: 0 black, 1 red, 2 green, 3 blue.
  const std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  // Four bits: bottom row a run "1 2 1 2 1", end of line, a jump right by 2, the
  // literal pixels "3 1 2", end of bitmap.
  const std::vector<uint8_t> rle4 = {5, 0x12, 0, 0, 0, 2, 2, 0, 0, 3, 0x31, 0x20, 0, 1};
  PictureFileResult r = DecodeBitmap(SmallBitmap(5, 2, 4, 2, palette, rle4));
  ASSERT_TRUE(r.ok);
  const Colour red = RGBColour(255, 0, 0), green = RGBColour(0, 255, 0), blue = RGBColour(0, 0, 255);
  const Colour expected[2][5] = {{kBlack, kBlack, blue, red, green}, {red, green, red, green, red}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(r.picture.Pixel(x, y), expected[y][x]) << x << "," << y;
  // Eight bits: a literal run of three (padded), end of line, a run of two.
  const std::vector<uint8_t> rle8 = {0, 3, 1, 2, 3, 0, 0, 0, 2, 2, 0, 1};
  r = DecodeBitmap(SmallBitmap(3, 2, 8, 1, palette, rle8));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.picture.Pixel(2, 1), blue);
  EXPECT_EQ(r.picture.Pixel(0, 0), green);
  EXPECT_EQ(r.picture.Pixel(2, 0), kBlack);  // skipped by the early end
  // Data that stops before the end mark and the last row is refused.
  EXPECT_FALSE(DecodeBitmap(SmallBitmap(3, 2, 8, 1, palette, {0, 3, 1, 2, 3})).ok);
}

// The run-length rules pixel by pixel, as plainly as they read: the picture the decoder
// must give, or none.
std::optional<Picture> PlainRunLength(int32_t w, int32_t h, bool four, const std::vector<uint32_t>& palette,
                                      const std::vector<uint8_t>& d) {
  auto colour = [&](uint32_t i) {
    return i < palette.size() ? RGBColour(palette[i] >> 16, (palette[i] >> 8) & 0xFF, palette[i] & 0xFF) : kBlack;
  };
  Picture p(w, h, colour(0));
  int64_t x = 0, y = 0;
  auto put = [&](uint32_t index) { p.SetPixel(x++, h - 1 - y, colour(index)); };  // ignored outside
  std::size_t at = 0;
  while (y < h) {
    if (d.size() - std::min(d.size(), at) < 2) return std::nullopt;
    const uint8_t count = d[at], value = d[at + 1];
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      return p;
    } else if (value == 2) {
      if (d.size() - at < 2) return std::nullopt;
      x += d[at], y += d[at + 1], at += 2;
    } else {
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      if (d.size() - at < bytes) return std::nullopt;
      for (int i = 0; i < value; ++i) put(four ? ((i & 1) ? d[at + i / 2] & 0x0F : d[at + i / 2] >> 4) : d[at + i]);
      at += bytes + (bytes & 1);
    }
  }
  return p;
}

// Random run-length data of `commands` commands (runs longer than the rows, literals,
// jumps past the edges, ends of lines, data cut short now and then), where one in
// `endOneIn` of the draws for an end of the bitmap makes one.
std::vector<uint8_t> RandomRunLength(std::mt19937& random, bool four, int commands, uint32_t endOneIn) {
  auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::vector<uint8_t> d;
  for (int command = 0; command < commands; ++command) {
    const uint32_t kind = below(10);
    if (kind < 4) {
      d.insert(d.end(), {static_cast<uint8_t>(1 + below(kind == 0 ? 255 : 20)), static_cast<uint8_t>(random())});
    } else if (kind < 6) {
      const uint8_t n = static_cast<uint8_t>(3 + below(kind == 4 ? 60 : 8));
      const std::size_t bytes = four ? (n + 1u) / 2 : n;
      d.insert(d.end(), {0, n});
      for (std::size_t i = 0; i < bytes + (bytes & 1); ++i) d.push_back(static_cast<uint8_t>(random()));
    } else if (kind < 8) {
      d.insert(d.end(), {0, 0});
    } else if (kind < 9) {
      d.insert(d.end(), {0, 2, static_cast<uint8_t>(below(50)), static_cast<uint8_t>(below(3))});
    } else if (endOneIn == 1 || below(endOneIn) == 0) {
      d.insert(d.end(), {0, 1});
    }
  }
  if (below(4) == 0 && !d.empty()) d.resize(below(static_cast<uint32_t>(d.size())));
  return d;
}

std::vector<uint32_t> RandomPalette(std::mt19937& random, bool four) {
  std::vector<uint32_t> palette(random() % (four ? 17 : 40));
  for (uint32_t& c : palette) c = random() & 0xFFFFFF;
  return palette;
}

// Random run-length data decodes as the plain rules say, also indices past the palette.
TEST(PictureFiles, RunLengthDataDecodesAsThePlainRules) {
  std::mt19937 random(11);
  auto below = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  for (int round = 0; round < 600; ++round) {
    const bool four = round % 2 == 0;
    const int32_t w = 1 + static_cast<int32_t>(below(40)), h = 1 + static_cast<int32_t>(below(12));
    const std::vector<uint32_t> palette = RandomPalette(random, four);
    const std::vector<uint8_t> d = RandomRunLength(random, four, static_cast<int>(below(60)), 1);
    const std::optional<Picture> expected = PlainRunLength(w, h, four, palette, d);
    const PictureFileResult r = DecodeBitmap(SmallBitmap(w, h, four ? 4 : 8, four ? 2 : 1, palette, d));
    ASSERT_EQ(r.ok, expected.has_value()) << round;
    if (expected) {
      ASSERT_TRUE(r.picture == *expected) << round;
    }
  }
}

// Pictures of many rows are drawn in blocks of rows on several threads, each block from
// where the data reaches its rows: the same picture as on one thread, and as the plain
// rules give, wherever the jumps and ends of lines fall.
TEST(PictureFiles, RunLengthBlocksOnManyThreadsDecodeAsThePlainRules) {
  std::mt19937 random(5);
  for (int round = 0; round < 24; ++round) {
    const bool four = round % 2 == 0;
    const int32_t w = 1 + static_cast<int32_t>(random() % 50), h = 60 + static_cast<int32_t>(random() % 200);
    const std::vector<uint32_t> palette = RandomPalette(random, four);
    const std::vector<uint8_t> d = RandomRunLength(random, four, 400 + static_cast<int>(random() % 2000), 300);
    const std::vector<uint8_t> file = SmallBitmap(w, h, four ? 4 : 8, four ? 2 : 1, palette, d);
    const std::optional<Picture> expected = PlainRunLength(w, h, four, palette, d);
    const auto decode = [&] {
      const PictureFileResult r = DecodeBitmap(file);
      return r.ok ? std::optional<Picture>(r.picture) : std::nullopt;
    };
    ASSERT_TRUE(decode() == expected) << round;
    if (expected) ExpectSameOnOneAndManyThreads(decode);
  }
}

TEST(PictureFiles, AShortColourTableEndsWhereThePixelsBegin) {
  // Eight bits with a table of two colours and no count of them: index 2 has no colour.
  std::vector<uint8_t> b = SmallBitmap(3, 1, 8, 0, {0x0000FF, 0x00FF00}, {1, 0, 2, 0});
  Put32(b, 46, 0);
  PictureFileResult r = DecodeBitmap(b);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.picture.Pixel(0, 0), RGBColour(0, 255, 0));
  EXPECT_EQ(r.picture.Pixel(1, 0), RGBColour(0, 0, 255));
  EXPECT_EQ(r.picture.Pixel(2, 0), kBlack);
}

TEST(PictureFiles, RefusesSizesBeyondTheLimitsAndUnknownForms) {
  const std::vector<uint32_t> palette = {0, 0xFFFFFF};
  struct Case {
    int32_t w, h;
    uint16_t bits;
    uint32_t compression;
  };
  const Case cases[] = {
      {40000, 2, 24, 0},       // wider than any picture
      {20000, 20000, 1, 0},    // too many pixels
      {32767, 8192, 8, 1},     // within the limits, but the data ends at once
      {0, 5, 24, 0},           {5, 0, 24, 0}, {5, INT32_MIN, 24, 0},
      {4, 4, 24, 4},           // an embedded JPEG
      {4, 4, 7, 0},            // no such depth
      {4, 4, 24, 1},           // run length needs 8 bits
      {4, -4, 8, 1},           // run-length rows cannot be stored from the top
  };
  for (const Case& c : cases)
    EXPECT_FALSE(DecodeBitmap(SmallBitmap(c.w, c.h, c.bits, c.compression, palette, {0, 0, 0, 0})).ok)
        << c.w << "x" << c.h << " " << c.bits << " " << c.compression;
}

// A caller's pixel budget refuses every reader's picture above it, by its size alone.
TEST(PictureFiles, APixelBudgetRefusesLargerPicturesInEveryReader) {
  const Picture p(100, 50);
  const std::vector<uint8_t> files[] = {EncodeBitmap(p), EncodePng(p), EncodeJpeg(p, 92)};
  for (const int64_t budget : {int64_t{5000}, int64_t{4999}}) {
    SetDecodePixelBudget(budget);
    for (const std::vector<uint8_t>& file : files) EXPECT_EQ(DecodePictureFile(file).ok, budget == 5000) << budget;
  }
  SetDecodePixelBudget(Picture::kMaxPixels);
  for (const std::vector<uint8_t>& file : files) EXPECT_TRUE(DecodePictureFile(file).ok);
}

TEST(PictureFiles, DamagedFilesNeverCrashAndShortOnesAreRefused) {
  const char* names[] = {"info24.bmp", "info8.bmp", "rle8.bmp", "core8.bmp", "v5alpha32.bmp", "rgb565.bmp",
                         "icon-bitmaps.ico", "icon-mask16.ico", "icon-png.ico"};
  std::mt19937 random(20260101);
  for (const char* name : names) {
    const std::vector<uint8_t> whole = Bytes(name);
    // Every cut through the headers and the first rows, then coarser steps.
    for (std::size_t n = 0; n < whole.size(); n += (n < 600 ? 1 : 97)) {
      std::vector<uint8_t> cut(whole.begin(), whole.begin() + n);
      PictureFileResult r = DecodePictureFile(cut);
      if (std::string(name).find(".bmp") != std::string::npos) { EXPECT_FALSE(r.ok) << name << " cut at " << n; }
    }
    // Random bytes changed: any outcome but a crash.
    for (int round = 0; round < 300; ++round) {
      std::vector<uint8_t> bad = whole;
      for (int k = 0; k < 4; ++k) bad[random() % bad.size()] = static_cast<uint8_t>(random());
      PictureFileResult r = DecodePictureFile(bad);
      if (r.ok) { EXPECT_FALSE(r.picture.Empty()) << name; }
    }
  }
  EXPECT_FALSE(DecodePictureFile({}).ok);
  EXPECT_FALSE(DecodePictureFile(std::vector<uint8_t>{'B', 'M'}).ok);
}

TEST(PictureFiles, TinyFilesClaimingHugePicturesAreRefusedBeforeMemoryIsMade) {
  const std::string hostile = std::string(VELMORA_TEST_DATA) + "/hostile/";
  // A run-length bitmap of 16384 x 16384 whose data ends after one line.
  std::vector<uint8_t> rle = SmallBitmap(16384, 16384, 8, 1, {0, 0xFFFFFF}, {0, 0});
  std::vector<std::vector<uint8_t>> files = {rle};
  for (const char* name : {"huge-truncated-24.bmp", "huge-icon.ico", "huge-truncated.png"}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(hostile + name, bytes, 1 << 20)) << name;
    files.push_back(bytes);
  }
  for (const std::vector<uint8_t>& file : files) {
    AllocationProbe probe;
    EXPECT_FALSE(DecodePictureFile(file).ok) << file.size();
    EXPECT_LT(probe.Largest(), std::size_t{1} << 20) << file.size();
  }
}

TEST(PictureFiles, OnlyRegularFilesAreRead) {
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes, std::size_t{1} << 30));
  EXPECT_TRUE(bytes.empty());
  const TempFolder folder;
  const std::string fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(LoadPictureFile(fifo).ok);  // no writer: returns at once instead of waiting
  EXPECT_FALSE(LoadPictureFile(folder.Path().string()).ok);
}

TEST(PictureFiles, SavingKeepsTheModeFollowsLinksAndTakesLongNames) {
  const TempFolder folder;
  const std::filesystem::path& dir = folder.Path();
  const Picture p(3, 2);
  const std::string private_file = (dir / "private.bmp").string();
  ASSERT_TRUE(SavePictureFile(Picture(1, 1), private_file));
  ASSERT_EQ(::chmod(private_file.c_str(), 0600), 0);
  ASSERT_TRUE(SavePictureFile(p, private_file));
  struct stat status;
  ASSERT_EQ(::stat(private_file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Through a chain of two links, one relative: the links stay, their target changes.
  std::filesystem::create_directories(dir / "real");
  std::filesystem::create_symlink("real/picture.bmp", dir / "link1");
  std::filesystem::create_symlink(dir / "link1", dir / "link2");
  ASSERT_TRUE(SavePictureFile(p, (dir / "link2").string()));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link2"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link1"));
  EXPECT_TRUE(LoadPictureFile((dir / "real" / "picture.bmp").string()).picture == p);

  const std::string longName = (dir / (std::string(250, 'n') + ".bmp")).string();
  EXPECT_TRUE(SavePictureFile(p, longName));
  EXPECT_TRUE(LoadPictureFile(longName).picture == p);
}

// A save replaces only a regular file: any other kind of target, also at the end of a
// chain of links, fails and stays what it was, with no temporary file left beside it.
TEST(PictureFiles, SavesWriteOnlyRegularFilesOrNewNames) {
  const TempFolder folder;
  const std::filesystem::path& dir = folder.Path();
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / "socket").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_symlink("loop2", dir / "loop1");
  std::filesystem::create_symlink("loop1", dir / "loop2");
  std::filesystem::create_symlink("fifo", dir / "to-fifo");
  std::filesystem::create_symlink(dir / "to-fifo", dir / "to-to-fifo");

  const Picture p(3, 2);
  for (const char* name : {"fifo", "socket", "folder", "loop1", "to-fifo", "to-to-fifo"}) {
    const std::string target = (dir / name).string();
    const auto before = std::filesystem::symlink_status(target).type();
    EXPECT_FALSE(SavePictureFile(p, target)) << name;
    EXPECT_FALSE(WriteFileAtomically(target, {1, 2, 3})) << name;
    EXPECT_EQ(std::filesystem::symlink_status(target).type(), before) << name;
  }
  EXPECT_EQ(std::filesystem::status(dir / "to-to-fifo").type(), std::filesystem::file_type::fifo);
  // A link to a name that does not exist yet is a new name.
  std::filesystem::create_symlink("new.bmp", dir / "to-new");
  EXPECT_TRUE(SavePictureFile(p, (dir / "to-new").string()));
  EXPECT_TRUE(LoadPictureFile((dir / "new.bmp").string()).picture == p);
  const auto entries = std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator());
  EXPECT_EQ(entries, 9);  // the eight made above and new.bmp: no temporary file stayed
  ::close(sock);
}

TEST(PictureFiles, IconsGiveTheirLargestImageOnWhite) {
  struct Case {
    const char* name;
    int size;
  };
  // Written by an image converter (alpha channels, and a PNG image for 256 pixels), and
  // two taken from other packages (colour and mask bitmaps).
  const Case cases[] = {{"icon-bitmaps", 32}, {"icon-png", 256}, {"icon-alpha", 24}, {"icon-mask16", 16},
                        {"icon-mask32", 32}};
  for (const Case& c : cases) {
    PictureFileResult r = LoadPictureFile(kData + c.name + ".ico");
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_EQ(r.picture.Width(), c.size) << c.name;
    EXPECT_EQ(r.picture.Height(), c.size) << c.name;
    EXPECT_LE(Difference(r.picture, Bytes(std::string(c.name) + ".rgb")), 1) << c.name;
  }
}

TEST(PictureFiles, MetafilesNeedTheSvgRenderer) {
  // The desktop program installs the renderer; its tests read the metafiles.
  SetSvgRenderer(nullptr);
  EXPECT_FALSE(LoadPictureFile(kData + "metafile.wmf").ok);
  EXPECT_FALSE(LoadPictureFile(kData + "enhanced.emf").ok);
}

TEST(PictureFiles, SavedPicturesReadBackAndFailedSavesKeepTheOldFile) {
  const TempFolder dir;
  Picture p(33, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 33; ++x) p.SetPixel(x, y, RGBColour(x * 7, y * 50, x ^ y));
  // Noise, so that no format writes it in fewer bytes than the size limit below.
  Picture large(400, 400);
  std::mt19937 noise(3);
  for (uint8_t& b : large.Bytes()) b = static_cast<uint8_t>(noise());
  // Any name but a PNG or JPEG one saves a bitmap.
  for (const char* name : {"picture.ico", "picture.png", "picture.jpg"}) {
    const std::string target = dir / name;
    ASSERT_TRUE(SavePictureFile(p, target)) << name;
    PictureFileResult r = LoadPictureFile(target);
    ASSERT_TRUE(r.ok) << name;
    EXPECT_EQ(r.picture == p, SaveFormatOf(target) != SaveFormat::Jpeg) << name;
    EXPECT_EQ(r.picture.Width(), 33);
    if (SaveFormatOf(target) == SaveFormat::Bitmap) {  // the blocks made first are exactly the file's
      std::vector<uint8_t> saved;
      ASSERT_TRUE(ReadWholeFile(target, saved, 1 << 20));
      EXPECT_EQ(saved, EncodeBitmap(p));
    }

    // A write that fails halfway (the file size limit) leaves the saved file as it was.
    std::vector<uint8_t> before;
    ASSERT_TRUE(ReadWholeFile(target, before, 1 << 20));
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 1000;
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SavePictureFile(large, target);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved) << name;
    std::vector<uint8_t> after;
    ASSERT_TRUE(ReadWholeFile(target, after, 1 << 20));
    EXPECT_EQ(after, before) << name;
    std::filesystem::remove(target);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 0) << name;  // no temporary left
  }
}

TEST(PictureFiles, OpeningDecodesFirstAndSavingReportsFailure) {
  TestProgram t;
  TMainForm& form = t.form;
  t.Command({"open", kData + "truncated.bmp"});
  EXPECT_EQ(form.StatusText(), "Fehler #5: Kann Datei nicht öffnen");
  EXPECT_TRUE(form.Documents().empty());  // no empty window left behind

  t.Command({"open", kData + "info8.bmp"});
  ASSERT_EQ(form.Documents().size(), 1u);
  TMDIChild& d = *form.ActiveDocument();
  EXPECT_EQ(d.clientWidth, 13);
  EXPECT_TRUE(d.Image2.picture.Empty());  // made by the first step that reads it
  EXPECT_TRUE(d.WorkingPicture() == d.Image1.picture);
  d.Image1.picture.SetPixel(0, 0, RGBColour(1, 2, 3));
  EXPECT_FALSE(d.Image2.picture == d.Image1.picture);  // independent copies

  t.Command({"save", "/nonexistent-folder/x.bmp"});
  EXPECT_EQ(form.StatusText(), "Fehler #6: Kann Datei nicht speichern");
}

}  // namespace

namespace {
// An uncompressed bitmap of the picture with 8 bits (a grey palette, the red byte as the
// index), 24 bits, or 32 bits with channel masks and the rows top-down.
std::vector<uint8_t> LargeBitmap(const Picture& p, int bits, bool topDown = false) {
  const uint32_t w = p.Width(), h = p.Height();
  topDown = topDown || bits == 32;
  const uint32_t stride = (w * bits / 8 + 3) & ~3u;
  const uint32_t table = bits == 8 ? 256 * 4 : bits == 32 ? 12 : 0;
  const uint32_t at = 54 + table;
  std::vector<uint8_t> b(at + stride * h);
  b[0] = 'B', b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, at);
  Put32(b, 14, 40);
  Put32(b, 18, w);
  Put32(b, 22, topDown ? static_cast<uint32_t>(-static_cast<int32_t>(h)) : h);
  b[26] = 1;
  b[28] = static_cast<uint8_t>(bits);
  Put32(b, 30, bits == 32 ? 3 : 0);
  if (bits == 8)
    for (uint32_t i = 0; i < 256; ++i) b[54 + 4 * i] = b[55 + 4 * i] = b[56 + 4 * i] = static_cast<uint8_t>(i);
  if (bits == 32) Put32(b, 54, 0xFF0000), Put32(b, 58, 0xFF00), Put32(b, 62, 0xFF);
  for (uint32_t y = 0; y < h; ++y) {
    uint8_t* row = b.data() + at + stride * (topDown ? y : h - 1 - y);
    for (uint32_t x = 0; x < w; ++x) {
      const Colour c = p.Pixel(x, y);
      if (bits == 8) row[x] = static_cast<uint8_t>(RedOf(c));
      else std::copy(p.Row(static_cast<int32_t>(y)) + 3 * x, p.Row(static_cast<int32_t>(y)) + 3 * x + 3, row + x * bits / 8);
    }
  }
  return b;
}
}  // namespace

// Files from 4 MiB on are read in parallel blocks and large pictures decoded in parallel
// rows: the bytes of a serial run, and of the picture written.
TEST(PictureFiles, LargeBitmapsReadInParallelAsSerially) {
  TempFolder folder;
  const Picture noise = Noise(1400, 1100, 5);
  for (int bits : {8, 24, 32}) {
    const std::string path = folder / ("large" + std::to_string(bits) + ".bmp");
    ASSERT_TRUE(WriteFileAtomically(path, LargeBitmap(noise, bits)));
    auto load = [&] { return LoadPictureFile(path).picture; };
    ExpectSameOnOneAndManyThreads(load);
    const Picture expected = bits == 8 ? Painted(1400, 1100, [&](int32_t x, int32_t y) {
      return Grey(RedOf(noise.Pixel(x, y)));
    }) : noise;
    EXPECT_TRUE(load() == expected) << bits;
  }
}

// Bitmaps are saved straight from the rows: the bytes of the encoded file for every
// padding of the rows, for a large picture and for one of more rows than one write takes.
TEST(PictureFiles, BitmapsAreSavedStraightFromTheRows) {
  TempFolder folder;
  const std::string path = folder / "saved.bmp";
  std::vector<Picture> pictures;
  for (int32_t w : {1, 2, 3, 4, 5}) pictures.push_back(Noise(w, 7, w));
  pictures.push_back(Noise(1400, 1100, 3));
  pictures.push_back(Noise(5, 1500, 6));
  for (const Picture& p : pictures) {
    auto saved = [&] {
      std::vector<uint8_t> bytes;
      EXPECT_TRUE(SavePictureFile(p, path));
      EXPECT_TRUE(ReadWholeFile(path, bytes, 1 << 24));
      return bytes;
    };
    EXPECT_EQ(saved(), EncodeBitmap(p)) << p.Width() << "x" << p.Height();
  }
}

// Plain bitmaps (24 bits, uncompressed) are read in runs of rows straight into the picture:
// the same result as decoding the whole file, for every padding of the rows, both row
// orders, rows placed after a colour table or by the file header, and damaged files.
TEST(PictureFiles, PlainBitmapsReadStraightIntoThePictureAsDecoded) {
  TempFolder folder;
  auto edited = [](std::vector<uint8_t> b, const auto& edit) {
    edit(b);
    return b;
  };
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
  for (int32_t w : {1, 2, 3, 4, 5, 40})
    for (bool topDown : {false, true})
      cases.push_back({std::to_string(w) + (topDown ? " top-down" : ""), LargeBitmap(Noise(w, 7, w), 24, topDown)});
  const std::vector<uint8_t> plain = LargeBitmap(Noise(41, 30, 2), 24);
  cases.push_back({"large", LargeBitmap(Noise(1400, 1100, 3), 24)});
  // Narrow and tall: more rows in a block than one read takes.
  for (bool topDown : {false, true})
    cases.push_back({std::string("tall") + (topDown ? " top-down" : ""), LargeBitmap(Noise(5, 1500, 6), 24, topDown)});
  cases.push_back({"no offset", edited(plain, [](auto& b) { Put32(b, 10, 0); })});
  cases.push_back({"offset inside the header", edited(plain, [](auto& b) { Put32(b, 10, 20); })});
  cases.push_back({"offset past the end", edited(plain, [](auto& b) { Put32(b, 10, 1u << 30); })});
  cases.push_back({"colour table of 3", edited(plain, [](auto& b) { Put32(b, 10, 0), Put32(b, 46, 3); })});
  cases.push_back({"colour table too long", edited(plain, [](auto& b) { Put32(b, 10, 0), Put32(b, 46, 1u << 28); })});
  cases.push_back({"one row short", edited(plain, [](auto& b) { b.resize(b.size() - 124); })});
  cases.push_back({"one byte short", edited(plain, [](auto& b) { b.pop_back(); })});
  cases.push_back({"one byte more", edited(plain, [](auto& b) { b.push_back(7); })});
  cases.push_back({"header cut", std::vector<uint8_t>(plain.begin(), plain.begin() + 40)});
  cases.push_back({"width 0", edited(plain, [](auto& b) { Put32(b, 18, 0); })});
  cases.push_back({"run-length", edited(plain, [](auto& b) { Put32(b, 30, 1); })});
  for (const auto& [name, bytes] : cases) {
    const std::string path = folder / "plain.bmp";
    ASSERT_TRUE(WriteFileAtomically(path, bytes));
    const PictureFileResult decoded = DecodePictureFile(bytes);
    const PictureFileResult read = LoadPictureFile(path);
    EXPECT_EQ(read.ok, decoded.ok) << name;
    EXPECT_TRUE(read.picture == decoded.picture) << name;
  }
  for (const char* name : {"info24", "core24", "v5-24"}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(kData + name + std::string(".bmp"), bytes, 1 << 24));
    EXPECT_TRUE(LoadPictureFile(kData + name + std::string(".bmp")).picture == DecodePictureFile(bytes).picture) << name;
  }
}

