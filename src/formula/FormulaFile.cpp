/*
 * Converts formula texts between UTF-8 strings and the bytes of a file. Encoding turns each text
 * into one line, escapes it to plain ASCII and joins the lines as RTF paragraphs. Decoding checks
 * the size, then looks at the first characters to choose between the RTF reader and the plain text
 * reader; both build UTF-8 lines. The two directions share the cp1252 table, and both readers use
 * the same surrogate pairing, so what the encoder escapes comes back as the same character.
 */
#include "formula/FormulaFile.h"

#include <array>
#include <string_view>
#include <span>


namespace {

// Characters 0x80..0x9F of cp1252; the five unassigned bytes stand for themselves.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Outside 0x80..0x9F the byte equals its code point; inside, the table decides, so 0x80 gives
// U+20AC.
char32_t FromCp1252(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte; }

// The cp1252 byte of a character, or -1.
int ToCp1252(char32_t c) {
  // U+0080..U+009F must go through the table: U+0081 is found at index 1 and gives 0x81, while
  // U+0080 is not in it and gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // For U+20AC the three bytes are E2 82 AC: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The character a UTF-16 unit completes, if any; `high` keeps a pending high surrogate.
std::optional<char32_t> CombineUtf16(char32_t unit, char32_t& high) {
  if (unit >= 0xD800 && unit < 0xDC00) {
    // A second high surrogate in a row replaces the first, which is then lost.
    high = unit;
    return std::nullopt;
  }
  const char32_t pending = high;
  // Cleared before the tests below, so an ordinary unit between two halves breaks the pair.
  high = 0;
  if (unit < 0xDC00 || unit >= 0xE000) return unit;
  if (!pending) return std::nullopt;  // a low surrogate alone stands for nothing
  // D83D then DE00: 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
  return 0x10000 + ((pending - 0xD800) << 10) + (unit - 0xDC00);
}

// The next character of a UTF-8 text; a byte that starts no valid sequence is taken as
// a cp1252 character.
char32_t NextChar(std::string_view text, std::size_t& i) {
  // The caller must keep i below text.size(); i moves on by at least one, so loops over a text
  // end.
  const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t b = byte(i);
  // Lead bytes: C2..DF start two bytes, E0..EF three, F0..F4 four; 80..C1 and F5..FF
  // start no sequence.
  const int length = b >= 0xF5 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
  if (b < 0x80 || length == 1 || i + length > text.size()) {
    ++i;
    return FromCp1252(b);
  }
  // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t c = b & (0x3F >> (length - 1));
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Just the lead byte is used up, so the byte that broke the sequence is decoded afresh by
      // the next call.
      ++i;
      return FromCp1252(b);
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (E0 80 80 would give 0, below 0x800), values past U+10FFFF and encoded
  // surrogates.
  if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
    ++i;
    return FromCp1252(b);
  }
  i += static_cast<std::size_t>(length);
  return c;
}

// Relies on the step width of NextChar: a genuine sequence above ASCII moves i by two or more, so
// a step of one there means it was refused.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    NextChar(text, i);
    if (static_cast<uint8_t>(text[at]) >= 0x80 && i == at + 1) return false;  // taken as cp1252
  }
  return true;
}

void AppendEscaped(std::string& out, const std::string& line) {
  for (std::size_t i = 0; i < line.size();) {
    const char32_t c = NextChar(line, i);
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      // The blank ends the control word and is swallowed on reading; without it, letters that
      // follow would join the word.
      out += "\\tab ";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (int byte = ToCp1252(c); byte >= 0) {
      // Control characters and 0x7F come here too, as ToCp1252 returns them unchanged; U+00E9 is
      // written as \'e9.
      static const char kHex[] = "0123456789abcdef";
      out += "\\'";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      // Outside cp1252: the character's UTF-16 units, each with "?" for readers that
      // do not know them.
      auto unit = [&](char32_t u) { out += "\\u" + std::to_string(static_cast<int16_t>(u)) + "?"; };
      if (c >= 0x10000) {
        unit(0xD800 + ((c - 0x10000) >> 10));
        unit(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        unit(c);
      }
    }
  }
}

// ---- Reading RTF -------------------------------------------------------------------------

class RtfReader {
 public:
  explicit RtfReader(std::string_view text) : text_(text) {}

  // False when the groups nest too deeply.
  bool Read(std::vector<std::string>& lines) {
    std::vector<Group> groups;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '{') {
        if (static_cast<int>(groups.size()) >= kMaxRtfNesting) return false;
        groups.push_back(groups.empty() ? Group{} : groups.back());
        // A brace ends the skipping of fallback characters, even if fewer were found than
        // announced.
        fallback_ = 0;
      } else if (c == '}') {
        fallback_ = 0;
        if (groups.empty()) break;
        groups.pop_back();
        if (groups.empty()) break;  // the end of the document
      } else if (groups.empty()) {
        // Text before the document's first group belongs to nothing.
      } else if (c == '\\') {
        ControlWord(groups.back());
      } else if (c != '\r' && c != '\n') {
        Character(groups.back(), static_cast<uint8_t>(c));
      }
    }
    // Text after the last paragraph mark still makes a line, but an empty rest makes none: six
    // texts with an empty last one read back as five lines.
    if (!line_.empty()) EndLine();
    lines = std::move(lines_);
    return true;
  }

 private:
  struct Group {
    bool skip = false;  // a destination whose text is not the document's
    int unicodeFallback = 1;
  };

  void Character(const Group& g, uint8_t byte) {
    // Fallback is counted in skipped groups as well; a raw byte and a \'xx escape each count as
    // one character.
    if (fallback_ > 0) {
      --fallback_;
      return;
    }
    if (!g.skip) AppendUtf8(line_, FromCp1252(byte));
  }

  void Emit(const Group& g, char32_t c) {
    if (!g.skip) AppendUtf8(line_, c);
  }

  void EndLine() {
    lines_.push_back(std::move(line_));
    // A moved-from string has no specified content, so it is emptied before reuse.
    line_.clear();
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

  void ControlWord(Group& g) {
    if (at_ >= text_.size()) return;
    const char c = text_[at_++];
    if (!IsLetter(c)) {
      ControlSymbol(g, c);
      return;
    }
    const std::size_t start = at_ - 1;
    while (at_ < text_.size() && IsLetter(text_[at_]) && at_ - start < 32) ++at_;
    // A word takes at most 32 letters; further ones are left to be read as text.
    const std::string_view word = text_.substr(start, at_ - start);
    bool hasParameter = false, negative = false;
    long long parameter = 0;
    if (at_ < text_.size() && text_[at_] == '-') negative = true, ++at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
      // The value stops growing at nine digits, so it cannot overflow; the remaining digits are
      // still consumed.
      if (parameter < 100000000) parameter = parameter * 10 + (text_[at_] - '0');
      hasParameter = true;
      ++at_;
    }
    if (negative) parameter = -parameter;
    // One blank belongs to the control word; a second one is text.
    if (at_ < text_.size() && text_[at_] == ' ') ++at_;
    Word(g, word, hasParameter ? parameter : 1);
  }

  void ControlSymbol(Group& g, char c) {
    if (c == '\'') {
      const int high = at_ < text_.size() ? HexDigit(text_[at_]) : -1;
      const int low = at_ + 1 < text_.size() ? HexDigit(text_[at_ + 1]) : -1;
      // With a bad or missing digit just the \' is dropped, and what follows is read as text.
      if (high < 0 || low < 0) return;
      at_ += 2;
      Character(g, static_cast<uint8_t>(high * 16 + low));
      return;
    }
    if (fallback_ > 0) {
      --fallback_;
      return;
    }
    switch (c) {
      case '\\': case '{': case '}': Emit(g, static_cast<char32_t>(c)); break;
      case '~': Emit(g, 0xA0); break;       // non-breaking space
      case '_': Emit(g, '-'); break;        // non-breaking hyphen
      // The mark holds until the group closes, and groups opened inside inherit it.
      case '*': g.skip = true; break;       // a destination this reader need not know
      case '\r': case '\n': if (!g.skip) EndLine(); break;
      default: break;                       // optional hyphen, index marks, ...
    }
  }

  void Word(Group& g, std::string_view word, long long parameter) {
    static constexpr std::string_view kDestinations[] = {
        "fonttbl",  "colortbl",   "stylesheet", "info",       "pict",      "header",   "headerl",   "headerr",
        "headerf",  "footer",     "footerl",    "footerr",    "footerf",   "footnote", "listtable", "listoverridetable",
        "revtbl",   "rsidtbl",    "generator",  "xmlnstbl",   "themedata", "colorschememapping",   "latentstyles",
        "datastore", "filetbl",   "pgdsctbl",   "fldinst",    "object",    "objdata",  "listtext",  "pntext",
        "annotation", "atnid",    "atnauthor",  "bkmkstart",  "bkmkend",   "shpinst",  "nonshppict", "template",
        "userprops", "docvar",    "xe",         "tc",         "txe",       "mmathPr",  "ftnsep",    "ftnsepc",
        "aftnsep",  "aftnsepc"};
    if (word == "u") {
      if (fallback_ > 0) fallback_ = 0;
      // Negative numbers stand for units from 0x8000 up: -10179 + 65536 = 0xD83D.
      const char32_t unit = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter) & 0xFFFF;
      if (auto c = CombineUtf16(unit, highSurrogate_)) Emit(g, *c);
      fallback_ = g.unicodeFallback;
      return;
    }
    if (fallback_ > 0) {
      // A whole control word counts as one fallback character and has no effect.
      --fallback_;
      return;
    }
    if (word == "bin") {
      // Jumps over raw data, which may contain braces and backslashes; the clamp keeps at_ within
      // the text.
      at_ += static_cast<std::size_t>(std::max(0LL, std::min<long long>(parameter, text_.size() - at_)));
    } else if (word == "uc") {
      g.unicodeFallback = static_cast<int>(std::max(0LL, std::min(parameter, 10LL)));
    } else if (word == "par" || word == "line" || word == "sect" || word == "page") {
      if (!g.skip) EndLine();
    } else {
      static constexpr std::pair<std::string_view, char32_t> kCharacters[] = {
          {"tab", '\t'},       {"emdash", 0x2014},    {"endash", 0x2013},    {"lquote", 0x2018},
          {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"bullet", 0x2022}};
      // Words found in neither table, such as font and size settings, change nothing.
      for (auto [name, c] : kCharacters)
        if (word == name) Emit(g, c);
      for (std::string_view d : kDestinations)
        if (word == d) g.skip = true;
    }
  }

  // A view of the caller's bytes, which must outlive the reader.
  std::string_view text_;
  std::size_t at_ = 0;
  int fallback_ = 0;  // characters still to skip after a \u
  char32_t highSurrogate_ = 0;
  std::string line_;
  std::vector<std::string> lines_;
};

bool IsRtf(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
  return text.substr(i, 5) == "{\\rtf";
}

// Plain text: UTF-8 (with or without its mark), UTF-16 with its mark, or else cp1252.
std::vector<std::string> PlainTextLines(std::string_view text) {
  std::string decoded;
  const auto u8 = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
  if (text.size() >= 2 && ((u8(0) == 0xFF && u8(1) == 0xFE) || (u8(0) == 0xFE && u8(1) == 0xFF))) {
    const bool little = u8(0) == 0xFF;
    char32_t high = 0;
    // An odd last byte is ignored.
    for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
      const char32_t unit = little ? (u8(i) | (u8(i + 1) << 8)) : ((u8(i) << 8) | u8(i + 1));
      if (auto c = CombineUtf16(unit, high)) AppendUtf8(decoded, *c);
    }
  } else {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // Decided for the whole file: a single bad sequence makes all of it cp1252, so the two
    // encodings are not mixed within one file.
    if (IsValidUtf8(text)) {
      decoded = text;
    } else {
      for (char c : text) AppendUtf8(decoded, FromCp1252(static_cast<uint8_t>(c)));
    }
  }
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const char c = decoded[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < decoded.size() && decoded[i + 1] == '\n') ++i;
      // Empty lines are kept, because a line's position tells which field it belongs to.
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::string OneLine(const std::string& text) {
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      line += ' ';
    } else {
      line += text[i];
    }
  }
  return line;
}

std::vector<uint8_t> EncodeFormulaFile(const std::vector<std::string>& lines) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n\\pard\\f0\\fs20 ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A line break left in the text would be escaped as \'0a or \'0d and come back inside the
    // paragraph.
    AppendEscaped(out, OneLine(lines[i]));
    // The last paragraph needs no mark of its own: a word processor would show an
    // empty seventh one.
    if (i + 1 < lines.size()) out += "\\par\r\n";
  }
  out += "\r\n}\r\n";
  return std::vector<uint8_t>(out.begin(), out.end());
}

std::optional<std::vector<std::string>> DecodeFormulaFile(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxFormulaFileBytes) return std::nullopt;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // An empty file counts as plain text and gives an empty list, not nullopt; refusal comes from
  // size or nesting alone.
  if (!IsRtf(text)) return PlainTextLines(text);
  std::vector<std::string> lines;
  if (!RtfReader(text).Read(lines)) return std::nullopt;
  return lines;
}
