// Checks the bundles the build generated from the shipped content: every
// sprite name the tables and the game look up exists in the bundle the game
// opens for it, every stored sprite is a valid picture inside its canvas,
// hair and hand overlays are drawn neutral so the game's tinting works, and
// the whole set stays within its size budget.
//
// The list of required names is worked out here from the tables, on its
// own, rather than taken from the generator, so a generator that forgets a
// family of sprites fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/bundle.h"
#include "tools/artgen/src/image.h"
#include "tools/artgen/src/music.h"
#include "tools/artgen/src/tables.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = ARTGEN_TEST_CONTENT_DIR;
const std::string kStreaming = ARTGEN_TEST_STREAMING_DIR;

std::vector<nlohmann::json> Table(const std::string& name) {
  std::ifstream in(kContent + "/Table/" + name + ".txt", std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  std::vector<artgen::TableRow> rows;
  std::string error;
  EXPECT_TRUE(artgen::ParseTable(ss.str(), name, rows, &error)) << error;
  std::vector<nlohmann::json> out;
  for (auto& r : rows) out.push_back(r.value);
  return out;
}

int IntOf(const nlohmann::json& row, const char* key) {
  return row.contains(key) && row[key].is_number() ? row[key].get<int>() : 0;
}

struct Globals {
  std::map<std::string, std::string> rows;
  int Int(const std::string& key) const { return std::stoi(rows.at(key)); }
  std::vector<int> List(const std::string& key) const {
    std::vector<int> out;
    std::stringstream ss(rows.at(key));
    std::string part;
    while (std::getline(ss, part, '#')) out.push_back(std::stoi(part));
    return out;
  }
};

Globals LoadGlobals() {
  Globals g;
  for (const auto& r : Table("global")) g.rows[r.value("stringID", "")] = r.value("param1", "");
  return g;
}

// bundle name -> sprite names the game asks for
using Needs = std::map<std::string, std::set<std::string>>;

Needs RequiredSprites() {
  Needs need;
  Globals g = LoadGlobals();
  std::map<int, std::pair<int, std::string>> dressPath;  // slot -> (DeleteID, picName)
  for (const auto& r : Table("filepath")) dressPath[IntOf(r, "ID")] = {IntOf(r, "DeleteID"), r.value("picName", "")};
  const int handSmall = g.Int("handSmall");
  for (const auto& r : Table("deploy_dressup")) {
    int id = IntOf(r, "ID"), slot = IntOf(r, "BigEquipTypeID");
    std::string name = std::to_string(id);
    need["thumb/" + dressPath.at(slot).second].insert(name);
    // The none item of a slot other than the body is never drawn on the doll.
    if (slot != 1 && dressPath.at(slot).first == id) continue;
    need["item/" + name].insert(name);
    if (slot == 2 || slot == 3) need["item/" + name + "light"].insert(name + "light");
    if (IntOf(r, "SmallEquipType") == handSmall) need["item/" + name + "line"].insert(name + "line");
    if (IntOf(r, "aminType") != 0)
      for (int k = 1; k < IntOf(r, "num_frames"); ++k) need["item/" + name + "_" + std::to_string(k)].insert(name + "_" + std::to_string(k));
  }
  for (const auto& [slot, path] : dressPath) need["thumb/dresscommon"].insert(path.second);
  need["thumb/dresscommon"].insert({"dressItemSelect", "dressItemUnSelect"});
  std::map<int, std::string> roomPic;
  for (const auto& r : Table("roomfilepath")) {
    std::string pic = r.value("picName", "");
    roomPic[IntOf(r, "ID")] = pic;
    need["thumb/roomcommon"].insert({pic, pic + "select"});
  }
  for (const auto& r : Table("deploy_room")) {
    std::string name = std::to_string(IntOf(r, "ID"));
    need["item/" + name].insert(name);
    need["thumb/" + roomPic.at(IntOf(r, "categoryId"))].insert(name);
    // Word stickers are drawn in each language the game speaks.
    if (IntOf(r, "categoryId") == 5)
      for (const char* lang : {"_cn", "_tw"}) {
        need["item/" + name + lang].insert(name + lang);
        need["thumb/" + roomPic.at(5)].insert(name + lang);
      }
  }
  std::string bg = std::to_string(g.Int("DefaultBGID"));
  need["item/" + bg].insert(bg);
  for (int b = g.Int("BGsmallID"); b <= g.Int("BGbigId"); ++b) need["item/" + std::to_string(b)].insert(std::to_string(b));
  for (const auto& r : Table("deploy_book"))
    if (IntOf(r, "isSuit") == 0) need["thumb/bookSuit"].insert(std::to_string(IntOf(r, "ID")));
  for (const char* key : {"diceawards", "turntablereward", "collectiontask", "skyfallgiftbox"})
    for (int id : g.List(key)) need["thumb/bookSuit"].insert(std::to_string(id));
  for (const char* key : {"wishweek1suit", "wishweek2suit"})
    for (int id : g.List(key)) need["thumb/WeekBg"].insert(std::to_string(id));
  auto& dice = need["thumb/dicecommon"];
  for (int k = 1; k <= 8; ++k) dice.insert("骰子转动" + std::to_string(k));
  for (int f = 1; f <= 6; ++f) dice.insert("dice" + std::to_string(f));
  dice.insert({"金币组", "金币1", "金币3", "转盘券", "许愿券", "T", "O", "M", "B", "R", "A", "Y"});
  for (const auto& r : Table("draw")) dice.insert(r.value("pic", ""));
  // The UI kit names that the templates are told about (content/art/README.md).
  need["thumb/uikit"].insert({"windowBody", "btnPlain", "btnPrimary", "btnAd", "tabOn", "tabOff", "shan", "hlhs", "star",
                              "redDot", "hand", "giftLocked", "giftOpenable", "giftOpened", "airDropBox", "wheelPlate",
                              "wheelPointer", "wheelLights", "touchRing", "touchFlash", "touchSpark", "splashBg", "titleLogoEn", "titleLogoCn", "titleLogoTw",
                              "startCoverCn", "startCoverTw", "startCoverEn", "closeButton", "barBack", "barFill"});
  return need;
}

struct OpenBundle {
  std::vector<uint8_t> bytes;
  std::optional<engine::BundleIndex> index;
};

class GeneratedBundles : public ::testing::Test {
 protected:
  static std::map<std::string, OpenBundle>& Cache() {
    static std::map<std::string, OpenBundle> cache;
    return cache;
  }
  // Opens a bundle the way the game does: lower-case file name under streaming assets.
  static const OpenBundle* Open(const std::string& bundle) {
    auto& c = Cache();
    auto it = c.find(bundle);
    if (it != c.end()) return it->second.index ? &it->second : nullptr;
    OpenBundle b;
    std::string error;
    if (engine::ReadWholeFile(kStreaming + "/" + engine::BundleFileName(bundle), b.bytes, &error))
      b.index = engine::BundleIndex::Parse(b.bytes, &error);
    auto& slot = c[bundle] = std::move(b);
    return slot.index ? &slot : nullptr;
  }
};

TEST_F(GeneratedBundles, EverySpriteTheGameAsksForExists) {
  Needs need = RequiredSprites();
  ASSERT_GT(need.size(), 100u) << "the shipped tables look empty";
  int missing = 0;
  for (const auto& [bundle, names] : need) {
    const OpenBundle* b = Open(bundle);
    if (!b) {
      ADD_FAILURE() << "bundle missing or unreadable: " << bundle << " (" << engine::BundleFileName(bundle) << ")";
      ++missing;
      continue;
    }
    for (const auto& name : names)
      if (!b->index->Find(name)) {
        ADD_FAILURE() << "sprite missing: \"" << name << "\" in bundle " << bundle;
        if (++missing > 40) return;
      }
  }
}

// Templates name their pictures as {"bundle": …, "sprite": …}: each one the
// shipped templates use must be generated (test fixtures aside).
void CollectSpriteRefs(const nlohmann::json& v, std::vector<std::pair<std::string, std::string>>& out) {
  if (v.is_object()) {
    auto b = v.find("bundle"), s = v.find("sprite");
    if (b != v.end() && s != v.end() && b->is_string() && s->is_string()) out.emplace_back(*b, *s);
    for (const auto& [k, child] : v.items()) CollectSpriteRefs(child, out);
  } else if (v.is_array()) {
    for (const auto& child : v) CollectSpriteRefs(child, out);
  }
}

TEST_F(GeneratedBundles, EverySpriteTheTemplatesNameExists) {
  int checked = 0;
  for (const auto& e : fs::recursive_directory_iterator(kContent)) {
    std::string rel = fs::relative(e.path(), kContent).string();
    if (!e.is_regular_file() || e.path().extension() != ".json" || rel.rfind("art/", 0) == 0 || rel.rfind("Fixture/", 0) == 0)
      continue;
    std::ifstream in(e.path());
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << rel;
    std::vector<std::pair<std::string, std::string>> refs;
    CollectSpriteRefs(doc, refs);
    for (const auto& [bundle, sprite] : refs) {
      if (bundle.rfind("thumb/", 0) != 0 && bundle.rfind("item/", 0) != 0) continue;
      const OpenBundle* b = Open(bundle);
      EXPECT_TRUE(b && b->index->Find(sprite)) << rel << " names sprite \"" << sprite << "\" of bundle " << bundle;
      ++checked;
    }
  }
  // Templates arrive with the panels; before them there is nothing to check.
  if (checked == 0) GTEST_SKIP() << "no templates with sprites under " << kContent;
}

TEST_F(GeneratedBundles, ContactIconsArePackedInTheirBundle) {
  const OpenBundle* b = Open("thumb/contact");
  ASSERT_NE(b, nullptr);
  for (const auto& r : Table("../Data/commune")) {
    std::string icon = r.value("icon", "");
    if (icon.empty()) continue;
    EXPECT_TRUE(b->index->Find(icon)) << "thumb/contact names no " << icon;
  }
}

// Every stored sprite decodes, and its trimmed picture lies inside its canvas.
TEST_F(GeneratedBundles, StoredSpritesAreValidAndInsideTheirCanvas) {
  int checked = 0;
  for (const char* family : {"thumb", "item"}) {
    for (const auto& e : fs::directory_iterator(kStreaming + "/" + family)) {
      std::string bundle = std::string(family) + "/" + e.path().stem().string();
      const OpenBundle* b = Open(bundle);
      ASSERT_NE(b, nullptr) << bundle;
      for (const auto& s : b->index->entries()) {
        std::vector<uint8_t> png(b->bytes.begin() + s.offset, b->bytes.begin() + s.offset + s.length);
        artgen::RgbaImage img;
        std::string error;
        ASSERT_TRUE(artgen::DecodePng(png, img, &error)) << bundle << "/" << s.name << ": " << error;
        EXPECT_GE(s.trimX, 0) << bundle << "/" << s.name;
        EXPECT_GE(s.trimY, 0) << bundle << "/" << s.name;
        EXPECT_LE(s.trimX + img.width, s.nativeWidth) << bundle << "/" << s.name;
        EXPECT_LE(s.trimY + img.height, s.nativeHeight) << bundle << "/" << s.name;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// The game multiplies hair pictures by the hair colour and hand overlays by
// the body colour: both must be drawn light and without colour of their own,
// or every tint comes out muddy. The "light" overlays stay untinted and are
// white highlights.
TEST_F(GeneratedBundles, TintedPicturesAreLightAndNeutral) {
  Globals g = LoadGlobals();
  const int handSmall = g.Int("handSmall");
  std::map<int, int> deleteIds;
  for (const auto& r : Table("filepath")) deleteIds[IntOf(r, "ID")] = IntOf(r, "DeleteID");
  int checked = 0;
  for (const auto& r : Table("deploy_dressup")) {
    int id = IntOf(r, "ID"), slot = IntOf(r, "BigEquipTypeID");
    if (deleteIds[slot] == id) continue;
    std::vector<std::string> names;
    if (slot == 2 || slot == 3) names.push_back(std::to_string(id));
    if (IntOf(r, "SmallEquipType") == handSmall) names.push_back(std::to_string(id) + "line");
    for (const auto& name : names) {
      const OpenBundle* b = Open("item/" + name);
      ASSERT_NE(b, nullptr) << name;
      const auto* s = b->index->Find(name);
      ASSERT_NE(s, nullptr) << name;
      artgen::RgbaImage img;
      std::vector<uint8_t> png(b->bytes.begin() + s->offset, b->bytes.begin() + s->offset + s->length);
      ASSERT_TRUE(artgen::DecodePng(png, img, nullptr));
      double lum = 0;
      int opaque = 0, coloured = 0;
      for (size_t p = 0; p + 3 < img.rgba.size(); p += 4) {
        if (img.rgba[p + 3] < 200) continue;
        int r0 = img.rgba[p], g0 = img.rgba[p + 1], b0 = img.rgba[p + 2];
        int spread = std::max({r0, g0, b0}) - std::min({r0, g0, b0});
        if (spread > 40) ++coloured;
        lum += 0.3 * r0 + 0.59 * g0 + 0.11 * b0;
        ++opaque;
      }
      ASSERT_GT(opaque, 0) << name << " is empty";
      EXPECT_LT(coloured, opaque / 50 + 1) << name << ": " << coloured << " of " << opaque << " pixels carry their own colour";
      EXPECT_GT(lum / opaque, 185) << name << " is too dark to tint";
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

// One stored sprite decoded and placed at its trim offset on its whole
// canvas (straight-alpha RGBA), so two layers of one item can be compared
// pixel by pixel.
bool OnCanvas(const OpenBundle& b, const std::string& name, artgen::RgbaImage& out) {
  const auto* s = b.index->Find(name);
  if (!s) return false;
  artgen::RgbaImage img;
  std::vector<uint8_t> png(b.bytes.begin() + s->offset, b.bytes.begin() + s->offset + s->length);
  if (!artgen::DecodePng(png, img, nullptr)) return false;
  out.width = s->nativeWidth, out.height = s->nativeHeight;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const int cx = x + s->trimX, cy = y + s->trimY;
      if (cx < 0 || cy < 0 || cx >= out.width || cy >= out.height) return false;
      std::copy_n(&img.rgba[(static_cast<size_t>(y) * img.width + x) * 4], 4, &out.rgba[(static_cast<size_t>(cy) * out.width + cx) * 4]);
    }
  return true;
}

// The game multiplies hair by its colour and lays the untinted "light"
// overlay on top. The highlight has to be carried there, or dark hair loses
// it, and it has to stay on the hair, or it lights up the face beside it.
TEST_F(GeneratedBundles, HairHighlightShowsOnDarkHairAndStaysOnTheHair) {
  std::map<int, int> deleteIds;
  for (const auto& r : Table("filepath")) deleteIds[IntOf(r, "ID")] = IntOf(r, "DeleteID");
  const double dark[3] = {0x2b / 255.0, 0x1b / 255.0, 0x17 / 255.0};
  int checked = 0;
  for (const auto& r : Table("deploy_dressup")) {
    const int id = IntOf(r, "ID"), slot = IntOf(r, "BigEquipTypeID");
    if ((slot != 2 && slot != 3) || deleteIds[slot] == id) continue;
    const std::string name = std::to_string(id);
    const OpenBundle* mainBundle = Open("item/" + name);
    const OpenBundle* lightBundle = Open("item/" + name + "light");
    ASSERT_TRUE(mainBundle && lightBundle) << name;
    artgen::RgbaImage hair, light;
    ASSERT_TRUE(OnCanvas(*mainBundle, name, hair)) << name;
    ASSERT_TRUE(OnCanvas(*lightBundle, name + "light", light)) << name;
    ASSERT_EQ(hair.rgba.size(), light.rgba.size()) << name << ": the two layers are on different canvases";
    int lit = 0, spilled = 0;
    for (size_t p = 0; p + 3 < light.rgba.size(); p += 4) {
      const double la = light.rgba[p + 3] / 255.0;
      if (la < 0.06) continue;
      if (hair.rgba[p + 3] < 8) {
        ++spilled;
        continue;
      }
      double before = 0, after = 0;
      for (int c = 0; c < 3; ++c) {
        const double tinted = hair.rgba[p + c] / 255.0 * dark[c];
        const double w = c == 0 ? 0.3 : c == 1 ? 0.59 : 0.11;
        before += w * tinted;
        after += w * (tinted * (1 - la) + light.rgba[p + c] / 255.0 * la);
      }
      if (after - before > 0.2) ++lit;
    }
    EXPECT_GE(lit, 200) << name << ": no highlight that shows on dark hair";
    EXPECT_LE(spilled, 20) << name << ": " << spilled << " highlight pixels fall outside the hair";
    ++checked;
  }
  EXPECT_GT(checked, 10);
}

// The game swaps an animated item's frames into its picture. A restarting
// run keeps its last frame up through the pause between runs, so that
// frame has to be the item at rest (open eyes, a lowered wand), never the
// middle of the move; and some frame of every run has to move for real,
// not just shift a few pixels.
TEST_F(GeneratedBundles, AnimatedItemsMoveAndRestartingRunsEndAtRest) {
  std::map<int, int> deleteIds;
  for (const auto& r : Table("filepath")) deleteIds[IntOf(r, "ID")] = IntOf(r, "DeleteID");
  auto changed = [](const artgen::RgbaImage& a, const artgen::RgbaImage& b) {
    int n = 0;
    for (size_t p = 0; p + 3 < a.rgba.size(); p += 4) {
      const int da = std::abs(a.rgba[p + 3] - b.rgba[p + 3]);
      int dc = 0;
      if (a.rgba[p + 3] > 128 && b.rgba[p + 3] > 128)
        for (int c = 0; c < 3; ++c) dc = std::max(dc, std::abs(a.rgba[p + c] - b.rgba[p + c]));
      n += da > 48 || dc > 48;
    }
    return n;
  };
  int checked = 0;
  for (const auto& r : Table("deploy_dressup")) {
    const int id = IntOf(r, "ID"), slot = IntOf(r, "BigEquipTypeID"), frames = IntOf(r, "num_frames");
    const int kind = IntOf(r, "aminType");
    if (kind == 0 || frames < 3 || deleteIds[slot] == id) continue;
    const std::string name = std::to_string(id);
    const OpenBundle* b0 = Open("item/" + name);
    ASSERT_NE(b0, nullptr) << name;
    artgen::RgbaImage rest;
    ASSERT_TRUE(OnCanvas(*b0, name, rest)) << name;
    int visible = 0;
    for (size_t p = 3; p < rest.rgba.size(); p += 4) visible += rest.rgba[p] > 64;
    int most = 0, last = 0;
    for (int k = 1; k < frames; ++k) {
      const std::string fname = name + "_" + std::to_string(k);
      const OpenBundle* bk = Open("item/" + fname);
      ASSERT_NE(bk, nullptr) << fname;
      artgen::RgbaImage frame;
      ASSERT_TRUE(OnCanvas(*bk, fname, frame)) << fname;
      ASSERT_EQ(frame.rgba.size(), rest.rgba.size()) << fname << " is on another canvas";
      last = changed(rest, frame);
      most = std::max(most, last);
    }
    EXPECT_GE(most, visible / 20) << name << ": its frames change " << most << " of " << visible << " pixels";
    if (kind == 1) {
      EXPECT_LE(last, visible / 200) << name << ": the frame held through the pause is not the item at rest";
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// A picture that exists but shows nothing (a style no drawing handles)
// passes the name check yet leaves the doll bare: every item picture and
// every thumbnail must hold a real shape.
TEST_F(GeneratedBundles, EveryItemPictureAndThumbnailShowsSomething) {
  Needs need = RequiredSprites();
  int checked = 0;
  for (const auto& [bundle, names] : need) {
    bool item = bundle.rfind("item/", 0) == 0;
    bool thumb = bundle.rfind("thumb/", 0) == 0 && bundle != "thumb/uikit";
    if (!item && !thumb) continue;
    const OpenBundle* b = Open(bundle);
    if (!b) continue;  // reported by EverySpriteTheGameAsksForExists
    for (const auto& name : names) {
      const auto* s = b->index->Find(name);
      if (!s) continue;
      artgen::RgbaImage img;
      std::vector<uint8_t> png(b->bytes.begin() + s->offset, b->bytes.begin() + s->offset + s->length);
      ASSERT_TRUE(artgen::DecodePng(png, img, nullptr)) << bundle << "/" << name;
      int visible = 0;
      for (size_t p = 3; p < img.rgba.size(); p += 4) visible += img.rgba[p] > 64;
      // overlays and face parts are small; whole pictures are not
      int minimum = (name.find("light") != std::string::npos || name.find("line") != std::string::npos) ? 30 : 150;
      EXPECT_GE(visible, minimum) << bundle << "/" << name << " is (nearly) empty";
      ++checked;
    }
  }
  EXPECT_GT(checked, 500);
}

TEST_F(GeneratedBundles, AllBundlesTogetherStayUnder60MB) {
  uint64_t total = 0;
  for (const auto& e : fs::recursive_directory_iterator(kStreaming))
    if (e.is_regular_file() && e.path().extension() == ".bytes") total += e.file_size();
  EXPECT_GT(total, 0u);
  EXPECT_LT(total, 60ull * 1024 * 1024);
}

TEST_F(GeneratedBundles, MusicIsOggVorbisThatLoopsAsTheSynthesisedTuneDoes) {
  std::vector<uint8_t> ogg;
  std::string error;
  ASSERT_TRUE(engine::ReadWholeFile(kStreaming + "/music/bgm.ogg", ogg, &error)) << error;
  ASSERT_EQ(std::string(ogg.begin(), ogg.begin() + 4), "OggS");
  artgen::Tune decoded;
  ASSERT_TRUE(artgen::DecodeOggVorbis(ogg, decoded, &error)) << error;
  const artgen::Tune source = artgen::SynthesiseTune();
  ASSERT_EQ(decoded.sampleRate, source.sampleRate);
  // Exactly as long: a decoder that pads the last block would leave a gap
  // every time the music comes round.
  ASSERT_EQ(decoded.samples.size(), source.samples.size());
  EXPECT_GE(static_cast<double>(decoded.samples.size()) / decoded.sampleRate, 60.0);
  // It is the tune (not noise or silence), within what a lossy codec changes.
  double signal = 0, noise = 0;
  for (size_t i = 0; i < source.samples.size(); ++i) {
    const double s = source.samples[i], e = decoded.samples[i] - s;
    signal += s * s;
    noise += e * e;
  }
  EXPECT_GT(10 * std::log10(signal / noise), 20.0);
  // The jump from the last sample back to the first is no bigger than the
  // steps around it: no click where the loop joins.
  const auto& d = decoded.samples;
  const size_t around = static_cast<size_t>(decoded.sampleRate / 20);  // 50 ms each side
  double local = 0;
  for (size_t i = 1; i < around; ++i) {
    local = std::max(local, std::abs(static_cast<double>(d[i]) - d[i - 1]));
    local = std::max(local, std::abs(static_cast<double>(d[d.size() - i]) - d[d.size() - i - 1]));
  }
  EXPECT_LE(std::abs(static_cast<double>(d.front()) - d.back()), local);
  // Far smaller than the WAV it replaces (2 bytes a sample).
  EXPECT_LT(ogg.size(), source.samples.size() * 2 / 8);
}

}  // namespace
