// Bringing the Win32 controls up to date with the model: the only way their
// states change, apart from the user's own input.
#include "control/ui/win32/win32_window.h"

#include <commctrl.h>

#include "control/ui/window.h"
#include "platform/text.h"

namespace kethra::control::ui {

namespace {

using What = Change::What;

std::wstring window_text(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace

void Win32Window::refresh_all() {
  const WindowModel& model = window_.model();
  for (const ControlSpec& spec : all_controls()) {
    HWND control = controls_[index_of(spec)];
    if (control == nullptr) continue;
    refresh_text(spec);
    EnableWindow(control, !model.disabled(spec));
    if (spec.kind == ControlKind::CheckBox || spec.kind == ControlKind::RadioButton)
      refresh(Change{&spec, What::Checked, {}});
    if (spec.kind == ControlKind::DropDownList) refresh(Change{&spec, What::Selection, {}});
    if (spec.kind == ControlKind::ListView) refresh_rows(spec);
    if (!model.tip(spec).empty()) refresh_tip(spec);
  }
  show_page(model.page());
}

void Win32Window::refresh(const Change& change) {
  const ControlSpec& spec = *change.control;
  HWND control = controls_[index_of(spec)];
  if (control == nullptr) return;
  const WindowModel& model = window_.model();
  ++refreshing_;
  switch (change.what) {
    case What::Text:
      refresh_text(spec);
      break;
    case What::Appended: {
      const std::wstring text = platform::gbk_to_wide(change.appended);
      const LRESULT end = GetWindowTextLengthW(control);
      SendMessageW(control, EM_SETSEL, end, end);
      SendMessageW(control, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageW(control, EM_SCROLLCARET, 0, 0);
      break;
    }
    case What::Checked:
      SendMessageW(control, BM_SETCHECK, model.checked(spec) ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case What::Disabled:
      EnableWindow(control, !model.disabled(spec));
      break;
    case What::Selection:
      SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(model.selection(spec)), 0);
      break;
    case What::Page:
      show_page(model.page());
      break;
    case What::Rows:
      refresh_rows(spec);
      break;
    case What::CurrentRow:
      refresh_current_row(spec);
      break;
    case What::Tip:
      refresh_tip(spec);
      break;
  }
  --refreshing_;
}

void Win32Window::refresh_text(const ControlSpec& spec) {
  HWND control = controls_[index_of(spec)];
  if (spec.kind == ControlKind::TabControl || spec.kind == ControlKind::DropDownList ||
      spec.kind == ControlKind::ListView || spec.kind == ControlKind::PictureBox)
    return;
  const std::wstring text = platform::gbk_to_wide(window_.model().text(spec));
  if (window_text(control) == text) return;  // keeps the caret where the user is typing
  ++refreshing_;
  SetWindowTextW(control, text.c_str());
  if (spec.kind == ControlKind::ActionLog) {
    SendMessageW(control, EM_SETSEL, text.size(), text.size());
    SendMessageW(control, EM_SCROLLCARET, 0, 0);
  }
  --refreshing_;
}

void Win32Window::show_page(int page) {
  ++refreshing_;
  SendMessageW(controls_[index_of(*find_control(kTabControl))], TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  for (const ControlSpec& spec : all_controls()) {
    HWND control = controls_[index_of(spec)];
    if (control == nullptr) continue;
    const bool shown = spec.page == kNoPage || spec.page == page;
    ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
  }
  --refreshing_;
}

void Win32Window::refresh_rows(const ControlSpec& spec) {
  HWND list = controls_[index_of(spec)];
  const auto rows = window_.model().rows(spec);
  ++refreshing_;
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::wstring cell = platform::gbk_to_wide(rows[r][c]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(r);
      item.iSubItem = static_cast<int>(c);
      item.pszText = cell.data();
      SendMessageW(list, c == 0 ? LVM_INSERTITEMW : LVM_SETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
    }
  }
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  refresh_current_row(spec);
  InvalidateRect(list, nullptr, TRUE);
  --refreshing_;
}

void Win32Window::refresh_current_row(const ControlSpec& spec) {
  HWND list = controls_[index_of(spec)];
  ++refreshing_;
  LVITEMW clear{};
  clear.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&clear));
  const int row = window_.model().current_row(spec);
  if (row >= 0) {
    LVITEMW select{};
    select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    select.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&select));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  }
  --refreshing_;
}

void Win32Window::refresh_tip(const ControlSpec& spec) {
  if (tips_ == nullptr) return;
  const std::size_t index = index_of(spec);
  std::wstring text = platform::gbk_to_wide(window_.model().tip(spec));
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = hwnd_;
  tool.uId = reinterpret_cast<UINT_PTR>(controls_[index]);
  tool.lpszText = text.data();
  if (!tip_attached_[index]) {
    if (SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0) tip_attached_[index] = true;
    else OutputDebugStringA("kethra window: a hint could not be attached\n");
  } else {
    SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

}  // namespace kethra::control::ui
