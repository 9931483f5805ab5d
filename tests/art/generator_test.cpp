// The generator itself, on a small fixture of tables: same input gives the
// same bytes (also across thread counts), trimmed sprites land exactly where
// the untrimmed picture would, unchanged sprites are not redrawn, the prize
// wheel's sectors sit where the wheel's target angles put them, the tune
// loops without a click, a broken table line is reported by file and line,
// every room decoration kind and bubble shape has a picture of its own
// inside its canvas, the doll's eyes look straight out and the hand over a
// held piece hides the body's own hand.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/base/bundle.h"
#include "tools/artgen/src/catalog.h"
#include "tools/artgen/src/doll.h"
#include "tools/artgen/src/gfx.h"
#include "tools/artgen/src/image.h"
#include "tools/artgen/src/jobs.h"
#include "tools/artgen/src/music.h"
#include "tools/artgen/src/room_deco.h"
#include "tools/artgen/src/tables.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A content folder made of the fixture tables and the shipped art descriptions.
struct Fixture {
  test_support::TempDir scratch{"artgen-fixture"};
  fs::path dir = scratch.path();
  artgen::Content content;
  artgen::Style style;
  Fixture() {
    fs::create_directories(dir / "art");
    fs::copy(ARTGEN_TEST_FIXTURE_DIR "/Table", dir / "Table", fs::copy_options::recursive);
    for (const char* f : {"palette.json", "doll.json", "ui.json"}) fs::copy_file(fs::path(ARTGEN_TEST_ART_DIR) / f, dir / "art" / f);
    std::string error;
    EXPECT_TRUE(artgen::LoadContent(dir.string(), content, &error)) << error;
    EXPECT_TRUE(artgen::LoadStyle(dir.string(), style, &error)) << error;
  }
};

// Text drawing fills cairo's and fontconfig's global caches; empty them at
// the end so the leak checker sees only our own allocations.
class ReleaseFontCachesAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { artgen::ReleaseFontCaches(); }
};
[[maybe_unused]] ::testing::Environment* const kReleaseFonts = ::testing::AddGlobalTestEnvironment(new ReleaseFontCachesAtEnd);

Fixture& Shared() {
  static Fixture f;
  return f;
}

const artgen::Job& FindJob(const std::vector<artgen::Job>& jobs, const std::string& bundle, const std::string& sprite) {
  for (const auto& j : jobs)
    if (j.bundle == bundle && j.sprite == sprite) return j;
  ADD_FAILURE() << "no job " << bundle << " / " << sprite;
  static artgen::Job none;
  return none;
}

// A sample across the families: body, hair and its light, a hand line, an
// animation frame, thumbnails, a suit card, board and UI sprites.
std::vector<artgen::Job> Sample(const std::vector<artgen::Job>& all) {
  std::vector<std::pair<std::string, std::string>> want = {
      {"item/1001", "1001"},           {"item/2001", "2001"},      {"item/2001light", "2001light"},
      {"item/16003", "16003"},         {"item/16003line", "16003line"}, {"item/17002_2", "17002_2"},
      {"thumb/FrontHair", "2001"},     {"thumb/Package", "16003"}, {"thumb/bookSuit", "1"},
      {"thumb/dicecommon", "骰子转动3"}, {"thumb/dicecommon", "M"},  {"thumb/uikit", "wheelPlate"},
      {"thumb/dresscommon", "Eye"},    {"item/102001", "102001"},  {"thumb/RoomChat", "104002"}};
  std::vector<artgen::Job> out;
  for (auto& [b, s] : want) out.push_back(FindJob(all, b, s));
  return out;
}

artgen::StoredSprite Draw(const artgen::Job& j, bool trim) {
  artgen::Canvas c(j.width, j.height);
  j.draw(c.cr());
  return artgen::StoreTrimmed(c, trim);
}

std::map<std::string, std::vector<uint8_t>> Files(const fs::path& root) {
  std::map<std::string, std::vector<uint8_t>> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) {
      std::string err;
      engine::ReadWholeFile(e.path().string(), out[fs::relative(e.path(), root).string()], &err);
    }
  return out;
}

TEST(ArtGenerator, DrawingTheSameSpriteTwiceGivesTheSameBytes) {
  auto jobs = Sample(artgen::BuildCatalog(Shared().content, Shared().style));
  for (const auto& j : jobs) {
    auto a = Draw(j, true), b = Draw(j, true);
    EXPECT_EQ(a.png, b.png) << j.bundle << " / " << j.sprite;
    EXPECT_EQ(a.trimX, b.trimX);
    EXPECT_EQ(a.trimY, b.trimY);
  }
}

TEST(ArtGenerator, BundlesAreByteIdenticalWhateverTheThreadCount) {
  auto jobs = Sample(artgen::BuildCatalog(Shared().content, Shared().style));
  test_support::TempDir one("art-one"), four("art-four");
  artgen::RunStats s1, s4;
  std::string error;
  ASSERT_TRUE(artgen::RunJobs(jobs, {(one.path() / "s").string(), (one.path() / "c").string(), 1, false}, s1, &error)) << error;
  ASSERT_TRUE(artgen::RunJobs(jobs, {(four.path() / "s").string(), (four.path() / "c").string(), 4, false}, s4, &error)) << error;
  auto a = Files(one.path() / "s"), b = Files(four.path() / "s");
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) EXPECT_EQ(bytes, b[name]) << name;
}

// A trimmed sprite drawn at native size with its offset covers exactly the
// pixels of the untrimmed picture; everything it leaves out was transparent.
TEST(ArtGenerator, TrimmedSpritePlacedAtItsOffsetMatchesTheUntrimmedPicture) {
  auto all = artgen::BuildCatalog(Shared().content, Shared().style);
  for (const auto& j : {FindJob(all, "item/2001", "2001"), FindJob(all, "item/16003line", "16003line"),
                        FindJob(all, "thumb/dicecommon", "金币组")}) {
    artgen::StoredSprite full = Draw(j, false), trimmed = Draw(j, true);
    // Through the bundle format too: what the reader hands the game.
    std::vector<uint8_t> file;
    std::string error;
    ASSERT_TRUE(engine::WriteBundle({{j.sprite, trimmed.png, trimmed.nativeWidth, trimmed.nativeHeight, trimmed.trimX, trimmed.trimY}},
                                    file, &error));
    auto index = engine::BundleIndex::Parse(file, &error);
    ASSERT_TRUE(index) << error;
    const auto* e = index->Find(j.sprite);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->nativeWidth, j.width);
    EXPECT_EQ(e->nativeHeight, j.height);
    artgen::RgbaImage F, T;
    ASSERT_TRUE(artgen::DecodePng(full.png, F, &error)) << error;
    ASSERT_TRUE(artgen::DecodePng(std::vector<uint8_t>(file.begin() + e->offset, file.begin() + e->offset + e->length), T, &error));
    ASSERT_EQ(F.width, j.width);
    ASSERT_LT(T.width * T.height, F.width * F.height) << j.sprite << " was not trimmed at all";
    size_t mismatches = 0, lost = 0;
    for (int y = 0; y < F.height; ++y)
      for (int x = 0; x < F.width; ++x) {
        const uint8_t* f = &F.rgba[(static_cast<size_t>(y) * F.width + x) * 4];
        int tx = x - e->trimX, ty = y - e->trimY;
        if (tx >= 0 && ty >= 0 && tx < T.width && ty < T.height) {
          const uint8_t* t = &T.rgba[(static_cast<size_t>(ty) * T.width + tx) * 4];
          if (std::memcmp(f, t, 4) != 0) ++mismatches;
        } else if (f[3] != 0) {
          ++lost;
        }
      }
    EXPECT_EQ(mismatches, 0u) << j.sprite;
    EXPECT_EQ(lost, 0u) << j.sprite << ": visible pixels fell outside the stored box";
  }
}

TEST(ArtGenerator, UnchangedSpritesAreNotRedrawnAndChangedOnesAre) {
  auto jobs = Sample(artgen::BuildCatalog(Shared().content, Shared().style));
  test_support::TempDir t("art-cache");
  artgen::RunOptions opt{(t.path() / "s").string(), (t.path() / "c").string(), 2, false};
  artgen::RunStats first, second, third;
  std::string error;
  ASSERT_TRUE(artgen::RunJobs(jobs, opt, first, &error)) << error;
  EXPECT_EQ(first.drawn, static_cast<int>(jobs.size()));
  auto before = Files(t.path() / "s");
  ASSERT_TRUE(artgen::RunJobs(jobs, opt, second, &error)) << error;
  EXPECT_EQ(second.drawn, 0);
  EXPECT_EQ(second.bundlesWritten, 0);
  EXPECT_EQ(Files(t.path() / "s"), before);
  // Change what one sprite is drawn from: only that sprite and its bundle are redone.
  jobs[1].recipe += " changed";
  ASSERT_TRUE(artgen::RunJobs(jobs, opt, third, &error)) << error;
  EXPECT_EQ(third.drawn, 1);
  EXPECT_EQ(third.bundlesWritten, 1);
}

TEST(ArtGenerator, ABundleNoLongerMadeIsRemoved) {
  auto jobs = Sample(artgen::BuildCatalog(Shared().content, Shared().style));
  test_support::TempDir t("art-stale");
  artgen::RunOptions opt{(t.path() / "s").string(), (t.path() / "c").string(), 2, false};
  artgen::RunStats stats;
  std::string error;
  ASSERT_TRUE(artgen::RunJobs(jobs, opt, stats, &error)) << error;
  fs::path gone = t.path() / "s" / engine::BundleFileName(jobs[0].bundle);
  ASSERT_TRUE(fs::exists(gone));
  jobs.erase(jobs.begin());
  ASSERT_TRUE(artgen::RunJobs(jobs, opt, stats, &error)) << error;
  EXPECT_FALSE(fs::exists(gone));
  EXPECT_EQ(stats.bundlesRemoved, 1);
}

TEST(ArtGenerator, TheSameSpriteTwiceInABundleIsAnError) {
  auto jobs = Sample(artgen::BuildCatalog(Shared().content, Shared().style));
  jobs.push_back(jobs[0]);
  test_support::TempDir t("art-dup");
  artgen::RunStats stats;
  std::string error;
  EXPECT_FALSE(artgen::RunJobs(jobs, {(t.path() / "s").string(), (t.path() / "c").string(), 1, false}, stats, &error));
  EXPECT_NE(error.find(jobs[0].sprite), std::string::npos) << error;
}

// The wheel stops sector i under the pointer at 12 o'clock with the plate
// turned clockwise by sector i's target angle 45 * ((10 - i) mod 8) degrees,
// so the plate must carry sector i's colour where that turn brings it under
// the pointer.
TEST(ArtGenerator, WheelSectorsSitUnderThePointerAtTheirTargetAngles) {
  auto all = artgen::BuildCatalog(Shared().content, Shared().style);
  const auto& j = FindJob(all, "thumb/uikit", "wheelPlate");
  artgen::Canvas c(j.width, j.height);
  j.draw(c.cr());
  const uint8_t* px = c.data();
  const double cx = j.width / 2.0, r = j.width / 2.0 - 40;
  for (int i = 0; i < 8; ++i) {
    double target = 45.0 * ((10 - i) % 8);
    // point of the unturned plate that the turn moves to 12 o'clock (90 degrees)
    double a = (90.0 + target) * M_PI / 180.0;
    int x = static_cast<int>(std::lround(cx + 0.92 * r * std::cos(a)));
    int y = static_cast<int>(std::lround(cx - 0.92 * r * std::sin(a)));
    const uint8_t* p = px + y * c.stride() + x * 4;  // B, G, R, A premultiplied
    int best = -1;
    double bestDist = 1e9;
    for (int k = 0; k < 8; ++k) {
      artgen::Color s = artgen::Hex(artgen::kWheelSectorColors[k]);
      double d = std::pow(p[2] - s.r * 255, 2) + std::pow(p[1] - s.g * 255, 2) + std::pow(p[0] - s.b * 255, 2);
      if (d < bestDist) bestDist = d, best = k;
    }
    EXPECT_EQ(best, i) << "sector " << i << " (target angle " << target << ")";
  }
}

TEST(ArtGenerator, TuneIsAMinuteOrMoreAndLoopsWithoutAClick) {
  artgen::Tune t = artgen::SynthesiseTune();
  ASSERT_GT(t.sampleRate, 0);
  double seconds = static_cast<double>(t.samples.size()) / t.sampleRate;
  EXPECT_GE(seconds, 60.0);
  // The jump from the last sample back to the first is no bigger than the
  // tune's ordinary steps from one sample to the next.
  double typical = 0;
  int peak = 0;
  for (size_t i = 1; i < t.samples.size(); ++i) {
    typical = std::max(typical, std::abs(static_cast<double>(t.samples[i]) - t.samples[i - 1]));
    peak = std::max(peak, std::abs(static_cast<int>(t.samples[i])));
  }
  double seam = std::abs(static_cast<double>(t.samples.front()) - t.samples.back());
  EXPECT_LE(seam, typical);
  EXPECT_LT(peak, 32767) << "clipped";
  EXPECT_GT(peak, 3000) << "silent";
  EXPECT_EQ(artgen::SynthesiseTune().samples, t.samples);
}

TEST(ArtGenerator, ABrokenTableLineIsReportedWithFileAndLine) {
  std::vector<artgen::TableRow> rows;
  std::string error;
  EXPECT_TRUE(artgen::ParseTable("[\n{\"ID\":1},\n{\"ID\":2}\n]\n", "t.txt", rows, &error));
  EXPECT_EQ(rows.size(), 2u);
  rows.clear();
  EXPECT_FALSE(artgen::ParseTable("[\n{\"ID\":1},\n{\"ID\":2,,}\n]", "Table/deploy_dressup.txt", rows, &error));
  EXPECT_EQ(error, "Table/deploy_dressup.txt:3: not one JSON object");
}

// Every decoration kind draws its own picture (a kind left out of the drawing
// table would quietly get the fallback's), and nothing of it is cut off by
// the canvas edge: the outermost rows and columns stay clear.
TEST(ArtGenerator, EveryDecorationKindHasItsOwnPictureInsideItsCanvas) {
  constexpr int S = 300;
  auto draw = [](artgen::Canvas& c, const std::string& kind) {
    artgen::DrawDecoration(c.cr(), kind, S, artgen::Hex("f48fb1"), artgen::Hex("ffffff"));
  };
  artgen::Canvas unknown(S, S);
  draw(unknown, "no such kind");
  const auto fallback = artgen::StoreTrimmed(unknown, false).png;
  std::map<std::string, std::string> seen;  // picture hash -> kind
  for (const std::string& kind : artgen::DecoKinds()) {
    artgen::Canvas c(S, S);
    draw(c, kind);
    const uint8_t* px = c.data();
    auto alpha = [&](int x, int y) { return px[static_cast<size_t>(y) * c.stride() + static_cast<size_t>(x) * 4 + 3]; };
    int shown = 0, onEdge = 0;
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        if (alpha(x, y) > 128) ++shown;
        if ((x == 0 || y == 0 || x == S - 1 || y == S - 1) && alpha(x, y) >= 16) ++onEdge;
      }
    EXPECT_GT(shown, S * S / 20) << kind << " shows almost nothing";
    EXPECT_EQ(onEdge, 0) << kind << " runs off the canvas";
    const auto png = artgen::StoreTrimmed(c, false).png;
    if (kind != "star") {
      EXPECT_NE(png, fallback) << kind << " is drawn as the fallback";
    }
    auto [it, fresh] = seen.emplace(artgen::HashHex(std::string(png.begin(), png.end())), kind);
    EXPECT_TRUE(fresh) << kind << " looks exactly like " << it->second;
  }
}

// Every speech bubble shape is its own, solid inside its outline (the round
// bubble's tail once left a hole where it met the box) and clear of the
// canvas edge (a star's top point and a thought's last puff were cut off).
TEST(ArtGenerator, EveryBubbleShapeHasItsOwnPictureInsideItsCanvas) {
  constexpr int W = 420, H = 300;
  std::map<std::string, int> seen;  // picture hash -> shape
  for (int shape = 0; shape < 10; ++shape) {
    artgen::Canvas c(W, H);
    artgen::DrawBubble(c.cr(), shape, W, H, artgen::Hex("ffffff"), artgen::Hex("90caf9"));
    const uint8_t* px = c.data();
    auto alpha = [&](int x, int y) { return px[static_cast<size_t>(y) * c.stride() + static_cast<size_t>(x) * 4 + 3]; };
    int onEdge = 0;
    for (int x = 0; x < W; ++x) onEdge += (alpha(x, 0) >= 16) + (alpha(x, H - 1) >= 16);
    for (int y = 0; y < H; ++y) onEdge += (alpha(0, y) >= 16) + (alpha(W - 1, y) >= 16);
    EXPECT_EQ(onEdge, 0) << "shape " << shape << " runs off the canvas";
    EXPECT_EQ(alpha(W / 2, H * 2 / 5), 255) << "shape " << shape << " is not solid where the words go";
    // no see-through hole inside the outline: every clear pixel is reached
    // from the canvas edge through clear pixels
    std::vector<uint8_t> outside(static_cast<size_t>(W) * H, 0);
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
      if (x < 0 || y < 0 || x >= W || y >= H || outside[static_cast<size_t>(y) * W + x] || alpha(x, y) >= 128) return;
      outside[static_cast<size_t>(y) * W + x] = 1;
      todo.emplace_back(x, y);
    };
    for (int x = 0; x < W; ++x) visit(x, 0), visit(x, H - 1);
    for (int y = 0; y < H; ++y) visit(0, y), visit(W - 1, y);
    while (!todo.empty()) {
      auto [x, y] = todo.back();
      todo.pop_back();
      visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
    }
    int holes = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) holes += alpha(x, y) < 128 && !outside[static_cast<size_t>(y) * W + x];
    EXPECT_EQ(holes, 0) << "shape " << shape << " has a hole inside its outline";
    const auto png = artgen::StoreTrimmed(c, false).png;
    auto [it, fresh] = seen.emplace(artgen::HashHex(std::string(png.begin(), png.end())), shape);
    EXPECT_TRUE(fresh) << "shape " << shape << " looks exactly like shape " << it->second;
  }
}

}  // namespace

namespace {

// The chat item's text box on its bubble picture, in the picture's pixels
// (the template's y runs up; the picture's rows run down).
struct TextBox {
  int x0, y0, x1, y1;
};
TextBox ChatTextBox(int W, int H) {
  std::ifstream in(ARTGEN_TEST_ART_DIR "/../Prefabs/Room/RoomChatItem.json");
  const auto item = nlohmann::json::parse(in);
  for (const auto& child : item["children"])
    if (child["name"] == "InputField") {
      const auto& rect = child["rect"];
      const double w = W + rect["sizeDelta"][0].get<double>(), h = H + rect["sizeDelta"][1].get<double>();
      const double cx = W / 2.0 + rect["anchoredPosition"][0].get<double>(), cy = H / 2.0 - rect["anchoredPosition"][1].get<double>();
      return {static_cast<int>(cx - w / 2), static_cast<int>(cy - h / 2), static_cast<int>(cx + w / 2), static_cast<int>(cy + h / 2)};
    }
  ADD_FAILURE() << "RoomChatItem has no InputField";
  return {0, 0, 0, 0};
}

// A long typed text fills the chat item's whole text box, so every bubble
// shape holds the box: no pixel of it clear or on the dark outline or a dark
// ornament (the heart, the star, the flower and the crown were narrower or
// shorter than the box, and long words ran out over their edges; the scroll's
// rolled ends and the round bubble's little hearts lay over the lines).
TEST(ArtGenerator, EveryBubbleShapeHoldsTheChatTextBox) {
  constexpr int W = 420, H = 300;
  const TextBox box = ChatTextBox(W, H);
  ASSERT_GT(box.x1 - box.x0, 200);
  ASSERT_GT(box.y1 - box.y0, 100);
  for (int shape = 0; shape < 10; ++shape) {
    artgen::Canvas c(W, H);
    // a dark rim, so its outline stands apart from the pale fill
    artgen::DrawBubble(c.cr(), shape, W, H, artgen::Hex("ffffff"), artgen::Hex("1e4f9a"));
    const uint8_t* px = c.data();
    int clear = 0, dark = 0;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) {
        const uint8_t* p = px + static_cast<size_t>(y) * c.stride() + static_cast<size_t>(x) * 4;
        if (p[3] < 250) ++clear;
        else if (0.3 * p[2] + 0.59 * p[1] + 0.11 * p[0] < 150) ++dark;
      }
    EXPECT_EQ(clear, 0) << "shape " << shape << " leaves part of the text box outside it";
    EXPECT_EQ(dark, 0) << "shape " << shape << " runs its outline through the text box";
  }
}

}  // namespace

namespace {

// A word sticker's lettering, outline, shadow and ornaments stay inside its
// canvas for short and long words in each script, and the word fills most of
// its width (so it reads at the list's size).
TEST(ArtGenerator, WordStickersStayInsideTheirCanvas) {
  constexpr int W = 380, H = 160;
  for (const std::string text : {"Hi~", "WOW!", "Happy Day", "耶！", "开心每一天", "開心每一天", "A much longer greeting"}) {
    artgen::Canvas c(W, H);
    artgen::DrawWordSticker(c.cr(), text, W, H, artgen::Hex("ff4081"));
    const uint8_t* px = c.data();
    auto alpha = [&](int x, int y) { return px[static_cast<size_t>(y) * c.stride() + static_cast<size_t>(x) * 4 + 3]; };
    int onEdge = 0, left = W, right = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        if ((x == 0 || y == 0 || x == W - 1 || y == H - 1) && alpha(x, y) >= 16) ++onEdge;
        if (alpha(x, y) == 255 && y > H / 4 && y < H * 3 / 4) left = std::min(left, x), right = std::max(right, x);
      }
    EXPECT_EQ(onEdge, 0) << text << " runs off the canvas";
    if (text.size() > 6) {
      EXPECT_GT(right - left, W / 2) << text << " is drawn too small";
    }
  }
}

}  // namespace

namespace {

// One doll layer of a made-up item alone on a doll-sized canvas.
void DrawDollLayer(artgen::Canvas& c, const Fixture& f, int slot, int small, const artgen::Look& look, artgen::Layer layer) {
  artgen::DressItem item;
  item.id = slot * 1000 + 1, item.slot = slot, item.small = small;
  artgen::DrawDressItem(c.cr(), f.style, f.content, item, look, layer, 0);
}

// Open eyes of every kind are mirror images of each other about the face's
// middle, so the doll looks out at the player; with both eyes' highlights on
// one side it seemed to glance off to the other. (A wink shuts one eye.)
TEST(ArtGenerator, BothEyesAreMirrorImagesSoTheDollLooksStraightOut) {
  const Fixture& f = Shared();
  const int W = artgen::DollWidth(f.style), cx = static_cast<int>(f.style.D("centerX", nullptr, 300));
  const int eyeY = static_cast<int>(f.style.D("face", "eyeY", 300));
  ASSERT_EQ(cx * 2, W);
  for (const std::string& kind : artgen::KindsForSlot(4)) {
    if (kind == "wink") continue;
    artgen::Look look;
    look.kind = kind, look.pattern = "plain";
    look.colors = {artgen::Hex("6a8fd0"), artgen::Hex("c9d8f2"), artgen::Hex("ffd36b")};
    artgen::Canvas c(W, artgen::DollHeight(f.style));
    DrawDollLayer(c, f, 4, 4, look, artgen::Layer::Main);
    int drawn = 0, unlike = 0;
    for (int y = eyeY - 70; y < eyeY + 70; ++y)
      for (int x = 0; x < cx; ++x) {
        const uint8_t* a = c.data() + static_cast<size_t>(y) * c.stride() + static_cast<size_t>(x) * 4;
        const uint8_t* b = c.data() + static_cast<size_t>(y) * c.stride() + static_cast<size_t>(W - 1 - x) * 4;
        if (a[3] < 32 && b[3] < 32) continue;
        ++drawn;
        int worst = 0;
        for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(a[k] - b[k]));
        unlike += worst > 48;
      }
    ASSERT_GT(drawn, 300) << kind << " draws no eyes";
    EXPECT_LT(unlike, drawn / 100) << kind << ": " << unlike << " of " << drawn << " pixels differ from the other eye's";
  }
}

// The hand drawn over a held piece is a closed hand at least as big as the
// body's open hand under the piece: none of the open hand's fingers shows
// round it (a two-handed look), whatever the piece.
TEST(ArtGenerator, TheHandOverAHeldPieceHidesTheBodysOwnHand) {
  const Fixture& f = Shared();
  const int handSmall = *f.content.GlobalInt("handSmall");
  artgen::Look skin;
  skin.kind = "plain", skin.pattern = "plain";
  skin.colors = {artgen::Hex("f5c9a8"), artgen::Hex("ffe4d0"), artgen::Hex("ffffff")};
  const int W = artgen::DollWidth(f.style), H = artgen::DollHeight(f.style);
  artgen::Canvas body(W, H), hand(W, H);
  DrawDollLayer(body, f, 1, 1, skin, artgen::Layer::Main);
  artgen::Look held = skin;
  held.kind = "wand";
  DrawDollLayer(hand, f, 16, handSmall, held, artgen::Layer::Line);
  const double hx = f.style.D("centerX", nullptr, 300) + f.style.D("hand", "dx", 96), hy = f.style.D("hand", "y", 716);
  const double rx = f.style.D("hand", "rx", 21), ry = f.style.D("hand", "ry", 25);
  int bodyHand = 0, showing = 0;
  std::pair<int, int> first;
  // below the wrist, where the arm has ended, and clear of the thigh
  for (int y = static_cast<int>(hy - ry * 0.4); y < static_cast<int>(hy + ry * 2); ++y)
    for (int x = static_cast<int>(hx - rx * 1.4); x < static_cast<int>(hx + rx * 2); ++x) {
      const size_t at = static_cast<size_t>(y) * body.stride() + static_cast<size_t>(x) * 4 + 3;
      if (body.data()[at] < 200) continue;
      ++bodyHand;
      if (hand.data()[at] < 128 && showing++ == 0) first = {x, y};
    }
  ASSERT_GT(bodyHand, 500);
  EXPECT_EQ(showing, 0) << showing << " pixels of the body's own hand show round the hand over the piece, the first at "
                         << first.first << ", " << first.second;
}

}  // namespace
