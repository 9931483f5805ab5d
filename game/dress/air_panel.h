// The air drop: a gift box that drifts down across the dress studio every
// 50 s (the first time 10 s after the overlay opens, then a 40 s pause and a
// 10 s crossing). Tapping it offers a suit of the global "skyfallgiftbox"
// list that was not won yet; "TestAirAB" rewarded ads (1 unless the store
// holds another number) win it: it joins the suits won for free, its items
// show in the studio's lists and the suit popup shows it.
//
// Opened by the dress panel without arguments; closed when it goes.
#pragma once

#include <vector>

#include "engine/core/components.h"
#include "game/core/panel.h"

namespace game {

class AirPanel final : public Panel<AirPanel> {
 public:
  static constexpr PanelSetup kSetup{"AirPanel", "AirPanel", PanelOrder::Canvas};

  void Inited() override;

  // The box was tapped: a new offer (or the toast that everything is won).
  void OnBoxTap();
  // The offer's button: one rewarded ad ("AirDrop").
  void WatchAd();
  // Back home; 40 s later the box crosses again, in 10 s.
  void RestartFlight();
  // The back key closes the offer; the box alone lets the key through to the studio.
  std::optional<engine::Button*> BackButton() override;

  engine::Weak<engine::RectTransform> airBox;
  engine::Vector3 homePosition;
  engine::Weak<engine::RectTransform> fallTarget;
  engine::Weak<engine::CanvasGroup> SuitPanel;
  engine::Weak<engine::Image> show;
  engine::Weak<engine::Text> des;
  engine::Weak<engine::RectTransform> shineTransform;
  int adsNeeded = 1;
  int adsWatched = 0;
  std::vector<int> candidates;
  int offerIndex = -1;

  // The book ID on offer, 0 when none.
  int OfferedSuit() const;

 protected:
  void Update() override;

 private:
  void Fly(float delay);
  void RefreshDes();
  void OnAdPaid(int offer);
  int offerSerial_ = 0;  // one more per tap: tells a new offer from the one an ad was asked for
};

}  // namespace game
