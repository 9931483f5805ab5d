// Packing sprite bundles from PNG files.
//
// Every picture is trimmed to its visible pixels (alpha > 0) before it is
// stored; the bundle keeps its native (untrimmed) size and where the trimmed
// picture sits on it, so drawing at native size places it exactly. Trim
// offsets are measured from the native canvas's top-left corner, x right,
// y down (image coordinates).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/bundle.h"

namespace bundlepack {

struct TrimmedPng {
  std::vector<uint8_t> png;  // the visible part, re-encoded; empty when fully transparent
  int32_t nativeWidth = 0, nativeHeight = 0;
  int32_t trimX = 0, trimY = 0;
  int32_t trimWidth = 0, trimHeight = 0;
};

// Decodes a PNG (any colour type), finds the bounding box of pixels with
// alpha > 0 and re-encodes that box as an RGBA PNG. A fully transparent
// picture gives an empty box (no PNG bytes) but keeps its native size.
bool TrimPng(const std::vector<uint8_t>& png, TrimmedPng& out, std::string* error);

// Trims and names one sprite for WriteBundle.
bool MakeSprite(const std::string& name, const std::vector<uint8_t>& png, engine::BundleSprite& out,
                std::string* error, float pivotX = 0.5f, float pivotY = 0.5f);

struct PackOptions {
  bool recursive = false;  // include sub-folders, names become "sub/name"
};

// Packs every *.png of a folder (sprite name = file name without ".png") into
// bundle bytes. Fails, naming the file, on the first picture that cannot be read.
bool PackFolder(const std::string& folder, std::vector<uint8_t>& bundle, std::string* error,
                const PackOptions& options = {});

}  // namespace bundlepack
