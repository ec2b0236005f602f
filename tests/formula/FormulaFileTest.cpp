/*
 * Checks that formula sets survive the way to a file and back, and that bad files are refused
 * without losing the user's formulas. The first tests call the encoder and decoder directly, with
 * RTF from other programs, plain text in several encodings, and input at the size and nesting
 * limits. The others drive the form by commands, where the file name is given with "answer" before
 * the button that asks for it is clicked.
 */
#include "formula/FormulaFile.h"
#include "formula/FormulaPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TestProgram.h"
#include "document/PictureFiles.h"

namespace {

namespace fs = std::filesystem;

// Characters from 0x80 up may be negative as char. The conversion to uint8_t gives back the
// intended byte.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Uses EXPECT because the ASSERT macros cannot stand in a function that returns a value. On a
// failure it hands back an empty list, and the comparison in the caller fails as well.
std::vector<std::string> FixtureLines(const std::string& name) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(std::string(VELMORA_TEST_DATA) + "/formula/" + name, bytes, kMaxFormulaFileBytes));
  auto lines = DecodeFormulaFile(bytes);
  EXPECT_TRUE(lines.has_value());
  return lines.value_or(std::vector<std::string>{});
}

TEST(FormulaFile, ReadsRtfOfOtherPrograms) {
  const std::vector<std::string> six = {"abs (sin (X/20)*cos (Y/20))*255", "Y*2", "X+Y", "sin X", "cos Y",
                                        "Grüße – Beispiel € ½ {a} \\ 中"};
  EXPECT_EQ(FixtureLines("pandoc-six-lines.rtf"), six);       // \u with "?" fallbacks
  EXPECT_EQ(FixtureLines("libreoffice-six-lines.rtf"), six);  // \u with \'hh, style sheets, info
  EXPECT_EQ(FixtureLines("libreoffice-formatted.rtf"),
            (std::vector<std::string>{"X*2", "Y", "X+Y", "sin X", "cos Y", "Anmerkung: Größe"}));
  EXPECT_EQ(FixtureLines("libreoffice-empty-paragraphs.rtf"),
            (std::vector<std::string>{"X", "", "X+Y", "", "cos Y", "leer"}));
}

TEST(FormulaFile, WritesRtfThatReadsBackLineForLine) {
  const std::vector<std::string> lines = {"X", "", "a\\b{c}", "Größe €", "中 😀", " sin\tX "};
  const std::vector<uint8_t> rtf = EncodeFormulaFile(lines);
  const std::string text(rtf.begin(), rtf.end());
  // rfind from position 0 can match only at the very start, so this tests the prefix.
  EXPECT_EQ(text.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
  EXPECT_NE(text.find("a\\\\b\\{c\\}"), std::string::npos);
  EXPECT_NE(text.find("Gr\\'f6\\'dfe \\'80"), std::string::npos);
  for (unsigned char c : text) EXPECT_LT(c, 0x80);  // plain ASCII
  EXPECT_EQ(DecodeFormulaFile(rtf), lines);
}

TEST(FormulaFile, FallsBackToPlainText) {
  // CR LF, LF and a lone CR each end one line, and the break at the end of the text adds no empty
  // line.
  EXPECT_EQ(DecodeFormulaFile(Bytes("X\r\nY\nX+Y\rS\n")), (std::vector<std::string>{"X", "Y", "X+Y", "S"}));
  // The literal is split before the "e" because a hex escape would take it in as another digit.
  EXPECT_EQ(DecodeFormulaFile(Bytes("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F" "e")), (std::vector<std::string>{"Größe"}));
  EXPECT_EQ(DecodeFormulaFile(Bytes("Gr\xF6\xDF" "e \x80")), (std::vector<std::string>{"Größe €"}));  // cp1252
  // The length is given because the UTF-16 text contains zero bytes, at which a plain literal
  // would end: two bytes of byte order mark and three characters of two bytes.
  EXPECT_EQ(DecodeFormulaFile(Bytes(std::string("\xFF\xFE" "X\0+\0Y\0", 8))), (std::vector<std::string>{"X+Y"}));
  EXPECT_EQ(DecodeFormulaFile(Bytes("")), (std::vector<std::string>{}));
  // Bytes F5..FF start no UTF-8 sequence: such a text is cp1252 throughout.
  std::vector<uint8_t> bytes;
  for (auto [file, lines] : {std::pair<const char*, std::vector<std::string>>{"formula-invalid-utf8-fd.txt", {"X\u00FD\u201E\u00A7", "Y"}},
                             {"formula-cp1252-e4.txt", {"X\u00E4", "Y"}}}) {
    ASSERT_TRUE(ReadWholeFile(std::string(VELMORA_TEST_DATA) + "/hostile/" + file, bytes, kMaxFormulaFileBytes));
    EXPECT_EQ(DecodeFormulaFile(bytes), lines) << file;
  }
}

TEST(FormulaFile, RefusesFilesTooLargeOrTooDeep) {
  // The outer brace counts too: this opens kMaxRtfNesting + 1 groups, the next line kMaxRtfNesting
  // - 1.
  EXPECT_FALSE(DecodeFormulaFile(Bytes("{\\rtf1 " + std::string(kMaxRtfNesting, '{') + "X")).has_value());
  EXPECT_TRUE(DecodeFormulaFile(Bytes("{\\rtf1 " + std::string(kMaxRtfNesting - 2, '{') + "X")).has_value());
  EXPECT_FALSE(DecodeFormulaFile(std::vector<uint8_t>(kMaxFormulaFileBytes + 1, 'X')).has_value());
  // Unclosed groups and text after the end are forgiven, as word processors do.
  EXPECT_EQ(DecodeFormulaFile(Bytes("{\\rtf1 X\\par Y")), (std::vector<std::string>{"X", "Y"}));
  EXPECT_EQ(DecodeFormulaFile(Bytes("{\\rtf1 X}trailing")), (std::vector<std::string>{"X"}));
}

class FormulaFileCommands : public UserSession {
 protected:
  std::vector<std::string> Fields() {
    std::vector<std::string> texts;
    // The order is that of the lines in the file, so the result can be compared directly with a
    // list of lines.
    for (const Edit* e : {&form.EditF1, &form.EditF2, &form.EditF3, &form.EditF4, &form.EditF5, &form.Edit1M4})
      texts.push_back(e->Text());
    return texts;
  }
  void Write(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

  // Every test gets its own fixture object and with it its own folder, so files of one test cannot
  // be found by another.
  const TempFolder dir;
};

TEST_F(FormulaFileCommands, SaveThenLoadRestoresTheSixFields) {
  const std::string file = dir / "set.vmf";
  Command({"set", "EditF1", "abs (sin (X/20))*255"});
  Command({"set", "Edit1M4", "Größe {1}\nzweite Zeile"});  // a line break cannot shift the fields after it
  const std::vector<std::string> saved = {"abs (sin (X/20))*255", "Y", "X+Y", "sin X", "cos Y", "Größe {1} zweite Zeile"};
  Command({"answer", file});
  Command({"click", "Button2M4"});
  EXPECT_EQ(form.StatusText(), "");
  // Overwrites all six fields, so that the comparison below can succeed only if the load really
  // fills each of them.
  for (const char* name : {"EditF1", "EditF2", "EditF3", "EditF4", "EditF5", "Edit1M4"}) Command({"set", name, "anders"});
  Command({"answer", file});
  Command({"click", "Button1M4"});
  EXPECT_EQ(form.StatusText(), "");
  EXPECT_EQ(Fields(), saved);
}

TEST_F(FormulaFileCommands, CancelledOrFailedLoadsPutBackTheLastGoodSet) {
  // Without an "answer" before it, the click counts as a cancelled dialog.
  Command({"click", "Button1M4"});  // cancelled before any load or save: all fields empty
  EXPECT_EQ(Fields(), std::vector<std::string>(6, ""));

  Write(dir / "three.vmf", "X\nY\nX+Y\n");
  Command({"answer", dir / "three.vmf"});
  Command({"click", "Button1M4"});
  // A file with fewer than six lines empties the remaining fields instead of keeping their old
  // text.
  const std::vector<std::string> three = {"X", "Y", "X+Y", "", "", ""};
  EXPECT_EQ(Fields(), three);

  Write(dir / "deep.vmf", "{\\rtf1 " + std::string(500, '{') + "1}");
  // One byte above the limit, so the size alone is the reason for the refusal.
  Write(dir / "large.vmf", std::string(kMaxFormulaFileBytes + 1, 'X'));
  for (std::string bad : {"deep.vmf", "large.vmf", "missing.vmf"}) {
    // The edit makes sure the fields are really put back: without it, a load that left them alone
    // would pass too.
    Command({"set", "EditF1", "geändert"});
    Command({"answer", dir / bad});
    Command({"click", "Button1M4"});
    EXPECT_EQ(form.StatusText(), "Fehler #9: Kann Formel nicht laden") << bad;
    EXPECT_EQ(Fields(), three) << bad;
  }
}

TEST_F(FormulaFileCommands, WhatCannotBeLoadedAgainIsNotSaved) {
  const std::string file = dir / "large.vmf";
  // The text is only half the limit long, but four bytes for each character make about twice the
  // limit once encoded. The save must therefore judge the encoded size.
  Command({"set", "EditF1", std::string(kMaxFormulaFileBytes / 2, '\xE4')});  // each a four-byte escape
  Command({"answer", file});
  Command({"click", "Button2M4"});
  EXPECT_EQ(form.StatusText(), "Fehler #8: Kann Formel nicht speichern");
  // Not even an empty or partial file may remain after the refusal.
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(FormulaFileCommands, ASaveThatCannotWriteShowsError8) {
  Command({"answer", dir / "no-such-folder/x.vmf"});
  Command({"click", "Button2M4"});
  EXPECT_EQ(form.StatusText(), "Fehler #8: Kann Formel nicht speichern");
  // Unlike a failed load, a failed save leaves the fields as they are: "X" is still the formula
  // from start-up.
  EXPECT_EQ(form.EditF1.Text(), "X");
}

}  // namespace
