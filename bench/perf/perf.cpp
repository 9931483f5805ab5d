// The game's performance figures in one table, each beside the floor it is
// compared with, measured in the same run on the same machine:
//   - start-up to the first drawn frame (the game program, headless, on a
//     data folder it has used before), beside perf_bare_start opening the
//     same window and renderer; both timed from the spawn to the line that
//     reports the frame;
//   - table load (the start-up tables and the English texts, read and
//     checked into records), beside reading and parsing the same files as
//     plain JSON;
//   - preference writes p50 / p99 (an existing key, the log folded on focus
//     loss on the folder thread as the game does), beside a bare SQLite
//     upsert into the same table and a whole-file rewrite store;
//   - update and draw per frame of the board (a walk and a coin burst), the
//     dress studio, the room with 50 placed items and the collection book,
//     beside a bare SDL loop drawing the same sprites in alternate frames;
//   - peak resident memory over a run through every registered screen,
//     beside the bare SDL program's;
//   - the sprite bundles on disk, beside their pictures decoded.
//
//   perf --program build/game/dressup --bare build/bench/perf/perf_bare_start --work DIR
//        [--streaming build/streaming] [--runs N] [--frames N]
// scripts/perf builds the Release tree and runs this. The screens and the
// tour run in child processes of this same program (perf --child frames|tour
// with the game's own options); PERF_SHOTS=FOLDER writes a picture of each
// timed screen there.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/front/bare_draw.h"
#include "bench/support/timing.h"
#include "engine/base/bundle.h"
#include "engine/base/log.h"
#include "engine/base/resources.h"
#include "engine/core/components.h"
#include "engine/core/pointer.h"
#include "engine/front/app.h"
#include "engine/front/picture.h"
#include "engine/front/sprite_bundles.h"
#include "game/app/dressup_game.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "game/config/loader.h"
#include "game/config/table_manager.h"
#include "game/core/loading_panel.h"
#include "game/core/panel.h"
#include "game/core/panel_registry.h"
#include "game/core/shared/reward_info.h"
#include "game/currency/currency_collect.h"
#include "game/dice/dice_data.h"
#include "game/dice/dice_panel.h"
#include "game/dress/dress_open_type.h"
#include "game/state/local_data_manager.h"
#include "game/state/prefs_data.h"
#include "game/share/contact_panel.h"
#include "game/wheel/turn_reward_panel.h"

namespace {

namespace fs = std::filesystem;
using bench_support::Clock;
using bench_support::Ms;
using bench_support::Percentile;
using nlohmann::json;

constexpr const char* kResult = "perf-result ";
constexpr const char* kNow = "2027-01-05 09:30:00";

long StatusKiB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
  return -1;
}

// ---- the child modes: the real game in this process ----------------------

class PerfGame final : public engine::FrontGame {
 public:
  explicit PerfGame(std::string mode, int frames) : mode_(std::move(mode)), frames_(frames) {}
  void Start(engine::FrontApp& app) override {
    app_ = &app;
    game_.Start(app);
    // The launcher's first frames: splash, loading, the home screen.
    app.SetFocus(true);
    app.AdvanceSeconds(8);
    try {
      if (mode_ == "frames") {
        Frames();
      } else {
        Tour();
      }
    } catch (const std::exception& e) {
      Report({{"error", std::string(mode_) + ": " + e.what()}});
      rc_ = 1;
    }
  }
  engine::DriveHooks* driveHooks() override { return game_.driveHooks(); }
  int rc() const { return rc_; }

 private:
  static void Report(const json& j) {
    std::printf("%s%s\n", kResult, j.dump().c_str());
    std::fflush(stdout);
  }

  // One-pixel read-back: the draw is finished when it returns.
  void Finish() {
    bench_front::FinishDrawing(*app_);
  }

  // The images of the current frame drawn straight with SDL (same textures,
  // screen rectangles, angles and tints; texts left out, clipped
  // to the scroll views' masks): the floor any renderer of this scene has to pay.
  int BareDraw() {
    SDL_Renderer* r = app_->display().renderer();
    const int w = app_->screenWidth(), h = app_->screenHeight();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    int drawn = 0;
    for (engine::Graphic* g : engine::CollectDrawOrder(app_->scene())) {
      auto* img = dynamic_cast<engine::Image*>(g);
      if (!img || !img->sprite || !engine::EnsureSpriteTexture(*img->sprite)) continue;
      engine::Vector3 c[4];
      img->transform().GetWorldCorners(c);
      engine::Vector2 p[4];
      for (int i = 0; i < 4; ++i) p[i] = engine::WorldToScreen(c[i]);
      // The trimmed part that holds pixels, where our renderer puts it in
      // the image's rectangle (corners: bottom-left, top-left, top-right).
      const engine::Sprite& sp = *img->sprite;
      float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
      if (sp.width > 0 && sp.height > 0 && sp.trim.width > 0 && sp.trim.height > 0) {
        u0 = sp.trim.x / sp.width;
        v0 = sp.trim.y / sp.height;
        u1 = (sp.trim.x + sp.trim.width) / sp.width;
        v1 = (sp.trim.y + sp.trim.height) / sp.height;
      }
      const engine::Vector2 across = p[3] - p[0], up = p[1] - p[0];
      const float sw = engine::Distance(p[0], p[3]) * (u1 - u0), sh = engine::Distance(p[0], p[1]) * (v1 - v0);
      const engine::Vector2 centre = p[0] + across * ((u0 + u1) / 2) + up * ((v0 + v1) / 2);
      const float cx = centre.x, cy = static_cast<float>(h) - centre.y;
      const float angle = -std::atan2(p[3].y - p[0].y, p[3].x - p[0].x) * engine::kRad2Deg;
      auto* tex = static_cast<SDL_Texture*>(img->sprite->texture);
      const float a = img->color.a * engine::CanvasGroup::EffectiveAlpha(*img->gameObject());
      if (a <= 0) continue;  // invisible: ours skips it too
      SDL_SetTextureColorMod(tex, static_cast<Uint8>(img->color.r * 255), static_cast<Uint8>(img->color.g * 255),
                             static_cast<Uint8>(img->color.b * 255));
      SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(a * 255));
      // Off the screen altogether: left out, as our renderer leaves it out.
      const float reach = (sw + sh) / 2;
      if (cx + reach < 0 || cy + reach < 0 || cx - reach > static_cast<float>(w) ||
          cy - reach > static_cast<float>(h))
        continue;
      // Clipped to the masks above it (scroll views), as ours is.
      bool masked = false, empty = false;
      float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
      for (const engine::GameObject* o = img->gameObject(); o; o = o->parent()) {
        const auto* mask = o->GetComponent<engine::RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        engine::Vector3 mc[4];
        o->rect().GetWorldCorners(mc);
        const engine::Vector2 lo = engine::WorldToScreen(mc[0]), hi = engine::WorldToScreen(mc[2]);
        x0 = std::max(x0, std::min(lo.x, hi.x));
        x1 = std::min(x1, std::max(lo.x, hi.x));
        y0 = std::max(y0, static_cast<float>(h) - std::max(lo.y, hi.y));
        y1 = std::min(y1, static_cast<float>(h) - std::min(lo.y, hi.y));
        masked = true;
      }
      if (masked) {
        empty = x1 <= x0 || y1 <= y0;
        if (empty) continue;
        const SDL_Rect clip{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                            static_cast<int>(std::lround(x1 - x0)), static_cast<int>(std::lround(y1 - y0))};
        SDL_RenderSetClipRect(r, &clip);
      }
      SDL_FRect dst{cx - sw / 2, cy - sh / 2, sw, sh};
      SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
      if (masked) SDL_RenderSetClipRect(r, nullptr);
      ++drawn;
    }
    return drawn;
  }

  // Opens a screen, lets it settle, then times frames_ frames: the update
  // (engine frame and layout), our draw and the bare loop.
  void Screen(const std::string& label, const std::string& panel, const std::function<void()>& open,
              const std::function<void()>& everyFrame = {}) {
    auto& pc = game::PanelController::Instance();
    open();
    app_->AdvanceSeconds(1.5);  // loading covers, pop-in tweens
    // What a first visit pops up over the screen (the sign-in, the contact
    // prompt) is closed: the frames are of the screen itself.
    if (CloseWindowsOver(panel)) app_->AdvanceSeconds(1.0);
    if (!pc.Get(panel)) {
      Report({{"screen", label}, {"error", panel + " did not open"}});
      rc_ = 1;
      return;
    }
    auto& renderer = app_->renderer();
    engine::Scene& scene = app_->scene();
    const int w = app_->screenWidth(), h = app_->screenHeight();
    std::vector<double> upd, draw, bare;
    int graphics = 0, images = 0;
    for (int i = 0; i < frames_; ++i) {
      if (everyFrame) everyFrame();
      const auto t0 = Clock::now();
      app_->StepFrame(engine::FrontApp::kFixedStep, false);
      const auto t1 = Clock::now();
      renderer.Draw(scene, w, h);
      Finish();
      const auto t2 = Clock::now();
      images = std::max(images, BareDraw());
      Finish();
      const auto t3 = Clock::now();
      upd.push_back(Ms(t0, t1));
      draw.push_back(Ms(t1, t2));
      bare.push_back(Ms(t2, t3));
      graphics = std::max(graphics, renderer.lastStats().graphics);
    }
    if (const char* shots = std::getenv("PERF_SHOTS")) {
      // A picture of the screen as timed, to see what was measured.
      engine::Picture pic;
      std::string err;
      const std::string file = std::string(shots) + "/" + panel + ".png";
      if (!app_->Capture(pic, &err) || !engine::WritePng(pic, file, &err)) engine::Log::Error("{}: {}", file, err);
    }
    json over = json::array();
    for (const auto& [name, p] : pc.panels)
      if (name != panel && !p->isCaching && p->panelOrder == game::PanelOrder::CanvasWindows) over.push_back(name);
    Report({{"screen", label},
            {"windows_over", over},
            {"frames", frames_},
            {"graphics", graphics},
            {"images", images},
            {"update_p50", Percentile(upd, 50)},
            {"update_p99", Percentile(upd, 99)},
            {"draw_p50", Percentile(draw, 50)},
            {"draw_p99", Percentile(draw, 99)},
            {"bare_p50", Percentile(bare, 50)},
            {"bare_p99", Percentile(bare, 99)}});
    pc.Close(panel);
    app_->AdvanceSeconds(1.0);
  }

  // Closes the open windows other than `panel` (and the contact window,
  // which shows itself a few seconds after start); true when there were any.
  bool CloseWindowsOver(const std::string& panel) {
    auto& pc = game::PanelController::Instance();
    std::vector<std::string> names;
    for (const auto& [name, p] : pc.panels)
      if (name != panel && !p->isCaching && p->panelOrder == game::PanelOrder::CanvasWindows) names.push_back(name);
    for (const auto& name : names) pc.Close(name);
    bool any = !names.empty();
    for (const auto& root : app_->scene().roots()) {
      engine::GameObject* layer = root->name() == "CanvasRoot" ? root->Find("CanvasWindows") : nullptr;
      if (!layer) continue;
      std::vector<game::ContactPanel*> shown;
      for (const auto& child : layer->children())
        if (auto* contact = child->GetComponent<game::ContactPanel>(); contact && !child->IsDestroyed()) shown.push_back(contact);
      for (auto* contact : shown) contact->Close();
      any = any || !shown.empty();
    }
    return any;
  }

  // A saved room of 50 decorations, word stickers and speech bubbles, spread
  // over the screen, for the room studio to load.
  static void SaveRoomOf50() {
    game::TableDict<int, game::RoomJsonObject> rows;
    game::TableManager::Instance().LoadTable("Table/deploy_room", rows);
    std::map<int, std::vector<int>> byKind;
    for (const auto& [id, row] : rows) byKind[row.categoryId].push_back(id);
    game::LocalRoomData room;
    room.BGID = game::CommonData::Instance().GlobalInt("DefaultBGID");
    const int kinds[] = {3, 3, 5, 4};
    for (int i = 0; i < 50; ++i) {
      const int kind = kinds[i % 4];
      const auto& ids = byKind[kind];
      if (ids.empty()) throw std::runtime_error("no room items of kind " + std::to_string(kind));
      game::LocalRoomDataItem it;
      it.type = kind;
      it.ID = ids[static_cast<size_t>(i) % ids.size()];
      it.posX = static_cast<float>((i % 7) * 120 - 360);
      it.posY = static_cast<float>((i / 7) * 150 - 500);
      it.Text = kind == 4 ? "hello there" : "";
      it.scale = 0.8f + 0.05f * static_cast<float>(i % 5);
      it.isTurn = i % 3 == 0;
      room.localRoomDataItems.push_back(it);
    }
    auto& files = game::LocalDataManager::Instance();
    if (!files.SaveData(room, "RoomSave_")) throw std::runtime_error("cannot save the room of 50 items");
    files.Flush();
  }

  void Frames() {
    auto& pc = game::PanelController::Instance();
    Screen("board (walk, coin burst)", "DicePanel", [&] { pc.OpenByName("DicePanel"); }, [&] {
      game::DiceRole* role = game::DiceData::Instance().RoleIns;
      if (role && !role->isMove) {
        // A walk of six steps lands on a cell that opens nothing.
        engine::StartRoutineDetached(*pc.Get("DicePanel"),
                                     role->MoveTo(game::DiceData::Instance().GameDatas().CurrentPos() + 6, 1, false));
      }
      if (auto* fx = game::UICurrentcyCollect::_instance.get(); fx && !fx->isPlaying()) fx->BoombToCollectCurrency(10);
    });
    Screen("dress studio (doll animating)", "DressPanel",
           [&] { pc.OpenByName("DressPanel", game::DressOpenType::Create, 0); });
    SaveRoomOf50();
    Screen("room, 50 items", "RoomPanel", [&] { pc.OpenByName("RoomPanel"); });
    Screen("collection book", "BookPanel", [&] { pc.OpenByName("BookPanel"); });
  }

  // Every registered screen opened in turn (with the arguments the ones
  // that need them are given by their callers), shown for 1.5 s and closed.
  void Tour() {
    auto& pc = game::PanelController::Instance();
    auto* loader = game::LoaderManager::Instance().loader.get();
    const std::vector<std::string> names = game::PanelRegistry::Names();
    json opened = json::array(), failed = json::array();
    for (const std::string& name : names) {
      if (name == "SplashPanel" || name == "LoadingPanel") continue;  // the launcher's own, shown at start
      game::PanelBase* panel = nullptr;
      try {
        if (name == "DressPanel") {
          panel = pc.OpenByName(name, game::DressOpenType::Create, 0);
        } else if (name == "TurnRewardPanel") {
          game::TurnRewardType reward;
          reward.num = 300;
          reward.des = game::LanguageManager::Instance().Text(10224);
          reward.sprite = loader->GetSpriteFromAB("dicecommon", "金币3");
          panel = pc.OpenByName(name, reward);
        } else if (name == "BookRewardPanel" || name == "BookRewardSuitPanel") {
          game::RewardInfo info;
          info.showImage = loader->GetSpriteFromAB("dicecommon", "金币3");
          info.info = "X100";
          info.isGold = true;
          panel = pc.OpenByName(name, info);
        } else if (name == "AdsCongratulaPanel" || name == "WishRewardPanel") {
          // A dress item won: its slot and ID (and the wish window's common layout).
          const auto& [id, row] = *game::CommonData::Instance().DressTableData.begin();
          panel = name == "WishRewardPanel" ? pc.OpenByName(name, row.BigEquipTypeID, id, 0, 2)
                                            : pc.OpenByName(name, row.BigEquipTypeID, id, 0);
        } else if (name == "PrincessRewarPanel") {
          game::LocalRoleData doll;
          doll.NickName = "perf";
          doll.HairColor = "FFC0A0";
          for (const auto& [id, row] : game::CommonData::Instance().DressTableData)
            if (doll.roleData.size() < 6) doll.roleData.push_back(id);
          panel = pc.OpenByName(name, doll);
        } else if (name == "ToastTip") {
          panel = pc.OpenByName(name, game::ToastType::Text, std::string("perf"));
        } else {
          panel = pc.OpenByName(name);
        }
      } catch (const std::exception& e) {
        failed.push_back(name + ": " + e.what());
        continue;
      }
      app_->AdvanceSeconds(1.5);
      (panel ? opened : failed).push_back(name);
      pc.Close(name);
      app_->AdvanceSeconds(0.5);
    }
    Report({{"tour", "every screen"},
            {"opened", opened},
            {"failed", failed},
            {"peak_kib", StatusKiB("VmHWM")},
            {"resident_kib", StatusKiB("VmRSS")}});
  }

  game::DressupGame game_;
  engine::FrontApp* app_ = nullptr;
  std::string mode_;
  int frames_;
  int rc_ = 0;
};

// ---- child processes ------------------------------------------------------

struct ChildRun {
  double msToMatch = -1;  // spawn to the first output line containing the match
  std::string out;        // everything it wrote on the watched stream
  int status = -1;
};

// Runs argv with stdout (watchStdout) or stderr piped back, the other stream
// to otherPath (appended); waits for it to end (up to timeoutSeconds, then
// SIGKILL).
ChildRun Spawn(const std::vector<std::string>& argv, bool watchStdout, const std::string& match,
               double timeoutSeconds, const std::string& otherPath = "/dev/null") {
  ChildRun run;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return run;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = ::open(otherPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(fds[1], watchStdout ? 1 : 2);
    dup2(null, watchStdout ? 2 : 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(fds[1]);
  std::string pending;
  char buf[8192];
  for (;;) {
    const double left = timeoutSeconds * 1000 - Ms(t0, Clock::now());
    if (left <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    if (run.msToMatch < 0 && !match.empty()) {
      pending.append(buf, static_cast<size_t>(n));
      if (pending.find(match) != std::string::npos) run.msToMatch = Ms(t0, Clock::now());
    }
    run.out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  return run;
}

std::vector<json> Results(const std::string& out) {
  std::vector<json> list;
  size_t at = 0;
  while ((at = out.find(kResult, at)) != std::string::npos) {
    at += std::strlen(kResult);
    const size_t end = out.find('\n', at);
    list.push_back(json::parse(out.substr(at, end - at), nullptr, false));
  }
  return list;
}

// ---- measured in this process ------------------------------------------

struct Pair {
  double ours = 0, floor = 0;
};

// The start-up tables and the English texts, read into records by the
// game's loader and, as the floor, read and parsed as plain JSON.
Pair TableLoad(int rounds, int& files, long& bytes) {
  std::vector<std::string> tables(game::CommonData::InitTables().begin(), game::CommonData::InitTables().end());
  tables.push_back("Table/language_en");
  files = static_cast<int>(tables.size());
  bytes = 0;
  for (const auto& t : tables)
    if (auto text = engine::Resources::ReadBuiltinText(t, ".txt")) bytes += static_cast<long>(text->size());
  std::vector<double> ours, floor;
  for (int r = 0; r < rounds; ++r) {
    const auto a = Clock::now();
    {
      game::CommonData data;
      data.Init();
      game::TableManager::Instance().LoadTable("Table/language_en", data.LanguageData);
    }
    const auto b = Clock::now();
    size_t rows = 0;
    for (const auto& t : tables) {
      auto text = engine::Resources::ReadBuiltinText(t, ".txt");
      if (!text) throw std::runtime_error("cannot read " + t);
      rows += json::parse(*text).size();
    }
    const auto c = Clock::now();
    if (rows == 0) throw std::runtime_error("no table rows");
    ours.push_back(Ms(a, b));
    floor.push_back(Ms(b, c));
  }
  return {Percentile(ours, 50), Percentile(floor, 50)};
}

struct PrefsFigures {
  double p50 = 0, p99 = 0, upsertP50 = 0, upsertP99 = 0, rewriteP50 = 0, rewriteP99 = 0;
};

// The same table, pragmas and upsert as the store, without its layer.
class BareStore {
 public:
  explicit BareStore(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    sqlite3_exec(db_,
                 "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT "
                 "NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) ON CONFLICT(key) DO UPDATE SET kind = "
                       "excluded.kind, value = excluded.value",
                       -1, &put_, nullptr);
  }
  ~BareStore() {
    sqlite3_finalize(put_);
    sqlite3_close(db_);
  }
  BareStore(const BareStore&) = delete;
  BareStore& operator=(const BareStore&) = delete;
  void Put(const std::string& key, int v) {
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(put_, 2, 0);
    sqlite3_bind_int(put_, 3, v);
    if (sqlite3_step(put_) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
    sqlite3_reset(put_);
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
};

bool RewriteWholeFile(const std::string& path, const std::string& text) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(tmp.c_str(), path.c_str()) == 0;
}

PrefsFigures PrefsWrites(const std::string& dir, int writes) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  PrefsFigures f;
  auto timed = [](int n, const std::function<void(int)>& op) {
    std::vector<double> us;
    for (int i = 0; i < n; ++i) {
      const auto t0 = Clock::now();
      op(i);
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    return us;
  };
  {
    game::PrefsData prefs;
    if (!prefs.Open(dir)) throw std::runtime_error("cannot open the preference store in " + dir);
    // A store of a realistic size: a few hundred keys.
    for (int i = 0; i < 350; ++i) prefs.SetInt("CollectData" + std::to_string(i), i);
    prefs.Checkpoint();
    std::vector<double> us;
    for (int i = 0; i < writes; ++i) {
      // As the game runs: a focus loss folds the log on the folder thread.
      if (i % 500 == 0) prefs.CheckpointInBackground();
      const auto t0 = Clock::now();
      prefs.SetInt("WishGold", i);
      us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    prefs.WaitForBackgroundCheckpoint();
    prefs.Close();
    f.p50 = Percentile(us, 50);
    f.p99 = Percentile(us, 99);
  }
  {
    BareStore store(dir + "/bare.sqlite3");
    for (int i = 0; i < 350; ++i) store.Put(std::string("CollectData").append(std::to_string(i)), i);
    const auto us = timed(writes, [&](int i) { store.Put("WishGold", i); });
    f.upsertP50 = Percentile(us, 50);
    f.upsertP99 = Percentile(us, 99);
  }
  {
    std::string whole;
    for (int i = 0; i < 350; ++i)
      whole += "<int name=\"CollectData" + std::to_string(i) + "\" value=\"" + std::to_string(i) + "\" />\n";
    const auto us = timed(std::max(20, writes / 40), [&](int) {
      if (!RewriteWholeFile(dir + "/prefs.xml", whole)) throw std::runtime_error("cannot rewrite " + dir);
    });
    f.rewriteP50 = Percentile(us, 50);
    f.rewriteP99 = Percentile(us, 99);
  }
  fs::remove_all(dir);
  return f;
}

struct BundleFigures {
  int files = 0, sprites = 0;
  long long bytes = 0, decoded = 0, other = 0;
};

BundleFigures Bundles(const std::string& streaming) {
  BundleFigures b;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(streaming, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto size = static_cast<long long>(it->file_size(ec));
    if (it->path().extension() != ".bytes") {
      b.other += size;
      continue;
    }
    std::vector<uint8_t> file;
    std::string err;
    if (!engine::ReadWholeFile(it->path().string(), file, &err)) continue;
    auto index = engine::BundleIndex::Parse(file, &err);
    if (!index) continue;
    ++b.files;
    b.bytes += size;
    for (const auto& e : index->entries()) {
      ++b.sprites;
      // Width and height from the PNG's header chunk (big-endian at 16 and 20).
      if (e.length < 24) continue;
      const uint8_t* p = file.data() + e.offset;
      auto be = [](const uint8_t* q) {
        return (uint32_t{q[0]} << 24) | (uint32_t{q[1]} << 16) | (uint32_t{q[2]} << 8) | uint32_t{q[3]};
      };
      b.decoded += 4LL * be(p + 16) * be(p + 20);
    }
  }
  return b;
}

// ---- the table --------------------------------------------------------------

void Row(const std::string& figure, const std::string& ours, const std::string& floor, double ratio) {
  char r[32] = "";
  if (ratio > 0 && std::isfinite(ratio)) std::snprintf(r, sizeof r, "%.2f", ratio);
  std::printf("| %-48s | %-20s | %-50s | %6s |\n", figure.c_str(), ours.c_str(), floor.c_str(), r);
}

std::string Fmt(const char* f, double a, double b = 0) {
  char buf[96];
  std::snprintf(buf, sizeof buf, f, a, b);
  return buf;
}

int Orchestrate(const std::map<std::string, std::string>& opt, const std::string& self) {
  const std::string program = opt.at("--program"), bare = opt.at("--bare");
  const std::string work = fs::absolute(opt.at("--work")).string();
  const int runs = opt.count("--runs") ? std::atoi(opt.at("--runs").c_str()) : 7;
  const std::string frames = opt.count("--frames") ? opt.at("--frames") : "300";
  std::string streaming = opt.count("--streaming") ? opt.at("--streaming") : "";
  if (streaming.empty()) streaming = (fs::path(program).parent_path().parent_path() / "streaming").string();
  fs::create_directories(work);
  engine::Log::SetStderrEnabled(false);
  engine::Resources::SetPersistentRoot(work);
  int rc = 0;

  cpu_set_t set;
  CPU_ZERO(&set);
  const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : -1;
  std::string load = "?";
  if (std::ifstream in("/proc/loadavg"); in) std::getline(in, load);
  std::printf("perf: %d cores allowed of %ld online; load average %s; 1080x1920 headless\n\n", allowed,
              sysconf(_SC_NPROCESSORS_ONLN), load.c_str());
  std::fflush(stdout);

  // Start-up: the game and the bare program alternately; the first run of
  // each is a warm-up (the game's first start also creates its data folder).
  std::vector<double> gameStart, bareStart;
  // The game's own account of its first frame, run by run: window and
  // renderer ready, first update, drawing, and the drawing's wait for pictures.
  std::vector<double> phaseWindow, phaseUpdate, phaseDraw, phasePictures;
  long barePeak = -1;
  const std::string startDir = work + "/start";
  for (int i = 0; i <= runs; ++i) {
    ChildRun g = Spawn({program, "--headless", "--frames", "1", "--draw-every-frame", "--size", "1080x1920",
                        "--data-dir", startDir, "--now", kNow},
                       false, "first frame drawn", 120);
    ChildRun b = Spawn({bare, "1080", "1920"}, false, "first frame drawn", 60);
    if (g.msToMatch < 0 || b.msToMatch < 0) {
      std::printf("start-up run %d failed (game status %d, bare status %d)\n", i, g.status, b.status);
      rc = 1;
      continue;
    }
    if (i == 0) continue;
    gameStart.push_back(g.msToMatch);
    bareStart.push_back(b.msToMatch);
    double window = 0, built = 0, update = 0, layout = 0, draw = 0, pictures = 0;
    if (const size_t at = g.out.find("first frame drawn"); at != std::string::npos &&
        std::sscanf(g.out.c_str() + at,
                    "first frame drawn %*f ms after start (window and renderer ready at %lf ms, game built at %lf ms; "
                    "first update %lf ms, layout %lf ms, drawing %lf ms of which %lf ms",
                    &window, &built, &update, &layout, &draw, &pictures) == 6) {
      phaseWindow.push_back(window);
      phaseUpdate.push_back(update);
      phaseDraw.push_back(draw);
      phasePictures.push_back(pictures);
    }
  }
  {
    ChildRun b = Spawn({bare, "1080", "1920"}, true, "", 60);
    if (auto at = b.out.find("peak_kib "); at != std::string::npos) barePeak = std::atol(b.out.c_str() + at + 9);
  }

  int tableFiles = 0;
  long tableBytes = 0;
  const Pair tables = TableLoad(20, tableFiles, tableBytes);
  const PrefsFigures prefs = PrefsWrites(work + "/prefs", 5000);

  std::vector<std::string> child = {self, "--child", "frames", frames, "--headless", "--size", "1080x1920",
                                    "--frames", "0", "--seed", "1", "--now", kNow, "--data-dir"};
  fs::remove_all(work + "/frames");
  child.push_back(work + "/frames");
  const ChildRun framesRun = Spawn(child, true, "", 900, work + "/frames.log");
  child[2] = "tour";
  fs::remove_all(work + "/tour");
  child.back() = work + "/tour";
  const ChildRun tourRun = Spawn(child, true, "", 900, work + "/tour.log");
  const BundleFigures bundles = Bundles(streaming);

  std::printf("| %-48s | %-20s | %-50s | %6s |\n", "figure", "ours", "floor, same run", "ratio");
  std::printf("|%s|%s|%s|%s|\n", std::string(50, '-').c_str(), std::string(22, '-').c_str(),
              std::string(52, '-').c_str(), std::string(8, '-').c_str());
  if (!gameStart.empty()) {
    const double g = Percentile(gameStart, 50), b = Percentile(bareStart, 50);
    Row(Fmt("start-up to first frame, median of %.0f", static_cast<double>(gameStart.size())), Fmt("%.1f ms", g),
        Fmt("bare SDL program, same renderer: %.1f ms", b), g / b);
  }
  Row(Fmt("table load, %.0f files, %.0f KB", tableFiles, static_cast<double>(tableBytes) / 1024),
      Fmt("%.2f ms", tables.ours), Fmt("raw JSON parse of the files: %.2f ms", tables.floor), tables.ours / tables.floor);
  Row("preference write p50", Fmt("%.1f us", prefs.p50),
      Fmt("SQLite upsert %.1f us, file rewrite %.0f us", prefs.upsertP50, prefs.rewriteP50), prefs.p50 / prefs.upsertP50);
  Row("preference write p99", Fmt("%.1f us", prefs.p99),
      Fmt("SQLite upsert %.1f us, file rewrite %.0f us", prefs.upsertP99, prefs.rewriteP99), prefs.p99 / prefs.upsertP99);
  std::vector<std::string> notes;
  if (!phaseDraw.empty()) {
    notes.push_back("start-up, the game's own log (medians): " +
                    Fmt("window and renderer ready at %.1f ms, first update %.1f ms", Percentile(phaseWindow, 50),
                        Percentile(phaseUpdate, 50)) +
                    Fmt(", first frame drawn in %.1f ms of which %.1f ms waiting for its pictures",
                        Percentile(phaseDraw, 50), Percentile(phasePictures, 50)));
  }
  bool sawScreens = false;
  for (const json& r : Results(framesRun.out)) {
    if (r.is_discarded() || !r.contains("screen")) continue;
    if (r.contains("error")) {
      Row(r["screen"].get<std::string>(), "FAILED", r["error"].get<std::string>(), 0);
      rc = 1;
      continue;
    }
    sawScreens = true;
    const std::string s = r["screen"].get<std::string>();
    if (!r["windows_over"].empty()) notes.push_back(s + ": windows open over it while timed: " + r["windows_over"].dump());
    Row(s + ": update p50 / p99", Fmt("%.3f / %.3f ms", r["update_p50"].get<double>(), r["update_p99"].get<double>()),
        "", 0);
    Row(s + ": draw p50 / p99", Fmt("%.3f / %.3f ms", r["draw_p50"].get<double>(), r["draw_p99"].get<double>()),
        Fmt("bare SDL loop, %.0f sprites: %.3f", r["images"].get<double>(), r["bare_p50"].get<double>()) +
            Fmt(" / %.3f ms", r["bare_p99"].get<double>()),
        r["draw_p50"].get<double>() / r["bare_p50"].get<double>());
  }
  if (!sawScreens) {
    std::printf("frames run failed (status %d):\n%s\n", framesRun.status, framesRun.out.c_str());
    rc = 1;
  }
  bool sawTour = false;
  for (const json& r : Results(tourRun.out)) {
    if (r.is_discarded() || !r.contains("tour")) continue;
    sawTour = true;
    const double peak = r["peak_kib"].get<double>() / 1024;
    Row(Fmt("peak memory, %.0f screens opened", static_cast<double>(r["opened"].size())), Fmt("%.1f MiB", peak),
        Fmt("bare SDL program, same renderer: %.1f MiB", static_cast<double>(barePeak) / 1024),
        peak * 1024 / static_cast<double>(barePeak));
    if (!r["failed"].empty()) notes.push_back("screens that did not open: " + r["failed"].dump());
  }
  if (!sawTour) {
    std::printf("tour failed (status %d):\n%s\n", tourRun.status, tourRun.out.c_str());
    rc = 1;
  }
  Row(Fmt("sprite bundles: %.0f files, %.0f sprites", bundles.files, bundles.sprites),
      Fmt("%.1f MiB", static_cast<double>(bundles.bytes) / 1048576),
      Fmt("the same pictures decoded (RGBA): %.1f MiB", static_cast<double>(bundles.decoded) / 1048576),
      static_cast<double>(bundles.bytes) / static_cast<double>(bundles.decoded));
  notes.push_back(Fmt("other streamed files (music, princess dolls): %.1f MiB", static_cast<double>(bundles.other) / 1048576));
  std::printf("\n");
  for (const auto& n : notes) std::printf("%s\n", n.c_str());
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--child") == 0) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    PerfGame game(argv[2], std::max(1, std::atoi(argv[3])));
    std::vector<char*> args = {argv[0]};
    for (int i = 4; i < argc; ++i) args.push_back(argv[i]);
    const int rc = engine::FrontApp::Main(static_cast<int>(args.size()), args.data(), &game);
    return rc != 0 ? rc : game.rc();
  }
  std::map<std::string, std::string> opt;
  for (int i = 1; i + 1 < argc; i += 2) opt[argv[i]] = argv[i + 1];
  if (!opt.count("--program") || !opt.count("--bare") || !opt.count("--work")) {
    std::fprintf(stderr,
                 "usage: perf --program GAME --bare perf_bare_start --work DIR [--streaming DIR] [--runs N] "
                 "[--frames N]\n");
    return 2;
  }
  try {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv[0]);
    return Orchestrate(opt, self.string());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "perf: %s\n", e.what());
    return 1;
  }
}
