// The room's screenshot mode: a picture of the room without its controls,
// saved under the local time on the 24-hour clock in the gallery folder and
// never over another, scanned into the gallery, shared on request; a failed
// write still brings the controls back and says so; taps during a picture
// and a room closed under it are harmless.
#include <fstream>
#include <sstream>

#include "engine/core/capture.h"
#include "game/core/common_object.h"
#include "game/state/const_class.h"
#include "tests/room/room_fixture.h"

namespace room_test {
namespace {

using game::RoomPanel;

// A capture service that writes a small file per picture in a later frame,
// as the real one does, and notes what the frame it pictures shows.
class FakeCapture final : public engine::CaptureService {
 public:
  struct Seen {
    std::string path;
    bool buttons = false, flash = false, touchEffect = false, frame = false;
    int bannerHides = 0;
  };
  std::vector<Seen> seen;
  std::function<Seen()> look;
  bool fail = false;

  void Request(engine::CaptureRequest request, engine::CaptureDone done) override {
    Seen s = look ? look() : Seen{};
    s.path = request.path;
    seen.push_back(s);
    queue_.push_back({std::move(request), std::move(done)});
  }
  size_t pending() const override { return queue_.size(); }

  // Writes the pictures asked for so far and answers them.
  void Serve() {
    auto queue = std::move(queue_);
    queue_.clear();
    for (auto& [request, done] : queue) {
      engine::CaptureResult r;
      r.path = request.path;
      if (fail) {
        r.error = "disk full";
      } else {
        std::filesystem::create_directories(std::filesystem::path(request.path).parent_path());
        std::ofstream(request.path) << "picture " << ++written_;
        r.ok = true;
        r.width = 1080;
        r.height = 1920;
      }
      done(r);
    }
  }

 private:
  std::vector<std::pair<engine::CaptureRequest, engine::CaptureDone>> queue_;
  int written_ = 0;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RoomCaptureTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    engine::WallClock::Set(engine::CivilTime{2026, 3, 4, 22, 5, 9, 0});
    capture_ = std::make_shared<FakeCapture>();
    engine::CaptureService::Install(capture_);
    common_ = scene_->Find("CanvasRoot")->AddChild("Common")->AddComponent<game::CommonObject>();
    common_->InsClickPtc(&scene_->Find("CanvasRoot/CanvasTips")->rect());
  }
  void TearDown() override {
    engine::CaptureService::Install(nullptr);
    RoomTest::TearDown();
  }

  // Frames with the capture service answering between them.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      capture_->Serve();
    }
  }
  // The room in screenshot mode, with the fake noting what each picture shows.
  RoomPanel* OpenScreenMode() {
    RoomPanel* room = OpenRoom();
    if (!room) return nullptr;
    room->OpenScreen();
    engine::Weak<RoomPanel> weak(room);
    capture_->look = [this, weak] {
      FakeCapture::Seen s;
      if (RoomPanel* r = weak.get()) {
        s.buttons = r->screenUI->activeInHierarchy();
        s.flash = r->flash->activeInHierarchy();
        auto* item = game::RoomItemMgr::Instance().CurrentMoveItem.get();
        s.frame = item && item->assistShown();
      }
      s.touchEffect = common_->clickEffect->gameObject()->activeSelf();
      s.bannerHides = ads_->bannerHides;
      return s;
    };
    return room;
  }
  void Snap(RoomPanel* room, bool share = false) {
    room->Get<engine::Button>(share ? "ScreenPanel/UI/Share" : "ScreenPanel/UI/Screen").onClick.Invoke();
    Run(30);
  }
  std::string Pictures() const { return dir_ + "/save/Pictures/"; }
  int Task3() const { return game::PrefsData::Instance().GetInt(std::string(game::ConstClass::TaskNO) + "3", 0); }

  std::shared_ptr<FakeCapture> capture_;
  game::CommonObject* common_ = nullptr;
};

TEST_F(RoomCaptureTest, APictureShowsTheRoomAloneAndIsSavedUnderTheTimeOnTheTwentyFourHourClock) {
  RoomPanel* room = OpenScreenMode();
  ASSERT_NE(room, nullptr);
  PickItem(103004);
  game::RoomMoveItem* item = Placed(room).back();
  item->ShowAssist();  // a frame shown before the picture
  game::TakeShownToasts();
  engine::Services::ClearRecords();
  const int hidesBefore = ads_->bannerHides;
  EXPECT_FALSE(room->taskRedDot->activeSelf());

  Snap(room);
  ASSERT_EQ(capture_->seen.size(), 1u);
  const FakeCapture::Seen& shot = capture_->seen[0];
  EXPECT_FALSE(shot.buttons);
  EXPECT_FALSE(shot.flash);
  EXPECT_FALSE(shot.touchEffect);
  EXPECT_FALSE(shot.frame);
  EXPECT_GT(shot.bannerHides, hidesBefore) << "the banner is no part of the picture";
  const std::string path = Pictures() + "20260304220509.png";
  EXPECT_EQ(shot.path, path);
  EXPECT_EQ(room->screenshotPath, path);
  EXPECT_TRUE(std::filesystem::exists(path));

  // Everything is back, the gallery was told, the player too.
  EXPECT_TRUE(room->screenUI->activeInHierarchy());
  EXPECT_FALSE(room->flash->activeInHierarchy());
  EXPECT_TRUE(common_->clickEffect->gameObject()->activeSelf());
  EXPECT_EQ(ads_->bannerShows.back(), 2);
  EXPECT_EQ(game::TakeShownToasts(), std::vector<std::string>{"Picture saved to your gallery!"});
  EXPECT_EQ(Task3(), 1);
  EXPECT_TRUE(room->taskRedDot->activeSelf()) << "a task box can be opened now";
  const auto& records = engine::Services::records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].what, "scan");
  EXPECT_NE(records[0].detail.find(path), std::string::npos);
  EXPECT_FALSE(room->capturing());
  EXPECT_TRUE(room->isFolded) << "still in the screenshot mode";
}

TEST_F(RoomCaptureTest, TwoPicturesInOneSecondAreBothKept) {
  RoomPanel* room = OpenScreenMode();
  ASSERT_NE(room, nullptr);
  Snap(room);
  Snap(room);
  ASSERT_EQ(capture_->seen.size(), 2u);
  EXPECT_EQ(capture_->seen[0].path, Pictures() + "20260304220509.png");
  EXPECT_EQ(capture_->seen[1].path, Pictures() + "20260304220509_2.png");
  EXPECT_EQ(ReadAll(capture_->seen[0].path), "picture 1");
  EXPECT_EQ(ReadAll(capture_->seen[1].path), "picture 2");
}

TEST_F(RoomCaptureTest, AFailedWriteBringsTheControlsBackAndSaysThePictureWasNotSaved) {
  RoomPanel* room = OpenScreenMode();
  ASSERT_NE(room, nullptr);
  capture_->fail = true;
  game::TakeShownToasts();
  engine::Services::ClearRecords();
  Snap(room, true);
  EXPECT_TRUE(room->screenUI->activeInHierarchy());
  EXPECT_TRUE(common_->clickEffect->gameObject()->activeSelf());
  EXPECT_EQ(game::TakeShownToasts(), std::vector<std::string>{"The picture could not be saved."});
  EXPECT_EQ(Task3(), 0);
  EXPECT_TRUE(engine::Services::records().empty()) << "nothing to scan or share";
  EXPECT_GE(Mentions("disk full"), 1);

  // The next try works.
  capture_->fail = false;
  Snap(room);
  EXPECT_EQ(capture_->seen.size(), 2u);
  EXPECT_EQ(Task3(), 1);
}

TEST_F(RoomCaptureTest, ShareOffersThePictureJustTakenOnceItIsWritten) {
  RoomPanel* room = OpenScreenMode();
  ASSERT_NE(room, nullptr);
  engine::Services::ClearRecords();
  Snap(room, true);
  const std::string path = Pictures() + "20260304220509.png";
  const auto& records = engine::Services::records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].what, "scan");
  EXPECT_EQ(records[1].what, "share");
  EXPECT_EQ(Mentions("share: " + path + " title=share text=share"), 1);
}

TEST_F(RoomCaptureTest, TapsDuringAPictureAreIgnoredAndClosingTheRoomMidwayLeavesNothingHidden) {
  RoomPanel* room = OpenScreenMode();
  ASSERT_NE(room, nullptr);
  room->StartCapture(false);
  room->StartCapture(true);
  Frames(1);
  room->StartCapture(false);
  EXPECT_TRUE(room->capturing());
  Run(30);
  EXPECT_EQ(capture_->seen.size(), 1u);
  EXPECT_FALSE(room->capturing());

  // The room closed while its picture is being written.
  room->StartCapture(false);
  Frames(2);
  ASSERT_EQ(capture_->pending(), 1u);
  EXPECT_FALSE(common_->clickEffect->gameObject()->activeSelf());
  CloseRoom();
  EXPECT_TRUE(common_->clickEffect->gameObject()->activeSelf());
  game::TakeShownToasts();
  Run(10);
  EXPECT_TRUE(game::TakeShownToasts().empty()) << "no room to come back to";
  EXPECT_TRUE(std::filesystem::exists(capture_->seen.back().path)) << "the picture itself is kept";
}

}  // namespace
}  // namespace room_test
