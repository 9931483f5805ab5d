// Sprite bundles at run time.
//
// A bundle is a file of named PNG sprites (engine/base/bundle.h) at
//   <streaming assets>/<lower-case bundle name>.bytes
// Opening maps the file into memory and checks its index; only the pages
// read take memory (the index, the pictures decoded), so a big sheet asked
// for one sprite costs little, as does asking for many sprites until they are
// shown. A file replaced on disk while open keeps its old contents for the
// bundle that has it open. A truncated or corrupt file opens as missing,
// with one log line giving the reason; a later request tries the file again.
//
// Pictures decode off the main thread. The first draw of a sprite asks worker
// threads to decode its PNG (RequestSpriteTexture) and draws nothing; the
// texture is made on the main thread at the start of a later drawn frame
// (SpriteTextures::BeginFrame), usually the next one. Drawing never waits for
// a picture, except a frame that must be complete (the first frame, a
// capture: SpriteTextures::FinishRequested). EnsureSpriteTexture decodes at
// once on the calling thread. Lists can ask for pictures ahead of need
// (PrefetchSpriteTexture, also reachable from the core as PrefetchSprite).
//
// Pictures decoded and not made into textures yet have a budget of their own
// (SpriteTextures::SetDecodeBudget): a worker does not begin a decode that
// would take the bytes waiting beyond it until uploads have made room. What a
// frame draws comes before pictures asked for ahead of need, which leave a
// quarter of the budget to it; a picture larger than the whole budget decodes
// alone.
//
// Textures share a budget (SpriteTextures::SetBudget): beyond it the
// textures drawn least recently, and not in the last frames, are freed. The
// texture of a sprite that nothing holds any more but its bundle (its screen
// has closed) goes a second after it was last drawn (a large one, such as a
// background switched for another, as soon as a frame has not drawn it), and
// one still held but not drawn (a hidden list, a cached screen) about ten
// seconds after. Either
// way the sprite decodes again the next time it is drawn.
//
// Unloading a bundle with releaseSprites set frees the textures of every
// sprite taken from it and marks those sprites released, so a sprite obtained
// earlier no longer draws; asking again after that returns a new sprite from
// the reopened file. (An image still showing a released sprite resolves its
// sprite reference again: see SceneRenderer.)
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bundle.h"
#include "engine/core/sprite.h"

namespace engine {
class WorkerPool;
}

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureRegistry;
struct BundleFile;

class SpriteBundle {
 public:
  // Null when the file is missing or not a valid bundle (logged).
  // renderer may be null: sprites then carry sizes but no texture.
  static std::shared_ptr<SpriteBundle> Open(std::string_view bundleName, SDL_Renderer* renderer,
                                            std::shared_ptr<TextureRegistry> registry = nullptr);
  ~SpriteBundle();

  const std::string& name() const { return name_; }
  // Sprite names in the bundle, sorted.
  std::vector<std::string> SpriteNames() const;
  // The sprite by name (the same object on every call until unloaded); null
  // when the bundle has no such sprite or its picture cannot be decoded.
  SpritePtr GetSprite(std::string_view spriteName);
  // Drops the file's bytes; with releaseSprites also every texture handed out.
  void Unload(bool releaseSprites);
  // Forgets the sprites nothing else holds (their textures go with them).
  // Returns how many sprites are still held elsewhere.
  size_t ForgetUnused();
  bool unloaded() const { return unloaded_; }

 private:
  SpriteBundle() = default;
  std::string name_;
  std::shared_ptr<const BundleFile> file_;
  BundleIndex index_;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<TextureRegistry> registry_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
  bool unloaded_ = false;
};

// Keeps track of every live sprite texture so that all of them can be freed
// before the renderer goes away (sprites may outlive the front end inside
// scene objects; they then read as released).
class TextureRegistry {
 public:
  void Add(const SpritePtr& sprite);
  // Frees every live texture and marks its sprite released.
  void ReleaseAll();
  size_t liveCount();

 private:
  std::vector<std::weak_ptr<Sprite>> sprites_;
};

// Frees a sprite's texture and marks it released (safe to call twice).
void ReleaseSprite(Sprite& sprite);

// The sprite's texture, decoding its picture now (on the calling thread) when
// it is not ready. Null for a released sprite, one without pixels, one from a
// bundle opened without a renderer, or one whose picture cannot be decoded
// (logged once).
SDL_Texture* EnsureSpriteTexture(Sprite& sprite);
// The sprite's texture when it is ready; otherwise null, after asking the
// workers to decode it (once). Marks the sprite as drawn this frame.
SDL_Texture* RequestSpriteTexture(Sprite& sprite);
// Asks for the picture to be decoded soon, behind pictures being drawn.
void PrefetchSpriteTexture(Sprite& sprite);
// True when the sprite's picture waits for (or is in) a decode.
bool SpriteDecodePending(const Sprite& sprite);

// The decode workers, the hand-back of their pictures and the texture budget
// (main thread only, except where said).
class SpriteTextures {
 public:
  // Start of a drawn frame: makes the textures of finished decodes (at most
  // the upload budget's bytes of them), then frees textures beyond the budget.
  static void BeginFrame();
  // A frame that draws nothing (headless between pictures): it still counts
  // towards the textures' ages, so what is no longer shown is freed as it
  // would be while drawing. True when it freed a texture.
  static bool SkipFrame();
  // Decodes every picture drawn so far, helping on this thread, and makes
  // their textures: a frame that must show everything it draws. Pictures
  // asked for ahead of need go on decoding behind it.
  static void FinishRequested();
  // Waits until the workers have decoded everything asked for, as far as the
  // decode budget lets them (tests: "the decode has finished"); the textures
  // are made by the next BeginFrame.
  static void WaitDecoded();

  // Bytes of decoded pictures kept as textures (4 per pixel). Default 96 MiB.
  static void SetBudget(size_t bytes);
  static size_t budget();
  static size_t bytes();
  // Frames (drawn or skipped) after which a texture held but not drawn is
  // freed (checked twice a second). Default 600, about ten seconds.
  static void SetIdleFrames(uint64_t frames);
  static uint64_t idleFrames();
  // Textures of at least this many bytes that nothing but their bundle holds
  // go once a frame has not drawn them, without the second's wait. Default 1 MiB.
  static void SetReleaseAtOnceBytes(size_t bytes);
  static size_t releaseAtOnceBytes();
  // Bytes of new textures made per frame (making them costs about a
  // millisecond per megabyte with a software GL); a picture larger than it
  // still goes, alone. Default 8 MiB.
  static void SetUploadBudget(size_t bytes);
  // Bytes of decoded pictures that may wait for their textures at once
  // (decodes begun count in full). Default 8 MiB.
  static void SetDecodeBudget(size_t bytes);
  static size_t decodeBudget();
  // Decode threads; 0 decodes in BeginFrame on the main thread (builds
  // without threads). Applies to decodes asked for afterwards.
  static void SetThreads(int threads);
  // Holds the workers before their next picture (tests of a decode that has
  // not finished yet).
  static void SetPaused(bool paused);
  // Stops the workers and drops everything not handed back (shutdown).
  static void Shutdown();

  struct Stats {
    size_t decoded = 0;   // pictures made into textures
    size_t evicted = 0;   // textures freed by the budget
    size_t unheld = 0;    // textures freed because nothing but their bundle held them
    size_t idle = 0;      // textures freed because they were not drawn for ten seconds
    size_t waiting = 0;   // decodes asked for and not handed back yet
    size_t peakBytes = 0; // most bytes of textures at once
    size_t decodingBytes = 0;      // of pictures being decoded or waiting for their textures
    size_t peakDecodingBytes = 0;  // most of them at once
    double finishMs = 0;           // spent in FinishRequested (frames that must show their pictures)
  };
  static Stats stats();
  // The peaks start again from what is there now (a figure per screen).
  static void ResetPeaks();
};

// The sprite source templates resolve through: opens bundles on first use and
// keeps them until UnloadAll or, once nothing shows their sprites, ReleaseUnused.
class BundleSpriteSource final : public SpriteSource {
 public:
  explicit BundleSpriteSource(SDL_Renderer* renderer);
  ~BundleSpriteSource() override;

  SpritePtr GetSprite(std::string_view bundle, std::string_view name) override;
  // The open bundle (opening it if needed); null when it cannot be opened.
  std::shared_ptr<SpriteBundle> Bundle(std::string_view bundleName);
  void UnloadAll(bool releaseSprites);
  // Closes every bundle none of whose sprites is held outside it, and forgets
  // the unheld sprites of the others (their textures go).
  void ReleaseUnused() override;
  // Frees every texture handed out by any bundle (shutdown).
  void ReleaseEverything();
  const std::shared_ptr<TextureRegistry>& registry() const { return registry_; }

 private:
  SDL_Renderer* renderer_;
  std::shared_ptr<TextureRegistry> registry_;
  std::map<std::string, std::shared_ptr<SpriteBundle>, std::less<>> bundles_;
};

}  // namespace engine
