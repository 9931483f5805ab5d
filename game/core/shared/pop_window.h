// The opening and closing of the pop-up screens (the book, the wish pool and
// the daily windows to come): the body pops open from (0.3, 0.1, 0) to full
// size in 0.3 s with an out-back ease, and shrinks to nothing in 0.2 s with
// an in-back ease when it closes; the window is destroyed (or cached, by its
// policy) once it has shrunk.
//
//   class BookPanel final : public Panel<BookPanel, PopWindow> { ... };  // sets popBody in Inited
//
// Asked to open while open, the window only comes to the front. Asked to
// open while shrinking, it pops open again. While it shrinks it takes no
// input, and a second close changes nothing.
#pragma once

#include "engine/core/components.h"
#include "game/core/panel.h"

namespace game {

class PopWindow : public PanelBase {
 public:
  static constexpr float kOpenSeconds = 0.3f;
  static constexpr float kCloseSeconds = 0.2f;

  // The animated body (the window without its dimmer); none: no animation.
  engine::Weak<engine::RectTransform> popBody;

  // To the front, shown, popping open; OnShowed at once, not at the end.
  void OpenAnimation() override;
  // OnClosing, input off, shrinking; then OnClosed, hidden, destroyed.
  void CloseAnimation() override;

  bool isOpen() const { return shown_ && !closing_; }
  bool isClosing() const { return closing_; }

 private:
  bool shown_ = false;
  bool closing_ = false;
};

}  // namespace game
