// The scenario files that ship with the project (the demo's tour and tower
// run, the battle demo's table) are what users rehearse with first: each must
// parse, and each must stage what its comment promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "sim/scenario.h"

namespace kethra::sim {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> shipped_scenarios() {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KETHRA_SOURCE_DIR) / "sim/scenarios")) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  files.push_back(fs::path(KETHRA_SOURCE_DIR) / "tools/battle_demo/battle.txt");
  return files;
}

TEST(ShippedScenarios, EveryFileParses) {
  const std::vector<fs::path> files = shipped_scenarios();
  ASSERT_GE(files.size(), 3u) << "the demo's scenario files are missing";
  for (const fs::path& file : files) {
    const ScenarioParse parsed = load_scenario_file(file.string());
    EXPECT_TRUE(parsed.scenario) << file << ": " << parsed.error;
  }
}

TEST(ShippedScenarios, TheDemoTowerRunWinsTwiceThenGreys) {
  const ScenarioParse parsed = load_scenario_file(KETHRA_SOURCE_DIR "/sim/scenarios/tower.txt");
  ASSERT_TRUE(parsed.scenario) << parsed.error;
  const Scenario& scenario = *parsed.scenario;
  const auto last_event = [&](int battle) { return scenario.battle_setup(battle).events.back().action; };
  EXPECT_EQ(last_event(1), "win");
  EXPECT_EQ(last_event(2), "win");
  EXPECT_EQ(last_event(3), "grey");
  EXPECT_FALSE(scenario.battle_setup(1).rewards.empty());
}

}  // namespace
}  // namespace kethra::sim
