// Pictures read back from the renderer, and PNG encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// RGB, 24 bits per pixel, rows top to bottom, no padding.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
};

// Reads the renderer's current target (window or target texture) into a
// picture. False with *error on failure.
bool ReadPixelsRGB24(SDL_Renderer* renderer, int width, int height, Picture& out, std::string* error);

bool EncodePng(const Picture& picture, std::vector<uint8_t>& png, std::string* error);
// Any SDL surface (RGBA keeps its alpha) as PNG bytes in memory.
bool EncodeSurfacePng(SDL_Surface* surface, std::vector<uint8_t>& png, std::string* error);
// Decodes any PNG into RGB (alpha dropped), for comparing pictures.
bool DecodePngRGB24(const std::vector<uint8_t>& png, Picture& out, std::string* error);
bool WritePng(const Picture& picture, const std::string& path, std::string* error);

// Thread-safe codecs for worker threads (libpng, no SDL state).
//
// Encodes 8-bit pixels, 3 (RGB) or 4 (RGBA) bytes each, rows top to bottom
// `stride` bytes apart, favouring speed over size (screenshots).
bool EncodePngFast(const uint8_t* pixels, int width, int height, int channels, size_t stride, std::vector<uint8_t>& png,
                   std::string* error);
// Byte order of 32-bit pixels in memory.
enum class PixelOrder { RGBA, BGRA };
// Decodes any PNG into 8-bit pixels of four bytes in `order` with straight
// (not premultiplied) alpha. BGRA is what GL drivers store natively, so a
// texture made from it uploads without conversion.
bool DecodePng32(const uint8_t* png, size_t size, PixelOrder order, std::vector<uint8_t>& pixels, int& width,
                 int& height, std::string* error);

}  // namespace engine
