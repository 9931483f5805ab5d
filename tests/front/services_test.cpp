/*
 * Exercises the platform-facing helpers around the engine: folder listing, asynchronous reads,
 * share and scan records, music, command-line options, locale and focus handling, pointer
 * conversion and the choice of button for the back key. Several of them keep process-wide state
 * (the streaming root, the service records, the audio driver variable, the focus flag and its
 * listeners), so those tests first set the state they rely on, and listeners or log sinks that
 * capture locals are detached before the locals die. The back key tests build a small object tree
 * through a shared fixture and ask FindBackButton which close button answers as windows are
 * hidden, shrunk, made deaf to taps or passed by.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <fstream>
#include <thread>

#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/scene.h"
#include "engine/front/app.h"
#include "engine/front/application.h"
#include "engine/front/audio.h"
#include "engine/front/options.h"
#include "engine/front/services.h"
#include "tests/front/test_support.h"

namespace {

TEST(Services, FolderListingGivesCreationTimesInOrderOfMaking) {
  fronttest::TempDir dir;
  std::ofstream(dir / "BodySave_2.data") << "two";
  // Keeps the two creation times apart, since the strict comparison at the end would fail if both
  // files got the same stamp.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ofstream(dir / "BodySave_1.data") << "one!";
  std::filesystem::create_directories(dir / "sub");
  std::vector<engine::FolderEntry> entries;
  std::string err;
  ASSERT_TRUE(engine::ListFolder(dir.path(), entries, &err)) << err;
  ASSERT_EQ(entries.size(), 3u);
  // Entries come back by name, not by age: BodySave_1 is first although it was written second. Its
  // size of 4 is the four bytes of "one!".
  EXPECT_EQ(entries[0].name, "BodySave_1.data");
  EXPECT_EQ(entries[0].size, 4);
  EXPECT_EQ(entries[1].name, "BodySave_2.data");
  EXPECT_TRUE(entries[2].isFolder);
  // The file written later was created later, whatever its name says.
  EXPECT_GT(entries[0].createdMicros, entries[1].createdMicros);
  EXPECT_FALSE(engine::ListFolder(dir / "missing", entries, &err));
  EXPECT_NE(err.find("missing"), std::string::npos);
}

TEST(Services, AsynchronousReadCompletesAtTheNextPoll) {
  fronttest::TempDir dir;
  engine::Resources::SetStreamingRoot(dir.path());
  std::filesystem::create_directories(dir / "TestPrincessData");
  std::ofstream(dir / "TestPrincessData/Princess_1.data", std::ios::binary) << "abc";
  // Both reads are requested before the single Poll below, so one call has to finish a success and
  // a failure together.
  auto ok = engine::AsyncReads::ReadStreaming("TestPrincessData/Princess_1.data");
  auto bad = engine::AsyncReads::ReadStreaming("TestPrincessData/Princess_9.data");
  EXPECT_FALSE(ok->done()) << "never on the frame it was asked for";
  fronttest::LogCapture log;
  engine::AsyncReads::Poll();
  ASSERT_TRUE(ok->done());
  EXPECT_TRUE(ok->ok());
  EXPECT_EQ(std::string(ok->bytes().begin(), ok->bytes().end()), "abc");
  ASSERT_TRUE(bad->done());
  EXPECT_FALSE(bad->ok());
  EXPECT_NE(bad->error().find("Princess_9"), std::string::npos);
  // The failed read must leave the queue as well, otherwise the count would stay at 1.
  EXPECT_EQ(engine::AsyncReads::pending(), 0u);
}

TEST(Services, ShareAndScanAreRecordedAndLogged) {
  // The records are static and outlive a test, so earlier entries would shift the indexes checked
  // below.
  engine::Services::ClearRecords();
  fronttest::LogCapture log;
  engine::Services::ShareImage("/tmp/a.jpg", "share", "share");
  engine::Services::ScanFiles({"/tmp/a.jpg", "/tmp/b.jpg"});
  // One record for the share plus one for each scanned path makes 3, so index 2 is the second
  // path, /tmp/b.jpg.
  ASSERT_EQ(engine::Services::records().size(), 3u);
  EXPECT_EQ(engine::Services::records()[0].what, "share");
  EXPECT_EQ(engine::Services::records()[2].detail, "/tmp/b.jpg");
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Audio, WithoutADeviceMusicIsSilentAndSaysSoOnce) {
  // Has to be set before the player is constructed, because SDL takes the driver name from the
  // environment when audio is opened. The last argument, 1, overwrites a value that is already
  // there.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  fronttest::LogCapture log;
  {
    // The inner scope destroys the player before the log is counted, so construction, the refused
    // play, Stop and destruction together may write just one line.
    engine::MusicPlayer music;
    EXPECT_FALSE(music.hasDevice());
    EXPECT_FALSE(music.PlayLooping("/no/such/music.ogg"));
    music.Stop();
    EXPECT_FALSE(music.playing());
  }
  // The variable belongs to the whole process. It is put back before the assertions, so a failing
  // one cannot leave later tests without a driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find("running silent"), std::string::npos);
}

TEST(Audio, MissingMusicFileIsOneErrorWithTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::MusicPlayer music;
  ASSERT_TRUE(music.hasDevice());
  // Starts after the player is built, so the count covers the failed load alone.
  fronttest::LogCapture log;
  EXPECT_FALSE(music.PlayLooping("/no/such/music.ogg"));
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1u);
}

TEST(Audio, TheGeneratedOggMusicLoadsAndPlays) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::MusicPlayer music;
  ASSERT_TRUE(music.hasDevice());
  fronttest::LogCapture log;
  EXPECT_TRUE(music.PlayLooping(std::string(DRESSUP_STREAMING_DIR) + "/music/bgm.ogg"));
  EXPECT_TRUE(music.playing());
  // Success has to be quiet too: a warning while loading or starting the music fails the test.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warn), 0u);
}

TEST(Options, CommandLineTable) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string errorPart;
  };
  // Besides bad values, the table covers a missing value and options that need a partner:
  // --render-template alone must produce an error naming --out, and the other way round.
  const std::vector<Case> cases = {
      {{"--headless", "--drive", "--seed", "42", "--lang", "Hungarian"}, true, ""},
      {{"--now", "2027-01-05 09:30:00"}, true, ""},
      {{"--now", "tomorrow"}, false, "--now"},
      {{"--seed", "-1"}, false, "--seed"},
      {{"--seed"}, false, "--seed"},
      {{"--size", "1080x1920"}, true, ""},
      {{"--size", "10x10"}, false, "--size"},
      {{"--render-template", "Panel/X"}, false, "--out"},
      {{"--out", "x.png"}, false, "--render-template"},
      {{"--fly"}, false, "unknown option '--fly'"},
  };
  for (const auto& c : cases) {
    // The parser expects the program name first, as in main, so the options of a case start at
    // index 1.
    std::vector<std::string> argv = {"dressup"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // A fresh object for each case keeps values parsed by one row from leaking into the next.
    engine::FrontOptions o;
    std::string err;
    SCOPED_TRACE(argv.size() > 1 ? argv[1] : "");
    EXPECT_EQ(engine::ParseFrontOptions(argv, o, &err), c.ok) << err;
    if (!c.ok) {
      EXPECT_NE(err.find(c.errorPart), std::string::npos) << err;
    }
  }
  // The table checks only acceptance and error text; this parse checks that the values reach their
  // fields, with "1080x1920" split into width and height.
  engine::FrontOptions o;
  std::string err;
  ASSERT_TRUE(engine::ParseFrontOptions({"dressup", "--seed", "42", "--size", "1080x1920", "--data-dir", "/tmp/x"}, o, &err));
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 1920);
  EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(Application, LocalesMapToLanguageNames) {
  // Covers both separators (zh_TW, zh-Hant), names with and without an encoding suffix, and the
  // fallback: "C" and the empty locale both give English.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},    {"hu_HU.UTF-8", "Hungarian"},          {"en_GB", "English"},
      {"C", "English"},                     {"", "English"}};
  for (auto& [locale, name] : cases) EXPECT_EQ(engine::Application::LanguageFromLocale(locale), name) << locale;
}

TEST(Application, FocusChangesAreDeliveredOnce) {
  // Fixes the starting state before listening. Were the flag already false, the first
  // SetFocused(false) would be no change and would not be delivered.
  engine::Application::SetFocused(true);
  std::vector<bool> seen;
  const auto id = engine::Application::onFocusChanged.AddListener([&](bool f) { seen.push_back(f); });
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(true);
  // The listener holds a reference to the local vector while the event is static, so it must be
  // removed before the test returns.
  engine::Application::onFocusChanged.RemoveListener(id);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(Application, AFocusListenerThatThrowsIsLoggedAndTheStateStillChanges) {
  engine::Application::SetFocused(true);
  engine::Log::SetStderrEnabled(false);
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  const auto id = engine::Application::onFocusChanged.AddListener([](bool) { throw std::runtime_error("boom"); });
  EXPECT_NO_THROW(engine::Application::SetFocused(false));
  EXPECT_FALSE(engine::Application::isFocused());
  // The order of the clean-up matters: with the listener and the sink gone, the SetFocused(true)
  // below neither throws again nor adds a second line to the count.
  engine::Application::onFocusChanged.RemoveListener(id);
  engine::Log::SetSink({});
  engine::Log::SetStderrEnabled(true);
  engine::Application::SetFocused(true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("focus-lost listener threw: boom"), std::string::npos) << lines[0];
}

TEST(Input, WindowPointsBecomeScreenPixelsWithYUp) {
  struct Case {
    float wx, wy;
    int ww, wh, pw, ph;
    float sx, sy;
  };
  const std::vector<Case> cases = {
      {0, 0, 540, 960, 540, 960, 0, 960},         // top-left corner
      {540, 960, 540, 960, 540, 960, 540, 0},     // bottom-right
      {100, 200, 540, 960, 1080, 1920, 200, 1520},  // a high-density window: two pixels per point
  };
  for (const auto& c : cases) {
    // The point is scaled by pixels per window unit and then y is flipped. In the last row 100 *
    // 1080 / 540 = 200, and 200 * 1920 / 960 = 400 from the top, which is 1920 - 400 = 1520 from
    // the bottom.
    const engine::Vector2 p = engine::WindowToScreen(c.wx, c.wy, c.ww, c.wh, c.pw, c.ph);
    EXPECT_FLOAT_EQ(p.x, c.sx);
    EXPECT_FLOAT_EQ(p.y, c.sy);
  }
}

// A layer tree like the game's: CanvasRoot with layers, panels inside.
class BackKeyTest : public ::testing::Test {
 protected:
  // Adds a window under the named layer, creating the layer on first use, so the order of the
  // calls is the order of the layers under the root. A null closePath gives a window without a
  // close button.
  engine::GameObject* Panel(const char* layer, const char* name, const char* closePath) {
    engine::GameObject* l = root->Find(layer);
    if (!l) l = root->AddChild(layer);
    engine::GameObject* p = l->AddChild(name);
    p->AddComponent<engine::CanvasGroup>();
    p->AddComponent<engine::Image>();  // the window's backdrop takes taps
    if (closePath) {
      engine::GameObject* parent = p;
      std::string path = closePath;
      // Only the first slash is split: "BG/Close" becomes a child BG holding the button Close,
      // while a deeper path would leave a slash inside the button's name.
      if (auto slash = path.find('/'); slash != std::string::npos) {
        parent = p->AddChild(path.substr(0, slash));
        path = path.substr(slash + 1);
      }
      parent->AddChild(path)->AddComponent<engine::Button>();
    }
    return p;
  }
  // Must stay declared before root, whose initialiser uses it; members are initialised in
  // declaration order.
  engine::Scene scene;
  engine::GameObject* root = scene.Create("CanvasRoot");
};

TEST_F(BackKeyTest, TopMostOpenWindowDecides) {
  Panel("Canvas", "Home", "Close");
  engine::GameObject* book = Panel("CanvasWindows", "Book", "BG/Close");
  // Stops the test here on a null result, which the next line would dereference.
  ASSERT_NE(engine::FindBackButton(scene), nullptr);
  EXPECT_EQ(engine::FindBackButton(scene)->gameObject()->Path(), "CanvasRoot/CanvasWindows/Book/BG/Close");

  // A hidden (cached) window does not count: the one below it decides.
  book->GetComponent<engine::CanvasGroup>()->alpha = 0;
  EXPECT_EQ(engine::FindBackButton(scene)->gameObject()->Path(), "CanvasRoot/Canvas/Home/Close");

  // A top window without a close button keeps the back key from reaching below.
  Panel("CanvasTips", "Loading", nullptr);
  EXPECT_EQ(engine::FindBackButton(scene), nullptr);
}

// The touch effect and toasts sit on the top layer but take no taps: the
// window below them still answers the back key.
TEST_F(BackKeyTest, WindowsThatTakeNoTapsAreSkipped) {
  Panel("CanvasWindows", "Wheel", "BG/Close");
  engine::GameObject* effect = Panel("CanvasTips", "clickPtc(Clone)", nullptr);
  // Panel gives the window an image of its own, so that one and the child's must both be switched
  // off. The end of the test shows that a single image taking taps, even a child's, is enough to
  // block the key.
  effect->GetComponent<engine::Image>()->raycastTarget = false;
  effect->AddChild("img_1")->AddComponent<engine::Image>()->raycastTarget = false;
  ASSERT_NE(engine::FindBackButton(scene), nullptr);
  EXPECT_EQ(engine::FindBackButton(scene)->gameObject()->Path(), "CanvasRoot/CanvasWindows/Wheel/BG/Close");

  // Once it takes taps it is a window like any other and, without a close button, stops the key.
  effect->Find("img_1")->GetComponent<engine::Image>()->raycastTarget = true;
  EXPECT_EQ(engine::FindBackButton(scene), nullptr);
}

// The contact window is a scene object of its own: its close button is
// "closeBtn", and it sits shrunk to nothing until it pops open.
TEST_F(BackKeyTest, AWindowShrunkToNothingIsNotOnScreen) {
  Panel("Canvas", "Home", "Close");
  engine::GameObject* contact = Panel("CanvasWindows", "contactPanel", "closeBtn");
  // The scale alone hides the window here: it stays active, its alpha is untouched and its button
  // is still in the tree.
  contact->transform().SetLocalScale({0, 0, 1});
  ASSERT_NE(engine::FindBackButton(scene), nullptr);
  EXPECT_EQ(engine::FindBackButton(scene)->gameObject()->Path(), "CanvasRoot/Canvas/Home/Close");
  contact->transform().SetLocalScale({1, 1, 1});
  ASSERT_NE(engine::FindBackButton(scene), nullptr);
  EXPECT_EQ(engine::FindBackButton(scene)->gameObject()->Path(), "CanvasRoot/CanvasWindows/contactPanel/closeBtn");
}

// A strip the game passes by (the ad banner) does not hide the window below.
TEST_F(BackKeyTest, WindowsPassedByDoNotCount) {
  Panel("CanvasWindows", "Signin", "BG/Close");
  Panel("CanvasTips", "AdBanner", nullptr);
  EXPECT_EQ(engine::FindBackButton(scene), nullptr) << "without the pass-by the banner is the top window";
  // Returning nullopt makes the search go on below the banner; for other windows the callback
  // hands on what CloseButtonOf finds. The return type is spelled out because the two return
  // statements have different types, which a lambda cannot deduce.
  engine::Button* b = engine::FindBackButton(scene, [](engine::GameObject& w) -> std::optional<engine::Button*> {
    if (w.name() == "AdBanner") return std::nullopt;
    return engine::CloseButtonOf(w);
  });
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject()->Path(), "CanvasRoot/CanvasWindows/Signin/BG/Close");
}

TEST_F(BackKeyTest, InactiveOrNonInteractableCloseButtonsAreNotPressed) {
  engine::GameObject* p = Panel("CanvasWindows", "Wish", "Close");
  p->Find("Close")->GetComponent<engine::Button>()->interactable = false;
  EXPECT_EQ(engine::FindBackButton(scene), nullptr);
  // Undone before the button is deactivated, so that the second check fails to find it for being
  // inactive and not for the earlier reason.
  p->Find("Close")->GetComponent<engine::Button>()->interactable = true;
  p->Find("Close")->SetActive(false);
  EXPECT_EQ(engine::FindBackButton(scene), nullptr);
}

}  // namespace
