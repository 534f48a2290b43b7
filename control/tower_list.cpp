#include "control/tower_list.h"

#include <mutex>

#include "control/ui/window.h"
#include "platform/files.h"

namespace kethra::control {

namespace {

std::vector<TowerRowCells> file_rows(const RunContext& context) {
  const std::optional<std::string> bytes = platform::read_file(context.tower_file());
  if (!bytes) return {};
  return parse_tower_file(*bytes);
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
  return platform::write_file(context.tower_file(), format_tower_file(tower_list_rows(context)));
}

void load_tower_list(RunContext& context) {
  for (TowerRowCells& row : file_rows(context)) {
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
