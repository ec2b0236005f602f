// Recipes carried in PNG and JPEG files: written by the encoders, found again, and
// refused when damaged or not text.
#include "document/PictureRecipes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/PictureFiles.h"
#include "support/TestProgram.h"

namespace {
using Encoder = std::vector<uint8_t> (*)(const Picture&, std::string_view);
std::vector<uint8_t> Png(const Picture& p, std::string_view recipe) { return EncodePng(p, recipe); }
std::vector<uint8_t> Jpeg(const Picture& p, std::string_view recipe) { return EncodeJpeg(p, kJpegQuality, recipe); }

// A recipe of `size` bytes of lines with umlauts.
std::string LongRecipe(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "set EditF1 \"x * Größe\"\n";
  return text.substr(0, size);
}
}  // namespace

TEST(PictureRecipes, EncodersCarryTheRecipeAndThePixelsStayTheSame) {
  const Picture picture = Noise(40, 30, 3);
  // A JPEG segment holds less than 64 KB: the long one fills several.
  for (const std::string& recipe : {std::string("click ButtonOK1\n"), LongRecipe(200000)}) {
    for (Encoder encode : {&Png, &Jpeg}) {
      const std::vector<uint8_t> file = encode(picture, recipe);
      const CarriedRecipe found = FindCarriedRecipe(file);
      EXPECT_TRUE(found.found);
      EXPECT_EQ(found.refusal, "");
      EXPECT_TRUE(found.text == recipe);
      const PictureFileResult withRecipe = DecodePictureFile(file), without = DecodePictureFile(encode(picture, ""));
      ASSERT_TRUE(withRecipe.ok && without.ok);
      EXPECT_TRUE(withRecipe.picture.Bytes() == without.picture.Bytes());
      EXPECT_FALSE(FindCarriedRecipe(encode(picture, "")).found);
    }
  }
  EXPECT_FALSE(FindCarriedRecipe(EncodeBitmap(picture)).found);
}

TEST(PictureRecipes, DamagedLongAndNonTextRecipesAreRefused) {
  const Picture picture = Noise(8, 8, 1);
  const struct {
    Encoder encode;
    std::string recipe;
    std::size_t flip;  // a byte of the recipe changed after encoding (npos: none)
    const char* refusal;
  } cases[] = {
      {&Png, "click ButtonOK1\n", 3, "es ist beschädigt"},
      {&Png, std::string("a\0b", 3), std::string::npos, "es ist kein Text"},
      {&Jpeg, "a\x01 b", std::string::npos, "es ist kein Text"},
      {&Png, "\xC3\x28", std::string::npos, "es ist kein Text"},        // a broken sequence
      {&Jpeg, "\xC0\xAF", std::string::npos, "es ist kein Text"},       // an overlong one
      {&Png, "\xED\xA0\x80", std::string::npos, "es ist kein Text"},    // a surrogate
      {&Png, LongRecipe(kMaxCarriedRecipeBytes + 1), std::string::npos, "es ist zu lang"},
      {&Jpeg, LongRecipe(kMaxCarriedRecipeBytes + 1), std::string::npos, "es ist zu lang"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> file = c.encode(picture, c.recipe);
    if (c.flip != std::string::npos) {
      const std::string_view bytes(reinterpret_cast<const char*>(file.data()), file.size());
      file[bytes.find(c.recipe) + c.flip] ^= 0x20;
    }
    const CarriedRecipe found = FindCarriedRecipe(file);
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.refusal, c.refusal) << c.recipe.substr(0, 20);
    EXPECT_EQ(found.text, "");
  }
}
