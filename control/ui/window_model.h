// The state of every control of the main window, held under one lock.
// The Window writes it (see window.h for the threads); front ends and
// handlers read it. Rules that a real control would apply live here too:
// a checked radio button unchecks its group, list rows keep the current row
// on the row it named, the action log keeps a bounded tail.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "control/ui/controls.h"

namespace kethra::control::ui {

// What changed, for a front end to refresh that control from the model.
struct Change {
  enum class What { Text, Appended, Checked, Disabled, Selection, Page, Rows, CurrentRow, Tip };
  const ControlSpec* control;
  What what;
  std::string appended;  // Appended: the text added at the end
};

class WindowModel {
 public:
  // The action log keeps at most this many bytes; past it the oldest lines
  // are dropped until half of it is left (whole lines, whole characters).
  static constexpr std::size_t kActionLogLimit = 1 << 20;

  WindowModel();

  std::string text(const ControlSpec& c) const;
  bool checked(const ControlSpec& c) const;
  bool disabled(const ControlSpec& c) const;
  int selection(const ControlSpec& c) const;
  int page() const;
  std::string tip(const ControlSpec& c) const;
  int row_count(const ControlSpec& c) const;
  std::string cell(const ControlSpec& c, int row, int column) const;
  std::vector<std::vector<std::string>> rows(const ControlSpec& c) const;
  int current_row(const ControlSpec& c) const;

  // Each setter returns what changed (empty when nothing did).
  std::vector<Change> set_text(const ControlSpec& c, std::string text);
  std::vector<Change> append_text(const ControlSpec& c, const std::string& text);
  std::vector<Change> set_checked(const ControlSpec& c, bool checked);
  std::vector<Change> set_disabled(const ControlSpec& c, bool disabled);
  std::vector<Change> set_selection(const ControlSpec& c, int index);
  std::vector<Change> set_page(int page);
  std::vector<Change> set_tip(const ControlSpec& c, std::string text);
  // Inserts an empty row before `position` (< 0 or past the end: at the
  // end); `*index` receives the new row's index.
  std::vector<Change> insert_row(const ControlSpec& c, int position, int* index = nullptr);
  std::vector<Change> append_row(const ControlSpec& c, std::vector<std::string> cells);
  std::vector<Change> set_cell(const ControlSpec& c, int row, int column, std::string text);
  std::vector<Change> delete_row(const ControlSpec& c, int row);
  std::vector<Change> clear_rows(const ControlSpec& c);
  std::vector<Change> set_current_row(const ControlSpec& c, int row);

  // The window as text (UTF-8): page by page, one line per control with its
  // kind, geometry, text and states.
  std::string to_text() const;

 private:
  struct State {
    std::string text;
    bool checked = false;
    bool disabled = false;
    int selection = kNoSelection;
    std::string tip;
    std::vector<std::vector<std::string>> rows;
    int current_row = -1;
  };
  const State& at(const ControlSpec& c) const;
  State& at(const ControlSpec& c);
  std::size_t column_count(const ControlSpec& c) const;

  mutable std::mutex mutex_;
  std::vector<State> states_;  // in the order of all_controls()
  int page_ = kPageBasic;
};

}  // namespace kethra::control::ui
