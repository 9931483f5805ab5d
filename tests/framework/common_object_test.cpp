// The scene's persistent helper and the music switch it listens to.
#include <gtest/gtest.h>

#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "game/core/common_object.h"
#include "game/core/event_center.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// Its music listener dies with it. A broadcast in the frame it is destroyed
// drops that listener before the object's end runs; the end then has
// nothing to remove and says nothing (it used to warn of a missing event).
TEST(CommonObjectTest, ItsListenerGoesWithItQuietlyWhateverRemovedItFirst) {
  test_support::TempDir dir("common-object");
  game::PrefsData::ResetInstance();
  ASSERT_TRUE(game::PrefsData::Instance().Open(dir.str()));
  game::GameData::ResetInstance();
  game::EventCenter::Clear();
  struct Case {
    const char* name;
    void (*beforeTheEnd)();
  };
  const Case cases[] = {
      {"broadcast in the same frame", [] { game::EventCenter::Broadcast(game::EventType::Music, true); }},
      {"bus cleared (scene reload)", [] { game::EventCenter::Clear(); }},
      {"nothing else", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::GameObject* object = scene.Create("CommonObject");
    object->AddComponent<game::CommonObject>();
    ASSERT_EQ(game::EventCenter::ListenerCount(game::EventType::Music), 1u);
    test_support::LogCapture log;
    engine::Destroy(object);
    c.beforeTheEnd();
    engine::Frame::Run(1);
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warn), 0u) << log.All();
    EXPECT_EQ(game::EventCenter::ListenerCount(game::EventType::Music), 0u);
    EXPECT_EQ(game::CommonObject::_instance, nullptr);
    engine::Scene::SetCurrent(nullptr);
  }
  game::EventCenter::Clear();
  game::GameData::ResetInstance();
  game::PrefsData::ResetInstance();
}

}  // namespace
