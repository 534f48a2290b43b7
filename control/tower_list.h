// The tower task list 超级列表框1 and its file 通天塔任务.txt: the writer (part of
// SaveSettings), the list loader (start-up), the table loader (LoadSettings)
// and the list's own handlers.
#pragma once

#include <vector>

#include "control/run_context.h"
#include "control/tower_file.h"

namespace kethra::control {

// The list's rows as the window holds them now.
std::vector<TowerRowCells> tower_list_rows(const RunContext& context);
// Replaces the tower task file with the list's rows. False when it cannot be
// written, when it is there and cannot be read, or when the start-up could
// not read it (the list then lacks its rows): the file is then left as it is.
bool write_tower_list_file(RunContext& context);
// Appends the file's rows to the list, each row whole through the window
// thread, so a row the user adds meanwhile is never written over.
void load_tower_list(RunContext& context);
// The tower task table for the file's rows.
std::vector<TowerTask> read_tower_task_table(const RunContext& context);

// 删除: deletes the current row (none when no row is current).
void DeleteTowerTask(RunContext& context);
// 清空: deletes every row.
void ClearTowerTasks(RunContext& context);
// A row was selected: its five cells go into 编辑框1..4 and 编辑框6.
void OnTowerRowSelected(RunContext& context);

}  // namespace kethra::control
