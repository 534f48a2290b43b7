// The settings file peizhi.ini and the run settings read from it.
//
// SaveSettings copies the window's settings controls (and the tower task
// list, into 通天塔任务.txt) to the files; LoadSettings reads them back into
// the run settings. Each file is replaced as a whole: an interrupted save
// leaves the old file or the new one, never a mixture of the two.
#pragma once

#include <span>
#include <string>

#include "control/run_context.h"

namespace kethra::control {

// The truth texts of the settings file.
inline constexpr const char* kTrueText = "真";
inline constexpr const char* kFalseText = "假";

void SaveSettings(RunContext& context);
void LoadSettings(RunContext& context);

// Writes one item of peizhi.ini under the settings files' lock (the stop's
// tower row, the city flow's done marks). False when it cannot be written.
bool write_setting(RunContext& context, const std::string& section, const std::string& key,
                   const std::string& value);
std::string read_setting(const RunContext& context, const std::string& section, const std::string& key);

// The mode radio buttons and the flag each sets, in the order the first
// checked (when saving) and the first "真" (when loading) decides. Each
// button's item is its section and key in the control table.
struct ModeChoice {
  const char* radio_button;
  SettingsFlag flag;
};
std::span<const ModeChoice> mode_choices();

}  // namespace kethra::control
