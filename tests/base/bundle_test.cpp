/*
 * Writes a two-sprite bundle into memory, reads it back through BundleIndex, and then damages
 * copies of the same bytes to see that parsing refuses them. Offsets found by the index point into
 * the buffer it was parsed from, so a test keeps that buffer at hand to look at the picture bytes.
 */
#include "engine/base/bundle.h"

#include <gtest/gtest.h>

using engine::BundleIndex;
using engine::BundleSprite;

namespace {

std::vector<uint8_t> TwoSpriteBundle() {
  std::vector<BundleSprite> sprites(2);
  sprites[0].name = "zeta";
  sprites[0].png = {1, 2, 3};
  sprites[0].nativeWidth = 10;
  sprites[0].nativeHeight = 20;
  sprites[0].trimX = 4;
  sprites[1].name = "金币1";
  sprites[1].png = {9, 9};
  std::vector<uint8_t> out;
  std::string err;
  // EXPECT rather than ASSERT, because an ASSERT macro cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(engine::WriteBundle(sprites, out, &err)) << err;
  return out;
}

TEST(Bundle, RoundTripKeepsNamesPlacementAndBytes) {
  auto file = TwoSpriteBundle();
  std::string err;
  auto index = BundleIndex::Parse(file, &err);
  ASSERT_TRUE(index) << err;
  const auto* z = index->Find("zeta");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->nativeWidth, 10);
  EXPECT_EQ(z->nativeHeight, 20);
  EXPECT_EQ(z->trimX, 4);
  ASSERT_EQ(z->length, 3u);
  // The offset counts from the start of the file, so offset + 2 is the last of the bytes 1, 2, 3.
  EXPECT_EQ(file[z->offset + 2], 3);
  EXPECT_NE(index->Find("金币1"), nullptr);
  EXPECT_EQ(index->Find("missing"), nullptr);
}

TEST(Bundle, EveryTruncationIsRejectedWithAReason) {
  auto file = TwoSpriteBundle();
  for (size_t len = 0; len < file.size(); ++len) {
    // Keeps the first len bytes, from none at all to one short of the whole; the full length is
    // left out because it parses.
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(len));
    // A fresh string for each length, so a reason left by the one before cannot pass for this one.
    std::string err;
    EXPECT_FALSE(BundleIndex::Parse(cut, &err)) << "length " << len;
    EXPECT_FALSE(err.empty());
  }
}

TEST(Bundle, HostileCountAndOffsetsAreRejected) {
  auto file = TwoSpriteBundle();
  auto huge = file;
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // sprite count
  std::string err;
  EXPECT_FALSE(BundleIndex::Parse(huge, &err));
  auto garbled = file;
  // Only the first byte changes; the count and offsets stay good, so the message has to be about
  // the magic.
  garbled[0] = 'X';
  EXPECT_FALSE(BundleIndex::Parse(garbled, &err));
  EXPECT_NE(err.find("magic"), std::string::npos);
}

TEST(Bundle, DuplicateNamesCannotBeWritten) {
  std::vector<BundleSprite> sprites(2);
  sprites[0].name = sprites[1].name = "a";
  std::vector<uint8_t> out;
  std::string err;
  EXPECT_FALSE(engine::WriteBundle(sprites, out, &err));
}

TEST(Bundle, FileNameIsLowerCasedWithExtension) {
  EXPECT_EQ(engine::BundleFileName("thumb/DressCommon"), "thumb/dresscommon.bytes");
  EXPECT_EQ(engine::BundleFileName("item/100023"), "item/100023.bytes");
}

}  // namespace
