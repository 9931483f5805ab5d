// fixture_art <out.bytes>: writes the showcase sprite bundle.
#include <cstdio>

#include "engine/base/bundle.h"
#include "tools/bundlepack/fixture_art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fixture_art <out.bytes>\n");
    return 2;
  }
  std::vector<uint8_t> bundle;
  std::string error;
  // The file is written only if the bundle was built, since || stops at the first failure. Either
  // step leaves its reason in error.
  if (!bundlepack::MakeFixtureBundle(bundle, &error) || !engine::WriteWholeFileAtomic(argv[1], bundle, &error)) {
    std::fprintf(stderr, "fixture_art: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
