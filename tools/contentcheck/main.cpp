// contentcheck [content-folder]
//   Checks the shipped tables, texts and contact data; prints one line per
//   problem and exits 1 when there is any, 0 when the content is consistent.
// contentcheck --time-load [runs] [content-folder]
//   Times the start-up load (CommonData::Init + LanguageManager::Init, English
//   and Traditional Chinese) over a number of runs and prints the figures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/resources.h"
#include "game/config/common_data.h"
#include "game/config/language_manager.h"
#include "tools/contentcheck/content_check.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Loads everything `runs` times, with English on even runs and Traditional Chinese on odd ones,
// and keeps the times of the two Init calls apart. `runs` must be at least 1, because the median
// and maximum below read from the lists; main sees to that.
int TimeLoad(int runs, const std::string& root) {
  engine::Resources::SetBuiltinRoot(root);
  std::vector<double> tables, texts;
  std::size_t rows = 0;
  for (int i = 0; i < runs; ++i) {
    game::CommonData::Reset();
    auto& lm = game::LanguageManager::Instance();
    lm.SetSystemLanguage(i % 2 ? game::SystemLanguage::ChineseTraditional : game::SystemLanguage::English);
    // The clock starts after the reset and the language choice, so neither counts towards the
    // figures.
    const auto t0 = Clock::now();
    game::CommonData& data = game::CommonData::Instance();
    data.Init();
    const auto t1 = Clock::now();
    lm.Init();
    const auto t2 = Clock::now();
    tables.push_back(Ms(t0, t1));
    texts.push_back(Ms(t1, t2));
    // Overwritten on each run, so the printed count is that of the last one: with 50 runs that is
    // i = 49, a Traditional Chinese load.
    rows = data.DressTableData.size() + data.GlobalTable.size() + data.DressPath.size() + data.RoomPath.size() +
           data.BodyColor.size() + data.SuitTable.size() + data.BookTable.size() + data.SigninTypeTable.size() +
           data.LanguageTable.size() + data.WishItemTable.size() + data.WishSuitTable.size() +
           data.CollectTextTable.size() + data.LanguageData.size();
  }
  // Takes the list by value, so sorting leaves the caller's order alone. For an even count it
  // picks the upper of the two middle values: with 4 times, index 2, the third smallest.
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  std::printf("CommonData::Init median %.3f ms, max %.3f ms; LanguageManager::Init median %.3f ms, max %.3f ms; "
              "%zu rows; %d runs\n",
              median(tables), *std::max_element(tables.begin(), tables.end()), median(texts),
              *std::max_element(texts.begin(), texts.end()), rows, runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--time-load") {
    // The word after --time-load is read as the run count, so a folder can only follow a number.
    // Text that is not a number gives 0 from atoi, which is raised to 1.
    int runs = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 50;
    const std::string root = args.size() > 2 ? args[2] : engine::Resources::BuiltinRoot();
    try {
      return TimeLoad(runs, root);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
      return 2;
    }
  }
  if (args.size() > 1 || (args.size() == 1 && (args[0] == "-h" || args[0] == "--help"))) {
    std::fprintf(stderr, "usage: contentcheck [content-folder]\n       contentcheck --time-load [runs] [content-folder]\n");
    return 2;
  }
  const std::string root = args.size() == 1 ? args[0] : engine::Resources::BuiltinRoot();
  const auto start = Clock::now();
  contentcheck::Report report;
  try {
    report = contentcheck::Run(root);
  } catch (const std::exception& e) {
    // Every table problem is reported above; anything else is a fault of the check itself.
    std::fprintf(stderr, "contentcheck: %s\n", e.what());
    // Exit code 2 means that the check could not do its work, which keeps it apart from 1, the
    // code for problems found in the content.
    return 2;
  }
  // Taken before the printing, so the figure covers loading and checking but not the output.
  const double ms = Ms(start, Clock::now());
  for (const auto& p : report.problems()) std::printf("%s\n", p.ToString().c_str());
  std::printf("%s: %zu problem(s) in %s (%.1f ms)\n", report.ok() ? "ok" : "FAILED", report.problems().size(),
              root.c_str(), ms);
  return report.ok() ? 0 : 1;
}
