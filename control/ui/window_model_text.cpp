// The window as text, for the terminal and for tests that show what a user
// would see: page by page, one line per control.
#include <sstream>

#include "control/ui/window_model.h"
#include "platform/text.h"

namespace kethra::control::ui {

namespace {

const char* kind_name(ControlKind kind) {
  switch (kind) {
    case ControlKind::TabControl: return "tab control";
    case ControlKind::Label: return "label";
    case ControlKind::StatusLabel: return "status label";
    case ControlKind::Button: return "button";
    case ControlKind::CheckBox: return "check box";
    case ControlKind::RadioButton: return "radio button";
    case ControlKind::GroupBox: return "group box";
    case ControlKind::Edit: return "edit box";
    case ControlKind::ActionLog: return "action log";
    case ControlKind::DropDownList: return "drop-down list";
    case ControlKind::ListView: return "list view";
    case ControlKind::PictureBox: return "picture box";
    case ControlKind::BalloonTips: return "balloon tips";
    case ControlKind::ZipArchive: return "zip archive";
  }
  return "?";
}

// Line breaks shown as the two characters \r \n so a control stays on one line.
std::string one_line(const std::string& gbk) {
  std::string out;
  for (char ch : platform::gbk_to_utf8(gbk)) {
    if (ch == '\r') out += "\\r";
    else if (ch == '\n') out += "\\n";
    else out += ch;
  }
  return out;
}

}  // namespace

std::string WindowModel::to_text() const {
  std::lock_guard lock(mutex_);
  std::ostringstream out;
  out << one_line(kWindowTitle) << "  (" << kWindowWidth << " x " << kWindowHeight << ")\n";
  const ControlSpec* tab = find_control(kTabControl);
  auto controls = all_controls();
  auto write_control = [&](const ControlSpec& spec, int depth) {
    const State& s = states_[static_cast<std::size_t>(&spec - controls.data())];
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << one_line(spec.name) << "  ["
        << kind_name(spec.kind) << "] " << spec.geometry.left << "," << spec.geometry.top << " "
        << spec.geometry.width << "x" << spec.geometry.height;
    if (!s.text.empty()) out << "  \"" << one_line(s.text) << "\"";
    if (spec.kind == ControlKind::CheckBox || spec.kind == ControlKind::RadioButton)
      out << (s.checked ? "  (checked)" : "  (unchecked)");
    if (s.disabled) out << "  (disabled)";
    if (!spec.visible) out << "  (not shown)";
    if (spec.kind == ControlKind::DropDownList) {
      out << "  selection " << s.selection;
      if (s.selection >= 0) out << " \"" << one_line(spec.items[static_cast<std::size_t>(s.selection)]) << "\"";
    }
    if (spec.kind == ControlKind::ListView) {
      out << "  columns";
      for (const ListColumn& column : spec.columns) out << " " << one_line(column.caption) << "(" << column.width << ")";
      out << "; " << s.rows.size() << " rows, current " << s.current_row;
    }
    if (!s.tip.empty()) out << "  tip \"" << one_line(s.tip) << "\"";
    out << "\n";
    if (spec.kind == ControlKind::ListView) {
      for (std::size_t r = 0; r < s.rows.size(); ++r) {
        out << std::string(static_cast<std::size_t>(depth + 1) * 2, ' ') << "row " << r << ":";
        for (const std::string& cell : s.rows[r]) out << " [" << one_line(cell) << "]";
        out << "\n";
      }
    }
  };
  // Depth from the chain of group boxes that hold a control.
  auto depth_of = [](const ControlSpec& spec) {
    int depth = 0;
    for (const char* c = spec.container; c != nullptr && std::string_view(c) != kTabControl;
         c = find_control(c)->container)
      ++depth;
    return depth;
  };
  for (const ControlSpec& spec : controls) {
    if (spec.page != kNoPage) continue;
    write_control(spec, 1);
    if (&spec != tab) continue;
    for (int page = 0; page < kPageCount; ++page) {
      out << "    page " << page << " \"" << one_line(tab->items[static_cast<std::size_t>(page)]) << "\""
          << (page == page_ ? "  (shown)" : "") << "\n";
      for (const ControlSpec& child : controls)
        if (child.page == page) write_control(child, 3 + depth_of(child));
    }
  }
  return out.str();
}

}  // namespace kethra::control::ui
