#include "control/tower_file.h"

#include "platform/text.h"

namespace kethra::control {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFieldSeparator = ",";

// The lines of the text. "\r\n" ends a line, and so do a lone "\n" and a
// lone "\r", as a file saved by another editor may have them; the splitting
// rules are otherwise those of split_text (no line for an empty text, none
// after a line end at the very end, an empty line between two line ends).
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, kLineEnd.size(), kLineEnd) == 0 ? kLineEnd.size() : 1);
  }
  return lines;
}
}  // namespace

std::string format_tower_file(const std::vector<TowerRowCells>& rows) {
  std::string text;
  for (const TowerRowCells& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      if (column > 0) text += kFieldSeparator;
      text += row[column];
    }
    text += kLineEnd;
  }
  return text;
}

std::vector<TowerRowCells> parse_tower_file(std::string_view bytes) {
  std::vector<TowerRowCells> rows;
  for (const std::string_view line : lines_of(bytes)) {
    const std::vector<std::string> fields = platform::split_text(line, kFieldSeparator);
    if (fields.size() < 5) continue;
    TowerRowCells row;
    for (std::size_t column = 0; column < row.size(); ++column) row[column] = fields[column];
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TowerTask> tower_tasks_from(const std::vector<TowerRowCells>& rows) {
  std::vector<TowerTask> tasks;
  tasks.reserve(rows.size());
  for (const TowerRowCells& row : rows) {
    TowerTask task;
    for (std::size_t slot = 0; slot < task.heroes.size(); ++slot) {
      task.heroes[slot] = platform::to_integer(row[slot]);
    }
    task.floor = platform::to_integer(row[4]);
    tasks.push_back(task);
  }
  return tasks;
}

}  // namespace kethra::control
