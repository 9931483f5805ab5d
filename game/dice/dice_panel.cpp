#include "game/dice/dice_panel.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/core/calls.h"
#include "engine/core/random.h"
#include "engine/core/tween.h"
#include "game/config/language_manager.h"
#include "game/config/table_manager.h"
#include "game/core/event_center.h"
#include "game/core/helper_ui.h"
#include "game/currency/currency_collect.h"
#include "game/dice/addappoint_panel.h"
#include "game/core/shared/ad_flow.h"
#include "game/core/shared/assets.h"
#include "game/dice/dice_data.h"
#include "game/dice/dice_start_panel.h"
#include "game/state/game_data.h"

namespace game {

using engine::GameObject;

namespace {

DiceData& Dice() { return DiceData::Instance(); }
DiceGameData& State() { return DiceData::Instance().GameDatas(); }

engine::Routine PlaceRole(engine::Weak<engine::RectTransform> figure, std::shared_ptr<bool> alive) {
  co_await engine::WaitSeconds(1.0);
  engine::RectTransform* rt = figure.get();
  if (!rt || !*alive) co_return;
  auto& list = Dice().DiceGridList;
  const int pos = State().CurrentPos();
  if (pos < 1 || pos > static_cast<int>(list.size())) co_return;
  // The cell's own place: its fly-in ends in this same frame.
  rt->SetAnchoredPosition(list[static_cast<size_t>(pos - 1)]->myPos.xy());
}

}  // namespace

// ---- DiceRole ----------------------------------------------------------------------------

DiceRole::DiceRole(engine::RectTransform* grid) {
  GameObject* figure = assets::InstantiatePrefab("Prefabs/Dice/DiceRole", grid ? grid->gameObject() : nullptr);
  if (figure) {
    rectTransform = &figure->rect();
    figure->rect().SetAnchoredPosition({0, 10000});
  }
  Dice().RoleIns = this;
  if (GameObject* host = PanelController::RoutineHost())
    engine::StartRoutineDetached(*host, PlaceRole(rectTransform, alive_));
}

DiceRole::~DiceRole() {
  *alive_ = false;
  if (Dice().RoleIns == this) Dice().RoleIns = nullptr;
}

engine::Routine DiceRole::MoveTo(int movePos, int dir, bool isTrigger) {
  (void)dir;  // every walk goes forward
  std::shared_ptr<bool> alive = alive_;
  if (Dice().DiceGridList.empty()) co_return;  // no board to walk on
  isMove = true;
  // The board length; a board built with fewer slots than rows walks the slots it has.
  const int n = static_cast<int>(std::min(Dice().GridMapTable.size(), Dice().DiceGridList.size()));
  int steps = movePos - State().CurrentPos();
  const int overflow = movePos - n;
  int wrapIndex = 0;
  const bool wrapped = overflow > 0;
  while (steps > 0) {
    auto& list = Dice().DiceGridList;
    DiceGridBase* cell = nullptr;
    if (overflow < steps) {
      const int index = movePos - steps;
      if (index < 0 || index >= static_cast<int>(list.size())) break;
      cell = list[static_cast<size_t>(index)];
      engine::Vector3 to = cell->transform ? cell->transform->position() : engine::Vector3{};
      if (steps > 1) {
        Helper::DOJump(rectTransform.get(), to);
        cell->PassBy();
        co_await engine::WaitSeconds(stepTime);
      } else {
        Helper::DOEndJump(rectTransform.get(), to);
        co_await engine::WaitSeconds(stepTime + 0.3f);
      }
    } else {
      if (list.empty()) break;
      cell = list[static_cast<size_t>(wrapIndex % static_cast<int>(list.size()))];
      ++wrapIndex;
      engine::Vector3 to = cell->transform ? cell->transform->position() : engine::Vector3{};
      Helper::DOJump(rectTransform.get(), to);
      cell->PassBy();
      co_await engine::WaitSeconds(0.5);
    }
    if (!*alive) co_return;  // the board went away under the walk
    --steps;
  }
  State().SetCurrentPos(wrapped ? wrapIndex : movePos);
  if (isTrigger) {
    auto& list = Dice().DiceGridList;
    const int pos = State().CurrentPos();
    if (pos >= 1 && pos <= static_cast<int>(list.size())) list[static_cast<size_t>(pos - 1)]->OnTrigger();
  }
  if (*alive) isMove = false;
}

// ---- DicePanel ---------------------------------------------------------------------------

int DicePanel::RandomFace(const std::vector<int>& group) {
  int sum = 0;
  for (int w : group) sum += w;
  const int r = engine::Random::Range(1, sum);
  int running = 0;
  for (size_t i = 0; i < group.size(); ++i) {
    running += group[i];
    if (r < running) return static_cast<int>(i) + 1;
  }
  return 1;  // a row summing to less than 2 has no fair draw
}

void DicePanel::OnInit() {
  RegisterCurrencyComponents();
  Dice().GridMapTable.clear();
  TableManager::Instance().LoadTable("Table/sieve_map", Dice().GridMapTable);
  Listen(EventType::Appoint, &DicePanel::OnAppointChange);
  Listen(EventType::GoldChange, &DicePanel::OnGoldChange);
}

void DicePanel::Bind(const char* path, std::function<void()> action) {
  OnClickEventForButton(&Get<engine::Button>(path), std::move(action));
}

void DicePanel::Inited() {
  // 1. The cells, in board order; the slots are listed in reverse.
  GameObject& grid = FindChecked("BG/Grid");
  const int n = static_cast<int>(Dice().GridMapTable.size());
  if (grid.childCount() != n)
    engine::Log::Error("DicePanel: BG/Grid has {} slots for {} map rows", grid.childCount(), n);
  Dice().DiceGridList.clear();
  for (int k = 0; k < n && n - 1 - k < grid.childCount(); ++k)
    cells_.push_back(MakeDiceGrid(&grid.GetChild(n - 1 - k)->rect(), k));

  // 2. Buttons and texts.
  diceImage = &Get<engine::Image>("BG/DiceGO/GOButton/dice");
  Appoint = &FindChecked("BG/Step/surplus");
  appointText = &Get<engine::Text>("BG/Step/surplus/Appoint");
  adsButton = &FindChecked("BG/Step/AdsButton");
  goldText = &Get<engine::Text>("BG/Gold/Text");
  // GO may roll only while the role stands and no window is open over the
  // board, at the tap and again when the pressed action runs.
  OnClickEventForButton(&Get<engine::Button>("BG/DiceGO/GOButton"), [this] { PressGo(); },
                        [this] { return CanRoll(); });
  Bind("BG/Step/AdsButton", [] { PanelController::Instance().Open<AddappointAdsPanel>(); });
  Bind("BG/Turn", [] { PanelController::Instance().OpenByName("TurnPanel"); });
  Bind("BG/WishButton", [] { PanelController::Instance().OpenByName("WishPanel"); });
  Bind("BG/BookButton", [] { PanelController::Instance().OpenByName("BookPanel"); });
  Bind("BG/Step", [] {
    if (State().Appoint() <= 0)
      PanelController::Instance().Open<AddappointAdsPanel>();
    else
      PanelController::Instance().Open<AddappointPanel>();
  });
  Bind("BG/Return", [this] {
    // Leave only when the studio opened, so the player is never left on an empty screen.
    if (PanelController::Instance().OpenByName("RoomPanel")) Close();
  });
  Get<engine::Text>("BG/WishButton/Text").SetText(Lang(10193));
  Get<engine::Text>("BG/Turn/Text").SetText(Lang(10229));
  ShowGold(GameData::Instance().WishGold());

  // 3. Counters, the power tick and the pointing hand of the first visit.
  OnAppointChange(State().Appoint());
  Get<engine::Text>("BG/Step/title").SetText(Lang(10063));
  Get<engine::Text>("BG/BookButton/Text").SetText(Lang(10012));
  engine::InvokeRepeating(*this, "SubTime", [this] { SubTime(); }, 0.0f, 1.0f);
  if (GameData::Instance().IsFirstDiceGame()) {
    GameObject& hand = FindChecked("BG/DiceGO/GOButton/hand");
    hand.SetActive(true);
    engine::TweenAnchoredPositionY(hand.rect(), 20.0f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    GameData::Instance().SetIsFirstDiceGame(false);
  }

  // 4-6. The role, the cells flying in, no banner.
  role_ = std::make_unique<DiceRole>(&grid.rect());
  for (DiceGridBase* cell : Dice().DiceGridList) cell->MovePos();
  // The banner would sit over the gold counter: it stays away while the board is up.
  if (GameObject* board = root()) ad_flow::HideBannerWhileShown(*board);
}

void DicePanel::OnShowed() { PanelController::Instance().Close(DiceStartPanel::kTypeName); }

void DicePanel::SubTime() { State().PowerTick(); }

bool DicePanel::CanRoll() const {
  const DiceRole* role = Dice().RoleIns;
  return role && !role->isMove && !PanelController::Instance().IsCoveredByWindow(*this);
}

void DicePanel::PressGo() {
  if (!CanRoll()) return;
  engine::StartRoutineDetached(*this, Roll());
}

engine::Routine DicePanel::Roll() {
  DiceRole* role = Dice().RoleIns;
  if (!role || role->isMove) co_return;
  role->isMove = true;
  Dice().StimulateNum += 1;
  const int pos = State().CurrentPos();
  const auto row = Dice().GridMapTable.find(pos - 1);
  const int face = row == Dice().GridMapTable.end() ? 1 : RandomFace(row->second.group);
  co_await TurnSum();
  if (engine::Image* img = diceImage.get()) img->SetSprite(assets::Common("dice" + std::to_string(face)));
  GameData::Instance().SetCollectItem(4, false);
  co_await engine::WaitSeconds(1.0);
  role = Dice().RoleIns;
  if (!role) co_return;
  engine::StartRoutineDetached(*this, role->MoveTo(State().CurrentPos() + face, 1, true));
  ad_flow::EventTrack("ClickGO");
}

engine::Routine DicePanel::TurnSum() {
  for (int round = 0; round < 2; ++round) {
    for (int frame = 1; frame <= 8; ++frame) {
      if (engine::Image* img = diceImage.get()) img->SetSprite(assets::Common("骰子转动" + std::to_string(frame)));
      co_await engine::WaitSeconds(0.1);
    }
  }
}

void DicePanel::OnAppointChange(int n) {
  GameObject* surplus = Appoint.get();
  GameObject* ads = adsButton.get();
  if (n == 0) {
    if (surplus) surplus->SetActive(false);
    if (ads) ads->SetActive(true);
  } else {
    if (surplus) surplus->SetActive(true);
    if (ads) ads->SetActive(false);
    if (auto* t = appointText.get()) t->SetText(LanguageManager::Instance().Text(10062, n));
  }
}

void DicePanel::OnGoldChange(int) {
  // A landing pays before its window opens, so the counter waits for the
  // next frame's Update: under a reward window the coins are still to come.
}

void DicePanel::ShowGold(int n) {
  shownGold_ = n;
  if (auto* t = goldText.get()) t->SetText(std::to_string(n));
}

void DicePanel::Update() {
  const int gold = GameData::Instance().WishGold();
  const UICurrentcyCollect* fx = UICurrentcyCollect::_instance.get();
  if (fx && fx->isPlaying()) {
    if (!counting_) countFrom_ = shownGold_;
    counting_ = true;
    const int total = fx->burstIcons();
    const int arrived = fx->arrivedIcons();
    const int n = total > 0 ? countFrom_ + static_cast<int>(static_cast<long long>(gold - countFrom_) * arrived / total)
                            : countFrom_;
    if (n != shownGold_) ShowGold(n);
    return;  // the badges catch up once the coins are in
  }
  counting_ = false;
  // The counter and the ticket badges wait while a reward window is up and
  // while a ticket is on its way to its button.
  if (PanelController::Instance().IsCoveredByWindow(*this)) return;
  if (gold != shownGold_) ShowGold(gold);
  if (!fx || fx->flying() == 0) RefreshTicketBadges();
}

void DicePanel::RefreshTicketBadges() {
  auto show = [this](const char* path, int n, int& shown) {
    if (n == shown) return;
    shown = n;
    GameObject* badge = Find(path);
    if (!badge) return;
    badge->SetActive(n > 0);
    if (auto* t = badge->GetComponentInChildren<engine::Text>(true)) t->SetText(n > 99 ? "99+" : std::to_string(n));
  };
  show("BG/Turn/Count", GameData::Instance().TurnFreeNum(), shownTurn_);
  show("BG/WishButton/Count", GameData::Instance().WishFreeNum(), shownWish_);
}

void DicePanel::Destroy(PanelBase* panel, const std::string& name) {
  Dice().GridMapTable.clear();
  Dice().DiceGridList.clear();
  cells_.clear();
  role_.reset();
  Panel::Destroy(panel, name);
}

void DicePanel::OnDestroy() {
  if (role_ || !cells_.empty()) {
    Dice().DiceGridList.clear();
    cells_.clear();
    role_.reset();
  }
}

}  // namespace game
