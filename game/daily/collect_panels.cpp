/*
 * Runs the daily letter collection on state kept in GameData: a counter and a state per task, and
 * the letter positions held. CollectTextPanel builds a CollectItem per table row, and a row whose
 * counter reached its target can be claimed. Claim uses up the row and opens WordRewardPanel,
 * which draws a letter not yet held, stores it and tells the letter panel through _instance. With
 * all seven stored, Combine spends them on a suit or gold. Row states are 0 for open, 1 for
 * claimable and 2 for claimed.
 */
#include "game/daily/collect_panels.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "game/ads/analytics.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/core/shared/assets.h"
#include "game/core/shared/reward_info.h"
#include "game/daily/daily_ui.h"
#include "game/dress/dress_open_type.h"
#include "game/state/const_class.h"
#include "game/state/game_data.h"
#include "game/state/helper.h"

namespace game {


namespace {

constexpr const char* kCollectRowTemplate = "Prefabs/CollectItem";
constexpr int kNoGoCounter = 6;  // rewarded videos: nowhere to send the player
constexpr int kGoldInstead = 300;

GameData& Data() { return GameData::Instance(); }

}  // namespace

// ---- CollectItem ---------------------------------------------------------------------------

CollectItem::CollectItem(engine::RectTransform* transform, const CollectTable& row, CollectTextPanel& panel)
    : itemTransform(transform), collectRecord(row) {
  // Without an object the row keeps empty references; the other methods test them before use.
  engine::GameObject* obj = transform ? transform->gameObject() : nullptr;
  if (!obj) return;
  leaveButton = obj->FindComponent<engine::Button>("LeaveButton");
  GetButton = obj->FindComponent<engine::Button>("GetButton");
  finishBadge = obj->Find("FinishButton");
  daily_ui::SetText(obj, "LeaveButton/Text", Lang(10272));
  daily_ui::SetText(obj, "GetButton/Text", Lang(10066));
  daily_ui::SetText(obj, "FinishButton/Text", Lang(10142));

  const int counter = row.task;
  int count = Data().GetCollectItem(counter);
  // Only the shown count is capped, so with a target of 3 and a counter of 5 a type 0 row reads 3.
  // A type 1 row keeps the 5, as the surplus counts towards its next claim.
  if (row.type == 0) count = std::min(count, row.param);
  // Only state 0 moves up to 1. A row in state 2 still has a full counter and must not become
  // claimable again.
  if (Data().GetCollectState(counter) == 0 && count >= row.param) Data().SetCollectState(counter, 1);
  ShowDes(count);
  ShowState(Data().GetCollectState(counter));

  if (engine::Button* leave = leaveButton.get()) {
    // Captures the counter by value, not the row: the panel that owns the row is closed first, and
    // nothing after that may touch the row.
    panel.OnClickEventForButton(leave, [counter] {
      PanelController::Instance().Close(CollectTextPanel::kTypeName);
      AnalyticsAdapter::Instance().EventTrack("GotoTask", "JumpID", std::to_string(counter));
      Go(counter);
    });
  }
  // Capturing this is possible because the panel holds its rows by unique_ptr, so a row's address
  // stays the same while the list grows.
  if (engine::Button* get = GetButton.get()) panel.OnClickEventForButton(get, [this] { Claim(); });
}

void CollectItem::ShowDes(int count) {
  engine::RectTransform* rt = itemTransform.get();
  if (!rt) return;
  daily_ui::SetText(rt->gameObject(), "des",
                    LanguageManager::Instance().Text(collectRecord.nameId, collectRecord.param, count, collectRecord.param));
}

void CollectItem::ShowState(int state) {
  daily_ui::Show(finishBadge.get(), state == 2);
  if (engine::Button* get = GetButton.get()) get->gameObject()->SetActive(state == 1);
  // An open row of counter 6 therefore shows none of the three looks, only its description.
  if (engine::Button* leave = leaveButton.get()) leave->gameObject()->SetActive(state == 0 && collectRecord.task != kNoGoCounter);
}

// The outfit and dice targets close the room panel before they open; the others open over whatever
// is there. Counter 6 falls through to the default and does nothing.
void CollectItem::Go(int counter) {
  PanelController& pc = PanelController::Instance();
  switch (counter) {
    case 0: pc.OpenByName("SigninPanel"); break;
    case 1: pc.OpenByName("TurnPanel"); break;
    case 2: pc.OpenByName("WishPanel"); break;
    case 3:
      pc.Close("RoomPanel");
      pc.OpenByName("DressPanel", DressOpenType::Create, 0);
      break;
    case 4:
      pc.Close("RoomPanel");
      pc.OpenByName("DicePanel");
      break;
    case 5: pc.OpenByName("TestPrincessPanel"); break;
    default: break;
  }
}

void CollectItem::Claim() {
  const int counter = collectRecord.task;
  // A target of zero or less is refused below: taking 0 off the counter of a type 1 row would
  // leave it claimable without end.
  const int target = collectRecord.param;
  // Checked again now: a second tap after the row was used up claims nothing.
  if (Data().GetCollectState(counter) != 1 || target <= 0) return;
  // A type 1 row pays once per full target. With a target of 3 and a counter of 7, the first claim
  // leaves 4 and state 1, the second leaves 1 and closes the row.
  if (collectRecord.type == 1) {
    const int rest = Data().GetCollectItem(counter) - target;
    if (rest < 0) return;
    Data().SetCollectItem(counter, rest);
    ShowDes(rest);
    if (rest >= target) {
      ShowState(1);
    } else {
      // Back to 0 rather than 2, so that the constructor can raise the row to claimable once the
      // counter has filled up again.
      Data().SetCollectState(counter, 0);
      // Neither claim nor go until the list is built again.
      if (engine::Button* get = GetButton.get()) get->gameObject()->SetActive(false);
      if (engine::Button* leave = leaveButton.get()) leave->gameObject()->SetActive(false);
    }
  } else {
    Data().SetCollectState(counter, 2);
    ShowState(2);
  }
  // The claim is already used up here; the letter itself is drawn and stored in
  // WordRewardPanel::OnShow.
  PanelController::Instance().Open<WordRewardPanel>();
}

// ---- CollectTextPanel ------------------------------------------------------------------------

engine::Weak<CollectTextPanel> CollectTextPanel::_instance;

// Looks for each position instead of counting entries, so duplicates cannot pass: 0, 0, 1, 2, 3,
// 4, 5 has seven entries but lacks position 6.
bool CollectTextPanel::HoldsAllLetters() {
  const std::vector<int> held = Data().GetCollectWord();
  for (int p = 0; p < kLetters; ++p) {
    if (std::find(held.begin(), held.end(), p) == held.end()) return false;
  }
  return true;
}

void CollectTextPanel::Inited() {
  _instance = this;
  // Has to run before the rows and letters are built, because both read the counters, states and
  // letters this may reset.
  StartOverOnNewDay();
  popBody = &FindChecked("BG").rect();
  OnClickEventForButton(&Get<engine::Button>("BG/Details"), [] { PanelController::Instance().Open<DetailsPanel>(); });
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });

  rowContent = &FindChecked("BG/Scroll View/Viewport/Content");
  const auto& table = CommonData::Instance().CollectTextTable;
  // Walks the keys from 0 to size - 1, so the rows appear in key order and the table's keys must
  // run on from 0 without a gap.
  for (int key = 0; key < static_cast<int>(table.size()); ++key) {
    auto row = table.find(key);
    if (row == table.end()) {
      engine::Log::Error("letter collection: Table/task has no row {}", key);
      continue;
    }
    engine::GameObject* obj = assets::InstantiatePrefab(kCollectRowTemplate, rowContent.get());
    if (!obj) continue;
    obj->SetName("Row" + std::to_string(key));
    items.push_back(std::make_unique<CollectItem>(&obj->rect(), row->second, *this));
  }

  engine::GameObject& group = FindChecked("BG/TombrayGroup");
  // The last child is left out: of eight children, indexes 0 to 6 are taken. A child without an
  // Image still adds an empty entry, which keeps index and letter position equal.
  for (int i = 0; i + 1 < group.childCount(); ++i) letterImages.emplace_back(group.GetChild(i)->Find("Image"));
  if (static_cast<int>(letterImages.size()) != kLetters) {
    engine::Log::Error("letter collection: BG/TombrayGroup has {} letters, not {}", letterImages.size(), kLetters);
  }
  combineButton = &Get<engine::Button>("BG/TombrayGroup/Compound");
  OnClickEventForButton(combineButton.get(), [this] { Combine(); });
  daily_ui::SetText(root(), "BG/TombrayGroup/Compound/Text", Lang(10273));

  const bool chinese = LanguageManager::Instance().IsChinese();
  daily_ui::Show(Find("BG/titlecn"), chinese);
  daily_ui::Show(Find("BG/titleen"), !chinese);

  for (int position : Data().GetCollectWord()) {
    if (position >= 0 && position < static_cast<int>(letterImages.size())) {
      daily_ui::Show(letterImages[static_cast<size_t>(position)].get(), true);
    }
  }
  // Comes after the held letters are shown, since it reads which images are active.
  RefreshCombine();
}

// Only updates the display. WordRewardPanel::OnShow stores the letter before calling this, and
// RefreshCombine needs it stored to enable the button.
void CollectTextPanel::Word(int position) {
  if (position < 0 || position >= kLetters) return;
  if (position < static_cast<int>(letterImages.size())) {
    if (engine::GameObject* letter = letterImages[static_cast<size_t>(position)].get()) {
      letter->SetActive(true);
      // The new letter drops into its place.
      engine::RectTransform& rt = letter->rect();
      // A drop still running on this letter would fight the new one over the scale.
      engine::KillTweens(rt);
      engine::TweenScale(rt, engine::Vector3::one(), 0.35f).From(engine::Vector3{1.8f, 1.8f, 1.0f}).SetEase(engine::Ease::OutBack);
    }
  }
  RefreshCombine();
}

// Asks for both the seven lit images and the seven stored letters, so the button stays off while
// the display and the stored state disagree.
void CollectTextPanel::RefreshCombine() {
  bool all = static_cast<int>(letterImages.size()) == kLetters;
  for (const auto& image : letterImages) all = all && image.get() && image->activeSelf();
  daily_ui::SetButtonEnabled(combineButton.get(), all && HoldsAllLetters());
}

void CollectTextPanel::Combine() {
  if (isClosing() || !HoldsAllLetters()) return;  // a second tap finds the letters spent
  CommonData& data = CommonData::Instance();
  const std::vector<int> owned = Data().GetADSDressSuit();
  std::vector<int> candidates;
  for (int id : data.GlobalInts("collectiontask")) {
    // Leaves the suits of the configured list that the player does not own yet, so a suit is not
    // paid twice.
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) candidates.push_back(id);
  }
  // The letters are spent first: a suit or gold is paid once per seven.
  Data().SetIsGetTodayCollect(true);
  Data().SetCollectWord(0, true);
  for (const auto& image : letterImages) daily_ui::Show(image.get(), false);
  daily_ui::SetButtonEnabled(combineButton.get(), false);
  if (candidates.empty()) {
    Data().SetWishGold(Data().WishGold() + kGoldInstead);
    TurnRewardType reward;
    reward.num = kGoldInstead;
    reward.des = Lang(10224);
    reward.sprite = assets::Common("金币3");
    PanelController::Instance().OpenByName("TurnRewardPanel", reward);
  } else {
    // The draw is used as an index and so relies on Range leaving out its upper bound: with 3
    // candidates it has to be 0, 1 or 2. The list is not empty in this branch.
    const int suit = candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    Data().SetADSDressSuit(suit);
    RewardInfo info;
    info.showImage = assets::Sprite(assets::kSuitBundle, std::to_string(suit));
    info.isShowAds = false;
    PanelController::Instance().OpenByName("BookRewardSuitPanel", info);
  }
  AnalyticsController::Instance().EventTrack("TaskCompound");
}

void CollectTextPanel::StartOverOnNewDay() {
  // A day that began while the game ran starts the letters over, as a
  // start-up on that day would; else the day key, stored when this panel
  // closes, would carry yesterday's claims through the whole new day.
  if (!Helper::IsNewDay(ConstClass::CollectNewDay)) return;
  // Reset first, then stamp the day: a run cut short between the two resets again instead of
  // keeping yesterday's letters.
  Data().ResetCollectItem(kLetters);
  Helper::SetNewDay(ConstClass::CollectNewDay);
}

void CollectTextPanel::Destroy(PanelBase* panel, const std::string& name) {
  // Must precede the stamp below, which would otherwise hide that a new day had begun while the
  // panel was open.
  StartOverOnNewDay();
  Helper::SetNewDay(ConstClass::CollectNewDay);
  // A newer panel may have put itself here before this one goes; its reference must survive.
  if (_instance.get() == this) _instance = nullptr;
  Panel::Destroy(panel, name);
}

// ---- WordRewardPanel -------------------------------------------------------------------------

void WordRewardPanel::Inited() {
  popBody = &FindChecked("BG").rect();
  wordImage = &Get<engine::Image>("BG/Word");
  OnClickEventForButton(&Get<engine::Button>("mask"), [this] { Close(); });
  // Starts with the whole word, keyed by position; OnShow strikes out the letters already held.
  for (int p = 0; p < CollectTextPanel::kLetters; ++p) lettersLeft[p] = CollectTextPanel::kWord[p];
  if (engine::GameObject* rays = Find("BG/shan")) {
    engine::TweenRotationZ(rays->rect(), -360.0f, 8.0f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
  }
}

std::optional<engine::Button*> WordRewardPanel::BackButton() {
  return root()->FindComponent<engine::Button>("mask");
}

void WordRewardPanel::OnShow(const PanelArgs& /*para*/) {
  // Erasing a position that is not in the map does nothing, so repeated entries do no harm.
  for (int held : Data().GetCollectWord()) lettersLeft.erase(held);
  shownPosition = -1;
  engine::Image* image = wordImage.get();
  if (lettersLeft.empty()) {
    // Every letter is held already: the claim pays no new one.
    if (image) image->SetEnabled(false);
    return;
  }
  auto pick = lettersLeft.begin();
  // A map has no index access, so the iterator is stepped forward by the draw. With 0 and 2 held,
  // the positions left are 1, 3, 4, 5, 6, and a draw of 2 lands on position 4, the R.
  std::advance(pick, engine::Random::Range(0, static_cast<int>(lettersLeft.size())));
  shownPosition = pick->first;
  if (image) {
    // Undoes the hiding done by a showing that had no letter to pay.
    image->SetEnabled(true);
    image->SetSprite(assets::Common(pick->second));
    image->SetNativeSize();
  }
  // Last use of the iterator: position and sprite name had to be read before this invalidates it.
  lettersLeft.erase(pick);
  // Stored even when the letter panel is gone, so the letter is never lost.
  Data().SetCollectWord(shownPosition, false);
  // With no letter panel open this is skipped, and the next one lights the letter from the stored
  // list in Inited.
  if (CollectTextPanel* panel = CollectTextPanel::_instance.get()) panel->Word(shownPosition);
}

// ---- DetailsPanel ----------------------------------------------------------------------------

void DetailsPanel::Inited() {
  popBody = &FindChecked("BG").rect();
  daily_ui::SetText(root(), "BG/Des", Lang(10275));
  daily_ui::SetText(root(), "BG/Title/Text", Lang(10274));
  OnClickEventForButton(&Get<engine::Button>("BG/Close"), [this] { Close(); });
}

}  // namespace game
