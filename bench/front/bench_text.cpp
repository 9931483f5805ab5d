// Line breaking with the real font: long English, Hungarian and Chinese
// texts wrapped into a 900-unit box at 40 px, from 1,000 to 64,000 code
// points. Google Benchmark fits the growth (BigO): breaking is meant to be
// linear in the text length.
//
//   build/bench/front/bench_text [--benchmark_filter=Chinese]
//
// "Warm" lays out the same text again (widths of characters and words are
// remembered by the font library, as in a running game); "Cold" starts from
// a fresh font library every time, so every run is measured anew.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/core/text_layout.h"
#include "engine/front/text.h"

namespace {

std::string Latin(size_t codePoints, bool hungarian) {
  static const char* const kEnglish[] = {"the", "dress", "studio", "gold", "ticket", "wheel", "spin", "of", "and",
                                         "watch", "video", "more", "collection", "princess", "room", "sticker"};
  static const char* const kHungarian[] = {"megszentségteleníthetetlenségeskedéseitekért", "és", "a", "ruha",
                                           "aranyérme", "szerencsekerék", "jutalom", "videó", "megtekintése", "még",
                                           "hercegnő", "gyűjtemény"};
  std::mt19937 rng(7);
  std::string s;
  size_t n = 0;
  while (n < codePoints) {
    const char* w = hungarian ? kHungarian[rng() % std::size(kHungarian)] : kEnglish[rng() % std::size(kEnglish)];
    s += w;
    n += engine::CodePointCount(w);
    const unsigned r = rng() % 10;
    s += r == 0 ? ", " : r == 1 ? ". " : " ";
    n += r <= 1 ? 2 : 1;
  }
  return s;
}

std::string ChineseText(size_t codePoints) {
  std::mt19937 rng(11);
  std::string s;
  for (size_t n = 0; n < codePoints; ++n) {
    const unsigned r = rng() % 12;
    if (r == 0) {
      engine::AppendUtf8(s, 0xFF0C);  // ，
    } else if (r == 1) {
      engine::AppendUtf8(s, 0x3002);  // 。
    } else {
      if (r == 2) engine::AppendUtf8(s, 0x300C);  // 「 before the character
      engine::AppendUtf8(s, 0x4E00 + rng() % 3000);
    }
  }
  return s;
}

std::string Make(int kind, size_t n) { return kind == 2 ? ChineseText(n) : Latin(n, kind == 1); }

void Wrap(benchmark::State& state, int kind, bool warm) {
  const std::string text = Make(kind, static_cast<size_t>(state.range(0)));
  auto fonts = std::make_unique<engine::FontLibrary>();
  if (!fonts->available()) {
    state.SkipWithError("no font");
    return;
  }
  size_t lines = 0;
  // Warm runs start with every width already known.
  if (warm) lines = engine::LayoutText(*fonts, 40, text, 900).size();
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      fonts = std::make_unique<engine::FontLibrary>();
      fonts->Get(40);
      state.ResumeTiming();
    }
    const auto laid = engine::LayoutText(*fonts, 40, text, 900);
    lines = laid.size();
    benchmark::DoNotOptimize(laid.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void English(benchmark::State& s) { Wrap(s, 0, true); }
void Hungarian(benchmark::State& s) { Wrap(s, 1, true); }
void Chinese(benchmark::State& s) { Wrap(s, 2, true); }
void EnglishCold(benchmark::State& s) { Wrap(s, 0, false); }
void ChineseCold(benchmark::State& s) { Wrap(s, 2, false); }

}  // namespace

BENCHMARK(English)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
BENCHMARK(Hungarian)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
BENCHMARK(Chinese)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
BENCHMARK(EnglishCold)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();
BENCHMARK(ChineseCold)->RangeMultiplier(4)->Range(1000, 64000)->Complexity();

BENCHMARK_MAIN();
