/*
 * Packs PNG files into sprite bundle bytes. PackFolder collects and sorts the files, then passes
 * each one's bytes through MakeSprite, which calls TrimPng to cut away the transparent margin and
 * copies the result into a named sprite. The finished sprites go to the bundle writer in one call.
 * Errors travel upwards as text, with PackFolder adding the path when a picture cannot be turned
 * into a sprite.
 */
#include "tools/bundlepack/bundle_pack.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/front/picture.h"

namespace bundlepack {
namespace {

// Lets a caller set the message and return false in one statement; a null error pointer drops the
// text.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

bool TrimPng(const std::vector<uint8_t>& png, TrimmedPng& out, std::string* error) {
  if (png.empty()) return Fail(error, "empty file");
  SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (!in) return Fail(error, SDL_GetError());
  // The stream is not yet owned by a loader here, so this exit must close it; the load below
  // closes it itself through its second argument.
  if (!IMG_isPNG(in)) {
    SDL_RWclose(in);
    return Fail(error, "not a PNG file");
  }
  SurfacePtr decoded(IMG_LoadTyped_RW(in, 1, "PNG"));
  if (!decoded) return Fail(error, std::string("cannot decode PNG: ") + IMG_GetError());
  // RGBA32 puts the bytes in R, G, B, A order on any machine, so the scan can read alpha at offset
  // 3.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Fail(error, std::string("cannot convert picture: ") + SDL_GetError());

  const int w = rgba->w, h = rgba->h;
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // The box starts inside out, so the first visible pixel sets the four edges and maxX stays -1
  // when there is none.
  int minX = w, minY = h, maxX = -1, maxY = -1;
  for (int y = 0; y < h; ++y) {
    // Rows are stepped by pitch, which may be larger than width x 4.
    const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
    for (int x = 0; x < w; ++x) {
      if (row[x * 4 + 3] != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }
  out = TrimmedPng{};
  out.nativeWidth = w;
  out.nativeHeight = h;
  if (maxX < 0) return true;  // nothing visible: an empty sprite of native size

  out.trimX = minX;
  out.trimY = minY;
  // Both edges are inclusive, hence the + 1: visible columns 10 to 14 give a width of 5.
  out.trimWidth = maxX - minX + 1;
  out.trimHeight = maxY - minY + 1;
  SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, out.trimWidth, out.trimHeight, 32, SDL_PIXELFORMAT_RGBA32));
  if (!cut) return Fail(error, std::string("out of memory: ") + SDL_GetError());
  for (int y = 0; y < out.trimHeight; ++y) {
    std::memcpy(static_cast<uint8_t*>(cut->pixels) + static_cast<size_t>(y) * static_cast<size_t>(cut->pitch),
                pixels + static_cast<size_t>(y + minY) * static_cast<size_t>(rgba->pitch) + static_cast<size_t>(minX) * 4,
                static_cast<size_t>(out.trimWidth) * 4);
  }
  return engine::EncodeSurfacePng(cut.get(), out.png, error);
}

bool MakeSprite(const std::string& name, const std::vector<uint8_t>& png, engine::BundleSprite& out,
                std::string* error, float pivotX, float pivotY) {
  TrimmedPng t;
  if (!TrimPng(png, t, error)) return false;
  out = engine::BundleSprite{};
  out.name = name;
  out.png = std::move(t.png);
  out.nativeWidth = t.nativeWidth;
  out.nativeHeight = t.nativeHeight;
  out.trimX = t.trimX;
  out.trimY = t.trimY;
  out.pivotX = pivotX;
  out.pivotY = pivotY;
  return true;
}

bool PackFolder(const std::string& folder, std::vector<uint8_t>& bundle, std::string* error,
                const PackOptions& options) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return Fail(error, folder + ": not a folder");
  std::vector<fs::path> files;
  auto consider = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path());
  };
  if (options.recursive) {
    for (auto& e : fs::recursive_directory_iterator(folder, ec)) consider(e);
  } else {
    for (auto& e : fs::directory_iterator(folder, ec)) consider(e);
  }
  if (ec) return Fail(error, folder + ": " + ec.message());
  // Directory order is unspecified, so sorting makes the sprite order repeatable.
  std::sort(files.begin(), files.end());
  std::vector<engine::BundleSprite> sprites;
  sprites.reserve(files.size());
  for (auto& path : files) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!engine::ReadWholeFile(path.string(), bytes, &why)) return Fail(error, why);
    // The path below the folder loses its extension and gets forward slashes, so "hair/2001.png"
    // becomes "hair/2001".
    std::string name = fs::relative(path, folder, ec).replace_extension().generic_string();
    engine::BundleSprite sprite;
    if (!MakeSprite(name, bytes, sprite, &why)) return Fail(error, path.string() + ": " + why);
    sprites.push_back(std::move(sprite));
  }
  return engine::WriteBundle(std::move(sprites), bundle, error);
}

}  // namespace bundlepack
