// Screens that the board's buttons lead to and that live in other parts of
// the game (wish pool, book, room studio). Until those
// panels are linked in, these stand-ins carry their type names, templates
// and layers, so an open request goes through the panel controller, which
// logs "template not found" and opens nothing while the template is absent.
//
// Integration: when a real panel class exists, replace its alias below by
// the real class (same type name), so its own life cycle runs.
#pragma once

#include "game/core/panel.h"

namespace game::linked {

template <const char* kName, const char* kPath, PanelOrder kOrder>
class LinkedPanel final : public PanelBase {
 public:
  static constexpr const char* kTypeName = kName;
  const char* TypeName() const override { return kTypeName; }
  void OnInit() override {
    panelPath = kPath;
    panelOrder = kOrder;
    cacheType = CacheType::RealTime;
  }
};

inline constexpr char kWishPanel[] = "WishPanel";
inline constexpr char kBookPanel[] = "BookPanel";
inline constexpr char kRoomPanel[] = "RoomPanel";
inline constexpr char kWishPath[] = "WishPanel";
inline constexpr char kBookPath[] = "Panel/BookPanel";
inline constexpr char kRoomPath[] = "Panel/RoomPanel";

using WishPanel = LinkedPanel<kWishPanel, kWishPath, PanelOrder::CanvasWindows>;
using BookPanel = LinkedPanel<kBookPanel, kBookPath, PanelOrder::CanvasWindows>;
using RoomPanel = LinkedPanel<kRoomPanel, kRoomPath, PanelOrder::Canvas>;

}  // namespace game::linked
