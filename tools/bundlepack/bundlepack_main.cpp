// bundlepack: folder of PNG files -> one sprite bundle.
//
//   bundlepack [-r] <folder> <out.bytes>
//
// Sprite names are the file names without ".png" (with -r, paths below the
// folder such as "hair/2001"). Pictures are trimmed to their visible pixels.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/bundle.h"
#include "tools/bundlepack/bundle_pack.h"

int main(int argc, char** argv) {
  bundlepack::PackOptions options;
  int arg = 1;
  if (arg < argc && std::strcmp(argv[arg], "-r") == 0) {
    options.recursive = true;
    ++arg;
  }
  if (argc - arg != 2) {
    std::fprintf(stderr, "usage: bundlepack [-r] <folder of PNGs> <out.bytes>\n");
    return 2;
  }
  std::vector<uint8_t> bundle;
  std::string error;
  if (!bundlepack::PackFolder(argv[arg], bundle, &error, options)) {
    std::fprintf(stderr, "bundlepack: %s\n", error.c_str());
    return 1;
  }
  if (!engine::WriteWholeFileAtomic(argv[arg + 1], bundle, &error)) {
    std::fprintf(stderr, "bundlepack: %s\n", error.c_str());
    return 1;
  }
  std::string why;
  auto index = engine::BundleIndex::Parse(bundle, &why);
  std::fprintf(stderr, "bundlepack: wrote %s (%zu sprites, %zu bytes)\n", argv[arg + 1],
               index ? index->entries().size() : 0u, bundle.size());
  return 0;
}
