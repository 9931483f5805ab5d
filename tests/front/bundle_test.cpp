/*
 * Packs small PNG pictures into a bundle and reads them back as sprites, covering trimming,
 * decoding on first use, release and damaged files. The fixture writes the pictures and the packed
 * bundle into a temporary folder and makes that folder the streaming root. Each reading test then
 * builds its own BundleSpriteSource, asks it for sprites by bundle and picture name, and has
 * EnsureSpriteTexture decode them when a texture is wanted. A sprite can outlive the source's
 * record of its bundle, so the tests follow the sprite's released flag and texture apart from what
 * the source returns next.
 */
#include <gtest/gtest.h>

#include "engine/base/bundle.h"
#include "engine/base/resources.h"
#include "engine/front/sprite_bundles.h"
#include "tests/front/test_support.h"
#include "tools/bundlepack/bundle_pack.h"

using fronttest::TempDir;

namespace {

// A 40x30 picture whose visible part is the 10x5 box at (x 8..17, y 20..24),
// top-left origin; everything else fully transparent.
SDL_Color Boxed(int x, int y) {
  // The upper bounds are exclusive: x 8..17 is 10 columns and y 20..24 is 5 rows, which leaves 30
  // - 25 = 5 empty rows below the box.
  const bool in = x >= 8 && x < 18 && y >= 20 && y < 25;
  return in ? SDL_Color{200, 10, 10, 255} : SDL_Color{0, 0, 0, 0};
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetStreamingRoot(dir.path());
    std::filesystem::create_directories(dir / "pics");
    std::filesystem::create_directories(dir / "thumb");
    // The three pictures cover a box to trim, nothing to trim and nothing visible at all.
    fronttest::WriteRgbaPng(dir / "pics/box.png", 40, 30, Boxed);
    fronttest::WriteRgbaPng(dir / "pics/full.png", 4, 4, [](int, int) { return SDL_Color{1, 2, 3, 255}; });
    fronttest::WriteRgbaPng(dir / "pics/empty.png", 7, 9, [](int, int) { return SDL_Color{0, 0, 0, 0}; });
    std::vector<uint8_t> bundle;
    std::string err;
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // bundle.
    ASSERT_TRUE(bundlepack::PackFolder(dir / "pics", bundle, &err)) << err;
    ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "thumb/dresscommon.bytes", bundle, &err)) << err;
  }
  TempDir dir;
};

TEST_F(BundleTest, PackerTrimsAndRuntimeRestoresNativePlacement) {
  engine::BundleSpriteSource source(fronttest::HeadlessDisplay().renderer());
  // The name is asked in mixed case; the file is lower case.
  auto box = source.GetSprite("thumb/DressCommon", "box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 40);
  EXPECT_EQ(box->height, 30);
  // Trim measured from the lower-left: rows 20..24 from the top are 5..9 from the bottom.
  EXPECT_EQ(box->trim, (engine::Rect{8, 5, 10, 5}));
  EXPECT_EQ(box->texture, nullptr) << "decoded when first drawn, not when asked for";
  // The call decodes the picture and also stores the texture in the sprite, which is why
  // box->texture matches on the next line.
  EXPECT_NE(engine::EnsureSpriteTexture(*box), nullptr);
  EXPECT_EQ(box->texture, engine::EnsureSpriteTexture(*box)) << "decoded once";
  EXPECT_FALSE(box->released);

  auto full = source.GetSprite("thumb/DressCommon", "full");
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->trim, (engine::Rect{0, 0, 4, 4}));

  // A fully transparent picture keeps its size and has nothing to draw.
  auto empty = source.GetSprite("thumb/DressCommon", "empty");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->width, 7);
  EXPECT_EQ(empty->height, 9);
  EXPECT_EQ(empty->trim.width, 0);
  // A null texture is a normal result for a sprite with an empty trim box, so code that draws must
  // allow for it.
  EXPECT_EQ(engine::EnsureSpriteTexture(*empty), nullptr);

  EXPECT_EQ(source.GetSprite("thumb/DressCommon", "nope"), nullptr);
  EXPECT_EQ(source.GetSprite("thumb/absent", "box"), nullptr);
}

// Follows three sprites of one picture: first is let go by UnloadAll(false), second is released by
// UnloadAll(true), and third comes from a fresh opening after that.
TEST_F(BundleTest, SameSpriteUntilReleaseThenReleasedAndFreshAfterwards) {
  engine::BundleSpriteSource source(fronttest::HeadlessDisplay().renderer());
  auto first = source.GetSprite("thumb/dresscommon", "box");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(source.GetSprite("thumb/dresscommon", "box"), first);

  // Unloading without releasing keeps sprites in use drawable, drawn or not yet.
  source.UnloadAll(false);
  EXPECT_FALSE(first->released);
  EXPECT_NE(engine::EnsureSpriteTexture(*first), nullptr);

  auto second = source.GetSprite("thumb/dresscommon", "box");
  ASSERT_NE(second, nullptr);
  // The source has forgotten the earlier opening, so it makes a new sprite even though the test
  // still holds the first.
  EXPECT_NE(second, first);
  ASSERT_NE(engine::EnsureSpriteTexture(*second), nullptr);
  source.UnloadAll(true);
  EXPECT_TRUE(second->released);
  EXPECT_EQ(second->texture, nullptr);
  EXPECT_EQ(engine::EnsureSpriteTexture(*second), nullptr) << "a released sprite never decodes again";
  EXPECT_FALSE(first->released) << "the first sprite came from the earlier opening";

  auto third = source.GetSprite("thumb/dresscommon", "box");
  ASSERT_NE(third, nullptr);
  EXPECT_FALSE(third->released);
  EXPECT_NE(engine::EnsureSpriteTexture(*third), nullptr);

  // Shutting the source down frees every texture still alive.
  source.ReleaseEverything();
  // Unlike UnloadAll(true), this also reaches the sprite from the opening that was unloaded
  // without release.
  EXPECT_TRUE(first->released);
  EXPECT_TRUE(third->released);
}

TEST_F(BundleTest, BrokenFilesOpenAsMissingWithOneReasonAndAreRetried) {
  std::vector<uint8_t> good;
  std::string err;
  ASSERT_TRUE(engine::ReadWholeFile(dir / "thumb/dresscommon.bytes", good, &err));

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reasonPart;
  };
  std::vector<uint8_t> badPng = good;
  // Corrupt the first sprite's PNG signature (the index stays valid).
  {
    // The index is parsed only to learn where the picture's bytes begin, counted from the start of
    // the bundle file.
    auto index = engine::BundleIndex::Parse(good, &err);
    ASSERT_TRUE(index);
    // A PNG begins with the byte 0x89 and then the letters PNG, so offset + 1 is the P.
    // Overwriting it moves nothing, and the index and the other pictures stay readable.
    badPng[index->Find("box")->offset + 1] = 'X';
  }
  // The garbage is long enough to be turned down for its magic; the cut and empty files are
  // reported as unusable.
  const std::vector<Case> cases = {
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "unusable"},
      {"garbage", std::vector<uint8_t>(100, 0x5A), "bad magic"},
      {"empty", {}, "unusable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "thumb/broken.bytes", c.bytes, &err));
    engine::BundleSpriteSource source(fronttest::HeadlessDisplay().renderer());
    // Capturing starts just before the lookup, so the single line counted below belongs to it.
    fronttest::LogCapture log;
    EXPECT_EQ(source.GetSprite("thumb/broken", "box"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("thumb/broken"), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find(c.reasonPart), std::string::npos) << log.lines[0].text;

    // Not cached as missing: once the file is good, the same source opens it.
    ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "thumb/broken.bytes", good, &err));
    // The source is the one that has just failed, so a failed open must not be remembered.
    EXPECT_NE(source.GetSprite("thumb/broken", "box"), nullptr);
  }

  // A sprite whose picture is damaged is missing alone; its neighbours load.
  ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "thumb/badpng.bytes", badPng, &err));
  engine::BundleSpriteSource source(fronttest::HeadlessDisplay().renderer());
  fronttest::LogCapture log;
  EXPECT_EQ(source.GetSprite("thumb/badpng", "box"), nullptr);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_NE(source.GetSprite("thumb/badpng", "full"), nullptr);
}

// One unreadable file fails the whole folder, though the three pictures from SetUp are good, and
// the error names the file to mend.
TEST_F(BundleTest, PackerRejectsPicturesItCannotReadNamingTheFile) {
  std::string err;
  ASSERT_TRUE(engine::WriteWholeFileAtomic(dir / "pics/notapng.png", {'h', 'e', 'l', 'l', 'o'}, &err));
  std::vector<uint8_t> bundle;
  EXPECT_FALSE(bundlepack::PackFolder(dir / "pics", bundle, &err));
  EXPECT_NE(err.find("notapng.png"), std::string::npos) << err;
  EXPECT_FALSE(bundlepack::PackFolder(dir / "no-such-folder", bundle, &err));
}

TEST_F(BundleTest, SpritesWithoutRendererCarrySizesOnly) {
  // Without a renderer no texture can be made, yet size and trim are still available because they
  // come from the bundle's index.
  engine::BundleSpriteSource source(nullptr);
  auto box = source.GetSprite("thumb/dresscommon", "box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->trim, (engine::Rect{8, 5, 10, 5}));
  EXPECT_EQ(box->texture, nullptr);
}

}  // namespace
