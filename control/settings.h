// The settings file peizhi.ini and the run settings read from it.
//
// SaveSettings copies the window's settings controls (and the tower task
// list, into 通天塔任务.txt) to the files; LoadSettings reads them back into
// the run settings. Each file is replaced as a whole: an interrupted save
// leaves the old file or the new one, never a mixture of the two. A file that
// is there and cannot be read (no read permission, held open by another
// program, a folder in its place) is never written over: it reads as missing,
// and the action log says once per program run and file that it was left.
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

// The file names of the settings folder's two files.
inline constexpr const char* kSettingsFileName = "peizhi.ini";
inline constexpr const char* kTowerFileName = "通天塔任务.txt";

// The action log's line for a settings file that is there and cannot be read.
std::string unreadable_file_note(const std::string& file_name);
// Says in the action log, the first time in a program run for that file, that
// the file at `path` (peizhi.ini or 通天塔任务.txt of the context) is there and
// cannot be read.
void note_unreadable(const RunContext& context, const std::string& path);
// False, with the note above, when the file at `path` is there and cannot be read.
bool readable_or_missing(const RunContext& context, const std::string& path);

}  // namespace kethra::control
