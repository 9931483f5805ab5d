// The asset loader: bundles opened on demand and cached, failures retried,
// templates cached even when missing, and everything released together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/bundle.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/front/picture.h"
#include "game/config/loader.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using game::AssetBundleLoader;

namespace {

class LoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "streaming" / "thumb");
    fs::create_directories(root_ / "streaming" / "item");
    fs::create_directories(root_ / "content" / "Prefabs");
    oldStreaming_ = engine::Resources::StreamingRoot();
    oldBuiltin_ = engine::Resources::BuiltinRoot();
    engine::Resources::SetStreamingRoot((root_ / "streaming").string());
    engine::Resources::SetBuiltinRoot((root_ / "content").string());
    AssetBundleLoader::SetRenderer(nullptr, nullptr);  // sizes only: nothing is drawn here
  }
  void TearDown() override {
    engine::Resources::SetStreamingRoot(oldStreaming_);
    engine::Resources::SetBuiltinRoot(oldBuiltin_);
  }
  // A bundle file with one 4x2 sprite per name.
  void WriteBundle(const std::string& relative, const std::vector<std::string>& names) {
    engine::Picture pic;
    pic.width = 4;
    pic.height = 2;
    pic.rgb.assign(4 * 2 * 3, 200);
    std::vector<uint8_t> png;
    std::string err;
    ASSERT_TRUE(engine::EncodePng(pic, png, &err)) << err;
    std::vector<engine::BundleSprite> sprites;
    for (const auto& n : names) {
      engine::BundleSprite s;
      s.name = n;
      s.png = png;
      s.nativeWidth = 4;
      s.nativeHeight = 2;
      sprites.push_back(s);
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(engine::WriteBundle(sprites, bytes, &err)) << err;
    std::ofstream(root_ / "streaming" / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  test_support::TempDir dir_{"loader"};
  const fs::path root_ = dir_.path();
  std::string oldStreaming_, oldBuiltin_;
};

TEST_F(LoaderTest, ThumbAndItemBundlesResolveByTheirNamingRules) {
  WriteBundle("thumb/dicecommon.bytes", {"dice1", "金币组"});
  WriteBundle("item/2003.bytes", {"2003"});
  AssetBundleLoader loader;
  ASSERT_NE(loader.GetSpriteFromAB("dicecommon", "金币组"), nullptr);
  EXPECT_EQ(loader.GetSpriteFromAB("dicecommon", "nope"), nullptr);  // bundle fine, sprite missing
  auto item = loader.GetABSprite("2003");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->width, 4);
  EXPECT_EQ(loader.bundleCache.count("thumb/dicecommon"), 1u);  // cached under the name asked for
  EXPECT_EQ(loader.bundleCache.count("item/2003"), 1u);
}

// Bundle names come from table fields ("thumb/" + picName): one that climbs
// out of the streaming folder is refused, even where a bundle file waits.
TEST_F(LoaderTest, ABundleNameThatLeavesTheStreamingFolderIsRefused) {
  WriteBundle("../evil.bytes", {"x"});  // next to the streaming folder, not in it
  ASSERT_TRUE(fs::exists(root_ / "evil.bytes"));
  std::vector<std::string> lines;
  engine::Log::SetStderrEnabled(false);
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  AssetBundleLoader loader;
  EXPECT_EQ(loader.GetSpriteFromAB("../../evil", "x"), nullptr);
  EXPECT_EQ(loader.GetABSprite("../../evil"), nullptr);
  engine::Log::SetSink({});
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(loader.bundleCache.empty());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("'thumb/../../evil' refused"), std::string::npos) << lines[0];
}

TEST_F(LoaderTest, ABundleThatFailedToOpenIsTriedAgainOnTheNextRequest) {
  AssetBundleLoader loader;
  EXPECT_EQ(loader.GetSpriteFromAB("bookSuit", "7"), nullptr);
  EXPECT_TRUE(loader.bundleCache.empty());
  WriteBundle("thumb/booksuit.bytes", {"7"});  // lower-case file name, as on disk
  EXPECT_NE(loader.GetSpriteFromAB("bookSuit", "7"), nullptr);
  EXPECT_EQ(loader.bundleCache.count("bookSuit") + loader.bundleCache.count("thumb/bookSuit"), 1u);
}

TEST_F(LoaderTest, UnloadingWithTrueReleasesSpritesStillInUseAndTheNextRequestReopens) {
  WriteBundle("thumb/roomcommon.bytes", {"select"});
  AssetBundleLoader loader;
  auto before = loader.GetSpriteFromAB("roomcommon", "select");
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(loader.GetSpriteFromAB("roomcommon", "select"), before);  // same sprite while cached
  loader.UnloadUnUsedAtlas(true);
  EXPECT_TRUE(before->released);  // no longer draws, though we still hold it
  EXPECT_TRUE(loader.bundleCache.empty());
  auto after = loader.GetSpriteFromAB("roomcommon", "select");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_FALSE(after->released);
}

TEST_F(LoaderTest, UnloadingWithFalseKeepsSpritesInUseDrawing) {
  WriteBundle("thumb/roomcommon.bytes", {"select"});
  AssetBundleLoader loader;
  auto before = loader.GetSpriteFromAB("roomcommon", "select");
  loader.UnloadUnUsedAtlas(false);
  EXPECT_FALSE(before->released);
}

TEST_F(LoaderTest, TemplatesAreCachedEvenWhenMissingAndDroppedOnUnload) {
  AssetBundleLoader loader;
  EXPECT_EQ(loader.LoadPrefab("Prefabs/Row"), nullptr);
  std::ofstream(root_ / "content" / "Prefabs" / "Row.json") << R"({"name": "Row"})";
  EXPECT_EQ(loader.LoadPrefab("Prefabs/Row"), nullptr);  // the miss was cached
  loader.UnloadUnUsedAtlas(true);
  const engine::GameObject* row = loader.LoadPrefab("Prefabs/Row");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name(), "Row");
  EXPECT_EQ(loader.LoadPrefab("Prefabs/Row"), row);  // loaded once
}

}  // namespace
