// Small pieces the daily windows share.
#pragma once

#include <string>
#include <vector>

#include "engine/core/components.h"
#include "engine/core/object.h"
#include "game/config/language_manager.h"

namespace game::daily_ui {

// Sets the text of `path` below `root` when it is there.
void SetText(engine::GameObject* root, const std::string& path, const std::string& text);
// Shows or hides an object that may be missing.
void Show(engine::GameObject* obj, bool on);
// A button that takes presses or not, greyed while it does not.
void SetButtonEnabled(engine::Button* button, bool on);
// Makes the listed dress items visible in the dress studio when it is open
// (its entries live while it does), so a gift shows there at once. IDs the
// studio does not list are skipped.
void ShowInOpenStudio(const std::vector<int>& ids);

}  // namespace game::daily_ui
