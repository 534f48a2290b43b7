// The run settings: what LoadSettings reads from peizhi.ini and 通天塔任务.txt at
// each run start. Flows and battles read these, never the window's controls.
#pragma once

#include <array>
#include <vector>

#include "control/tower_file.h"

namespace kethra::control {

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

struct RunSettings {
  std::array<bool, kSettingsFlagCount> flags{};
  bool tower_in_order = false;
  // backup_heroes[slot - 1][rank - 1]
  std::array<std::array<int, 5>, 4> backup_heroes{};
  std::vector<TowerTask> tower_tasks;
  int xiadan_threshold = 0;
  bool heal_others = false;
  bool use_finishing_blow = false;

  bool flag(SettingsFlag which) const { return flags[which]; }
};

}  // namespace kethra::control
