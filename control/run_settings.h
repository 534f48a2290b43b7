// The run settings live in the play layer, which the flows and the battle
// read; the control layer fills them (LoadSettings).
#pragma once

#include "play/run_settings.h"

namespace kethra::control {

using play::kDefaultXiadanThreshold;
using play::kSettingsFlagCount;
using play::RunSettings;
using play::SettingsFlag;
using enum play::SettingsFlag;
using play::TowerTask;

}  // namespace kethra::control
