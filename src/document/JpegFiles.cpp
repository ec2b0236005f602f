// Reading and writing JPEG files through libjpeg. The library reports errors by a jump
// back to the routine that started it, so the routines that call it keep only plain
// locals; the pictures they fill belong to their callers.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <jpeglib.h>  // after the headers it needs and does not include

#include "document/PictureFiles.h"
#include "document/PictureRecipes.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }

// A warning means damaged data (a file cut short, a broken marker): the file is refused
// rather than shown with made-up rows. Trace messages are ignored.
void Message(j_common_ptr info, int level) {
  if (level < 0) Fail(info);
}

void Silence(j_common_ptr) {}

void Install(ErrorManager& errors) {
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = Fail;
  errors.manager.emit_message = Message;
  errors.manager.output_message = Silence;
}

// Memory the library may take for a file beside the picture (progressive files keep all
// their coefficients): enough for the largest picture the limits allow.
constexpr long kMaxLibraryMemory = 1L << 30;

// A buffer resized without letting std::bad_alloc pass through the library.
bool Resize(std::vector<uint8_t>& buffer, std::size_t size) {
  try {
    buffer.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool Encode(const Picture& picture, int quality, const std::vector<std::vector<uint8_t>>& comments, unsigned char** buffer,
            unsigned long* size) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = &errors.manager;
  Install(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(picture.Width());
  info.image_height = static_cast<JDIMENSION>(picture.Height());
  info.input_components = 3;
  info.in_color_space = JCS_EXT_BGR;  // the picture's own byte order
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  // At high quality the colours keep their full resolution, as image converters do.
  if (quality >= 90)
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  for (const std::vector<uint8_t>& comment : comments)
    jpeg_write_marker(&info, JPEG_COM, comment.data(), static_cast<unsigned>(comment.size()));
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.Row(static_cast<int32_t>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// Reads the header and the first row into `first` (a row of the output width: 3 bytes
// a pixel in blue, green, red order, or 4 in CMYK when *cmyk is set), then
// `allocate(width, height)` gives the rows to decode into, or nullptr to refuse. So a
// file whose data ends early costs no picture.
template <class Allocate>
bool Decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& first, const Allocate& allocate,
            bool* cmyk) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = &errors.manager;
  Install(errors);
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMaxLibraryMemory;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  *cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = *cmyk ? JCS_CMYK : JCS_EXT_BGR;
  jpeg_calc_output_dimensions(&info);
  if (!DecodeSizeAllowed(info.output_width, info.output_height) || info.output_width == 0 ||
      !Resize(first, static_cast<std::size_t>(info.output_width) * (*cmyk ? 4 : 3))) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  JSAMPROW row = first.data();
  jpeg_read_scanlines(&info, &row, 1);
  uint8_t* const* rows = allocate(info.output_width, info.output_height);
  if (!rows) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  std::memcpy(rows[0], first.data(), first.size());
  while (info.output_scanline < info.output_height) {
    row = rows[info.output_scanline];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Picture& picture, int quality, std::string_view recipe) {
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const std::vector<std::vector<uint8_t>> comments = JpegRecipeSegments(recipe);
  const bool ok = !picture.Empty() && Encode(picture, quality, comments, &buffer, &size);
  std::vector<uint8_t> bytes;
  if (ok) {
    try {
      bytes.assign(buffer, buffer + size);
    } catch (...) {
      std::free(buffer);
      throw;
    }
  }
  std::free(buffer);
  if (!ok) throw std::bad_alloc();
  return bytes;
}

PictureFileResult DecodeJpeg(const uint8_t* data, std::size_t size) {
  PictureFileResult result;
  Picture& picture = result.picture;
  std::vector<uint8_t> first, cmykBytes;
  std::vector<uint8_t*> rows;
  bool cmyk = false;
  auto allocate = [&](JDIMENSION w, JDIMENSION h) -> uint8_t* const* {
    try {
      picture = Picture(static_cast<int32_t>(w), static_cast<int32_t>(h), Picture::Unfilled{});
      rows.resize(h);
      if (cmyk) cmykBytes.resize(static_cast<std::size_t>(w) * h * 4);
      for (JDIMENSION y = 0; y < h; ++y)
        rows[y] = cmyk ? cmykBytes.data() + static_cast<std::size_t>(y) * w * 4 : picture.Row(static_cast<int32_t>(y));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    return rows.data();
  };
  if (!Decode(data, size, first, allocate, &cmyk)) return {};
  if (cmyk) {
    // Files in CMYK store the inks inverted, as the common writers do.
    for (int32_t y = 0; y < picture.Height(); ++y) {
      const uint8_t* src = rows[y];
      uint8_t* dst = picture.Row(y);
      for (int32_t x = 0; x < picture.Width(); ++x, src += 4, dst += 3) {
        const int k = src[3];
        dst[0] = static_cast<uint8_t>(src[2] * k / 255);
        dst[1] = static_cast<uint8_t>(src[1] * k / 255);
        dst[2] = static_cast<uint8_t>(src[0] * k / 255);
      }
    }
  }
  result.ok = true;
  return result;
}
