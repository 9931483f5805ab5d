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

}  // namespace engine
