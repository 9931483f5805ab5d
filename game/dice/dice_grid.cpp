/*
 * Creates the board cells and carries out what a landing on each kind does. MakeDiceGrid picks the
 * class from the row's gridType; the constructor parks the slot off the board, attaches the
 * picture, adds the cell to DiceGridList and starts any idle animation, and MovePos later flies
 * the slot home. On a landing, OnTrigger plays the base pulse, asks isMax whether the award may
 * still be given, and then pays or opens a window. State is shared through GameData and DiceData,
 * and most popups carry a callBack with a further grant.
 */
#include "game/dice/dice_grid.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/dice/addappoint_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/core/shared/reward_info.h"
#include "game/core/shared/window_fx.h"
#include "game/state/game_data.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {


// What a DressItem cell pays.
constexpr int kDressGold = 50;

// Idle pauses: a whole number of seconds from 10 to 20.
int IdlePause() { return engine::Random::Range(10, 21); }

void AddGold(int amount) {
  GameData& g = GameData::Instance();
  g.SetWishGold(g.WishGold() + amount);
}

// Null when the slot is null or the path is not found, so callers can skip the animation for a
// picture that failed to load.
engine::RectTransform* ChildRect(engine::RectTransform* slot, const char* path) {
  if (!slot) return nullptr;
  GameObject* o = slot->gameObject()->Find(path);
  return o ? &o->rect() : nullptr;
}

// The reward popup of gold, wheel-ticket and wish-ticket rows.
RewardInfo ItemReward(const DiceMapJsonObject& row, int desId, const char* picture) {
  // Call this after isMax: the description quotes the stored sum for the award type, and isMax has
  // recorded the current landing by then.
  RewardInfo info;
  const auto award = static_cast<DiceAwardType>(row.awardType);
  info.des = LanguageManager::Instance().Text(desId, GameData::Instance().GetDiceReardSum(award), row.maxValue);
  info.info = "X" + std::to_string(row.Value);
  info.showImage = assets::Common(picture);
  info.isShowAds = row.adlanguage;
  // The row's first text belongs to the ad award and the second to the plain one; a shorter list
  // leaves the remaining text unset.
  if (row.adlanguage) {
    if (!row.language.empty()) info.adsAwardText = Lang(row.language[0]);
    if (row.language.size() > 1) info.defaultAwardText = Lang(row.language[1]);
  }
  info.RewardID = row.ID;
  return info;
}

// Endless spin of `show`: wait d s, turn at 300 degrees/s for e s, again.
// Runs on the launcher and ends once the board is gone.
engine::Routine Spin(engine::Weak<GameObject> show, int d, int e) {
  for (;;) {
    co_await engine::WaitSeconds(d);
    // Counts seconds, not degrees: with e = 3 the picture turns for about 3 s, roughly 900 degrees
    // or two and a half turns.
    float turned = 0;
    while (turned < static_cast<float>(e)) {
      // Looked up again on each frame, because the board can be destroyed while the routine is
      // suspended.
      GameObject* o = show.get();
      if (!o) co_return;
      const float dt = engine::Time::deltaTime();
      turned += dt;
      window_fx::TurnZ(&o->rect(), 300.0f * dt);
      co_await engine::NextFrame();
    }
    if (!show) co_return;
  }
}

// Mirror flip of `show` every t seconds; ends once the board is gone.
engine::Routine MirrorFlip(engine::Weak<GameObject> show, float t) {
  for (;;) {
    co_await engine::WaitSeconds(t);
    GameObject* o = show.get();
    if (!o) co_return;
    // Negating the x scale mirrors the picture, and the next round mirrors it back.
    Vector3 s = o->rect().localScale();
    s.x = -s.x;
    o->rect().SetLocalScale(s);
  }
}

// The amount a coin cell pays, written under its picture.
void ShowAmount(GameObject* shown, int amount) {
  GameObject* value = shown ? shown->Find("Value") : nullptr;
  if (!value) return;
  if (auto* t = value->GetComponentInChildren<engine::Text>(true)) t->SetText(std::to_string(amount));
}

// The short bubble over a cell that gives nothing, so the landing reads as a rest.
void ShowRestBubble(engine::RectTransform* slot) {
  PanelBase* dice = PanelController::Instance().Get("DicePanel");
  GameObject* bubble = dice ? dice->Find("BG/RestBubble") : nullptr;
  if (!bubble || !slot) return;
  engine::RectTransform& rt = bubble->rect();
  // Goes through the world position, since the bubble and the slot need not share a parent; the
  // offset and the clamp are then applied in the bubble's own anchored coordinates.
  rt.SetPosition(slot->position());
  // Above the figure's head, kept inside the screen (its tail then points a little aside).
  engine::Vector2 at = rt.anchoredPosition() + engine::Vector2(0, 80);
  if (GameObject* parent = bubble->parent()) {
    // Half the parent's width less half the bubble and a margin of 10: a parent 1080 wide and a
    // bubble 300 wide give 380, so x = 450 is pulled in to 380. The lower limit of 0 keeps the
    // range valid for std::clamp when the bubble is wider than its parent.
    const float room = std::max(0.0f, parent->rect().rect().width / 2 - rt.rect().width / 2 - 10);
    at.x = std::clamp(at.x, -room, room);
  }
  rt.SetAnchoredPosition(at);
  rt.SetLocalScale(Vector3(0.2f, 0.2f, 1));
  bubble->SetActive(true);
  engine::Weak<GameObject> weak(bubble);
  // Grows for 0.25 s, stays 1.4 s and shrinks for 0.2 s; the object is switched off only at the
  // end, so the shrinking stays visible.
  engine::Sequence seq = engine::MakeSequence(*bubble);
  seq.Append(engine::TweenScale(rt, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
  seq.AppendInterval(1.4f);
  seq.Append(engine::TweenScale(rt, 0.0f, 0.2f));
  seq.OnComplete([weak] {
    if (GameObject* b = weak.get()) b->SetActive(false);
  });
}

void StartStarTwinkle(engine::RectTransform* slot, const char* starPath) {
  if (!slot) return;
  GameObject* star = slot->gameObject()->Find(starPath);
  if (!star) return;
  engine::StartRoutineDetached(*slot->gameObject(), window_fx::StarTwinkle(window_fx::ImagesUnder(star), 0.3f, 0.5f));
}

}  // namespace

// ---- base -----------------------------------------------------------------------------

DiceGridBase::DiceGridBase(engine::RectTransform* slot, int rowId) {
  // at() throws for an unknown row, so a cell never exists without its table data.
  m_table = DiceData::Instance().GridMapTable.at(rowId);
  transform = slot;
  // Remember the home position before parking overwrites it; MovePos needs it to fly back. A slot
  // at (-200, 150) is parked at (-1000, 1000).
  myPos = slot->localPosition();
  // Park off the board in the corner of the slot's quadrant; slots on an
  // axis stay where they are.
  const float x = myPos.x, y = myPos.y;
  if (x != 0 && y != 0) slot->SetLocalPosition(Vector3(x < 0 ? -1000.0f : 1000.0f, y < 0 ? -1000.0f : 1000.0f, 0));
}

// Each cell constructor calls this once. The cell registers itself even when its picture could not
// be created, so positions in DiceGridList follow the order of construction: build the cells in
// board order. The list holds plain pointers and must not be used after the cells are destroyed.
GameObject* DiceGridBase::Attach(const char* templateName) {
  GameObject* shown = nullptr;
  if (engine::RectTransform* slot = transform.get())
    shown = assets::InstantiatePrefab(std::string("Prefabs/Dice/GridItem/") + templateName, slot->gameObject());
  DiceData::Instance().DiceGridList.push_back(this);
  return shown;
}

void DiceGridBase::MovePos() {
  if (engine::RectTransform* slot = transform.get())
    engine::TweenAnchoredPosition(*slot, myPos.xy(), 1.0f);
}

// Waits 0.16 s, dips to 0.8 and comes back to full size, 0.61 s in all.
void DiceGridBase::PassBy() {
  engine::RectTransform* slot = transform.get();
  if (!slot) return;
  engine::Sequence seq = engine::MakeSequence(*slot->gameObject());
  seq.AppendInterval(0.16f);
  seq.Append(engine::TweenScale(*slot, 0.8f, 0.15f));
  seq.AppendInterval(0.15f);
  seq.Append(engine::TweenScale(*slot, 1.0f, 0.15f));
}

// Each override calls this first, so the pulse and the event happen even when the daily limit then
// blocks the award. Four yoyo legs are an even number, which brings the slot back to the scale it
// started from.
void DiceGridBase::OnTrigger() {
  if (engine::RectTransform* slot = transform.get())
    engine::TweenScale(*slot, 1.2f, 0.1f).SetLoops(4, engine::LoopType::Yoyo);
  ad_flow::AdapterEventTrack("DiceReward", "ID", std::to_string(m_table.ID));
}

// Not a pure query: with a ceiling it also records this landing, so call it once per landing. For
// maxValue 3, a stored sum of 2 still passes and is recorded, while 3 shows the toast and returns
// true. A row without a ceiling always passes and records nothing.
bool DiceGridBase::isMax() {
  GameData& g = GameData::Instance();
  const auto award = static_cast<DiceAwardType>(m_table.awardType);
  const int today = g.GetDiceReardSum(award);
  if (today < m_table.maxValue || !m_table.ceiling) {
    if (m_table.ceiling) g.SetDiceReardSum(award, 1);
    return false;
  }
  PanelController::Instance().Open<ToastTip>(ToastType::LangID, 10232);
  return true;
}

std::unique_ptr<DiceGridBase> MakeDiceGrid(engine::RectTransform* slot, int rowId) {
  const int kind = DiceData::Instance().GridMapTable.at(rowId).gridType;
  // There is no default case: a gridType outside the enum falls out of the switch and reaches the
  // throw, which names the row and the value.
  switch (static_cast<GridInstanceType>(kind)) {
    case GridInstanceType::Start: return std::make_unique<DiceGridStart>(slot, rowId);
    case GridInstanceType::Gold: return std::make_unique<DiceGridGold>(slot, rowId);
    case GridInstanceType::DressItem: return std::make_unique<DiceGridDress>(slot, rowId);
    case GridInstanceType::TurnTime: return std::make_unique<DiceGridTurn>(slot, rowId);
    case GridInstanceType::WishTime: return std::make_unique<DiceGridWish>(slot, rowId);
    case GridInstanceType::DressSuit: return std::make_unique<DiceGridSuit>(slot, rowId);
    case GridInstanceType::Appoint: return std::make_unique<DiceGridAppoint>(slot, rowId);
    case GridInstanceType::Game: return std::make_unique<DiceGridGame>(slot, rowId);
    case GridInstanceType::GoldMore: return std::make_unique<DiceGridGoldMore>(slot, rowId);
  }
  throw std::runtime_error("Table/sieve_map row " + std::to_string(rowId) + ": unknown gridType " +
                           std::to_string(kind));
}

// ---- Start, Game ------------------------------------------------------------------------

DiceGridStart::DiceGridStart(engine::RectTransform* slot, int rowId) : DiceGridBase(slot, rowId) { Attach("GridStart"); }

void DiceGridStart::OnTrigger() {
  DiceGridBase::OnTrigger();
  // The result is not needed because this cell pays nothing; the call still records the landing or
  // shows the limit toast.
  isMax();
}

DiceGridGame::DiceGridGame(engine::RectTransform* slot, int rowId) : DiceGridBase(slot, rowId) { Attach("GridGame"); }

void DiceGridGame::OnTrigger() {
  DiceGridBase::OnTrigger();
  // When the limit is reached isMax already shows a toast, so the bubble appears only otherwise.
  if (!isMax()) ShowRestBubble(transform.get());
}

// ---- Gold, GoldMore -------------------------------------------------------------------------

DiceGridGold::DiceGridGold(engine::RectTransform* slot, int rowId, bool withShine) : DiceGridBase(slot, rowId) {
  // The plain variant, used by DiceGridGoldMore, has its own picture and no sweep. Both paths call
  // Attach exactly once, so the cell is registered once.
  if (!withShine) {
    ShowAmount(Attach("GridGoldMore"), m_table.Value);
    return;
  }
  ShowAmount(Attach("GridGold"), m_table.Value);
  // Shine sweep: to (65, 70) in 0.5 s, a pause, then again from the start.
  if (engine::RectTransform* flow = ChildRect(slot, "GridGold(Clone)/Image/flow")) {
    // The pause is drawn once, when the sequence is built, so this cell keeps its own rhythm and
    // the cells drift apart from each other.
    engine::Sequence seq = engine::MakeSequence(*flow->gameObject());
    seq.Append(engine::TweenLocalPosition(*flow, Vector3(65, 70, flow->localPosition().z), 0.5f));
    seq.AppendInterval(static_cast<float>(IdlePause()));
    seq.SetLoops(-1, engine::LoopType::Restart);
  }
}

void DiceGridGold::OnTrigger() {
  DiceGridBase::OnTrigger();
  if (isMax()) return;
  // The landing pays at once, and the popup's callBack adds the same amount again: a Value of 100
  // gives 100 now and 200 in total once the callback runs.
  AddGold(m_table.Value);
  RewardInfo info = ItemReward(m_table, 10234, "金币组");
  info.isGold = true;
  const int value = m_table.Value;
  // Captures the amount rather than the cell, so the popup does not depend on the cell still
  // existing.
  info.callBack = [value] { AddGold(value); };
  PanelController::Instance().OpenByName("BookRewardPanel", info);
}

// Grants the same amount as the popup's callBack; keep the two in step.
void DiceGridGold::AdsCallBack() { AddGold(m_table.Value); }

DiceGridGoldMore::DiceGridGoldMore(engine::RectTransform* slot, int rowId) : DiceGridGold(slot, rowId, false) {}

// ---- DressItem ------------------------------------------------------------------------------

DiceGridDress::DiceGridDress(engine::RectTransform* slot, int rowId) : DiceGridBase(slot, rowId) {
  GameObject* shown = Attach("GridDress");
  if (!shown) return;
  ShowAmount(shown, kDressGold);
  // Wiggle three times, back to straight, a pause; again.
  engine::RectTransform& rt = shown->rect();
  engine::Sequence seq = engine::MakeSequence(*shown);
  // Three swings and the return to straight take 0.7 s; ending at 0 lets the restart begin without
  // a jump.
  for (int i = 0; i < 3; ++i) {
    seq.Append(engine::TweenRotationZ(rt, 30.0f, 0.1f));
    seq.Append(engine::TweenRotationZ(rt, -30.0f, 0.1f));
  }
  seq.Append(engine::TweenRotationZ(rt, 0.0f, 0.1f));
  seq.AppendInterval(static_cast<float>(IdlePause()));
  seq.SetLoops(-1, engine::LoopType::Restart);
}

void DiceGridDress::OnTrigger() {
  DiceGridBase::OnTrigger();
  if (isMax()) return;
  // The award is the fixed kDressGold, the number written on the cell, and not the row's Value.
  // This window gets no callBack, so nothing further is paid from here.
  AddGold(kDressGold);
  TurnRewardType reward;
  reward.num = kDressGold;
  reward.des = Lang(10225);
  reward.sprite = assets::Common("金币1");
  PanelController::Instance().OpenByName("TurnRewardPanel", reward);
}

// ---- TurnTime -------------------------------------------------------------------------------

DiceGridTurn::DiceGridTurn(engine::RectTransform* slot, int rowId) : DiceGridBase(slot, rowId) {
  show = Attach("GridTurn");
  const int d = IdlePause();
  // The upper bound is exclusive, so the spin lasts 2, 3 or 4 seconds.
  const int e = engine::Random::Range(2, 5);
  // The routine runs on a host outside the board, so it gets a weak handle to the picture and ends
  // by itself once that is gone.
  if (GameObject* host = PanelController::RoutineHost()) engine::StartRoutineDetached(*host, Spin(show, d, e));
}

void DiceGridTurn::OnTrigger() {
  DiceGridBase::OnTrigger();
  if (isMax()) return;
  GameData& g = GameData::Instance();
  g.SetTurnFreeNum(g.TurnFreeNum() + m_table.Value);
  RewardInfo info = ItemReward(m_table, 10235, "转盘券");
  // These overrides must follow ItemReward, which fills the same fields from the row.
  info.adsAwardText = Lang(10243);
  info.defaultAwardText = Lang(10241);
  info.isShowAds = true;  // whatever the row says
  // The callback pays double on top of what was already given: a Value of 1 gives 1 ticket on
  // landing and 3 in total.
  const int extra = 2 * m_table.Value;
  info.callBack = [extra] {
    GameData& gd = GameData::Instance();
    gd.SetTurnFreeNum(gd.TurnFreeNum() + extra);
  };
  info.isMoveToIcon = true;
  info.target = "BG/Turn";
  PanelController::Instance().OpenByName("BookRewardPanel", info);
}

// Matches the doubled extra of the popup's callBack, so both must change together.
void DiceGridTurn::AdsCallBack() {
  GameData& g = GameData::Instance();
  g.SetTurnFreeNum(g.TurnFreeNum() + 2 * m_table.Value);
}

// ---- WishTime ---------------------------------------------------------------------------------

DiceGridWish::DiceGridWish(engine::RectTransform* slot, int rowId) : DiceGridBase(slot, rowId) {
  Attach("GridWish");
  if (engine::RectTransform* img = ChildRect(slot, "GridWish(Clone)/showImage")) {
    engine::Sequence seq = engine::MakeSequence(*img->gameObject());
    // Tilts to one side only, to -10 degrees and back three times, and ends straight before the
    // pause.
    for (int i = 0; i < 3; ++i) {
      seq.Append(engine::TweenRotationZ(*img, -10.0f, 0.1f));
      seq.Append(engine::TweenRotationZ(*img, 0.0f, 0.1f));
    }
    seq.AppendInterval(static_cast<float>(IdlePause()));
    seq.SetLoops(-1, engine::LoopType::Restart);
  }
  StartStarTwinkle(slot, "GridWish(Clone)/star");
}

void DiceGridWish::OnTrigger() {
  DiceGridBase::OnTrigger();
  if (isMax()) return;
  GameData& g = GameData::Instance();
  // Paid on landing; the callBack repeats it undoubled, so a Value of 2 gives 4 in total. Unlike
  // the wheel ticket cell, the ad offer and its texts stay as the row sets them.
  g.SetWishFreeNum(g.WishFreeNum() + m_table.Value);
  RewardInfo info = ItemReward(m_table, 10236, "许愿券");
  const int value = m_table.Value;
  info.callBack = [value] {
    GameData& gd = GameData::Instance();
    gd.SetWishFreeNum(gd.WishFreeNum() + value);
  };
  info.isMoveToIcon = true;
  info.target = "BG/WishButton";
  PanelController::Instance().OpenByName("BookRewardPanel", info);
}

// The same extra as the popup's callBack above.
void DiceGridWish::AdsCallBack() {
  GameData& g = GameData::Instance();
  g.SetWishFreeNum(g.WishFreeNum() + m_table.Value);
}

// ---- DressSuit --------------------------------------------------------------------------------

DiceGridSuit::DiceGridSuit(engine::RectTransform* slot, int rowId) : DiceGridBase(slot, rowId) {
  Attach("GridSuit");
  if (engine::RectTransform* img = ChildRect(slot, "GridSuit(Clone)/showImage")) {
    // One leg of the endless up and down lasts 2, 3 or 4 seconds, drawn once per cell.
    const int seconds = engine::Random::Range(2, 5);
    engine::TweenLocalPosition(*img, Vector3(0, 23, img->localPosition().z), static_cast<float>(seconds))
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  StartStarTwinkle(slot, "GridSuit(Clone)/star");
}

void DiceGridSuit::OnTrigger() {
  DiceGridBase::OnTrigger();
  if (isMax()) return;
  GameData& g = GameData::Instance();
  const std::vector<int> owned = g.GetADSDressSuit();
  // Rebuilt on each landing, since suits may have been won since the last one. With 11, 12 and 13
  // on offer and 12 owned, the candidates are 11 and 13 and the index drawn below is 0 or 1.
  suitCandidates.clear();
  for (int id : CommonData::Instance().GlobalInts("diceawards"))
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) suitCandidates.push_back(id);

  // With nothing left to win, the landing pays 300 gold instead and offers no suit.
  if (suitCandidates.empty()) {
    AddGold(300);
    TurnRewardType reward;
    reward.num = 300;
    reward.des = Lang(10224);
    reward.sprite = assets::Common("金币3");
    PanelController::Instance().OpenByName("TurnRewardPanel", reward);
    return;
  }
  // Kept in a member together with the candidates, because AdsCallBack looks the suit up from
  // both.
  chosenIndex = engine::Random::Range(0, static_cast<int>(suitCandidates.size()));
  const int suit = suitCandidates[static_cast<size_t>(chosenIndex)];
  RewardInfo info;
  info.showImage = assets::Sprite(DiceData::BookAssetsBundle, std::to_string(suit));
  info.isShowAds = m_table.adlanguage;
  if (m_table.adlanguage) {
    if (!m_table.language.empty()) info.adsAwardText = Lang(m_table.language[0]);
    if (m_table.language.size() > 1) info.defaultAwardText = Lang(m_table.language[1]);
  }
  info.RewardID = m_table.ID;
  // Nothing is granted on landing here; the suit is stored only when this callback runs. It
  // captures the ID because the candidate list is replaced on the next landing.
  info.callBack = [suit] { GameData::Instance().SetADSDressSuit(suit); };
  info.isMoveToIcon = true;
  info.target = "BG/BookButton";
  PanelController::Instance().OpenByName("BookRewardSuitPanel", info);
}

// The bounds check also covers a landing that found no candidates: the list is then empty and an
// index left from an earlier landing grants nothing.
void DiceGridSuit::AdsCallBack() {
  if (chosenIndex >= 0 && static_cast<size_t>(chosenIndex) < suitCandidates.size())
    GameData::Instance().SetADSDressSuit(suitCandidates[static_cast<size_t>(chosenIndex)]);
}

// ---- Appoint ----------------------------------------------------------------------------------

DiceGridAppoint::DiceGridAppoint(engine::RectTransform* slot, int rowId) : DiceGridBase(slot, rowId) {
  show = Attach("GridAppoint");
  // A float range this time: each cell flips at its own fixed interval of about half a second.
  const float t = engine::Random::Range(0.4f, 0.6f);
  if (GameObject* host = PanelController::RoutineHost()) engine::StartRoutineDetached(*host, MirrorFlip(show, t));
}

void DiceGridAppoint::OnTrigger() {
  DiceGridBase::OnTrigger();
  if (isMax()) return;
  // Only opens the chooser; the walk starts later, when a number is chosen and confirmed there.
  PanelController::Instance().Open<AddappointPanel>();
}

}  // namespace game
