/*
 * Turns the drive protocol into short helpers for test suites. Start assembles the options and
 * environment of a run and launches the process, and the other helpers each send JSON commands to
 * it and check or unpack the reply. A malformed reply is reported as a test failure by Panels, Tap
 * and Advance.
 */
#include "tests/support/drive_test.h"

#include <algorithm>

namespace test_support {

using nlohmann::json;

std::string DriveTest::Program() { return DRESSUP_PROGRAM; }
std::string DriveTest::Content() { return DRESSUP_CONTENT; }

std::unique_ptr<DriveProcess> DriveTest::Start(const Run& run) const {
  std::vector<std::string> args = {"--data-dir", data_.string(), "--now", run.now, "--seed", run.seed, "--lang", run.lang};
  args.insert(args.end(), run.args.begin(), run.args.end());
  std::vector<std::string> env = run.env;
  // Added last: the entries are applied in order, so this replaces a driver given in run.env.
  env.push_back("SDL_AUDIODRIVER=dummy");
  auto game = std::make_unique<DriveProcess>(Program(), args, env);
  // Kept for the run even where the store cannot save it (a test of that).
  if (!run.welcome) game->Send({{"cmd", "prefs"}, {"op", "set"}, {"key", "welcomeNeverTip"}, {"value", 1}});
  return game;
}

std::vector<std::string> DriveTest::Panels(DriveProcess& game) {
  std::vector<std::string> out;
  const json r = game.Send({{"cmd", "panels"}});
  if (!r.is_object() || !r.contains("panels")) {
    // Non-fatal: the caller goes on with an empty list, so Has then answers false.
    ADD_FAILURE() << "panels: " << r.dump();
    return out;
  }
  for (const auto& p : r["panels"]) out.push_back(p["name"]);
  return out;
}

bool DriveTest::Has(DriveProcess& game, const std::string& panel) {
  const auto names = Panels(game);
  return std::find(names.begin(), names.end(), panel) != names.end();
}

json DriveTest::Tap(DriveProcess& game, const std::string& panel, const std::string& path) {
  json r = game.Send({{"cmd", "tap"}, {"panel", panel}, {"path", path}});
  // A refused tap is recorded but the test continues, and the reply is returned for further
  // checks.
  EXPECT_TRUE(r.is_object() && r.value("ok", false)) << r.dump();
  game.Send({{"cmd", "advance"}, {"seconds", 0.25}});
  return r;
}

void DriveTest::Advance(DriveProcess& game, double seconds) {
  const json r = game.Send({{"cmd", "advance"}, {"seconds", seconds}});
  // ASSERT_TRUE returns from this function only, so the calling test goes on unless it checks
  // HasFatalFailure.
  ASSERT_TRUE(r.is_object() && r.value("ok", false)) << r.dump() << "\n" << game.log();
}

int DriveTest::PrefInt(DriveProcess& game, const std::string& key, int absent) {
  const json r = game.Send({{"cmd", "prefs"}, {"op", "get"}, {"key", key}});
  return r.value("exists", false) ? r["value"].get<int>() : absent;
}

}  // namespace test_support
