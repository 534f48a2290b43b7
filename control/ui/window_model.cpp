#include "control/ui/window_model.h"

#include <stdexcept>

#include "platform/text.h"

namespace kethra::control::ui {

namespace {

using What = Change::What;

std::vector<Change> one(const ControlSpec& c, What what) { return {Change{&c, what, {}}}; }

// Drops the oldest part of `log` so that at most `keep` bytes are left,
// cutting after the first line end of the part that stays, else on a
// character boundary. A line end that would leave nothing (the newest line
// alone is longer than `keep`) is no place to cut: the newest text stays.
void trim_log(std::string& log, std::size_t keep) {
  if (log.size() <= keep) return;
  std::size_t cut = log.size() - keep;
  std::size_t line_end = log.find("\r\n", cut);
  if (line_end != std::string::npos && line_end + 2 < log.size()) {
    cut = line_end + 2;
  } else {
    std::size_t i = 0;
    while (i < cut) i += platform::gbk_char_length(log, i);
    cut = i;
  }
  log.erase(0, cut);
}

}  // namespace

WindowModel::WindowModel() {
  auto controls = all_controls();
  states_.resize(controls.size());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlSpec& spec = controls[i];
    State& s = states_[i];
    // The tab control's and the list's "text" are their items and columns.
    if (spec.kind != ControlKind::TabControl && spec.kind != ControlKind::DropDownList) s.text = spec.text;
    s.checked = spec.checked;
    s.disabled = spec.disabled;
    s.selection = spec.selection;
  }
}

const WindowModel::State& WindowModel::at(const ControlSpec& c) const {
  auto controls = all_controls();
  if (&c < controls.data() || &c >= controls.data() + controls.size())
    throw std::out_of_range("control not in the window's table");
  return states_[static_cast<std::size_t>(&c - controls.data())];
}
WindowModel::State& WindowModel::at(const ControlSpec& c) {
  return const_cast<State&>(static_cast<const WindowModel*>(this)->at(c));
}
std::size_t WindowModel::column_count(const ControlSpec& c) const { return c.columns.size(); }

std::string WindowModel::text(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return at(c).text;
}
bool WindowModel::checked(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return at(c).checked;
}
bool WindowModel::disabled(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return at(c).disabled;
}
int WindowModel::selection(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return at(c).selection;
}
int WindowModel::page() const {
  std::lock_guard lock(mutex_);
  return page_;
}
std::string WindowModel::tip(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return at(c).tip;
}
int WindowModel::row_count(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(at(c).rows.size());
}
std::string WindowModel::cell(const ControlSpec& c, int row, int column) const {
  std::lock_guard lock(mutex_);
  const State& s = at(c);
  if (row < 0 || row >= static_cast<int>(s.rows.size())) return {};
  const auto& cells = s.rows[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(cells.size())) return {};
  return cells[static_cast<std::size_t>(column)];
}
std::vector<std::vector<std::string>> WindowModel::rows(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return at(c).rows;
}
int WindowModel::current_row(const ControlSpec& c) const {
  std::lock_guard lock(mutex_);
  return at(c).current_row;
}

std::vector<Change> WindowModel::set_text(const ControlSpec& c, std::string text) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (c.kind == ControlKind::ActionLog) trim_log(text, kActionLogLimit);
  if (s.text == text) return {};
  s.text = std::move(text);
  return one(c, What::Text);
}

std::vector<Change> WindowModel::append_text(const ControlSpec& c, const std::string& text) {
  std::lock_guard lock(mutex_);
  if (text.empty()) return {};
  State& s = at(c);
  s.text += text;
  if (c.kind == ControlKind::ActionLog && s.text.size() > kActionLogLimit) {
    trim_log(s.text, kActionLogLimit / 2);
    return one(c, What::Text);
  }
  return {Change{&c, What::Appended, text}};
}

std::vector<Change> WindowModel::set_checked(const ControlSpec& c, bool checked) {
  std::lock_guard lock(mutex_);
  std::vector<Change> changes;
  State& s = at(c);
  if (s.checked != checked) {
    s.checked = checked;
    changes.push_back(Change{&c, What::Checked, {}});
  }
  if (checked && c.radio_group != 0) {
    for (const ControlSpec& other : all_controls()) {
      if (&other == &c || other.radio_group != c.radio_group) continue;
      State& o = at(other);
      if (!o.checked) continue;
      o.checked = false;
      changes.push_back(Change{&other, What::Checked, {}});
    }
  }
  return changes;
}

std::vector<Change> WindowModel::set_disabled(const ControlSpec& c, bool disabled) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (s.disabled == disabled) return {};
  s.disabled = disabled;
  return one(c, What::Disabled);
}

std::vector<Change> WindowModel::set_selection(const ControlSpec& c, int index) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (index < 0 || index >= static_cast<int>(c.items.size())) index = kNoSelection;
  if (s.selection == index) return {};
  s.selection = index;
  return one(c, What::Selection);
}

std::vector<Change> WindowModel::set_page(int page) {
  std::lock_guard lock(mutex_);
  if (page < 0 || page >= kPageCount || page == page_) return {};
  page_ = page;
  return one(*find_control(kTabControl), What::Page);
}

std::vector<Change> WindowModel::set_tip(const ControlSpec& c, std::string text) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (s.tip == text) return {};
  s.tip = std::move(text);
  return one(c, What::Tip);
}

std::vector<Change> WindowModel::insert_row(const ControlSpec& c, int position, int* index) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  const int count = static_cast<int>(s.rows.size());
  if (position < 0 || position > count) position = count;
  s.rows.insert(s.rows.begin() + position, std::vector<std::string>(column_count(c)));
  if (s.current_row >= position) ++s.current_row;
  if (index != nullptr) *index = position;
  return one(c, What::Rows);
}

std::vector<Change> WindowModel::append_row(const ControlSpec& c, std::vector<std::string> cells) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  cells.resize(column_count(c));
  s.rows.push_back(std::move(cells));
  return one(c, What::Rows);
}

std::vector<Change> WindowModel::set_cell(const ControlSpec& c, int row, int column, std::string text) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (row < 0 || row >= static_cast<int>(s.rows.size())) return {};
  auto& cells = s.rows[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(cells.size())) return {};
  if (cells[static_cast<std::size_t>(column)] == text) return {};
  cells[static_cast<std::size_t>(column)] = std::move(text);
  return one(c, What::Rows);
}

std::vector<Change> WindowModel::delete_row(const ControlSpec& c, int row) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (row < 0 || row >= static_cast<int>(s.rows.size())) return {};
  s.rows.erase(s.rows.begin() + row);
  // The current row follows its row; a deleted current row leaves none.
  if (s.current_row == row) s.current_row = -1;
  else if (s.current_row > row) --s.current_row;
  return one(c, What::Rows);
}

std::vector<Change> WindowModel::clear_rows(const ControlSpec& c) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (s.rows.empty()) return {};
  s.rows.clear();
  s.current_row = -1;
  return one(c, What::Rows);
}

std::vector<Change> WindowModel::set_current_row(const ControlSpec& c, int row) {
  std::lock_guard lock(mutex_);
  State& s = at(c);
  if (row < -1 || row >= static_cast<int>(s.rows.size())) row = -1;
  if (s.current_row == row) return {};
  s.current_row = row;
  return one(c, What::CurrentRow);
}

}  // namespace kethra::control::ui
