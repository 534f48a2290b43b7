// The tower task file 通天塔任务.txt: one line per row of the tower task list,
// the five cells 角色1, 角色2, 角色3, 角色4, 塔层 joined by ",", every line ending
// "\r\n". Pure text work; reading and writing the file is the caller's.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "play/run_settings.h"

namespace kethra::control {

// The five cell texts of one list row, exactly as typed.
using TowerRowCells = std::array<std::string, 5>;

using play::TowerTask;

// The file's bytes for the rows: the cells of each row joined by "," and
// followed by "\r\n". No rows give the empty text.
std::string format_tower_file(const std::vector<TowerRowCells>& rows);

// The rows of the file, in file order. Lines end at "\r\n", a lone "\n" or a
// lone "\r" (a list edited by hand in another editor keeps its rows); fields
// are split at "," with the text splitting rules (no piece for an empty text,
// none for a trailing separator). Fields after the fifth are dropped; a line with fewer
// than five fields (an empty line, a file edited by hand) is skipped.
std::vector<TowerRowCells> parse_tower_file(std::string_view bytes);

// The table rows for the parsed lines.
std::vector<TowerTask> tower_tasks_from(const std::vector<TowerRowCells>& rows);

}  // namespace kethra::control
