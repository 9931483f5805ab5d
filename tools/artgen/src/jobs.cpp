/*
 * Turns a list of drawing jobs into sprite bundles on disk, redoing only what changed. Each job
 * gets a key; jobs with no cached sprite under their key are drawn, trimmed and encoded by a pool
 * of threads. Once the threads have joined, the cached sprites are packed bundle by bundle,
 * skipping bundles whose stamp still matches, and outputs and cached sprites no longer asked for
 * are removed. The same hashing serves LoadStyle, which fingerprints the art descriptions, and the
 * stamp of the music.
 */
#include "tools/artgen/src/jobs.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "engine/base/bundle.h"
#include "tools/artgen/src/image.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {

// Cached sprite file: "SPR1", then native w, h, trim x, y as 32-bit values, then the PNG.
void PutI32(std::vector<uint8_t>& o, int32_t v) {
  // Lowest byte first, so 258 becomes 2, 1, 0, 0. Shifting the unsigned value keeps the bit
  // pattern of negative numbers, and GetI32 restores it.
  for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}
int32_t GetI32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

std::vector<uint8_t> PackCached(const StoredSprite& s) {
  std::vector<uint8_t> o = {'S', 'P', 'R', '1'};
  PutI32(o, s.nativeWidth);
  PutI32(o, s.nativeHeight);
  PutI32(o, s.trimX);
  PutI32(o, s.trimY);
  o.insert(o.end(), s.png.begin(), s.png.end());
  return o;
}

bool UnpackCached(const std::vector<uint8_t>& d, StoredSprite& s) {
  // The header is 20 bytes: the tag and four 4-byte numbers. The PNG is whatever follows, so its
  // length needs no field.
  if (d.size() < 20 || d[0] != 'S' || d[1] != 'P' || d[2] != 'R' || d[3] != '1') return false;
  s.nativeWidth = GetI32(&d[4]);
  s.nativeHeight = GetI32(&d[8]);
  s.trimX = GetI32(&d[12]);
  s.trimY = GetI32(&d[16]);
  s.png.assign(d.begin() + 20, d.end());
  return true;
}

}  // namespace

uint64_t Hash64(const std::string& text, uint64_t h) {
  // Read as unsigned char, because a sign-extended byte above 127 would flip the upper bits of h.
  // The multiplication wraps modulo 2^64, as FNV intends.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string HashHex(const std::string& text) {
  // 16 digits and the terminating zero; the padding in the format gives every hash the same
  // length.
  char buf[17];
  uint64_t a = Hash64(text);
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(a));
  return buf;
}

const std::string& GeneratorHash() {
  // A function-local static: the executable is read on the first call only, and a second thread
  // calling meanwhile waits for the result. Both RunJobs and the music thread may be first.
  static const std::string h = [] {
    std::string self;
    if (!ReadText("/proc/self/exe", self)) return std::string("unknown");
    return HashHex(self);
  }();
  return h;
}

Color Style::C(const std::string& name) const {
  // The checks come before the lookups because operator[] on a const JSON object must not be given
  // a missing key.
  if (palette.is_object() && palette.contains("colors") && palette["colors"].contains(name) &&
      palette["colors"][name].is_string())
    return Hex(palette["colors"][name].get<std::string>());
  return Hex(name);  // allows literal hex codes wherever a colour name goes
}

double Style::D(const char* a, const char* b, double fallback) const {
  if (!doll.is_object() || !doll.contains(a)) return fallback;
  const auto& o = doll[a];
  // With a null b the number is doll[a] itself, otherwise doll[a][b]. A missing entry or one of
  // another type gives the fallback without any message, so a misspelt key shows only as a default
  // value.
  if (b == nullptr) return o.is_number() ? o.get<double>() : fallback;
  if (!o.is_object() || !o.contains(b) || !o[b].is_number()) return fallback;
  return o[b].get<double>();
}

bool LoadStyle(const std::string& dir, Style& out, std::string* error) {
  std::string all;
  for (auto [name, target] : {std::pair{"palette.json", &out.palette}, std::pair{"doll.json", &out.doll},
                              std::pair{"ui.json", &out.ui}}) {
    std::string path = dir + "/art/" + name;
    std::string text;
    if (!ReadText(path, text)) {
      if (error) *error = path + ": missing";
      return false;
    }
    *target = nlohmann::json::parse(text, nullptr, false);
    // parse was told not to throw, so bad JSON arrives here as a discarded value.
    if (target->is_discarded()) {
      if (error) *error = path + ": not valid JSON";
      return false;
    }
    // The raw text is hashed, so even a change of spacing alters the style hash.
    all += text;
  }
  out.hash = HashHex(all);
  return true;
}

bool RunJobs(const std::vector<Job>& jobs, const RunOptions& opt, RunStats& stats, std::string* error) {
  std::error_code ec;
  fs::create_directories(opt.cacheDir + "/sprites", ec);
  fs::create_directories(opt.cacheDir + "/bundles", ec);
  fs::create_directories(opt.streamingDir, ec);

  // Names must be unique per bundle: a clash is a generator bug worth stopping for.
  std::map<std::string, std::vector<size_t>> byBundle;
  {
    std::set<std::pair<std::string, std::string>> seen;
    for (size_t i = 0; i < jobs.size(); ++i) {
      if (!seen.insert({jobs[i].bundle, jobs[i].sprite}).second) {
        if (error) *error = "sprite drawn twice: " + jobs[i].bundle + " / " + jobs[i].sprite;
        return false;
      }
      byBundle[jobs[i].bundle].push_back(i);
    }
  }

  std::vector<std::string> keys(jobs.size());
  // The key must cover whatever decides the stored sprite. The draw function itself cannot be
  // hashed, so an input it uses that is neither in the recipe nor in the other parts would leave
  // the old picture in place.
  for (size_t i = 0; i < jobs.size(); ++i)
    keys[i] = HashHex(GeneratorHash() + "\n" + jobs[i].bundle + "\n" + jobs[i].sprite + "\n" +
                      std::to_string(jobs[i].width) + "x" + std::to_string(jobs[i].height) +
                      (jobs[i].trim ? "t" : "f") + "\n" + jobs[i].recipe);
  auto cachePath = [&](size_t i) { return opt.cacheDir + "/sprites/" + keys[i] + ".spr"; };

  std::vector<size_t> todo;
  // The key is in the file name, so existence is the whole test and no content is compared.
  for (size_t i = 0; i < jobs.size(); ++i)
    if (!fs::exists(cachePath(i))) todo.push_back(i);

  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::string firstError;
  auto worker = [&] {
    for (;;) {
      size_t k = next.fetch_add(1);
      if (k >= todo.size()) return;
      const Job& j = jobs[todo[k]];
      Canvas canvas(j.width, j.height);
      // Runs on several threads at once, each with its own canvas; state shared between draw
      // functions would need its own locking.
      j.draw(canvas.cr());
      // cairo keeps the first error in the context, so one check after drawing covers the whole
      // job.
      if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
        std::lock_guard<std::mutex> lock(errMutex);
        if (firstError.empty())
          firstError = j.bundle + " / " + j.sprite + ": cairo: " + cairo_status_to_string(cairo_status(canvas.cr()));
        // Goes on to the next job: the remaining sprites still reach the cache and need no drawing
        // on the next run.
        continue;
      }
      StoredSprite s = StoreTrimmed(canvas, j.trim);
      std::string err;
      if (!engine::WriteWholeFileAtomic(cachePath(todo[k]), PackCached(s), &err)) {
        std::lock_guard<std::mutex> lock(errMutex);
        if (firstError.empty()) firstError = err;
      }
    }
  };
  std::vector<std::thread> pool;
  // No more threads than jobs, but at least one: 8 threads for 3 sprites gives 3, and for none
  // gives 1, whose worker returns at once.
  int n = std::max(1, std::min<int>(opt.threads, static_cast<int>(todo.size())));
  for (int t = 0; t < n; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  if (!firstError.empty()) {
    if (error) *error = firstError;
    return false;
  }
  stats.sprites = static_cast<int>(jobs.size());
  stats.drawn = static_cast<int>(todo.size());

  // Pack. The bundle stamp is the hash of its sorted sprite keys.
  std::set<std::string> written;
  for (const auto& [bundle, idx] : byBundle) {
    std::vector<size_t> sorted = idx;
    // Sorting by name keeps the stamp independent of the order of the job list. Names are unique
    // within a bundle, so there are no ties.
    std::sort(sorted.begin(), sorted.end(), [&](size_t a, size_t b) { return jobs[a].sprite < jobs[b].sprite; });
    std::string stampText;
    for (size_t i : sorted) stampText += jobs[i].sprite + "=" + keys[i] + "\n";
    std::string stamp = HashHex(stampText);
    // "file:<folder>" is not a bundle: its sprites are loose PNG files
    // <streaming>/<folder>/<name>.png, untrimmed (built-in style pictures).
    const bool loose = bundle.rfind("file:", 0) == 0;
    // A folder has no single file to look for, so a stamp file inside it plays that part:
    // "file:ui" gives "ui/.stamp".
    std::string rel = loose ? bundle.substr(5) + "/.stamp" : engine::BundleFileName(bundle);
    std::string outPath = opt.streamingDir + "/" + rel;
    // The bundle name is hashed because it may contain slashes, which would otherwise lead into a
    // subfolder.
    std::string stampPath = opt.cacheDir + "/bundles/" + HashHex(bundle) + ".stamp";
    // Recorded before the skip below, or the cleanup at the end would remove unchanged bundles.
    written.insert(rel);
    ++stats.bundles;
    std::string old;
    if (fs::exists(outPath) && ReadText(stampPath, old) && old == stamp) {
      uint64_t size = fs::file_size(outPath, ec);
      stats.totalBytes += size;
      if (size > stats.largestBytes) stats.largestBytes = size, stats.largestBundle = bundle;
      continue;
    }
    if (loose) {
      for (size_t i : sorted) {
        std::vector<uint8_t> data;
        StoredSprite s;
        std::string err;
        if (!engine::ReadWholeFile(cachePath(i), data, &err) || !UnpackCached(data, s)) {
          if (error) *error = "cached sprite unreadable: " + cachePath(i);
          return false;
        }
        std::string file = opt.streamingDir + "/" + bundle.substr(5) + "/" + jobs[i].sprite + ".png";
        fs::create_directories(fs::path(file).parent_path(), ec);
        if (!engine::WriteWholeFileAtomic(file, s.png, &err)) {
          if (error) *error = err;
          return false;
        }
        stats.totalBytes += s.png.size();
      }
      std::string err;
      // Stamps are written after the pictures, so a run that stops halfway leaves the old stamp or
      // none in the cache and the folder is done again.
      if (!engine::WriteWholeFileAtomic(outPath, std::vector<uint8_t>(stamp.begin(), stamp.end()), &err) ||
          !engine::WriteWholeFileAtomic(stampPath, std::vector<uint8_t>(stamp.begin(), stamp.end()), &err)) {
        if (error) *error = err;
        return false;
      }
      ++stats.bundlesWritten;
      continue;
    }
    std::vector<engine::BundleSprite> sprites;
    for (size_t i : sorted) {
      std::vector<uint8_t> data;
      StoredSprite s;
      std::string err;
      // Even sprites drawn a moment ago are read back from the cache, so new and reused ones take
      // the same path and the threads hold no finished pictures in memory.
      if (!engine::ReadWholeFile(cachePath(i), data, &err) || !UnpackCached(data, s)) {
        if (error) *error = "cached sprite unreadable: " + cachePath(i);
        return false;
      }
      engine::BundleSprite b;
      b.name = jobs[i].sprite;
      b.png = std::move(s.png);
      b.nativeWidth = s.nativeWidth;
      b.nativeHeight = s.nativeHeight;
      b.trimX = s.trimX;
      b.trimY = s.trimY;
      sprites.push_back(std::move(b));
    }
    std::vector<uint8_t> file;
    std::string err;
    if (!engine::WriteBundle(std::move(sprites), file, &err)) {
      if (error) *error = bundle + ": " + err;
      return false;
    }
    fs::create_directories(fs::path(outPath).parent_path(), ec);
    // The bundle goes before its stamp: a stamp stored ahead of a failed bundle write would mark
    // old content as current.
    if (!engine::WriteWholeFileAtomic(outPath, file, &err) ||
        !engine::WriteWholeFileAtomic(stampPath, std::vector<uint8_t>(stamp.begin(), stamp.end()), &err)) {
      if (error) *error = err;
      return false;
    }
    ++stats.bundlesWritten;
    stats.totalBytes += file.size();
    if (file.size() > stats.largestBytes) stats.largestBytes = file.size(), stats.largestBundle = bundle;
  }

  // Bundles this generator wrote before but no longer makes (an item left the
  // table) are removed, so the game never shows a stale picture.
  std::string listPath = opt.cacheDir + "/bundles.list";
  std::string oldList;
  // Only names listed by an earlier run are candidates, so other files in the streaming folder
  // stay. On a first run there is no list and nothing is removed.
  if (ReadText(listPath, oldList)) {
    std::istringstream in(oldList);
    std::string rel;
    while (std::getline(in, rel))
      if (!rel.empty() && !written.count(rel) && fs::remove(opt.streamingDir + "/" + rel, ec)) ++stats.bundlesRemoved;
  }
  // Cached sprites no job asks for any more are dropped, so the cache does
  // not grow with every change.
  {
    // Holds the keys of all jobs, drawn now or reused. A recipe that later returns to an older
    // text is drawn again, since its file is gone by then.
    std::set<std::string> live;
    for (size_t i = 0; i < jobs.size(); ++i) live.insert(keys[i] + ".spr");
    for (const auto& e : fs::directory_iterator(opt.cacheDir + "/sprites", ec))
      if (e.path().extension() == ".spr" && !live.count(e.path().filename().string())) fs::remove(e.path(), ec);
  }
  // Written last, for the next run to compare with. The error returns above leave the old list in
  // place, so its entries are still considered next time.
  std::string newList;
  for (const auto& rel : written) newList += rel + "\n";
  std::string err;
  if (!engine::WriteWholeFileAtomic(listPath, std::vector<uint8_t>(newList.begin(), newList.end()), &err)) {
    if (error) *error = err;
    return false;
  }
  return true;
}

}  // namespace artgen
