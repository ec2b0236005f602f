/*
 * Finds a recipe text inside a PNG or JPEG file held in memory, and builds the bytes that carry
 * one into a new file. The leading bytes choose between a walk over PNG chunks and one over JPEG
 * segments; each walk checks a length against the bytes present before it reads or steps on. The
 * text found passes one check for valid UTF-8 before it is returned. A result is either not found,
 * found with text, or found with a German reason for refusal. The builders make only payloads, so
 * the framing around them is left to the caller.
 */
#include "document/PictureRecipes.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kJpegSegmentPayload = 65533;  // a segment's length counts its own two bytes

uint32_t Big32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

// UTF-8 without control characters other than tab and line ends: text a recipe can be.
bool IsRecipeText(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) return false;
      ++i;
      continue;
    }
    // The lead byte tells how many bytes follow, so 0xE2 gives 2. 0xC0 and 0xC1 could only start
    // overlong two-byte forms and fail here, which is why the overlong test below has no case for
    // them.
    const int more = c > 0xF4 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
    if (more < 0 || i + static_cast<std::size_t>(more) >= text.size()) return false;
    // Keeps the value bits of the lead byte. For 0xC3 0xBC that is 3, then 3 << 6 | 0x3C = 252,
    // the letter ü.
    uint32_t code = c & (0x3F >> more);
    for (int k = 1; k <= more; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode.
    if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

CarriedRecipe Refused(std::string why) { return {true, "", std::move(why)}; }

CarriedRecipe Checked(std::string text) {
  if (!IsRecipeText(text)) return Refused("es ist kein Text");
  return {true, std::move(text), ""};
}

CarriedRecipe InPng(std::span<const uint8_t> file) {
  std::size_t at = 8;
  CarriedRecipe found;
  // Length, type and checksum take 4 bytes each; with those 12 present, the subtraction in the
  // next check cannot wrap below zero.
  while (at + 12 <= file.size()) {
    const uint32_t length = Big32(&file[at]);
    if (length > file.size() - at - 12) break;  // cut short: what follows is not read
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    if (std::memcmp(type, "IEND", 4) == 0) break;
    if (std::memcmp(type, "iTXt", 4) == 0 && length > kRecipeKeyword.size() &&
        std::memcmp(data, kRecipeKeyword.data(), kRecipeKeyword.size()) == 0 && data[kRecipeKeyword.size()] == 0) {
      // A second recipe refuses the file, even if the first was good, so the walk goes on after a
      // find instead of returning.
      if (found.found) return Refused("das Bild trägt mehrere Rezepte");
      const uLong sum = crc32(0, type, static_cast<uInt>(length + 4));
      if (Big32(data + length) != static_cast<uint32_t>(sum)) return Refused("es ist beschädigt");
      // Keyword, compression flag and method, language tag and translated keyword.
      std::size_t p = kRecipeKeyword.size() + 1;
      if (length < p + 2) return Refused("es ist beschädigt");
      if (data[p] != 0) return Refused("es ist gepackt");
      p += 2;
      // Skips the language tag and the translated keyword, whatever they hold. In a chunk from
      // PngRecipeChunkData p goes from 17 to 19, where the text starts.
      for (int field = 0; field < 2; ++field) {
        const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + p, 0, length - p));
        if (!end) return Refused("es ist beschädigt");
        p = static_cast<std::size_t>(end - data) + 1;
      }
      if (length - p > kMaxCarriedRecipeBytes) return Refused("es ist zu lang");
      found = Checked(std::string(reinterpret_cast<const char*>(data + p), length - p));
      if (!found.refusal.empty()) return found;
    }
    at += 12 + length;
  }
  return found;
}

CarriedRecipe InJpeg(std::span<const uint8_t> file) {
  std::size_t at = 2;
  std::string text;
  bool found = false;
  while (at + 2 <= file.size() && file[at] == 0xFF) {
    std::size_t m = at + 1;
    while (m < file.size() && file[m] == 0xFF) ++m;  // fill bytes
    if (m >= file.size()) break;
    const uint8_t marker = file[m];
    if (marker == 0xD9 || marker == 0xDA) break;  // the end, or the image data: no recipe follows
    // These markers stand alone without a length, so reading one would misplace the walk.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at = m + 1;
      continue;
    }
    if (m + 3 > file.size()) break;
    const std::size_t length = std::size_t{file[m + 1]} << 8 | file[m + 2];
    if (length < 2 || length > file.size() - m - 1) break;
    const uint8_t* payload = &file[m + 3];
    const std::size_t size = length - 2;
    if (marker == 0xFE && size > kRecipeKeyword.size() &&
        std::memcmp(payload, kRecipeKeyword.data(), kRecipeKeyword.size()) == 0 &&
        payload[kRecipeKeyword.size()] == '\n') {
      found = true;
      const std::size_t piece = size - kRecipeKeyword.size() - 1;
      // The limit holds for the joined pieces and is tested before each one is appended.
      if (text.size() + piece > kMaxCarriedRecipeBytes) return Refused("es ist zu lang");
      text.append(reinterpret_cast<const char*>(payload + kRecipeKeyword.size() + 1), piece);
    }
    at = m + 1 + length;
  }
  if (!found) return {};
  // Only the joined text is checked, because a cut between segments may fall inside a multi-byte
  // character.
  return Checked(std::move(text));
}

}  // namespace

CarriedRecipe FindCarriedRecipe(std::span<const uint8_t> file) {
  if (file.size() >= 8 && std::memcmp(file.data(), kPngSignature, 8) == 0) return InPng(file);
  if (file.size() >= 3 && file[0] == 0xFF && file[1] == 0xD8 && file[2] == 0xFF) return InJpeg(file);
  return {};
}

std::vector<uint8_t> PngRecipeChunkData(std::string_view recipe) {
  std::vector<uint8_t> data(kRecipeKeyword.begin(), kRecipeKeyword.end());
  data.insert(data.end(), {0, 0, 0, 0, 0});  // keyword end, not compressed, method, no language, no translation
  data.insert(data.end(), recipe.begin(), recipe.end());
  return data;
}

std::vector<std::vector<uint8_t>> JpegRecipeSegments(std::string_view recipe) {
  std::vector<std::vector<uint8_t>> segments;
  // 65533 - 14 - 1 leaves 65518 bytes a segment, so a recipe of 100000 bytes becomes pieces of
  // 65518 and 34482. An empty recipe gives no segment.
  const std::size_t room = kJpegSegmentPayload - kRecipeKeyword.size() - 1;
  for (std::size_t at = 0; at < recipe.size(); at += room) {
    std::vector<uint8_t> segment(kRecipeKeyword.begin(), kRecipeKeyword.end());
    segment.push_back('\n');
    const std::string_view piece = recipe.substr(at, room);
    segment.insert(segment.end(), piece.begin(), piece.end());
    segments.push_back(std::move(segment));
  }
  return segments;
}
