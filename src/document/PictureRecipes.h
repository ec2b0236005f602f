#pragma once
// Recipes carried inside picture files. A PNG file holds one in an iTXt chunk with the
// keyword "Velmora-Rezept" (uncompressed, right after the header); a JPEG file in COM
// segments before its image data, each starting with the keyword and a line end, their
// pieces in order (a segment holds at most 64 KB).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kRecipeKeyword = "Velmora-Rezept";
// A carried recipe longer than this is refused unread.
constexpr std::size_t kMaxCarriedRecipeBytes = std::size_t{1} << 20;
// How much of a file's beginning holds its recipe, as this program writes them.
constexpr std::size_t kCarriedRecipeRegion = kMaxCarriedRecipeBytes + (std::size_t{1} << 16);

struct CarriedRecipe {
  bool found = false;   // the file carries a recipe
  std::string text;     // the recipe, when it can be read
  std::string refusal;  // else why not, in German
};

// The recipe in a PNG or JPEG file (or the first kCarriedRecipeRegion bytes of one).
CarriedRecipe FindCarriedRecipe(std::span<const uint8_t> file);
// The data of the iTXt chunk and the payloads of the COM segments that carry `recipe`.
std::vector<uint8_t> PngRecipeChunkData(std::string_view recipe);
std::vector<std::vector<uint8_t>> JpegRecipeSegments(std::string_view recipe);
