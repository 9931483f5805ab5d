/*
 * Runs the home screen, the lucky draw reached from it and a developer panel, all working on the
 * one DiceGameData that DiceData holds. Ten energy points pay for one draw, so energy / 10 is
 * shown as the draws in hand and energy % 10 as the way to the next. The home screen and the draw
 * both listen for EventType::Energy and repaint from the number it carries. LuckyPanel loads its
 * weight table in OnInit, Draw picks from it, and Destroy empties it again.
 */
#include "game/dice/dice_start_panel.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/table_manager.h"
#include "game/core/date_time.h"
#include "game/core/event_center.h"
#include "game/core/loading_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/dice/dice_data.h"
#include "game/dice/dice_panel.h"
#include "game/core/shared/window_fx.h"
#include "game/core/language_text.h"
#include "game/dress/dress_open_type.h"
#include "game/dress/home_doll.h"
#include "game/dress/room_role.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/prefs_data.h"

namespace game {

using engine::GameObject;

namespace {
DiceGameData& BoardState() { return DiceData::Instance().GameDatas(); }
}  // namespace

// ---- DiceStartPanel ---------------------------------------------------------------------

void DiceStartPanel::OnInit() {
  // OnEnergyChange tests its text and root() before use, so an event that comes before Inited has
  // bound them does no harm.
  Listen(EventType::Energy, &DiceStartPanel::OnEnergyChange);
}

void DiceStartPanel::Inited() {
  startButton = &Get<engine::Button>("BG/Start");
  luckyPointText = &Get<engine::Text>("BG/ToLucky/Point/Text");
  // Pulses between the button's own scale and 1, two seconds each way, without end.
  engine::TweenScale(startButton->rect(), 1.0f, 2.0f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);

  OnClickEventForButton(&Get<engine::Button>("BG/ToDice"), [] { PanelController::Instance().Open<DicePanel>(); });
  OnClickEventForButton(&Get<engine::Button>("BG/ToLucky"), [] { PanelController::Instance().Open<LuckyPanel>(); });
  OnClickEventForButton(&Get<engine::Button>("BG/ToBook"),
                        [] { PanelController::Instance().OpenByName("BookPanel"); });
  GameObject& gm = FindChecked("GM");
  // Read once, while the screen is set up: a later GMPanel::SetEnabled does not change this button
  // until Inited runs again.
  gm.SetActive(GMPanel::Enabled());
  OnClickEventForButton(gm.GetComponent<engine::Button>(), [] { PanelController::Instance().Open<GMPanel>(); });

  const bool chinese = LanguageManager::Instance().IsChinese();
  FindChecked("BG/cn").SetActive(chinese);
  ShowChineseScript(&FindChecked("BG/cn"));
  FindChecked("BG/en").SetActive(!chinese);
  Get<engine::Text>("BG/ToDice/tip/Text").SetText(Lang(10246));
  ShowDoll();

  // The event reports changes only, so the first values are read here. With 37 points the text
  // says "3".
  const int energy = BoardState().Energy();
  luckyPointText->SetText(std::to_string(energy / 10));
  ShowBadge(energy);

  // The flash is optional. It glides to its end point in 0.5 s and rests there for 7 s; then
  // Restart puts it back at its start, so one round takes 7.5 s.
  if (GameObject* flash = Find("BG/ToDice/hlhs/flash")) {
    engine::Sequence shine = engine::MakeSequence(*flash);
    shine.Append(engine::TweenLocalPosition(flash->rect(), {112, 105, 0}, 0.5f));
    shine.AppendInterval(7.0f);
    shine.SetLoops(-1, engine::LoopType::Restart);
  }
  engine::StartRoutineDetached(*this, BindStartButton());
}

void DiceStartPanel::ShowDoll() {
  if (auto* doll = root()->FindComponent<RoomRole>("BG/Doll")) {
    const LocalRoleData record = HomeDoll();
    doll->CreateRole(&record);
    // The doll sways a little on the spot.
    engine::RectTransform& rt = doll->transform();
    // The target is relative to where the doll stands now: 12 units up and back, 1.6 s each way.
    engine::TweenAnchoredPositionY(rt, rt.anchoredPosition().y + 12.0f, 1.6f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (GameObject* stars = Find("BG/Stars"))
    engine::StartRoutineDetached(*root(), window_fx::StarTwinkle(window_fx::ImagesUnder(stars), 0.4f, 0.8f));
}

// Gives the start button its single action, one frame after Inited. The button is held weakly and
// may be gone by then, which ends the routine. Old listeners are removed first, so one press
// cannot run two actions.
engine::Routine DiceStartPanel::BindStartButton() {
  co_await engine::NextFrame();
  engine::Button* start = startButton.get();
  if (!start) co_return;
  start->onClick.RemoveAllListeners();
  GameData& g = GameData::Instance();
  // The studio opens first; this screen goes only once it did.
  if (g.IsFirstGame()) {
    // The branch is chosen when the button is bound, not when it is pressed: neither listener
    // looks at the flag again.
    g.SetIsFirstGame(false);
    // The studio closes this screen once it is shown (it opens behind the loading cover).
    OnClickEventForButton(start, [] { PanelController::Instance().OpenByName("DressPanel", DressOpenType::Create, 0); });
  } else {
    OnClickEventForButton(start, [this] {
      if (PanelController::Instance().OpenByName("RoomPanel")) Close();
    });
  }
}

// Shows the badge and shakes the lucky button from 10 points up; 9 hides both. It runs on every
// energy change, so shake_ is tested first to keep a second endless shake from piling onto the
// first. Killing a shake can leave the button at an odd size, hence the reset to scale one.
void DiceStartPanel::ShowBadge(int energy) {
  GameObject& badge = FindChecked("BG/ToLucky/Point");
  GameObject& lucky = FindChecked("BG/ToLucky");
  if (energy < 10) {
    badge.SetActive(false);
    if (shake_.IsActive()) {
      shake_.Kill();
      lucky.rect().SetLocalScale(engine::Vector3::one());
    }
  } else {
    badge.SetActive(true);
    if (!shake_.IsActive()) shake_ = engine::ShakeScale(lucky.rect(), 1.0f, 0.3f, 5, 90, true).SetLoops(-1);
  }
}

void DiceStartPanel::OnShowed() { ad_flow::HideBanner(); }

void DiceStartPanel::OnEnergyChange(int n) {
  if (auto* t = luckyPointText.get()) t->SetText(std::to_string(n / 10));
  if (root()) ShowBadge(n);
}

// ---- LuckyPanel ---------------------------------------------------------------------------

void LuckyPanel::OnInit() {
  // The table lives in the shared DiceData, so rows from an earlier load are dropped before the
  // new ones come in.
  DiceData::Instance().RandomDressTable.clear();
  TableManager::Instance().LoadTable("Table/proportion_dressup", DiceData::Instance().RandomDressTable);
  Listen(EventType::Energy, &LuckyPanel::OnEnergyChange);
}

void LuckyPanel::Inited() {
  OnClickEventForButton(&Get<engine::Button>("BG/Yes/OpenButton"), [this] { Draw(); });
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
  if (engine::GameObject* ok = Find("BG/No/OkButton"))
    if (auto* b = ok->GetComponent<engine::Button>()) OnClickEventForButton(b, [this] { Close(); });
  boxImage = &Get<engine::Image>("BG/Yes/Box");
  dressItemImage = &Get<engine::Image>("BG/Yes/Box/DressItem");
  energyFill = &Get<engine::Image>("BG/Background/Fill");
  energyText = &Get<engine::Text>("BG/icon/Text");
  shineTransform = &FindChecked("BG/Yes/shan").rect();
  shineTransform1 = &FindChecked("BG/Yes/shan1").rect();
  yesGroup = &FindChecked("BG/Yes");
  noGroup = &FindChecked("BG/No");
  engine::StartRoutineDetached(*root(), window_fx::StarTwinkle(window_fx::ImagesUnder(Find("BG/Yes/star")), 0.1f, 0.1f));

  const int energy = BoardState().Energy();
  // Paints the first numbers by hand. The groups are set separately because OnEnergyChange leaves
  // them alone; that keeps a fresh prize in view when paying for it takes the points below 10.
  OnEnergyChange(energy);
  Get<engine::Text>("BG/Yes/OpenButton/Text").SetText(Lang(10078));
  Get<engine::Text>("BG/No/Text").SetText(Lang(10070));
  RefreshGroups(energy);
}

void LuckyPanel::Update() {
  // Equal and opposite steps turn the two shines against each other.
  window_fx::TurnZ(shineTransform.get(), 5.0f);
  window_fx::TurnZ(shineTransform1.get(), -5.0f);
}

// Exactly one group shows, split at the same 10 points that Draw asks for.
void LuckyPanel::RefreshGroups(int energy) {
  if (auto* y = yesGroup.get()) y->SetActive(energy > 9);
  if (auto* n = noGroup.get()) n->SetActive(energy <= 9);
}

// Splits the points into whole draws and a remainder: 37 gives "3", a fill of 0.7 and "7/10",
// while 40 gives "4", an empty bar and "0/10".
void LuckyPanel::OnEnergyChange(int n) {
  if (auto* t = energyText.get()) t->SetText(std::to_string(n / 10));
  if (auto* f = energyFill.get()) f->SetFillAmount(static_cast<float>(n % 10) / 10.0f);
  // The points towards the next box, written on the bar.
  if (engine::GameObject* bar = Find("BG/Background/Text"))
    if (auto* t = bar->GetComponent<engine::Text>()) t->SetText(std::to_string(n % 10) + "/10");
}

// Draws by tickets: each item not won yet gets as many pool entries as its prop_dressup, and one
// entry is picked at random.
void LuckyPanel::Draw() {
  DiceData& dice = DiceData::Instance();
  DiceGameData& state = dice.GameDatas();
  const int energy = state.Energy();
  // Checked on each press, because the open button stays up after a draw. With too few points the
  // press only switches to the other group.
  if (energy < 10) {
    RefreshGroups(energy);
    return;
  }
  const std::vector<int> won = state.GetDiceRandomDress();
  dice.RandomDressPool.clear();
  int slot = 1;
  for (const auto& [id, row] : dice.RandomDressTable) {
    if (std::find(won.begin(), won.end(), row.ID) != won.end()) continue;
    // Keys run on from 1 without gaps. Weights 2 and 3 fill keys 1-2 and 3-5 and leave slot at 6,
    // so Range(1, 6) picks 1 to 5, its upper end being excluded. An item of weight 0 gets no
    // ticket.
    for (int i = 0; i < row.prop_dressup; ++i) dice.RandomDressPool[slot++] = row.ID;
  }
  // Nothing left to win: this returns before SetEnergy, so the player keeps the points.
  if (dice.RandomDressPool.empty()) {
    PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10071);
    return;
  }
  DressID = dice.RandomDressPool[engine::Random::Range(1, slot)];
  // The win is stored and the points are taken only once an item is certain: 37 points become 27.
  state.SetDiceRandomDress(DressID);
  state.SetEnergy(energy - 10);
  if (auto* box = boxImage.get()) box->SetEnabled(false);
  if (auto* item = dressItemImage.get()) {
    item->gameObject()->SetActive(true);
    item->SetEnabled(true);
    // The lookup by DressID relies on each row being keyed by its own ID.
    const auto& row = dice.RandomDressTable.at(DressID);
    auto path = CommonData::Instance().DressPath.find(row.BigEquipTypeID);
    if (path != CommonData::Instance().DressPath.end())
      item->SetSprite(assets::Sprite(path->second.picName, std::to_string(DressID)));
    // The prize pops out of the box, with its caption under it.
    engine::RectTransform& rt = item->rect();
    // Starting small makes the tween to 1 a growth, on a repeated draw as well; OutBack overshoots
    // a little before it settles.
    rt.SetLocalScale(engine::Vector3(0.3f, 0.3f, 1));
    engine::TweenScale(rt, 1.0f, 0.35f).SetEase(engine::Ease::OutBack);
  }
  if (engine::GameObject* caption = Find("BG/Yes/Name")) caption->SetActive(true);
  // The pool serves one draw only; the next builds it anew without the item just won.
  dice.RandomDressPool.clear();
}

// Empties what the draw left in the shared DiceData before the base class takes the panel down.
void LuckyPanel::Destroy(PanelBase* panel, const std::string& name) {
  DiceData::Instance().RandomDressPool.clear();
  DiceData::Instance().RandomDressTable.clear();
  Panel::Destroy(panel, name);
}

// ---- GMPanel --------------------------------------------------------------------------------

namespace {
// Holds three states: unset, forced on and forced off. Unset leaves the choice to the environment.
std::optional<bool>& GmSwitch() {
  static std::optional<bool> on;
  return on;
}
}  // namespace

void GMPanel::SetEnabled(bool on) { GmSwitch() = on; }

bool GMPanel::Enabled() {
  // An explicit setting wins, so SetEnabled(false) hides the panel's button even with the variable
  // set.
  if (GmSwitch()) return *GmSwitch();
  const char* env = std::getenv("DRESSUP_DEBUG");
  // An absent variable or "0" means off; other words, even "false", count as on.
  return env && std::string_view(env) != "" && std::string_view(env) != "0";
}

void GMPanel::Inited() {
  OnClickEventForButton(&Get<engine::Button>("BG/AddGold"), [] {
    GameData& g = GameData::Instance();
    g.SetWishGold(g.WishGold() + 1000);
  });
  // Ten points are worth exactly one more draw.
  OnClickEventForButton(&Get<engine::Button>("BG/AddEnergy"), [] { BoardState().SetEnergy(BoardState().Energy() + 10); });
  OnClickEventForButton(&Get<engine::Button>("BG/NextDay"), [] { MoveSigninDayOn(); });
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
}

void GMPanel::MoveSigninDayOn() {
  // One day in microseconds is 86,400,000,000, too large for 32 bits, hence the int64_t factor.
  const int64_t yesterday = engine::WallClock::NowMicros() - int64_t{86400} * 1'000'000;
  PrefsData::Instance().SetString(ConstClass::Signin, FormatDateTime(engine::FromLocalMicros(yesterday)));
}

}  // namespace game
