#include "engine/front/picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/bundle.h"

namespace engine {
namespace {

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

struct Sink {
  std::vector<uint8_t>* out;
  size_t pos = 0;
};
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
  auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
  const size_t n = size * num;
  if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
  std::memcpy(s->out->data() + s->pos, data, n);
  s->pos += n;
  return num;
}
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
int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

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
  if (IMG_SavePNG_RW(surface, rw, 1) != 0) return Fail(error, std::string("PNG encoding failed: ") + IMG_GetError());
  return true;
}

bool EncodePng(const Picture& picture, std::vector<uint8_t>& png, std::string* error) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgb.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 3) {
    return Fail(error, "picture size does not match its pixels");
  }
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
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  if (!rgb) return Fail(error, SDL_GetError());
  out.width = rgb->w;
  out.height = rgb->h;
  out.rgb.resize(static_cast<size_t>(rgb->w) * static_cast<size_t>(rgb->h) * 3);
  for (int y = 0; y < rgb->h; ++y) {
    std::memcpy(out.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(rgb->w) * 3,
                static_cast<uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgb->pitch),
                static_cast<size_t>(rgb->w) * 3);
  }
  SDL_FreeSurface(rgb);
  return true;
}

bool WritePng(const Picture& picture, const std::string& path, std::string* error) {
  std::vector<uint8_t> png;
  if (!EncodePng(picture, png, error)) return false;
  return WriteWholeFileAtomic(path, png, error);
}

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
  if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels, static_cast<png_int_32>(stride), nullptr)) {
    const std::string why = image.message;
    png_image_free(&image);
    png.clear();
    return Fail(error, "PNG encoding failed: " + why);
  }
  png.resize(size);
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

void PngRead(png_structp png, png_bytep out, size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (n > src->size - src->pos) png_error(png, "the file ends early");
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
}

[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
  static_cast<PngSource*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

enum class Fast { Done, Failed, NotHandled };

// The pictures of our bundles (8 bits a channel at most, no gamma or colour
// profile of their own), decoded row by row straight into the output. It
// skips the Adler-32 sum of the pixel stream, which repeats what the chunks'
// CRCs already check of the compressed bytes, and the simplified reader's
// copy of each row: about a quarter of the time of a full-screen picture.
// Anything else is left to the simplified reader, which converts it.
Fast DecodePngRows(const uint8_t* data, size_t size, PixelOrder order, std::vector<uint8_t>& rgba, int& width,
                   int& height, std::string* error) {
  PngSource src;
  src.data = data;
  src.size = size;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, PngFail, PngWarn);
  if (!png) return Fast::NotHandled;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    rgba.clear();
    if (error) *error = "cannot decode PNG: " + src.error;
    return Fast::Failed;
  }
#if defined(PNG_IGNORE_ADLER32)
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_set_read_fn(png, &src, PngRead);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  double gamma = 0;
  const bool ownGamma = png_get_gAMA(png, info, &gamma) != 0 && std::abs(gamma - 0.45455) > 0.0005;
  if (depth > 8 || ownGamma || png_get_valid(png, info, PNG_INFO_iCCP)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Fast::NotHandled;
  }
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no effect where the file has alpha
  if (order == PixelOrder::BGRA) png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "unexpected row layout");
  rgba.resize(static_cast<size_t>(w) * h * 4);
  src.rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) src.rows[y] = rgba.data() + static_cast<size_t>(y) * w * 4;
  png_read_image(png, src.rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return Fast::Done;
}

}  // namespace

bool DecodePng32(const uint8_t* data, size_t size, PixelOrder order, std::vector<uint8_t>& rgba, int& width,
                 int& height, std::string* error) {
  if (const Fast f = DecodePngRows(data, size, order, rgba, width, height, error); f != Fast::NotHandled)
    return f == Fast::Done;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    const std::string why = image.message;
    png_image_free(&image);
    return Fail(error, "cannot decode PNG: " + why);
  }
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
