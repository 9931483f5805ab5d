/*
 * Drives the two reward popups. Inited must come before OnShow, since it stores the buttons and
 * labels that OnShow fills in. OnShow copies the RewardInfo into the window and sets up either an
 * ad and a decline button or a single confirm button. The reward for a paid ad runs through
 * AdReward, while CloseAnimation starts the closing effects. Both popups share the roll count in
 * DiceData: a paid ad clears it, and the item popup also tests it when the player confirms or
 * declines.
 */
#include "game/book/book_reward_panel.h"

#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/helper_ui.h"
#include "game/core/shared/ad_flow.h"
#include "game/currency/currency_collect.h"
#include "game/dice/dice_data.h"

namespace game {

namespace {


void SetText(engine::Text* t, const std::string& s) {
  if (t) t->SetText(s);
}

void ShowSprite(engine::Image* img, const engine::SpritePtr& sprite) {
  if (!img) return;
  img->SetSprite(sprite);
  // The native size comes from the sprite, so the sprite has to be set first.
  img->SetNativeSize();
}

// The dice panel's child at `path`, when the board is open.
engine::RectTransform* DicePanelChild(const std::string& path) {
  // A closed board, an empty path or an unknown child gives null, and FlyToDicePanel then skips
  // the flight.
  PanelBase* dice = PanelController::Instance().Get("DicePanel");
  if (!dice || path.empty()) return nullptr;
  engine::GameObject* o = dice->Find(path);
  return o ? &o->rect() : nullptr;
}

// Closing effect: a copy of `picture` flies to the dice panel's `target`.
void FlyToDicePanel(engine::GameObject* picture, const std::string& target) {
  UICurrentcyCollect* fx = UICurrentcyCollect::_instance.get();
  engine::RectTransform* to = DicePanelChild(target);
  if (fx && to && picture) fx->FlyIconGameObj(*picture, to);
}

// What a paid ad does after the window closed: the roll count starts over
// and the caller's extra reward runs.
std::function<void()> AdReward(std::function<void()> callBack) {
  // callBack is captured by value, so the reward does not depend on the window or its rewardInfo,
  // which may be gone when it runs.
  return [callBack] {
    DiceData::Instance().StimulateNum = 0;
    if (callBack) callBack();
  };
}

}  // namespace

// ---- item popup --------------------------------------------------------------------

void BookRewardPanel::Inited() {
  BG = &FindChecked("BG").rect();
  yesButton = &Get<engine::Button>("BG/YesButton");
  defaultButton = &Get<engine::Button>("BG/defaultButton");
  yesText = &Get<engine::Text>("BG/YesButton/Text");
  defaultText = &Get<engine::Text>("BG/defaultButton/Text");
  shineTransform = &FindChecked("BG/Image/shan").rect();

  // InterstitialCheck is static and touches no window member, so it can follow Close.
  Rebind(defaultButton.get(), [this] {
    Close();
    InterstitialCheck();
  });
  // Closing this way leaves the roll count as it is; the gate is not tested here.
  Rebind(&Get<engine::Button>("BG/Close"), [this] { Close(); });
  SetText(yesText.get(), Lang(10066));
  SetText(&Get<engine::Text>("BG/title/Text"), Lang(10067));
  TwinkleStars("BG/Image/star", 0.3f, 0.5f);
}

void BookRewardPanel::OnShow(const PanelArgs& para) {
  rewardInfo = PanelArg<RewardInfo>(para, 0, kTypeName);
  SetText(&Get<engine::Text>("BG/des"), rewardInfo.des);
  SetText(&Get<engine::Text>("BG/Image/Text"), rewardInfo.info);
  ShowSprite(&Get<engine::Image>("BG/Image/Gold"), rewardInfo.showImage);
  if (engine::Button* d = defaultButton.get()) d->gameObject()->SetActive(rewardInfo.isShowAds);
  engine::Button* yes = yesButton.get();
  if (!yes) return;
  if (rewardInfo.isShowAds) {
    SetText(yesText.get(), rewardInfo.adsAwardText);
    SetText(defaultText.get(), rewardInfo.defaultAwardText);
    // Moved left of centre to leave room for the decline button; without an ad the button sits at
    // x 0.
    yes->rect().SetLocalPosition({-182, -405, 0});
    FindChecked("BG/YesButton/ads").SetActive(true);
    Rebind(yes, [this] { WatchAd(); });
  } else {
    yes->rect().SetLocalPosition({0, -405, 0});
    Rebind(yes, [this] {
      Close();
      InterstitialCheck();
    });
  }
}

void BookRewardPanel::WatchAd() {
  // RewardID 3 gives the placement "DiceRewardAds3". This path skips InterstitialCheck, as
  // AdReward clears the roll count itself.
  ad_flow::PlayStimulateAds(CloseThenReward(AdReward(rewardInfo.callBack)),
                             "DiceRewardAds" + std::to_string(rewardInfo.RewardID));
}

void BookRewardPanel::InterstitialCheck() {
  DiceData& dice = DiceData::Instance();
  // With 5 rolls the gate opens and the count returns to 0; with 4 nothing changes and the count
  // goes on.
  if (dice.StimulateNum >= 5) {
    CommonData::Instance().canPlayInsert = true;
    dice.StimulateNum = 0;
  }
}

void BookRewardPanel::OpenAnimation() { PopOpen(BG.get()); }

// Plays no closing motion: the window is hidden between the two notifications. The effects run on
// the separate collector object, and the flight has to start before DestroyThisPanelObj because
// its picture belongs to this window.
void BookRewardPanel::CloseAnimation() {
  OnClosing();
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, false);
  OnClosed();
  if (rewardInfo.isGold) {
    if (UICurrentcyCollect* fx = UICurrentcyCollect::_instance.get())
      fx->BoombToCollectCurrency(10, nullptr, engine::Vector3::zero());
  }
  if (rewardInfo.isMoveToIcon) FlyToDicePanel(Find("BG/Image/Gold"), rewardInfo.target);
  DestroyThisPanelObj();
}

// ---- suit popup ----------------------------------------------------------------------

void BookRewardSuitPanel::Inited() {
  yesButton = &Get<engine::Button>("BG/YesButton");
  defaultButton = &Get<engine::Button>("BG/defaultButton");
  yesText = &Get<engine::Text>("BG/YesButton/Text");
  defaultText = &Get<engine::Text>("BG/defaultButton/Text");
  shineTransform = &FindChecked("BG/shan").rect();
  // Unlike in the item popup, declining here does not test the roll count.
  Rebind(defaultButton.get(), [this] { Close(); });
  SetText(yesText.get(), Lang(10061));
  SetText(&Get<engine::Text>("BG/Des"), Lang(10223));
  SetText(&Get<engine::Text>("BG/title/Text"), Lang(10067));
  TwinkleStars("BG/star", 0.3f, 0.5f);
}

void BookRewardSuitPanel::OnShow(const PanelArgs& para) {
  rewardInfo = PanelArg<RewardInfo>(para, 0, kTypeName);
  ShowSprite(&Get<engine::Image>("BG/show"), rewardInfo.showImage);
  if (engine::Button* d = defaultButton.get()) d->gameObject()->SetActive(rewardInfo.isShowAds);
  engine::Button* yes = yesButton.get();
  if (!yes) return;
  if (rewardInfo.isShowAds) {
    SetText(yesText.get(), rewardInfo.adsAwardText);
    SetText(defaultText.get(), rewardInfo.defaultAwardText);
    yes->rect().SetLocalPosition({-182, -232.4f, 0});
    FindChecked("BG/YesButton/ads").SetActive(true);
    Rebind(yes, [this] {
      adStarted = true;
      ad_flow::PlayStimulateAds(CloseThenReward(AdReward(rewardInfo.callBack)),
                                 "DiceRewardAds" + std::to_string(rewardInfo.RewardID));
    });
  } else {
    yes->rect().SetLocalPosition({0, -232.4f, 0});
    Rebind(yes, [this] { Close(); });
  }
}

std::optional<engine::Button*> BookRewardSuitPanel::BackButton() {
  // OnShow hides the decline button but keeps it, so a null test alone would return a button the
  // player cannot see.
  engine::Button* decline = defaultButton.get();
  if (decline && decline->gameObject()->activeInHierarchy()) return decline;
  return yesButton.get();
}

void BookRewardSuitPanel::CloseAnimation() {
  OnClosing();
  if (auto* g = canvasGroup.get()) Helper::SetActive(g, false);
  OnClosed();
  // The picture flies only if the ad button was pressed; the item popup has no such condition.
  if (rewardInfo.isMoveToIcon && adStarted) FlyToDicePanel(Find("BG/show"), rewardInfo.target);
  DestroyThisPanelObj();
}

}  // namespace game
