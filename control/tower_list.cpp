#include "control/tower_list.h"

#include <mutex>

#include "control/settings.h"
#include "control/ui/window.h"
#include "platform/files.h"

namespace kethra::control {

namespace {

// The file's rows; none when it is missing, and none (said once in the action
// log) when it is there and cannot be read: then `unread` is set.
std::vector<TowerRowCells> file_rows(const RunContext& context, bool* unread = nullptr) {
  const std::string path = context.tower_file();
  const platform::FileRead file = platform::read_file_status(path);
  if (file.status == platform::ReadStatus::Unreadable) {
    note_unreadable(context, path);
    if (unread != nullptr) *unread = true;
  }
  return parse_tower_file(file.bytes);
}

}  // namespace

std::vector<TowerRowCells> tower_list_rows(const RunContext& context) {
  const ui::Window& window = context.window;
  std::vector<TowerRowCells> rows;
  const int count = window.listview_item_count(ui::kTowerList);
  for (int row = 0; row < count; ++row) {
    TowerRowCells cells;
    for (std::size_t column = 0; column < cells.size(); ++column) {
      cells[column] = window.listview_get_text(ui::kTowerList, row, static_cast<int>(column));
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}

bool write_tower_list_file(RunContext& context) {
  std::lock_guard lock(context.settings_files);
  // A list that never held the file's rows must not replace them, even once
  // the file can be read again.
  if (context.tower_list_lacks_file_rows) return false;
  const std::string path = context.tower_file();
  if (!readable_or_missing(context, path)) return false;
  return platform::write_file(path, format_tower_file(tower_list_rows(context)));
}

void load_tower_list(RunContext& context) {
  bool unread = false;
  std::vector<TowerRowCells> rows = file_rows(context, &unread);
  if (unread) context.tower_list_lacks_file_rows = true;
  for (TowerRowCells& row : rows) {
    context.window.listview_append_row(ui::kTowerList, {row.begin(), row.end()});
  }
}

std::vector<TowerTask> read_tower_task_table(const RunContext& context) {
  return tower_tasks_from(file_rows(context));
}

void DeleteTowerTask(RunContext& context) {
  ui::Window& window = context.window;
  window.listview_delete_item(ui::kTowerList, window.listview_current_row(ui::kTowerList));
}

void ClearTowerTasks(RunContext& context) { context.window.listview_clear(ui::kTowerList); }

void OnTowerRowSelected(RunContext& context) {
  ui::Window& window = context.window;
  for (int column = 0; column < static_cast<int>(std::size(ui::kTowerEntryBoxes)); ++column) {
    const int row = window.listview_current_row(ui::kTowerList);
    window.set_text(ui::kTowerEntryBoxes[column], window.listview_get_text(ui::kTowerList, row, column));
  }
}

}  // namespace kethra::control
