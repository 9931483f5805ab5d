// bench_decode: time to decode the biggest picture of a sprite bundle, the way
// the game does it when a sprite is first drawn (libpng into BGRA). Full-screen
// room and loading backgrounds are the slowest pictures to come in.
//
//   bench_decode [google-benchmark flags] [bundle file ...]
// Without bundle files it times the largest room background and the large
// loading background of this build's generated art.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/bundle.h"
#include "engine/front/picture.h"

namespace {

struct Loaded {
  std::vector<uint8_t> file;
  engine::BundleEntry biggest;
};

void DecodeBiggest(benchmark::State& state, const Loaded& b) {
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  std::string error;
  for (auto _ : state) {
    if (!engine::DecodePng32(b.file.data() + b.biggest.offset, b.biggest.length, engine::PixelOrder::BGRA, pixels, w, h,
                             &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(pixels.data());
  }
  state.counters["png_bytes"] = static_cast<double>(b.biggest.length);
  state.counters["pixels"] = static_cast<double>(w) * h;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> paths(argv + 1, argv + argc);
  for (const auto& p : paths) {
    if (p.rfind("-", 0) == 0) {
      std::fprintf(stderr, "bench_decode: unknown flag %s\n", p.c_str());
      return 1;
    }
  }
  if (paths.empty())
    paths = {BENCH_STREAMING_DIR "/item/102011.bytes", BENCH_STREAMING_DIR "/item/900004.bytes"};
  static std::vector<Loaded> bundles;
  bundles.reserve(paths.size());
  for (const auto& path : paths) {
    Loaded b;
    std::string error;
    if (!engine::ReadWholeFile(path, b.file, &error)) {
      std::fprintf(stderr, "bench_decode: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    auto index = engine::BundleIndex::Parse(b.file, &error);
    if (!index || index->entries().empty()) {
      std::fprintf(stderr, "bench_decode: %s: %s\n", path.c_str(), index ? "no sprites" : error.c_str());
      return 1;
    }
    for (const auto& e : index->entries())
      if (e.length > b.biggest.length) b.biggest = e;
    bundles.push_back(std::move(b));
    const Loaded& ref = bundles.back();
    benchmark::RegisterBenchmark(("Decode/" + path.substr(path.find_last_of('/') + 1) + "/" + ref.biggest.name).c_str(),
                                 [&ref](benchmark::State& s) { DecodeBiggest(s, ref); })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
