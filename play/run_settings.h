// The run settings: what LoadSettings reads from peizhi.ini and 通天塔任务.txt at
// each run start. Flows and battles read these, never the window's controls.
#pragma once

#include <array>
#include <vector>

namespace kethra::play {

// Slots of the settings flags (13, 14 and 16 exist and are never used).
enum SettingsFlag : int {
  AutoLogin = 0,
  CloseWindow = 1,
  DailyTasks = 2,
  TaskMainCity = 3,
  TaskMarket = 4,
  TaskRecruitHall = 5,
  TaskFurnace = 6,
  TaskTrainingGround = 7,
  TaskArena = 8,
  ModeTower = 9,
  ModeTeam = 10,
  ModeArena = 11,
  ModeInstantBattle = 12,
  ModeGrinding = 15,
};
inline constexpr int kSettingsFlagCount = 17;

// The 侠胆 threshold when the file holds none: the index of the item "8".
inline constexpr int kDefaultXiadanThreshold = 5;

// One row of the tower task table the tower flow walks: hero numbers of the
// four slots and the floor, each the leading decimal number of its field.
struct TowerTask {
  std::array<int, 4> heroes{};
  int floor = 0;
  bool operator==(const TowerTask&) const = default;
};

struct RunSettings {
  std::array<bool, kSettingsFlagCount> flags{};
  bool tower_in_order = false;
  // backup_heroes[slot - 1][rank - 1]
  std::array<std::array<int, 5>, 4> backup_heroes{};
  std::vector<TowerTask> tower_tasks;
  // XiadanThreshold: the selection index of the 侠胆 threshold box.
  int xiadan_threshold = 0;
  // HealOthers: give 药 to a dying friend.
  bool heal_others = false;
  // UseFinishingBlow.
  bool use_finishing_blow = false;

  bool flag(SettingsFlag which) const { return flags[which]; }
};

}  // namespace kethra::play
