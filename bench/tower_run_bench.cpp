// A whole tower run in order on the practice game, headless in virtual time:
// three rows of the tower task table, three battles each (nine battles with
// their stage exits), until RunTower returns with the table done. The goal:
// at most 2 s of wall time for the run.
#include <benchmark/benchmark.h>

#include <memory>

#include "control/flows/tower.h"
#include "flow_test_support.h"
#include "sim/game.h"

namespace {

using kethra::control::flows::RunTower;
using kethra::control::flows::testing::Ended;
using kethra::control::flows::testing::PracticeFlow;

constexpr const char* kScenario =
    "start city\n"
    "count tickets 20\n"
    "at 3000 win\n"
    "reward 天之宝玉 X1\n";

void TowerRunOfThreeRowsInOrder(benchmark::State& state) {
  int battles = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<PracticeFlow>(kScenario);
    game->settings.tower_in_order = true;
    game->settings.tower_tasks = {{{10, 11, 12, 13}, 3}, {{14, 15, 16, 17}, 4}, {{18, 19, 20, 21}, 5}};
    game->set_ini("通天塔", "塔层", "1");
    state.ResumeTiming();
    const Ended ended = game->run(RunTower, 3'600'000);
    state.PauseTiming();
    if (ended != Ended::returned || game->tower_row.load() != 4) state.SkipWithError("the run did not finish the table");
    battles = 0;
    for (const auto& entry : game->transcript()) {
      battles += entry.kind == kethra::sim::EntryKind::screen && entry.text.rfind("battle", 0) == 0 ? 1 : 0;
    }
    game.reset();
    state.ResumeTiming();
  }
  state.counters["battles"] = battles;
}
BENCHMARK(TowerRunOfThreeRowsInOrder)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
