// artgen: draws every sprite of the game from the tables and the art
// descriptions, packs them into the sprite bundles and writes the music.
//
//   artgen --content DIR --streaming DIR --cache DIR [--threads N]
//          [--contact-sheets DIR] [--seed N] [--no-music] [--quiet]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/contact.h"
#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/jobs.h"
#include "tools/artgen/src/music.h"
#include "tools/artgen/src/tables.h"

namespace {

// Returns 2 so that main can pass it on as the exit code, distinct from the 1 given when the work
// itself fails.
int Usage() {
  std::fprintf(stderr,
               "usage: artgen --content DIR --streaming DIR [--cache DIR] [--threads N]\n"
               "              [--contact-sheets DIR] [--seed N] [--no-music] [--quiet]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, streaming, cache, sheets;
  // hardware_concurrency may report 0 when the count is unknown, hence the floor of 1.
  int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  uint64_t seed = 7;
  bool music = true, quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i on to the value and returns it, or returns null at the end of the arguments. It must
    // stay behind the name test, since && then calls it for the matching option only. A null fails
    // the condition and the chain runs on to Usage(), so --cache as the last word is an error.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--content" && (v = next())) content = v;
    else if (a == "--streaming" && (v = next())) streaming = v;
    else if (a == "--cache" && (v = next())) cache = v;
    else if (a == "--contact-sheets" && (v = next())) sheets = v;
    else if (a == "--threads" && (v = next())) threads = std::max(1, std::atoi(v));
    else if (a == "--seed" && (v = next())) seed = std::strtoull(v, nullptr, 10);
    else if (a == "--no-music") music = false;
    else if (a == "--quiet") quiet = true;
    else return Usage();
  }
  if (content.empty() || streaming.empty()) return Usage();
  // Next to the streaming folder rather than inside it, which keeps cached files out of the
  // output.
  if (cache.empty()) cache = streaming + "/../artgen-cache";

  auto t0 = std::chrono::steady_clock::now();
  // The destructor runs on each return from here on. Locals are destroyed in reverse order, so the
  // jobs, style and content declared below are gone by then.
  struct AtExit {
    ~AtExit() { artgen::ReleaseFontCaches(); }
  } releaseCaches;
  artgen::Content c;
  artgen::Style style;
  std::string error;
  // Both loads finish before any thread starts, so this return has nothing to join.
  if (!artgen::LoadContent(content, c, &error) || !artgen::LoadStyle(content, style, &error)) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  // The tune is synthesised on its own thread while the sprites are drawn.
  bool musicWritten = false;
  // Kept apart from error, which RunJobs may be writing at the same time. This text and
  // musicWritten are read only after the join, so they need no lock.
  std::string musicError;
  std::thread musicThread;
  if (music)
    musicThread = std::thread([&] {
      if (!artgen::WriteMusicIfChanged(streaming + "/music/bgm.ogg", cache, &musicWritten, &musicError) && musicError.empty())
        musicError = "failed";
      // The PCM file earlier builds wrote is no longer shipped.
      std::error_code ec;
      std::filesystem::remove(streaming + "/music/bgm.wav", ec);
    });
  std::vector<artgen::Job> jobs = artgen::BuildCatalog(c, style);
  // Filled by position, so the values must follow the field order of RunOptions.
  artgen::RunOptions opt{streaming, cache, threads, !quiet};
  artgen::RunStats stats;
  bool ok = artgen::RunJobs(jobs, opt, stats, &error);
  // Comes before the check of ok, because destroying a joinable std::thread terminates the
  // program. With --no-music no thread was started and joinable() is false.
  if (musicThread.joinable()) musicThread.join();
  if (!ok) {
    std::fprintf(stderr, "artgen: %s\n", error.c_str());
    return 1;
  }
  // The sprites are already on disk at this point; a failed tune still makes the run fail.
  if (!musicError.empty()) {
    std::fprintf(stderr, "artgen: music: %s\n", musicError.c_str());
    return 1;
  }
  // Covers loading, drawing, packing and any wait for the music, but not the contact sheets.
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (!quiet)
    std::printf("artgen: %d sprites (%d drawn), %d bundles (%d written, %d removed), %.1f MB total, largest %s %.2f MB, music %s, %.2f s on %d threads\n",
                stats.sprites, stats.drawn, stats.bundles, stats.bundlesWritten, stats.bundlesRemoved,
                stats.totalBytes / 1048576.0, stats.largestBundle.c_str(), stats.largestBytes / 1048576.0,
                musicWritten ? "written" : "unchanged", secs, threads);
  // Follows RunJobs, which has filled the streaming folder passed in here.
  if (!sheets.empty()) {
    if (!artgen::WriteContactSheets(c, style, streaming, sheets, seed, &error)) {
      std::fprintf(stderr, "artgen: contact sheets: %s\n", error.c_str());
      return 1;
    }
    if (!quiet) std::printf("artgen: contact sheets in %s\n", sheets.c_str());
  }
  return 0;
}
