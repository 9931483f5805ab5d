/*
 * Moves pictures between a renderer, plain pixel buffers and PNG data. Encoding goes through
 * SDL_image for surfaces and RGB pictures, or through libpng's simplified writer where speed
 * matters more than size. The 32-bit decoder tries its readers from the most specialised to the
 * most general: one that answers NotHandled passes the same bytes to the next, while Done or
 * Failed settles the result. Failures come back as false, with a message if the caller passed a
 * string for it.
 */
#include "engine/front/picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>
#if defined(DRESSUP_HAVE_LIBDEFLATE)
#include <libdeflate.h>
#endif

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/base/bundle.h"

namespace engine {
namespace {

// Lets a caller record the reason and return false in one statement; `error` may be null.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Target of an SDL stream that writes into a vector. The vector is borrowed and must outlive the
// stream; `pos` can lie before its end after a seek.
struct Sink {
  std::vector<uint8_t>* out;
  size_t pos = 0;
};
// Overwrites from `pos` and grows the vector only past its end: with 10 bytes and `pos` 4, writing
// 4 keeps the size at 10, writing 8 makes it 12. SDL expects the number of items back, not bytes.
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
  auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
  const size_t n = size * num;
  if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
  std::memcpy(s->out->data() + s->pos, data, n);
  s->pos += n;
  return num;
}
// A target before the start is refused and leaves `pos` alone. A target past the end is accepted;
// the next write then grows the vector, and the gap is filled with zeros.
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos)
                : whence == RW_SEEK_END ? static_cast<Sint64>(s->out->size())
                                        : 0;
  if (base + offset < 0) return -1;
  s->pos = static_cast<size_t>(base + offset);
  return base + offset;
}
Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->out->size()); }
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
// Frees only the stream object; the bytes stay with the caller's vector.
int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

// Rows are packed without padding, 3 bytes a pixel. `out` is sized before the read, so after a
// failed read it has the new dimensions but no usable pixels.
bool ReadPixelsRGB24(SDL_Renderer* renderer, int width, int height, Picture& out, std::string* error) {
  if (width <= 0 || height <= 0) return Fail(error, "empty picture");
  out.width = width;
  out.height = height;
  out.rgb.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0);
  SDL_Rect rect{0, 0, width, height};
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGB24, out.rgb.data(), width * 3) != 0) {
    return Fail(error, std::string("cannot read pixels: ") + SDL_GetError());
  }
  return true;
}

bool EncodeSurfacePng(SDL_Surface* surface, std::vector<uint8_t>& png, std::string* error) {
  png.clear();
  Sink sink{&png};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return Fail(error, "out of memory");
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->write = SinkWrite;
  rw->seek = SinkSeek;
  rw->size = SinkSize;
  rw->read = SinkRead;
  rw->close = SinkClose;
  // The 1 makes SDL_image close the stream, which runs SinkClose, so `rw` must not be freed here.
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return Fail(error, std::string("PNG encoding failed: ") + IMG_GetError());
  return true;
}

bool EncodePng(const Picture& picture, std::vector<uint8_t>& png, std::string* error) {
  // The surface below trusts these dimensions, so a shorter buffer would be read past its end.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3) {
    return Fail(error, "picture size does not match its pixels");
  }
  // The surface points at the picture's own pixels and does not copy them; the const_cast is there
  // because SDL takes a non-const pointer.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgb.data()), picture.width,
                                                      picture.height, 24, picture.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!s) return Fail(error, SDL_GetError());
  const bool ok = EncodeSurfacePng(s, png, error);
  SDL_FreeSurface(s);
  return ok;
}

bool DecodePngRGB24(const std::vector<uint8_t>& png, Picture& out, std::string* error) {
  if (png.empty()) return Fail(error, "empty PNG");
  SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* s = in ? IMG_LoadTyped_RW(in, 1, "PNG") : nullptr;
  if (!s) return Fail(error, std::string("cannot decode PNG: ") + IMG_GetError());
  // Brings whatever layout the file had to three bytes a pixel; alpha is dropped, not blended.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  if (!rgb) return Fail(error, SDL_GetError());
  out.width = rgb->w;
  out.height = rgb->h;
  out.rgb.resize(static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h) * 3);
  // Copied row by row because SDL may pad its rows: 5 pixels are 15 bytes, but the pitch can be
  // 16.
  for (int y = 0; y < rgb->h; ++y) {
    std::memcpy(out.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb->w) * 3,
                static_cast<uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch),
                static_cast<size_t>(rgb->w) * 3);
  }
  SDL_FreeSurface(rgb);
  return true;
}

// The picture is encoded completely before the path is touched, so an encoding failure leaves an
// existing file as it was.
bool WritePng(const Picture& picture, const std::string& path, std::string* error) {
  std::vector<uint8_t> png;
  if (!EncodePng(picture, png, error)) return false;
  return WriteWholeFileAtomic(path, png, error);
}

// `stride` is the distance in bytes between row starts and may exceed the pixels' own size: 100
// pixels of 4 channels need at least 400.
bool EncodePngFast(const uint8_t* pixels, int width, int height, int channels, size_t stride, std::vector<uint8_t>& png,
                   std::string* error) {
  png.clear();
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
      stride < static_cast<size_t>(width) * static_cast<size_t>(channels)) {
    return Fail(error, "picture size does not match its pixels");
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  image.flags = PNG_IMAGE_FLAG_FAST;
  // One pass into a buffer of the largest possible size (asking for the size
  // first would compress twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  png.resize(size);
  // `size` goes in as the buffer's capacity and comes back as the bytes written, which the resize
  // below cuts to.
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, static_cast<png_int_32>(stride), nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    png.clear();
    return Fail(error, "PNG encoding failed: " + why);
  }
  png.resize(size);
  // The buffer was reserved for the worst case, so the unused memory is given back.
  png.shrink_to_fit();
  return true;
}

namespace {

// Reads a PNG held in memory through libpng's row interface.
struct PngSource {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  std::string error;
  std::vector<png_bytep> rows;  // here, not a local: it outlives a longjmp
};

// `pos` never passes `size`, so the subtraction cannot wrap. png_error does not return, so the
// copy is not reached when too few bytes are left.
void PngRead(png_structp png, png_bytep out, size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "the file ends early");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

// libpng requires that an error handler does not return. The message is stored first, then control
// jumps to the setjmp in DecodePngRows.
[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
  static_cast<PngSource*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

// Keeps warnings quiet; libpng's default handler prints them to stderr.
void PngWarn(png_structp, png_const_charp) {}

// Failed is final and carries a message; NotHandled means that another reader should try the same
// bytes.
enum class Fast { Done, Failed, NotHandled };

// Pictures of 8 bits a channel at most, with no gamma or colour profile of
// their own, decoded row by row straight into the output (without the
// simplified reader's copy of each row). Anything else is left to the
// simplified reader, which converts it.
Fast DecodePngRows(const uint8_t* data, size_t size, PixelOrder order, std::vector<uint8_t>& rgba, int& width,
                   int& height, std::string* error) {
  PngSource src;
  src.data = data;
  src.size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngFail, PngWarn);
  if (!png) return Fast::NotHandled;
  png_infop info = png_create_info_struct(png);
  // Every png_error raised further down lands here, so this branch is the single cleanup for
  // damaged files.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    rgba.clear();
    if (error) *error = "cannot decode PNG: " + src.error;
    return Fast::Failed;
  }
  png_set_read_fn(png, &src, PngRead);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  double gamma = 0;
  // 0.45455 is 1/2.2, the usual encoding, so a file that states it needs no conversion; one that
  // states 1.0 does.
  const bool ownGamma = png_get_gAMA(png, info, &gamma) != 0 && std::abs(gamma - 0.45455) > 0.0005;
  if (depth > 8 || ownGamma || png_get_valid(png, info, PNG_INFO_iCCP)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fast::NotHandled;
  }
  // These steps bring each colour type to four bytes a pixel: palette and grey become RGB, a
  // transparency chunk becomes alpha, and pixels still without alpha get an opaque 0xFF.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no effect where the file has alpha
  if (order == PixelOrder::BGRA) png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers below assume exactly four bytes a pixel; a wider row would make libpng write
  // beyond its place.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
  rgba.resize(static_cast<size_t>(w) * h * 4);
  src.rows.resize(h);
  // The pointers lead into `rgba`, which must not be resized until the image is read.
  for (png_uint_32 y = 0; y < h; ++y) src.rows[y] = rgba.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, src.rows.data());
  // Reads on to the end of the file, so one cut off after its pixels still fails.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return Fast::Done;
}

#if defined(DRESSUP_HAVE_LIBDEFLATE)
// PNG stores numbers with the highest byte first: 00 00 02 1C is 540. The casts keep the shift by
// 24 out of signed arithmetic.
uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// PNG's predictor from left, above and upper left: the one nearest to a + b - c wins, ties going
// in that order. For 10, 20 and 12 the estimate is 18, the distances are 8, 2 and 6, and the
// result is 20.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One decompressor per thread (it keeps a few kilobytes of tables).
struct Inflater {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  ~Inflater() { libdeflate_free_decompressor(d); }
};

// Our bundles' own pictures: 8-bit RGBA, not interlaced, no chunk but IHDR,
// IDAT and IEND. libdeflate inflates the whole pixel stream in one call,
// about twice zlib's speed, into the output itself; each row is then
// unfiltered in place (a row's bytes sit one byte further on per row above
// it, so it is read ahead of where it is written). The chunks' CRCs and the
// stream's Adler-32 are checked. Anything else, a damaged file included, is
// left to libpng, which reads it or says what is wrong.
Fast DecodeRgbaWhole(const uint8_t* data, size_t size, PixelOrder order, std::vector<uint8_t>& rgba, int& width,
                     int& height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return Fast::NotHandled;
  uint32_t w = 0, h = 0;
  const uint8_t* stream = nullptr;
  size_t streamSize = 0;
  std::vector<uint8_t> joined;  // a stream split over several IDAT chunks
  bool ended = false;
  // Each chunk has 12 bytes around its body: length, type and CRC, four each. IHDR at 8 with 13
  // bytes of body puts the next chunk at 33.
  for (size_t pos = 8; pos + 12 <= size && !ended;) {
    const uint32_t length = Be32(data + pos);
    // Must come before the CRC check, which reads the body and the four bytes after it.
    if (length > size - pos - 12) return Fast::NotHandled;
    const uint8_t* type = data + pos + 4;
    const uint8_t* body = type + 4;
    if (libdeflate_crc32(0, type, length + 4) != Be32(body + length)) return Fast::NotHandled;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (pos != 8 || length != 13) return Fast::NotHandled;
      w = Be32(body);
      h = Be32(body + 4);
      if (body[8] != 8 || body[9] != 6 || body[10] != 0 || body[11] != 0 || body[12] != 0) return Fast::NotHandled;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      if (w == 0) return Fast::NotHandled;
      if (!stream) {
        stream = body;
        streamSize = length;
      } else {
        // A single IDAT is used where it lies in the input; the second one starts the copy.
        // `stream` is set again after each insert because the vector may have moved.
        if (joined.empty()) joined.assign(stream, stream + streamSize);
        joined.insert(joined.end(), body, body + length);
        stream = joined.data();
        streamSize = joined.size();
      }
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else {
      return Fast::NotHandled;
    }
    pos += 12 + length;
  }
  if (!ended || !stream || w == 0 || h == 0 || w > 16384 || h > 16384) return Fast::NotHandled;
  thread_local Inflater inflater;
  if (!inflater.d) return Fast::NotHandled;
  const size_t stride = static_cast<size_t>(w) * 4;
  rgba.resize(static_cast<size_t>(h) * (stride + 1));  // each row after its filter byte
  // With a null size pointer libdeflate succeeds only if the output is filled exactly, so a stream
  // too short for the dimensions is turned away as well.
  if (libdeflate_zlib_decompress(inflater.d, stream, streamSize, rgba.data(), rgba.size(), nullptr) !=
      LIBDEFLATE_SUCCESS) {
    return Fast::NotHandled;
  }
  uint8_t* const base = rgba.data();
  std::vector<uint8_t> zeros;  // the row above the first
  for (size_t y = 0; y < h; ++y) {
    // For a width of 2 the stride is 8, so row 2 is read from 19 and written at 16. The filter
    // byte is fetched before writing, since row 0 overwrites it.
    const uint8_t* in = base + y * (stride + 1);
    const uint8_t filter = *in++;
    uint8_t* out = base + y * stride;
    const uint8_t* up = out - stride;
    if (y == 0) {
      zeros.assign(stride, 0);
      up = zeros.data();
    }
    switch (filter) {
      // Source and target overlap, so memcpy would not do.
      case 0: std::memmove(out, in, stride); break;
      case 1:
        // The first pixel has no left neighbour, which counts as zero. Sums wrap at 256, as PNG
        // requires: 200 + 100 gives 44.
        for (size_t i = 0; i < 4; ++i) out[i] = in[i];
        for (size_t i = 4; i < stride; ++i) out[i] = static_cast<uint8_t>(in[i] + out[i - 4]);
        break;
      case 2:
        for (size_t i = 0; i < stride; ++i) out[i] = static_cast<uint8_t>(in[i] + up[i]);
        break;
      case 3:
        for (size_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(in[i] + up[i] / 2);
        for (size_t i = 4; i < stride; ++i) out[i] = static_cast<uint8_t>(in[i] + (out[i - 4] + up[i]) / 2);
        break;
      case 4:
        // With left and upper left both zero the predictor always picks the byte above, so Paeth
        // need not be called.
        for (size_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(in[i] + up[i]);
        for (size_t i = 4; i < stride; ++i) out[i] = static_cast<uint8_t>(in[i] + Paeth(out[i - 4], up[i], up[i - 4]));
        break;
      default: return Fast::NotHandled;  // libpng names the bad filter
    }
  }
  // Drops the spare byte per row left at the end. Shrinking does not move the data, so `base`
  // stays valid below.
  rgba.resize(stride * h);
  if (order == PixelOrder::BGRA) {
    for (size_t i = 0; i < rgba.size(); i += 4) std::swap(base[i], base[i + 2]);
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return Fast::Done;
}
#endif

}  // namespace

bool DecodePng32(const uint8_t* data, size_t size, PixelOrder order, std::vector<uint8_t>& rgba, int& width,
                 int& height, std::string* error) {
#if defined(DRESSUP_HAVE_LIBDEFLATE)
  if (DecodeRgbaWhole(data, size, order, rgba, width, height) == Fast::Done) return true;
#endif
  // A Failed from the row reader ends the attempt with its message; only NotHandled goes on to the
  // simplified reader.
  if (const Fast f = DecodePngRows(data, size, order, rgba, width, height, error); f != Fast::NotHandled)
    return f == Fast::Done;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    const std::string why = image.message;
    png_image_free(&image);
    return Fail(error, "cannot decode PNG: " + why);
  }
  // Replacing the format found in the header asks libpng to convert to it. It must be set before
  // PNG_IMAGE_SIZE, which depends on it.
  image.format = order == PixelOrder::BGRA ? PNG_FORMAT_BGRA : PNG_FORMAT_RGBA;
  rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    rgba.clear();
    return Fail(error, "cannot decode PNG: " + why);
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

}  // namespace engine
