#pragma once
// Reading and writing picture files. Every reader checks sizes against the picture
// limits before it allocates, so no file can crash the program or exhaust memory.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>
#include <span>

#include "document/Picture.h"

struct PictureFileResult {
  bool ok = false;
  Picture picture;
};

// Reads a picture file into a 24-bit picture. The format is taken from the content:
// bitmap, icon (its largest image), PNG, JPEG, metafile or enhanced metafile.
PictureFileResult LoadPictureFile(const std::string& path);
// The same for a file held in memory.
PictureFileResult DecodePictureFile(std::span<const uint8_t> bytes);
// Decodes a bitmap file held in memory.
PictureFileResult DecodeBitmap(std::span<const uint8_t> bytes);
// Decodes an icon file: its largest image, composed on white.
PictureFileResult DecodeIcon(std::span<const uint8_t> bytes);
// Decodes a PNG image, composed on white.
PictureFileResult DecodePng(const uint8_t* data, std::size_t size);
// Decodes a JPEG image; damaged data (also a file cut short) is refused.
PictureFileResult DecodeJpeg(const uint8_t* data, std::size_t size);
// Renders a metafile (with or without its placeable header) at 96 dots per inch,
// converted by the helper program velmora-metafile and drawn by the SVG renderer below.
PictureFileResult DecodeMetafile(std::span<const uint8_t> bytes);
// Renders an enhanced metafile at its frame's size, through the SVG renderer below.
PictureFileResult DecodeEnhancedMetafile(std::span<const uint8_t> bytes);

// The record structure of the two metafile kinds: every record inside the file, up to
// the end record (checked before a file is handed to the converter).
bool MetafileRecordsFit(std::span<const uint8_t> bytes);
bool EnhancedMetafileRecordsFit(std::span<const uint8_t> bytes);

// Renders an SVG document into a picture of the given size on white. The desktop
// program installs one; without it metafiles cannot be read.
using SvgRenderer = std::function<bool(const std::string& svg, int32_t width, int32_t height, Picture& out)>;
void SetSvgRenderer(SvgRenderer renderer);

// Metafiles are rendered at most this many pixels wide and high (larger ones are scaled
// down), so that no stated size can exhaust memory.
constexpr int32_t kMaxMetafileSide = 4096;

// The bytes of an uncompressed 24-bit bitmap file of the picture.
std::vector<uint8_t> EncodeBitmap(const Picture& picture);
// The bytes of a PNG file of the picture (8-bit RGB, compressed on several threads),
// carrying `recipe` unless it is empty (see PictureRecipes.h). Throws std::bad_alloc
// when memory runs out.
std::vector<uint8_t> EncodePng(const Picture& picture, std::string_view recipe = {});
// The bytes of a JPEG file of the picture at this quality (1..100); throws
// std::bad_alloc when the picture cannot be encoded. Carries `recipe` as EncodePng does.
std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality, std::string_view recipe = {});
constexpr int kJpegQuality = 92;

// The format a save writes: from the name's extension (".png"; ".jpg" or ".jpeg"; in
// any case), a 24-bit bitmap for every other name.
enum class SaveFormat { Bitmap, Png, Jpeg };
SaveFormat SaveFormatOf(const std::string& path);
// Whether a save may write this name: not one whose extension promises a picture format
// that is not written (".ico", ".emf", ".wmf", ".gif", ".tif", ".tiff", ".webp").
bool SavableName(const std::string& path);
// Writes the picture in the format of its name (JPEG at this quality): first into a
// temporary file beside the target, then renamed over it, so a failed save leaves an
// existing file as it was. Only a regular file or a new name is written (also at the end
// of a chain of links); any other target (a pipe, a device, a socket, a folder, a loop of
// links) fails untouched. PNG and JPEG files carry `recipe` unless it is empty; a bitmap
// has no place for one.
bool SavePictureFile(const Picture& picture, const std::string& path, std::string_view recipe = {},
                     int jpegQuality = kJpegQuality);

// The most pixels a picture file may decode to: the picture limit, unless a caller
// bounds the work a file may cause below it (the fuzz targets do, so that a valid huge
// picture is skipped instead of timing out). Every reader checks a file's size with
// DecodeSizeAllowed before it makes the picture.
void SetDecodePixelBudget(int64_t pixels);
bool DecodeSizeAllowed(int64_t width, int64_t height);

// Reads a whole file of at most maxBytes; false when it cannot be read or is larger.
// Into picture memory a large file lands on huge pages, and the buffer is not cleared
// before the file's bytes overwrite it.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t maxBytes);
bool ReadWholeFile(const std::string& path, PictureBytes& bytes, std::size_t maxBytes);
// Writes a whole file atomically (temporary file, then rename), to the same targets as
// SavePictureFile.
bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);
