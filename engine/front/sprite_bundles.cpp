#include "engine/front/sprite_bundles.h"

#include <SDL2/SDL.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/base/workers.h"
#include "engine/front/picture.h"
#include "engine/front/web.h"

namespace engine {

// A bundle file mapped read-only (a copy in memory where mapping is not
// possible, as in the browser's file system).
struct BundleFile {
  const uint8_t* data = nullptr;
  size_t size = 0;
  void* map = nullptr;
  std::vector<uint8_t> copy;

  BundleFile() = default;
  BundleFile(const BundleFile&) = delete;
  BundleFile& operator=(const BundleFile&) = delete;
  ~BundleFile() {
    if (map) munmap(map, size);
  }

  static std::shared_ptr<const BundleFile> Open(const std::string& path, std::string* error) {
    auto f = std::make_shared<BundleFile>();
#if !defined(__EMSCRIPTEN__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      if (error) *error = path + ": " + std::strerror(errno);
      return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
      void* m = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (m != MAP_FAILED) {
        f->map = m;
        f->size = static_cast<size_t>(st.st_size);
        f->data = static_cast<const uint8_t*>(m);
      }
    }
    ::close(fd);
    if (f->map || st.st_size == 0) return f;  // an empty file is a broken bundle, not a missing one
#endif
    if (!ReadWholeFile(path, f->copy, error)) return nullptr;
    f->data = f->copy.data();
    f->size = f->copy.size();
    return f;
  }
};

namespace {

struct Request;

// A sprite's texture and what it is made from. The PNG bytes stay (a share of
// the bundle file) so a texture freed by the budget can be decoded again.
struct TextureHolder {
  std::weak_ptr<Sprite> self;  // the sprite that owns this holder
  SDL_Texture* texture = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<const BundleFile> file;
  uint32_t offset = 0, length = 0;
  size_t bytes = 0;        // of the texture, while it exists
  size_t decodedBytes = 0; // of the decoded picture (from the PNG's header)
  uint64_t lastDrawn = 0;  // draw frame of the last request
  int queued = 0;          // highest priority of a decode on its way (0: none)
  std::shared_ptr<Request> request;  // the decode on its way, until handed back
  bool failed = false;
  bool warnedNoRenderer = false;
  ~TextureHolder();
};

// Width and height from a PNG's header (IHDR), without decoding it.
bool PngSize(const uint8_t* p, size_t n, int& w, int& h) {
  static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (n < 24 || !std::equal(sig, sig + 8, p)) return false;
  auto be = [&](size_t o) {
    return static_cast<uint32_t>(p[o]) << 24 | static_cast<uint32_t>(p[o + 1]) << 16 |
           static_cast<uint32_t>(p[o + 2]) << 8 | p[o + 3];
  };
  const uint32_t uw = be(16), uh = be(20);
  if (uw == 0 || uh == 0 || uw > 16384 || uh > 16384) return false;
  w = static_cast<int>(uw);
  h = static_cast<int>(uh);
  return true;
}

constexpr int kVisible = 2;   // asked for by a draw
constexpr int kPrefetch = 1;  // asked for ahead of need

// A picture asked for and not handed back yet. It waits in the queue of its
// priority (a prefetch raised to a draw waits in both) until a worker takes
// it; `taken` and the queues are guarded by the pipeline's mutex.
struct Request {
  std::weak_ptr<Sprite> sprite;
  std::shared_ptr<const BundleFile> file;
  uint32_t offset = 0, length = 0;
  size_t bytes = 0;     // decoded
  size_t reserved = 0;  // of the decode budget, from when it is taken
  int priority = 0;     // main thread only
  bool taken = false;
};

// A decode on its way back to the main thread.
struct Decoded {
  std::shared_ptr<Request> request;
  std::vector<uint8_t> rgba;  // empty: failed (error says why) or dropped
  int width = 0, height = 0;
  size_t reserved = 0;  // of the decode budget, given back when handed back
  std::string error;
  bool dropped = false;  // the sprite was gone before the decode began
};

// Everything shared by the decode workers and the main thread.
struct Pipeline {
  std::unique_ptr<WorkerPool> pool;
  int threads = WorkerPool::DefaultThreads();
  bool paused = false;
  std::mutex mutex;  // guards the queues, `taken`, `done`, `reserved` and `stalled`
  std::condition_variable decodedCv;  // a decode was added to `done`
  std::vector<Decoded> done;  // finished decodes, oldest first
  // Pictures asked for and not begun, drawn ones first. A worker takes the
  // first that fits the decode budget: the bytes of decodes begun and not
  // handed back yet (decoded pictures waiting for the main thread). Prefetches
  // keep a quarter of it free for what a frame draws. A picture larger than
  // the whole budget goes alone.
  std::deque<std::shared_ptr<Request>> drawQueue, prefetchQueue;
  size_t reserved = 0, peakReserved = 0;
  size_t decodeBudget = size_t{8} << 20;
  int stalled = 0;  // workers' turns that found no room: posted again once room is made
  // Main thread only:
  std::vector<Decoded> handing;  // taken from `done`, being made into textures
  size_t handed = 0;             // of `handing`, already dealt with
  size_t waiting = 0;            // decodes posted and not handed back
  size_t drawsWaiting = 0;       // of them, pictures a frame has drawn
  uint64_t frame = 1;            // frames drawn (BeginFrame) or skipped (SkipFrame)
  size_t bytes = 0;
  size_t budget = size_t{96} << 20;
  size_t uploadBudget = size_t{8} << 20;
  // Frames after which a texture still held but not drawn goes (a
  // hidden list, a cached screen): about ten seconds.
  uint64_t idleFrames = 600;
  std::vector<std::weak_ptr<Sprite>> textured;  // sprites that got a texture (eviction candidates)
  // Textures of at least this many bytes go as soon as nothing but their
  // bundle holds them and the last frame did not draw them (a room
  // background switched for another): a few of them kept for the usual
  // second would make a spike of their whole size.
  size_t releaseAtOnceBytes = size_t{1} << 20;
  std::vector<std::weak_ptr<Sprite>> large;  // the textured sprites of that size
  std::vector<std::pair<uint64_t, Sprite*>> scratch;
  size_t evicted = 0, decoded = 0, peakBytes = 0, unheld = 0, idle = 0;
  double finishMs = 0;

  WorkerPool& Pool() {
    if (!pool) {
      pool = std::make_unique<WorkerPool>(threads);
      if (paused) pool->SetPaused(true);
    }
    return *pool;
  }
};

// Never destroyed: holders may outlive static destruction order.
Pipeline& P() {
  static Pipeline* p = new Pipeline;
  return *p;
}

TextureHolder::~TextureHolder() {
  if (texture) {
    SDL_DestroyTexture(texture);
    P().bytes -= bytes;
  }
}

TextureHolder* HolderOf(const Sprite& sprite) { return static_cast<TextureHolder*>(sprite.keepAlive.get()); }

void FreeTexture(Sprite& sprite, TextureHolder& h) {
  if (h.texture) {
    SDL_DestroyTexture(h.texture);
    P().bytes -= h.bytes;
  }
  h.texture = nullptr;
  h.bytes = 0;
  sprite.texture = nullptr;
}

// The holder of a sprite that can get a texture; null otherwise (logged once
// where that is a wiring fault).
TextureHolder* Drawable(Sprite& sprite) {
  if (sprite.released) return nullptr;
  TextureHolder* h = HolderOf(sprite);
  if (!h || h->failed) return nullptr;
  if (!h->renderer) {
    // Opened for sizes only (headless tools); drawing it is a wiring mistake.
    if (!h->warnedNoRenderer) {
      Log::Warn("sprite '{}' of bundle '{}' cannot be drawn: its bundle was opened without a renderer", sprite.name,
                sprite.bundle);
      h->warnedNoRenderer = true;
    }
    return nullptr;
  }
  return h->file ? h : nullptr;
}

// Makes the texture from decoded pixels; false (logged once) when it cannot.
bool MakeTexture(Sprite& sprite, TextureHolder& h, const std::vector<uint8_t>& rgba, int width, int height,
                 const std::string& error) {
  h.queued = 0;
  if (rgba.empty()) {
    Log::Error("sprite '{}' in bundle '{}' cannot be decoded: {}", sprite.name, sprite.bundle, error);
    h.failed = true;  // said once; the sprite then draws nothing
    return false;
  }
  SDL_Texture* t = SDL_CreateTexture(h.renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!t || SDL_UpdateTexture(t, nullptr, rgba.data(), width * 4) != 0) {
    Log::Error("sprite '{}' in bundle '{}': no texture: {}", sprite.name, sprite.bundle, SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    h.failed = true;
    return false;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  h.texture = t;
  h.bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  sprite.texture = t;
  Pipeline& p = P();
  p.bytes += h.bytes;
  p.peakBytes = std::max(p.peakBytes, p.bytes);
  ++p.decoded;
  // Forget sprites that died on their own, so the list does not grow forever.
  if (p.textured.size() >= 64 && (p.textured.size() & (p.textured.size() - 1)) == 0) {
    std::erase_if(p.textured, [](const std::weak_ptr<Sprite>& s) { return s.expired(); });
  }
  p.textured.push_back(h.self);
  if (h.bytes >= p.releaseAtOnceBytes) {
    std::erase_if(p.large, [](const std::weak_ptr<Sprite>& w) {
      auto l = w.lock();
      return !l || !l->texture;
    });
    p.large.push_back(h.self);
  }
  return true;
}

// The first request that may begin now (drawn pictures first), marked taken
// with its bytes reserved; null when none fits or none is left. Called with
// the mutex held.
std::shared_ptr<Request> TakeLocked(Pipeline& p, bool drawsOnly) {
  for (auto* queue : {&p.drawQueue, &p.prefetchQueue}) {
    if (drawsOnly && queue != &p.drawQueue) break;
    while (!queue->empty() && queue->front()->taken) queue->pop_front();
    if (queue->empty()) continue;
    std::shared_ptr<Request>& r = queue->front();
    // A picture whose sprite has gone costs nothing: it is only handed back.
    const size_t bytes = r->sprite.expired() ? 0 : r->bytes;
    const size_t room = queue == &p.drawQueue ? p.decodeBudget : p.decodeBudget - p.decodeBudget / 4;
    if (bytes > 0 && p.reserved > 0 && p.reserved + bytes > room) return nullptr;  // waits for uploads
    std::shared_ptr<Request> out = std::move(r);
    queue->pop_front();
    out->taken = true;
    out->reserved = bytes;
    p.reserved += bytes;
    p.peakReserved = std::max(p.peakReserved, p.reserved);
    return out;
  }
  return nullptr;
}

// Decodes the first picture that fits the budget; false when none did. A
// worker's turn that found no room is counted, to be posted again later.
bool DecodeNext(bool drawsOnly) {
  Pipeline& p = P();
  std::shared_ptr<Request> r;
  {
    std::lock_guard lock(p.mutex);
    r = TakeLocked(p, drawsOnly);
    if (!r) {
      if (!drawsOnly && (!p.drawQueue.empty() || !p.prefetchQueue.empty())) ++p.stalled;
      return false;
    }
  }
  Decoded d;
  d.request = r;
  d.reserved = r->reserved;
  // The request holds the bytes and a weak handle only: the sprite may go
  // while it decodes, and is never freed on a worker.
  if (r->sprite.expired()) {
    d.dropped = true;
  } else {
    if (!DecodePng32(r->file->data + r->offset, r->length, PixelOrder::BGRA, d.rgba, d.width, d.height, &d.error))
      d.rgba.clear();
  }
  {
    std::lock_guard lock(p.mutex);
    p.done.push_back(std::move(d));
  }
  p.decodedCv.notify_all();
  return true;
}

void WorkerTurn() { DecodeNext(false); }

void Post(TextureHolder& h, int priority) {
  if (h.queued >= priority) return;
  Pipeline& p = P();
  if (h.request) {
    // Raised from a prefetch to a draw: it moves up to the drawn pictures'
    // queue unless a worker has it already.
    h.queued = priority;
    h.request->priority = priority;
    ++p.drawsWaiting;
    std::lock_guard lock(p.mutex);
    if (h.request->taken) return;
    p.drawQueue.push_back(h.request);
  } else {
    auto r = std::make_shared<Request>();
    r->sprite = h.self;
    r->file = h.file;
    r->offset = h.offset;
    r->length = h.length;
    r->bytes = h.decodedBytes;
    r->priority = priority;
    h.request = r;
    h.queued = priority;
    ++p.waiting;
    if (priority >= kVisible) ++p.drawsWaiting;
    std::lock_guard lock(p.mutex);
    (priority >= kVisible ? p.drawQueue : p.prefetchQueue).push_back(std::move(r));
  }
  p.Pool().Post(&WorkerTurn, priority);
}

// Workers' turns that found no room get another once decodes have been
// handed back (or nothing is reserved any more).
void Resume(Pipeline& p, size_t freed) {
  int turns = 0;
  {
    std::lock_guard lock(p.mutex);
    p.reserved -= freed;
    if (p.stalled == 0 || (freed == 0 && p.reserved > 0)) return;
    turns = std::exchange(p.stalled, 0);
  }
  for (int i = 0; i < turns; ++i) p.Pool().Post(&WorkerTurn, kVisible);
}

// Makes textures of finished decodes, up to `uploadBudget` bytes (unlimited: SIZE_MAX).
void HandBack(Pipeline& p, size_t uploadBudget) {
  size_t uploaded = 0, freed = 0;
  while (true) {
    if (p.handed == p.handing.size()) {
      p.handing.clear();
      p.handed = 0;
      std::lock_guard lock(p.mutex);
      if (p.done.empty()) break;
      p.handing.swap(p.done);
    }
    Decoded& d = p.handing[p.handed];
    const size_t cost = d.rgba.size();
    if (uploaded > 0 && uploaded + cost > uploadBudget) break;  // the rest next frame
    ++p.handed;
    --p.waiting;
    if (d.request->priority >= kVisible) --p.drawsWaiting;
    SpritePtr s = d.request->sprite.lock();
    TextureHolder* h = s ? HolderOf(*s) : nullptr;
    if (h && h->request == d.request) {
      h->request.reset();
      h->queued = 0;
    }
    if (h && !s->released && !h->texture && !h->failed && !d.dropped && h->renderer) {
      MakeTexture(*s, *h, d.rgba, d.width, d.height, d.error);
      uploaded += cost;
    }
    freed += d.reserved;
    d = Decoded{};  // frees the pixels now
  }
  Resume(p, freed);
}

// Frames after which a texture nothing holds but its bundle goes.
constexpr uint64_t kUnheldFrames = 60;

void Evict(Pipeline& p) {
  // Large pictures nothing shows any more: every frame, not after a second.
  if (!p.large.empty()) {
    std::erase_if(p.large, [&p](const std::weak_ptr<Sprite>& w) {
      auto s = w.lock();
      TextureHolder* h = s ? HolderOf(*s) : nullptr;
      if (!h || !h->texture) return true;
      if (s.use_count() > 2 || h->lastDrawn + 1 >= p.frame) return false;
      FreeTexture(*s, *h);
      ++p.unheld;
      return true;
    });
  }
  // The pictures of a screen that has gone: their sprites are held by their
  // bundle alone (the one count) and this look (the other). Checked twice a second.
  if (p.frame % 30 == 0) {
    bool freed = false;
    for (auto& w : p.textured) {
      auto s = w.lock();
      TextureHolder* h = s ? HolderOf(*s) : nullptr;
      if (!h || !h->texture) continue;
      if (s.use_count() <= 2 && h->lastDrawn + kUnheldFrames < p.frame) {
        FreeTexture(*s, *h);
        ++p.unheld;
        freed = true;
      } else if (h->lastDrawn + p.idleFrames < p.frame) {
        FreeTexture(*s, *h);
        ++p.idle;
        freed = true;
      }
    }
    if (freed) {
      std::erase_if(p.textured, [](const std::weak_ptr<Sprite>& w) {
        auto s = w.lock();
        return !s || !s->texture;
      });
    }
  }
  if (p.bytes <= p.budget) return;
  // Oldest first among the textures not drawn in the last two frames.
  p.scratch.clear();
  for (auto& w : p.textured) {
    if (auto s = w.lock()) {
      TextureHolder* h = HolderOf(*s);
      if (h && h->texture && h->lastDrawn + 2 < p.frame) p.scratch.emplace_back(h->lastDrawn, s.get());
    }
  }
  std::sort(p.scratch.begin(), p.scratch.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A little below the budget, so the next frames do not evict one by one.
  const size_t target = p.budget - p.budget / 8;
  for (auto& [drawn, s] : p.scratch) {
    if (p.bytes <= target) break;
    FreeTexture(*s, *HolderOf(*s));
    ++p.evicted;
  }
  p.scratch.clear();
  std::erase_if(p.textured, [](const std::weak_ptr<Sprite>& w) {
    auto s = w.lock();
    return !s || !s->texture;
  });
}

void PrefetchHook(Sprite& sprite) { PrefetchSpriteTexture(sprite); }

}  // namespace

SDL_Texture* EnsureSpriteTexture(Sprite& sprite) {
  TextureHolder* h = Drawable(sprite);
  if (!h) return nullptr;
  h->lastDrawn = P().frame;
  if (h->texture) return h->texture;
  std::vector<uint8_t> rgba;
  int w = 0, hh = 0;
  std::string error;
  if (!DecodePng32(h->file->data + h->offset, h->length, PixelOrder::BGRA, rgba, w, hh, &error)) rgba.clear();
  return MakeTexture(sprite, *h, rgba, w, hh, error) ? h->texture : nullptr;
}

SDL_Texture* RequestSpriteTexture(Sprite& sprite) {
  TextureHolder* h = Drawable(sprite);
  if (!h) return nullptr;
  h->lastDrawn = P().frame;
  if (h->texture) return h->texture;
  Post(*h, kVisible);
  return nullptr;
}

void PrefetchSpriteTexture(Sprite& sprite) {
  TextureHolder* h = Drawable(sprite);
  if (!h || h->texture) return;
  Post(*h, kPrefetch);
}

bool SpriteDecodePending(const Sprite& sprite) {
  const TextureHolder* h = HolderOf(sprite);
  return h && h->queued > 0 && !h->texture;
}

void SpriteTextures::BeginFrame() {
  Pipeline& p = P();
  ++p.frame;
  if (p.pool && p.pool->threads() == 0) {
    // No threads: decode here, a few pictures a frame.
    p.pool->RunQueued(4);
  }
  if (p.waiting > 0) HandBack(p, p.uploadBudget);
  Evict(p);
}

bool SpriteTextures::SkipFrame() {
  // The same work as a drawn frame's start: decodes that finished after the
  // last drawn frame (pictures asked for ahead of need) become textures that
  // age like the others, rather than waiting as pixels for the next one.
  const Pipeline& p = P();
  const size_t freed = p.evicted + p.unheld + p.idle;
  BeginFrame();
  return p.evicted + p.unheld + p.idle != freed;
}

void SpriteTextures::FinishRequested() {
  // Only the pictures drawn: prefetches go on behind them as usual.
  Pipeline& p = P();
  if (p.drawsWaiting == 0) return;
  const auto start = std::chrono::steady_clock::now();
  while (true) {
    HandBack(p, SIZE_MAX);
    if (p.drawsWaiting == 0) break;
    if (DecodeNext(/*drawsOnly=*/true)) continue;
    // Nothing this thread may begin: workers have the rest, or the budget is
    // taken by decodes still running. Either way one of them hands back.
    std::unique_lock lock(p.mutex);
    p.decodedCv.wait(lock, [&p] { return !p.done.empty(); });
  }
  p.finishMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void SpriteTextures::WaitDecoded() {
  Pipeline& p = P();
  if (p.pool) p.pool->WaitIdle(/*help=*/false);
}

void SpriteTextures::SetBudget(size_t bytes) { P().budget = bytes; }

void SpriteTextures::SetIdleFrames(uint64_t frames) { P().idleFrames = frames; }
void SpriteTextures::SetReleaseAtOnceBytes(size_t bytes) { P().releaseAtOnceBytes = bytes; }
size_t SpriteTextures::releaseAtOnceBytes() { return P().releaseAtOnceBytes; }

uint64_t SpriteTextures::idleFrames() { return P().idleFrames; }
size_t SpriteTextures::budget() { return P().budget; }
size_t SpriteTextures::bytes() { return P().bytes; }
void SpriteTextures::SetUploadBudget(size_t bytes) { P().uploadBudget = bytes; }

void SpriteTextures::SetDecodeBudget(size_t bytes) {
  Pipeline& p = P();
  {
    std::lock_guard lock(p.mutex);
    p.decodeBudget = std::max<size_t>(bytes, 1);
  }
  Resume(p, 0);  // a larger budget may let waiting pictures begin
}

size_t SpriteTextures::decodeBudget() { return P().decodeBudget; }

void SpriteTextures::SetThreads(int threads) {
  Pipeline& p = P();
  if (p.threads == threads && p.pool) return;
  if (p.pool) p.pool->WaitIdle();
  p.pool.reset();  // turns that found no room are posted to the next pool
  p.threads = std::max(0, threads);
}

void SpriteTextures::SetPaused(bool paused) {
  Pipeline& p = P();
  p.paused = paused;
  if (p.pool) p.pool->SetPaused(paused);
}

void SpriteTextures::Shutdown() {
  Pipeline& p = P();
  p.pool.reset();  // drops decodes not begun, waits for running ones
  {
    std::lock_guard lock(p.mutex);
    p.done.clear();
    p.drawQueue.clear();
    p.prefetchQueue.clear();
    p.reserved = 0;
    p.stalled = 0;
  }
  p.handing.clear();
  p.handed = 0;
  p.waiting = 0;
  p.drawsWaiting = 0;
}

SpriteTextures::Stats SpriteTextures::stats() {
  Pipeline& p = P();
  Stats s;
  s.decoded = p.decoded;
  s.evicted = p.evicted;
  s.waiting = p.waiting;
  s.peakBytes = p.peakBytes;
  s.finishMs = p.finishMs;
  {
    std::lock_guard lock(p.mutex);
    s.decodingBytes = p.reserved;
    s.peakDecodingBytes = p.peakReserved;
  }
  s.unheld = p.unheld;
  s.idle = p.idle;
  return s;
}

void SpriteTextures::ResetPeaks() {
  Pipeline& p = P();
  p.peakBytes = p.bytes;
  std::lock_guard lock(p.mutex);
  p.peakReserved = p.reserved;
}

void ReleaseSprite(Sprite& sprite) {
  sprite.released = true;
  if (TextureHolder* h = HolderOf(sprite)) FreeTexture(sprite, *h);
  sprite.texture = nullptr;
  sprite.keepAlive.reset();
}

void TextureRegistry::Add(const SpritePtr& sprite) {
  // Forget sprites that died on their own, so the list does not grow forever.
  if (sprites_.size() > 64 && sprites_.size() % 64 == 0) {
    std::erase_if(sprites_, [](const std::weak_ptr<Sprite>& w) { return w.expired(); });
  }
  sprites_.push_back(sprite);
}

void TextureRegistry::ReleaseAll() {
  for (auto& w : sprites_) {
    if (auto s = w.lock()) ReleaseSprite(*s);
  }
  sprites_.clear();
}

size_t TextureRegistry::liveCount() {
  size_t n = 0;
  for (auto& w : sprites_) {
    if (auto s = w.lock(); s && !s->released) ++n;
  }
  return n;
}

std::shared_ptr<SpriteBundle> SpriteBundle::Open(std::string_view bundleName, SDL_Renderer* renderer,
                                                 std::shared_ptr<TextureRegistry> registry) {
  const std::string path = Resources::StreamingRoot() + "/" + BundleFileName(bundleName);
  std::shared_ptr<SpriteBundle> b(new SpriteBundle());
  std::string why;
  auto file = BundleFile::Open(path, &why);
  if (!file && FetchStreamingFile(path)) file = BundleFile::Open(path, &why);
  if (!file) {
    Log::Warn("sprite bundle '{}' missing: {}", bundleName, why);
    return nullptr;
  }
  b->file_ = file;
  auto index = BundleIndex::Parse(file->data, file->size, &why);
  if (!index) {
    Log::Error("sprite bundle '{}' ({}) is unusable: {}", bundleName, path, why);
    return nullptr;
  }
  b->index_ = std::move(*index);
  b->name_ = std::string(bundleName);
  b->renderer_ = renderer;
  b->registry_ = registry ? std::move(registry) : std::make_shared<TextureRegistry>();
  return b;
}

SpriteBundle::~SpriteBundle() = default;

std::vector<std::string> SpriteBundle::SpriteNames() const {
  std::vector<std::string> names;
  for (auto& e : index_.entries()) names.push_back(e.name);
  return names;
}

SpritePtr SpriteBundle::GetSprite(std::string_view spriteName) {
  if (unloaded_) return nullptr;
  if (auto it = sprites_.find(spriteName); it != sprites_.end()) return it->second;
  const BundleEntry* e = index_.Find(spriteName);
  if (!e) return nullptr;

  auto sprite = std::make_shared<Sprite>();
  sprite->name = e->name;
  sprite->bundle = name_;
  sprite->width = static_cast<float>(e->nativeWidth);
  sprite->height = static_cast<float>(e->nativeHeight);
  sprite->pivot = Vector2(e->pivotX, e->pivotY);
  int w = 0, h = 0;
  if (e->length > 0) {
    const uint8_t* png = file_->data + e->offset;
    if (!PngSize(png, e->length, w, h)) {
      Log::Error("sprite '{}' in bundle '{}' is not a PNG", e->name, name_);
      return nullptr;
    }
    auto holder = std::make_shared<TextureHolder>();
    holder->self = sprite;
    holder->decodedBytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (renderer_) {
      holder->renderer = renderer_;
      holder->file = file_;
      holder->offset = e->offset;
      holder->length = e->length;
    }
    sprite->keepAlive = holder;
  }
  // The file keeps trim offsets from the top-left; sprites measure from the lower-left.
  sprite->trim = Rect{static_cast<float>(e->trimX), static_cast<float>(e->nativeHeight - e->trimY - h),
                      static_cast<float>(w), static_cast<float>(h)};
  sprites_.emplace(e->name, sprite);
  registry_->Add(sprite);
  return sprite;
}

void SpriteBundle::Unload(bool releaseSprites) {
  if (releaseSprites) {
    for (auto& [n, s] : sprites_) ReleaseSprite(*s);
  }
  sprites_.clear();
  // Sprites handed out and not drawn yet keep their own share of the bytes.
  file_.reset();
  index_ = BundleIndex();
  unloaded_ = true;
}

size_t SpriteBundle::ForgetUnused() {
  std::erase_if(sprites_, [](const auto& entry) { return entry.second.use_count() == 1; });
  return sprites_.size();
}

BundleSpriteSource::BundleSpriteSource(SDL_Renderer* renderer)
    : renderer_(renderer), registry_(std::make_shared<TextureRegistry>()) {
  SetSpritePrefetcher(&PrefetchHook);
}

BundleSpriteSource::~BundleSpriteSource() { ReleaseEverything(); }

std::shared_ptr<SpriteBundle> BundleSpriteSource::Bundle(std::string_view bundleName) {
  if (auto it = bundles_.find(bundleName); it != bundles_.end()) return it->second;
  auto b = SpriteBundle::Open(bundleName, renderer_, registry_);
  if (b) bundles_.emplace(std::string(bundleName), b);  // failures are not cached: retried next time
  return b;
}

SpritePtr BundleSpriteSource::GetSprite(std::string_view bundle, std::string_view name) {
  auto b = Bundle(bundle);
  return b ? b->GetSprite(name) : nullptr;
}

void BundleSpriteSource::UnloadAll(bool releaseSprites) {
  for (auto& [n, b] : bundles_) b->Unload(releaseSprites);
  bundles_.clear();
}

void BundleSpriteSource::ReleaseUnused() {
  std::erase_if(bundles_, [](auto& entry) {
    if (entry.second->ForgetUnused() > 0) return false;
    entry.second->Unload(false);
    return true;
  });
}

void BundleSpriteSource::ReleaseEverything() {
  UnloadAll(true);
  registry_->ReleaseAll();
}

}  // namespace engine
