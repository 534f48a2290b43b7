#include "control/ui/win32/win32_window.h"

#include <commctrl.h>

#include <exception>

#include "control/ui/win32/control_builder.h"
#include "control/ui/win32/page_pictures.h"
#include "control/ui/win32/resource_ids.h"
#include "control/ui/win32/settings_picture.h"
#include "control/ui/window.h"
#include "platform/text.h"

namespace kethra::control::ui {

namespace {

constexpr wchar_t kClassName[] = L"KethraMainWindow";
constexpr COLORREF kStatusBlue = RGB(0, 0, 255);
constexpr UINT_PTR kKeyDownSubclass = 1;
constexpr UINT_PTR kGroupBoxSubclass = 2;
constexpr int kTipWidth = 320;

HINSTANCE this_module() { return GetModuleHandleW(nullptr); }

void log_error(const char* what, DWORD code = GetLastError()) {
  char line[160];
  wsprintfA(line, "kethra window: %s failed, error %lu\n", what, code);
  OutputDebugStringA(line);
}

std::wstring window_text(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

int modifier_state() {
  int state = 0;
  if (GetKeyState(VK_CONTROL) < 0) state |= 1;
  if (GetKeyState(VK_SHIFT) < 0) state |= 2;
  if (GetKeyState(VK_MENU) < 0) state |= 4;
  return state;
}

}  // namespace

Win32Window::Win32Window(Window& window) : window_(window) {
  controls_.assign(all_controls().size(), nullptr);
  tip_attached_.assign(all_controls().size(), false);
}

Win32Window::~Win32Window() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  if (font_ != nullptr) DeleteObject(font_);
  if (background_ != nullptr) DeleteObject(background_);
}

bool Win32Window::create() {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                           ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  if (!InitCommonControlsEx(&icc)) log_error("InitCommonControlsEx");

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &Win32Window::window_proc;
  wc.hInstance = this_module();
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  wc.hIcon = static_cast<HICON>(LoadImageW(this_module(), MAKEINTRESOURCEW(KETHRA_ICON_ID), IMAGE_ICON,
                                           kIconSize, kIconSize, LR_DEFAULTCOLOR));
  wc.hIconSm = static_cast<HICON>(LoadImageW(this_module(), MAKEINTRESOURCEW(KETHRA_ICON_ID), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                             LR_DEFAULTCOLOR));
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    log_error("RegisterClassExW");
    return false;
  }

  // The layout is in pixels of a 96-dpi screen: the window stays unaware of
  // the screen's DPI, so the system scales it as a whole.
  const std::wstring title = platform::gbk_to_wide(kWindowTitle);
  HWND hwnd = CreateWindowExW(0, kClassName, title.c_str(),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, kWindowWidth, kWindowHeight, nullptr, nullptr,
                              this_module(), this);
  if (hwnd == nullptr) {
    log_error("CreateWindowExW");
    return false;
  }
  return true;
}

void Win32Window::show() {
  if (hwnd_ == nullptr) return;
  ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
}

void Win32Window::wake() {
  if (HWND hwnd = hwnd_.load(); hwnd != nullptr) PostMessageW(hwnd, kWakeMessage, 0, 0);
}

bool Win32Window::run_loop() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Tab moves between the controls as in a dialog.
    if (hwnd_ != nullptr && IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

void Win32Window::destroy() {
  if (hwnd_ != nullptr && !destroyed_) DestroyWindow(hwnd_);
}

int Win32Window::message_box(const std::string& text, const std::string& caption, unsigned flags) {
  return MessageBoxW(hwnd_, platform::gbk_to_wide(text).c_str(), platform::gbk_to_wide(caption).c_str(), flags);
}

HWND Win32Window::control_window(const ControlSpec& spec) const { return controls_[index_of(spec)]; }

std::size_t Win32Window::index_of(const ControlSpec& spec) const {
  return static_cast<std::size_t>(&spec - all_controls().data());
}

const ControlSpec* Win32Window::spec_of_id(int id) const {
  for (const ControlSpec& spec : all_controls())
    if (spec.id == id) return &spec;
  return nullptr;
}

// ---- Messages ---------------------------------------------------------------

LRESULT CALLBACK Win32Window::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    self->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
  // No exception leaves the window procedure.
  try {
    return self->handle(message, wparam, lparam);
  } catch (const std::exception& error) {
    OutputDebugStringA(error.what());
  } catch (...) {
    OutputDebugStringA("kethra window: unknown exception in a handler\n");
  }
  return 0;
}

LRESULT Win32Window::handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE:
      return on_create() ? 0 : -1;
    case WM_ACTIVATE:
      // The first activation's handler runs from the loop, after the window
      // stands and "created" has run.
      if (LOWORD(wparam) != WA_INACTIVE && !activated_) {
        activated_ = true;
        window_.post([window = &window_] { window->activate(); });
      }
      break;
    case kWakeMessage:
      window_.process_pending();
      return 0;
    case WM_COMMAND:
      on_command(LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam));
      return 0;
    case WM_NOTIFY:
      return on_notify(*reinterpret_cast<const NMHDR*>(lparam));
    case WM_CTLCOLORSTATIC:
      return on_color_static(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_DRAWITEM:
      on_draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
      return TRUE;
    case WM_CLOSE:
      window_.close();
      return 0;
    case WM_DESTROY:
      destroyed_ = true;
      window_.close();  // nothing when "closing" has run already
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wparam, lparam);
}

bool Win32Window::on_create() {
  font_ = create_ui_font();
  background_ = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  auto controls = all_controls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const ControlSpec& spec = controls[i];
    if (!spec.visible) continue;
    HWND control = create_control(hwnd_, this_module(), spec);
    if (control == nullptr) {
      log_error("creating a control");
      return false;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    controls_[i] = control;
    if (spec.kind == ControlKind::GroupBox &&
        !SetWindowSubclass(control, &Win32Window::group_box_proc, kGroupBoxSubclass,
                           reinterpret_cast<DWORD_PTR>(this)))
      log_error("SetWindowSubclass");
    // Edit boxes report no key presses to their parent: a control whose keys
    // the event table binds gets them through its own subclass.
    if (handler_for(spec.name, EventKind::KeyDown) != nullptr &&
        !SetWindowSubclass(control, &Win32Window::key_down_proc, kKeyDownSubclass,
                           reinterpret_cast<DWORD_PTR>(this)))
      log_error("SetWindowSubclass");
  }
  // Painting order is the table's: each control above the ones before it, so
  // the tab control lies at the bottom, a group box under what it holds, and
  // 组合框1 over the label it sits in.
  for (std::size_t i = 0; i < controls.size(); ++i)
    if (controls_[i] != nullptr)
      SetWindowPos(controls_[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_ALWAYSTIP |
                          TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                          nullptr, this_module(), nullptr);
  if (tips_ == nullptr) log_error("creating the balloon tips");
  else SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, kTipWidth);
  ++refreshing_;
  refresh_all();
  --refreshing_;
  return true;
}

void Win32Window::on_command(int id, int code, HWND) {
  const ControlSpec* spec = spec_of_id(id);
  if (spec == nullptr || refreshing_ > 0) return;
  switch (spec->kind) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      if (code == BN_CLICKED) window_.click(spec->name);
      break;
    case ControlKind::Edit:
      if (code == EN_CHANGE) window_.type_text(spec->name, platform::wide_to_gbk(window_text(control_window(*spec))));
      break;
    case ControlKind::DropDownList:
      if (code == CBN_SELCHANGE)
        window_.choose_item(spec->name,
                            static_cast<int>(SendMessageW(control_window(*spec), CB_GETCURSEL, 0, 0)));
      break;
    default:
      break;
  }
}

LRESULT Win32Window::on_notify(const NMHDR& header) {
  const ControlSpec* spec = spec_of_id(static_cast<int>(header.idFrom));
  if (spec == nullptr || refreshing_ > 0) return 0;
  if (spec->kind == ControlKind::TabControl && header.code == TCN_SELCHANGE) {
    window_.select_page(static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
  } else if (spec->kind == ControlKind::ListView && header.code == LVN_ITEMCHANGED) {
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    if ((change.uChanged & LVIF_STATE) == 0) return 0;
    const bool was = (change.uOldState & LVIS_SELECTED) != 0;
    const bool is = (change.uNewState & LVIS_SELECTED) != 0;
    if (is && !was) {
      window_.select_row(spec->name, change.iItem);
    } else if (was && !is && SendMessageW(header.hwndFrom, LVM_GETSELECTEDCOUNT, 0, 0) == 0) {
      window_.listview_set_current_row(spec->name, -1);
    }
  }
  return 0;
}

LRESULT Win32Window::on_color_static(HDC dc, HWND control) {
  const ControlSpec* spec = spec_of_id(GetDlgCtrlID(control));
  if (spec != nullptr && spec->kind == ControlKind::ActionLog)
    return DefWindowProcW(hwnd_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  if (spec != nullptr && spec->kind == ControlKind::StatusLabel) SetTextColor(dc, kStatusBlue);
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(background_);
}

void Win32Window::on_draw_item(const DRAWITEMSTRUCT& item) {
  if (item.CtlType == ODT_STATIC) draw_settings_picture(item.hDC, item.rcItem, font_);
}

LRESULT CALLBACK Win32Window::key_down_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                            DWORD_PTR self_pointer) {
  auto* self = reinterpret_cast<Win32Window*>(self_pointer);
  switch (message) {
    case WM_KEYDOWN:
      try {
        if (const ControlSpec* spec = self->spec_of_id(GetDlgCtrlID(hwnd)))
          self->window_.press_key(spec->name, static_cast<int>(wparam), modifier_state());
      } catch (...) {
        OutputDebugStringA("kethra window: exception in a key-down handler\n");
      }
      break;
    case WM_CHAR:
      if (wparam == L'\r') return 0;  // Enter is the handler's; no beep
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DefSubclassProc(hwnd, message, wparam, lparam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &Win32Window::key_down_proc, kKeyDownSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

// A group box draws only its frame and caption; its inside is the window's
// background, filled here so that nothing shows through.
LRESULT CALLBACK Win32Window::group_box_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                             DWORD_PTR self_pointer) {
  auto* self = reinterpret_cast<Win32Window*>(self_pointer);
  switch (message) {
    case WM_ERASEBKGND: {
      RECT area;
      GetClientRect(hwnd, &area);
      FillRect(reinterpret_cast<HDC>(wparam), &area, self->background_);
      return TRUE;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(hwnd, &Win32Window::group_box_proc, kGroupBoxSubclass);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

bool Win32Window::save_page_pictures(const std::string& path_prefix) {
  if (hwnd_ == nullptr) return false;
  const int shown = window_.current_page();
  bool all_saved = true;
  for (int page = 0; page < kPageCount; ++page) {
    window_.select_page(page);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    all_saved = save_window_picture(hwnd_, path_prefix + std::to_string(page) + ".bmp") && all_saved;
  }
  window_.select_page(shown);
  return all_saved;
}

// ---- The platform's front ends ----------------------------------------------

std::unique_ptr<FrontEnd> make_native_front_end(Window& window) { return std::make_unique<Win32Window>(window); }

}  // namespace kethra::control::ui
