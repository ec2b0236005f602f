// Every picture reader, by the content of the file, and the checks made before a
// metafile goes to its converter. A file may decode to at most a million pixels, as
// decoder fuzzers bound their pictures: a valid file of a huge picture is refused by its
// size (which the readers check first) instead of taking seconds on every run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/PictureFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool budgeted = (SetDecodePixelBudget(int64_t{1} << 20), true);
  (void)budgeted;
  const std::vector<uint8_t> bytes(data, data + size);
  const PictureFileResult r = DecodePictureFile(bytes);
  if (r.ok && r.picture.Empty()) __builtin_trap();  // an opened picture has pixels
  // A file that opened went through its reader already (a second pass costs as much, up
  // to a picture of the largest size); one that did not goes through each reader.
  if (!r.ok) {
    DecodeBitmap(bytes);
    DecodeIcon(bytes);
    DecodePng(data, size);
    DecodeJpeg(data, size);
  }
  MetafileRecordsFit(bytes);
  EnhancedMetafileRecordsFit(bytes);
  return 0;
}
