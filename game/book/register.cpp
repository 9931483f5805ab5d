/*
 * Makes the book and its two reward popups known to the panel registry by type.
 */
#include "game/book/register.h"

#include "game/book/book_panel.h"
#include "game/book/book_reward_panel.h"
#include "game/core/panel_registry.h"

namespace game {

void RegisterBookPanels() {
  RegisterPanel<BookPanel>();
  RegisterPanel<BookRewardPanel>();
  RegisterPanel<BookRewardSuitPanel>();
}

}  // namespace game
