/*
 * Builds the canvas first, then brings up the game's shared managers one after another in the
 * app's scene, and returns the canvas root.
 */
#include "bench/support/screen_scene.h"

#include <utility>

#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/core/panel.h"
#include "game/state/prefs_data.h"
#include "tests/support/canvas_scene.h"

namespace bench_support {

engine::GameObject* BuildScreenScene(engine::FrontApp& app, std::shared_ptr<game::IAds> ads) {
  engine::GameObject* root = test_support::BuildScreenCanvasRoot(app.scene());
  game::PrefsData::Instance();
  game::CommonData::Instance().Init();
  game::LanguageManager::Instance().Init();
  // The renderer and sprite registry are set on the class itself, before the loader instance below
  // is made and initialised.
  game::AssetBundleLoader::SetRenderer(app.display().renderer(), app.sprites().registry());
  game::LoaderManager::Instance().Init(std::make_unique<game::AssetBundleLoader>());
  game::AdsController::Instance().Init(std::move(ads));
  return root;
}

}  // namespace bench_support
