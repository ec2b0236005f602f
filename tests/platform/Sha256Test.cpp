/*
 * Checks SHA-256 against known digests, hashing each text once in a single call and once in
 * growing pieces, which must agree.
 */
#include "platform/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Sha256, KnownDigestsAlsoWhenFedInPieces) {
  const struct {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& row : cases) {
    const std::vector<uint8_t> bytes(row.text.begin(), row.text.end());
    EXPECT_EQ(Sha256Hex(bytes), row.digest);
    Sha256 pieces;  // pieces of 1, 2, 3, ... bytes cross every block boundary
    // Pieces start at 0, 1, 3, 6 and so on, the last cut to the bytes left. The empty text adds
    // nothing, so Hex must also work on an untouched object.
    for (std::size_t at = 0, n = 1; at < bytes.size(); at += n, ++n)
      pieces.Add({bytes.data() + at, std::min(n, bytes.size() - at)});
    EXPECT_EQ(pieces.Hex(), row.digest);
  }
}
