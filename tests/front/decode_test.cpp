// Pictures decode the same whatever kind of PNG they come in; decoded
// pictures waiting for their textures stay within the decode budget, every
// picture asked for still arrives, and what a frame draws is decoded before
// pictures asked for ahead of need.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "engine/base/bundle.h"
#include "engine/base/resources.h"
#include "engine/base/workers.h"
#include "engine/front/picture.h"
#include "engine/front/sprite_bundles.h"
#include "tests/front/test_support.h"
#include "tools/bundlepack/fixture_art.h"

namespace {

using engine::SpriteTextures;

// The first half puts many sprites through SpriteTextures: tests prefetch or request them, let
// decodes finish with WaitDecoded, and have BeginFrame turn the decoded pixels into textures,
// checking byte counts and order on the way. SpriteTextures is static state shared between tests,
// so the fixture puts its pause, budget and thread settings back. The second half calls
// DecodePng32 directly, on pictures written by libpng in many formats, on damaged files and on the
// pictures in the fixture bundle. It compares the pixels with computed values or with what
// SDL_image reads.
class DecodeBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetStreamingRoot(dir.path());
    std::vector<uint8_t> bundle;
    std::string err;
    ASSERT_TRUE(bundlepack::MakeFixtureBundle(bundle, &err)) << err;
    // The same pictures under several bundle names: as many distinct sprites
    // (each decodes on its own) as a list screen asks for.
    for (int i = 0; i < kCopies; ++i) {
      ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / ("pics" + std::to_string(i) + ".bytes"), bundle, &err)) << err;
    }
    Load();
  }
  // Opens the bundles afresh: sprites that have never been decoded.
  void Load() {
    // Null on the first call, from SetUp. Later calls release the old source's textures before it
    // is replaced.
    if (sprites) sprites->ReleaseEverything();
    pictures.clear();
    sprites = std::make_shared<engine::BundleSpriteSource>(fronttest::HeadlessDisplay().renderer());
    for (int i = 0; i < kCopies; ++i) {
      auto b = sprites->Bundle("pics" + std::to_string(i));
      ASSERT_NE(b, nullptr);
      for (const auto& name : b->SpriteNames()) {
        // A sprite with an empty trim has no pixels to decode, so it is kept out of a list whose
        // members must all end up with a texture.
        if (auto s = b->GetSprite(name); s && s->trim.width > 0) pictures.push_back(s);
      }
    }
    // Each copy holds the same pictures, so 20 over six bundles means at least four usable ones in
    // each, as three would give only 18.
    ASSERT_GE(pictures.size(), 20u);
  }
  void TearDown() override {
    // Unpausing comes first: the workers take nothing while paused, and the waits below are there
    // to drain what a test left queued.
    SpriteTextures::SetPaused(false);
    SpriteTextures::SetDecodeBudget(decodeBudget0);
    SpriteTextures::SetThreads(threads0);
    SpriteTextures::WaitDecoded();
    SpriteTextures::FinishRequested();
    // Hands over what has been decoded, so nothing is still on its way when the sprites and their
    // source are released.
    SpriteTextures::BeginFrame();
    pictures.clear();
    sprites->ReleaseEverything();
  }

  // Decoded size at four bytes a pixel: a 100 x 50 trim counts as 20000 bytes.
  static size_t Bytes(const engine::Sprite& s) { return static_cast<size_t>(s.trim.width * s.trim.height) * 4; }
  // Needed for the bound, because a picture larger than the budget still has to be decoded, alone.
  // Gives 0 for an empty list.
  size_t Largest() const {
    size_t most = 0;
    for (const auto& s : pictures) most = std::max(most, Bytes(*s));
    return most;
  }
  // True for an empty list as well, which the size check in Load rules out.
  bool AllTextured() const {
    return std::all_of(pictures.begin(), pictures.end(), [](const auto& s) { return s->texture != nullptr; });
  }

  static constexpr int kCopies = 6;
  fronttest::TempDir dir;
  std::shared_ptr<engine::BundleSpriteSource> sprites;
  std::vector<engine::SpritePtr> pictures;
  // Read when the fixture object is built, before a test body can change the budget.
  const size_t decodeBudget0 = SpriteTextures::decodeBudget();
  const int threads0 = engine::WorkerPool::DefaultThreads();
};

TEST_F(DecodeBudgetTest, PicturesWaitingForTexturesNeverExceedTheBudgetAndAllArrive) {
  struct Case {
    const char* what;
    int threads;
    size_t budget;  // 0: twice the largest picture
  };
  const Case cases[] = {
      {"a budget smaller than any picture: one at a time", 3, 1},
      {"room for about two pictures, three workers", 3, 0},
      {"room for about two pictures, decoded on the main thread", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case left its sprites with textures, so each case needs fresh ones that have
    // yet to be decoded.
    Load();
    SpriteTextures::SetThreads(c.threads);
    // With a largest picture of 40000 bytes, a case budget of 0 becomes 80000 and the bound is the
    // same; a budget of 1 stays 1 and the bound rises to 40000.
    const size_t budget = c.budget ? c.budget : 2 * Largest();
    SpriteTextures::SetDecodeBudget(budget);
    const size_t bound = std::max(budget, Largest());  // a larger picture goes alone
    // The counter runs on from earlier cases and tests, so only the difference is compared.
    const size_t decoded0 = SpriteTextures::stats().decoded;
    SpriteTextures::ResetPeaks();

    for (const auto& s : pictures) engine::PrefetchSpriteTexture(*s);
    int frames = 0;
    // Stops after 200 rounds, so a picture that never arrives fails the test instead of hanging
    // it.
    for (; frames < 200 && !AllTextured(); ++frames) {
      SpriteTextures::WaitDecoded();
      // Sampled between the wait and BeginFrame, when finished decodes are still held as pixels
      // and the total is at its highest for the round.
      const auto st = SpriteTextures::stats();
      ASSERT_LE(st.decodingBytes, bound) << "after " << frames << " frames";
      SpriteTextures::BeginFrame();
    }
    EXPECT_TRUE(AllTextured()) << "after " << frames << " frames";
    EXPECT_EQ(SpriteTextures::stats().decoded, decoded0 + pictures.size()) << "each decoded once";
    EXPECT_EQ(SpriteTextures::stats().waiting, 0u);
    EXPECT_EQ(SpriteTextures::stats().decodingBytes, 0u);
    // The peak also covers moments between the samples, while workers were running.
    EXPECT_LE(SpriteTextures::stats().peakDecodingBytes, bound);
    EXPECT_GT(SpriteTextures::stats().peakDecodingBytes, 0u);
    // With a budget of one byte nothing fits beside another picture, so each round yields at most
    // one texture: 24 pictures need 24 rounds or more.
    if (c.budget == 1) {
      EXPECT_GE(frames, static_cast<int>(pictures.size())) << "one picture a frame";
    }
  }
}

TEST_F(DecodeBudgetTest, APictureTheFrameDrawsIsDecodedBeforePicturesAskedForAheadOfNeed) {
  SpriteTextures::SetDecodeBudget(1);  // one decode at a time shows the order
  // Pausing lets the whole queue build up before a worker takes anything; otherwise the first
  // prefetch could start before the drawn picture is asked for.
  SpriteTextures::SetPaused(true);
  for (const auto& s : pictures) engine::PrefetchSpriteTexture(*s);
  // The frame draws the picture prefetched last.
  engine::Sprite& drawn = *pictures.back();
  // Returns null because the texture is not ready, but it moves the waiting prefetch ahead of the
  // others.
  EXPECT_EQ(engine::RequestSpriteTexture(drawn), nullptr);
  SpriteTextures::SetPaused(false);
  SpriteTextures::WaitDecoded();
  SpriteTextures::BeginFrame();
  EXPECT_NE(drawn.texture, nullptr);
  const auto ready = std::count_if(pictures.begin(), pictures.end(), [](const auto& s) { return s->texture; });
  EXPECT_EQ(ready, 1) << "the prefetches wait for room behind it";
  for (int i = 0; i < 200 && !AllTextured(); ++i) {
    SpriteTextures::WaitDecoded();
    SpriteTextures::BeginFrame();
  }
  EXPECT_TRUE(AllTextured());
}

TEST_F(DecodeBudgetTest, AFrameThatMustShowItsPicturesWaitsForThemAloneNotForPrefetches) {
  SpriteTextures::SetPaused(true);  // the workers take nothing: only this thread decodes
  const size_t decoded0 = SpriteTextures::stats().decoded;
  // Sprites 0 and 1 are left out, so they enter the queue only through the requests below, after
  // all the prefetches.
  for (size_t i = 2; i < pictures.size(); ++i) engine::PrefetchSpriteTexture(*pictures[i]);
  EXPECT_EQ(engine::RequestSpriteTexture(*pictures[0]), nullptr);
  EXPECT_EQ(engine::RequestSpriteTexture(*pictures[1]), nullptr);
  SpriteTextures::FinishRequested();
  EXPECT_NE(pictures[0]->texture, nullptr);
  EXPECT_NE(pictures[1]->texture, nullptr);
  // Exactly two decodes: finishing the frame's requests must not pull in any prefetch that was
  // queued earlier.
  EXPECT_EQ(SpriteTextures::stats().decoded, decoded0 + 2);
  EXPECT_TRUE(engine::SpriteDecodePending(*pictures[2])) << "still on its way, behind";
  // A prefetch the frame then draws is waited for too.
  EXPECT_EQ(engine::RequestSpriteTexture(*pictures[5]), nullptr);
  SpriteTextures::FinishRequested();
  EXPECT_NE(pictures[5]->texture, nullptr);
  // Sprite 4 was queued just before sprite 5, so it would have a texture if the queue were simply
  // worked through up to the requested one.
  EXPECT_EQ(pictures[4]->texture, nullptr);
}

}  // namespace

// ---- the PNG kinds a picture may come in ------------------------------------

namespace {

// The test table fills these fields by position, so reordering them or adding one in the middle
// changes the meaning of its rows.
struct PngKind {
  const char* what;
  int colorType, bitDepth;
  bool interlaced = false;
  bool transparentIndex = false;  // a palette whose first entry is see-through
  int filters = PNG_ALL_FILTERS;  // the row filters the writer may choose from
  int width = 5, height = 3;
  size_t chunkBytes = 8192;  // the writer's buffer: smaller splits the pixels over several chunks
};

// The write callback for libpng. The io pointer is the vector given to png_set_write_fn, which
// must live until the writing ends.
void AppendBytes(png_structp png, png_bytep data, size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// A picture of the kind (8 bits a channel or fewer): channel values from
// (x, y), written by libpng. `want` gets the RGBA it should decode to.
std::vector<uint8_t> WriteKind(const PngKind& k, std::vector<uint8_t>& want) {
  const int kPw = k.width, kPh = k.height;
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // No error handler was given, so libpng reports a failure by jumping back here. The empty result
  // is what callers check for.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "cannot write the test picture";
    return {};
  }
  png_set_write_fn(png, &out, AppendBytes, nullptr);
  png_set_filter(png, 0, k.filters);
  // libpng writes out an IDAT chunk each time this buffer fills, so a size of 64 spreads the
  // pixels over many chunks.
  png_set_compression_buffer_size(png, k.chunkBytes);
  png_set_IHDR(png, info, kPw, kPh, k.bitDepth, k.colorType, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4] = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {255, 255, 255}};
  png_byte alpha[1] = {0};
  // The palette and its transparency must be set before png_write_info, which writes them ahead of
  // the pixels. The one alpha value applies to entry 0; entries without a value are opaque.
  if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette, 4);
    if (k.transparentIndex) png_set_tRNS(png, info, alpha, 1, nullptr);
  }
  png_write_info(png, info);
  const int channels = k.colorType == PNG_COLOR_TYPE_RGBA         ? 4
                       : k.colorType == PNG_COLOR_TYPE_RGB        ? 3
                       : k.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                   : 1;
  std::vector<std::vector<png_byte>> rows(kPh, std::vector<png_byte>(kPw * channels + 1));
  want.assign(kPw * kPh * 4, 0);
  for (int y = 0; y < kPh; ++y) {
    for (int x = 0; x < kPw; ++x) {
      uint8_t* px = &want[(static_cast<size_t>(y) * kPw + static_cast<size_t>(x)) * 4];
      // Pixel (1, 1) gets 47, 64, 226 and 115. In the wider pictures the sums leave the byte range
      // and the casts wrap them: at x = 8 the first value is 327, stored as 71.
      const uint8_t v[4] = {static_cast<uint8_t>(40 * x + 7), static_cast<uint8_t>(60 * y + 3 + x * x),
                            static_cast<uint8_t>(255 - 30 * x + y * y), static_cast<uint8_t>(80 * y + 20 * x + 15)};
      png_byte* row = rows[static_cast<size_t>(y)].data();
      if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
        const int index = (x + y) % 4;
        row[x] = static_cast<png_byte>(index);
        // A see-through pixel keeps its palette colour: entry 0 must decode to 10, 20, 30 with
        // alpha 0, not to black.
        px[0] = palette[index].red, px[1] = palette[index].green, px[2] = palette[index].blue;
        px[3] = k.transparentIndex && index == 0 ? 0 : 255;
      } else if (k.colorType == PNG_COLOR_TYPE_GRAY && k.bitDepth == 1) {
        const bool on = (x + y) % 2 == 1;
        // The leftmost pixel is the highest bit. Row 0 sets x = 1 and x = 3, giving 0x40 | 0x10 =
        // 0x50. Only the first byte is filled, so a one-bit picture may be at most 8 pixels wide.
        if (on) row[0] = static_cast<png_byte>(row[0] | (0x80 >> x));
        px[0] = px[1] = px[2] = on ? 255 : 0;
        px[3] = 255;
      } else {
        const bool gray = k.colorType == PNG_COLOR_TYPE_GRAY || k.colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
        const bool hasAlpha = k.colorType == PNG_COLOR_TYPE_RGBA || k.colorType == PNG_COLOR_TYPE_GRAY_ALPHA;
        // In grey with alpha the second channel is the alpha, so it takes v[3], not the green
        // value.
        for (int c = 0; c < channels; ++c) row[x * channels + c] = gray && c == 1 ? v[3] : v[c];
        px[0] = v[0];
        px[1] = gray ? v[0] : v[1];
        px[2] = gray ? v[0] : v[2];
        px[3] = hasAlpha ? v[3] : 255;
      }
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  // Takes the full rows and makes the Adam7 passes itself, so interlaced kinds need no code of
  // their own.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

TEST(PngDecodeTest, EveryKindOfPngDecodesToTheSamePixelsInEitherOrder) {
  const PngKind kinds[] = {
      {"RGBA", PNG_COLOR_TYPE_RGBA, 8},
      {"RGB without alpha", PNG_COLOR_TYPE_RGB, 8},
      {"grey", PNG_COLOR_TYPE_GRAY, 8},
      {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
      {"one bit grey", PNG_COLOR_TYPE_GRAY, 1},
      {"palette", PNG_COLOR_TYPE_PALETTE, 8},
      {"palette with a see-through entry", PNG_COLOR_TYPE_PALETTE, 8, false, true},
      {"interlaced RGBA", PNG_COLOR_TYPE_RGBA, 8, true},
      {"RGBA, rows unfiltered", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_NONE, 9, 6},
      {"RGBA, rows less the pixel on their left", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_SUB, 9, 6},
      {"RGBA, rows less the row above", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_UP, 9, 6},
      {"RGBA, rows less the average", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_AVG, 9, 6},
      {"RGBA, rows less the Paeth guess", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_FILTER_PAETH, 9, 6},
      {"RGBA over several pixel chunks", PNG_COLOR_TYPE_RGBA, 8, false, false, PNG_ALL_FILTERS, 40, 30, 64},
  };
  for (const PngKind& k : kinds) {
    SCOPED_TRACE(k.what);
    std::vector<uint8_t> want;
    const std::vector<uint8_t> png = WriteKind(k, want);
    ASSERT_FALSE(png.empty());
    for (const engine::PixelOrder order : {engine::PixelOrder::RGBA, engine::PixelOrder::BGRA}) {
      std::vector<uint8_t> got;
      int w = 0, h = 0;
      std::string error;
      ASSERT_TRUE(engine::DecodePng32(png.data(), png.size(), order, got, w, h, &error)) << error;
      EXPECT_EQ(w, k.width);
      EXPECT_EQ(h, k.height);
      std::vector<uint8_t> expected = want;
      if (order == engine::PixelOrder::BGRA) {
        // Swaps red and blue and leaves green and alpha: 47, 64, 226, 115 becomes 226, 64, 47,
        // 115.
        for (size_t i = 0; i < expected.size(); i += 4) std::swap(expected[i], expected[i + 2]);
      }
      EXPECT_EQ(got, expected);
    }
  }
}

TEST(PngDecodeTest, ACorruptOrCutShortPngFailsWithAReasonInsteadOfDecodingGarbage) {
  std::vector<uint8_t> want;
  const std::vector<uint8_t> good = WriteKind({"RGBA", PNG_COLOR_TYPE_RGBA, 8}, want);
  ASSERT_GT(good.size(), 60u);
  // Where the pixel data is: the IDAT chunk's first data bytes.
  const std::string idat = "IDAT";
  const auto at = std::search(good.begin(), good.end(), idat.begin(), idat.end());
  ASSERT_NE(at, good.end());
  std::vector<uint8_t> flipped = good;
  // The pointer is at the chunk's type, so its data starts 4 bytes on and this is the fifth data
  // byte, past the two-byte zlib header. The chunk's CRC no longer matches.
  flipped[static_cast<size_t>(at - good.begin()) + 8] ^= 0x40;
  // The file is over 60 bytes, so more than 20 are lost. That is more than the final IEND chunk
  // (12 bytes) and the pixel chunk's CRC (4), so pixel data is missing too.
  const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() * 2 / 3));
  // The same byte damaged and the chunk's CRC made to match: only the
  // compressed stream's own checks can tell.
  std::vector<uint8_t> resealed = flipped;
  // A PNG chunk is a four-byte length, a four-byte type, the data and a CRC, so the length starts
  // 4 bytes before the type. It is stored with the highest byte first.
  const size_t chunk = static_cast<size_t>(at - good.begin()) - 4;
  const uint32_t length = static_cast<uint32_t>(good[chunk]) << 24 | static_cast<uint32_t>(good[chunk + 1]) << 16 |
                          static_cast<uint32_t>(good[chunk + 2]) << 8 | good[chunk + 3];
  // The CRC covers the type and the data but not the length field, hence the start at chunk + 4
  // and the 4 extra bytes.
  const uLong crc = crc32(0, resealed.data() + chunk + 4, length + 4);
  for (int i = 0; i < 4; ++i) resealed[chunk + 8 + length + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  const std::vector<const std::vector<uint8_t>*> damaged = {&flipped, &cut, &resealed};
  for (const std::vector<uint8_t>* bytes : damaged) {
    std::vector<uint8_t> got;
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(engine::DecodePng32(bytes->data(), bytes->size(), engine::PixelOrder::BGRA, got, w, h, &error));
    EXPECT_NE(error.find("cannot decode PNG"), std::string::npos) << error;
    // A failure must not leave partly decoded pixels behind.
    EXPECT_TRUE(got.empty());
  }
}

TEST(PngDecodeTest, EveryFixturePictureDecodesAsSdlImageReadsIt) {
  std::vector<uint8_t> file;
  std::string err;
  ASSERT_TRUE(bundlepack::MakeFixtureBundle(file, &err)) << err;
  auto index = engine::BundleIndex::Parse(file, &err);
  ASSERT_TRUE(index) << err;
  int compared = 0;
  for (const auto& e : index->entries()) {
    // An entry of length 0 holds no PNG to compare.
    if (e.length == 0) continue;
    SCOPED_TRACE(e.name);
    std::vector<uint8_t> got;
    int w = 0, h = 0;
    ASSERT_TRUE(engine::DecodePng32(file.data() + e.offset, e.length, engine::PixelOrder::RGBA, got, w, h, &err)) << err;
    // The final 1 has SDL_image close the stream, even when loading fails. The stream reads
    // straight from the bundle's bytes.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(file.data() + e.offset, static_cast<int>(e.length)), 1);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 means the bytes R, G, B, A in memory on either endianness, which is the order asked
    // of DecodePng32.
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(ref, nullptr);
    ASSERT_EQ(w, ref->w);
    ASSERT_EQ(h, ref->h);
    int differing = 0;
    for (int y = 0; y < h; ++y) {
      // A surface row may be padded, so rows are found by pitch and compared one at a time, not as
      // a single block.
      const auto* row = static_cast<const uint8_t*>(ref->pixels) + static_cast<ptrdiff_t>(y) * ref->pitch;
      differing += std::memcmp(row, got.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4,
                               static_cast<size_t>(w) * 4) != 0;
    }
    SDL_FreeSurface(ref);
    EXPECT_EQ(differing, 0) << "rows unlike SDL_image's";
    ++compared;
  }
  // Keeps the test from passing on a bundle whose entries were all skipped.
  EXPECT_GE(compared, 4);
}

}  // namespace
