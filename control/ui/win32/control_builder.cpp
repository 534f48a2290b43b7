#include "control/ui/win32/control_builder.h"

#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

#include "platform/text.h"

namespace kethra::control::ui {

namespace {

struct Style {
  const wchar_t* window_class;
  DWORD style;
  DWORD ex_style;
};

Style style_of(const ControlSpec& spec) {
  constexpr DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  switch (spec.kind) {
    case ControlKind::TabControl: return {WC_TABCONTROLW, child | WS_TABSTOP, 0};
    case ControlKind::Label:
    case ControlKind::StatusLabel:
      return {WC_STATICW, child | SS_NOPREFIX | (spec.word_wrap ? SS_LEFT : SS_LEFTNOWORDWRAP), 0};
    case ControlKind::Button: return {WC_BUTTONW, child | WS_TABSTOP | BS_PUSHBUTTON, 0};
    // Check boxes and radio buttons are not "auto": their state is the
    // model's, which knows the radio groups (one group holds another).
    case ControlKind::CheckBox: return {WC_BUTTONW, child | WS_TABSTOP | BS_CHECKBOX, 0};
    case ControlKind::RadioButton: return {WC_BUTTONW, child | WS_TABSTOP | BS_RADIOBUTTON, 0};
    case ControlKind::GroupBox: return {WC_BUTTONW, child | BS_GROUPBOX, 0};
    case ControlKind::Edit: return {WC_EDITW, child | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    // Only the program writes the log.
    case ControlKind::ActionLog:
      return {WC_EDITW,
              child | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY | WS_VSCROLL |
                  WS_HSCROLL,
              WS_EX_CLIENTEDGE};
    case ControlKind::DropDownList:
      return {WC_COMBOBOXW, child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0};
    case ControlKind::ListView:
      return {WC_LISTVIEWW, child | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
              WS_EX_CLIENTEDGE};
    case ControlKind::PictureBox: return {WC_STATICW, child | SS_OWNERDRAW, 0};
    case ControlKind::BalloonTips:
    case ControlKind::ZipArchive: break;
  }
  return {nullptr, 0, 0};
}

// A drop-down list's window height includes its open list.
constexpr int kDropDownListHeight = 260;

int CALLBACK collect_face(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM faces) {
  reinterpret_cast<std::vector<std::wstring>*>(faces)->push_back(font->lfFaceName);
  return 1;
}

}  // namespace

HWND create_control(HWND parent, HINSTANCE instance, const ControlSpec& spec) {
  const Style style = style_of(spec);
  if (style.window_class == nullptr) return nullptr;
  const Geometry g = client_geometry(spec);
  const int height = spec.kind == ControlKind::DropDownList ? kDropDownListHeight : g.height;
  const std::wstring text = platform::gbk_to_wide(spec.text);
  HWND hwnd = CreateWindowExW(style.ex_style, style.window_class, text.c_str(), style.style, g.left, g.top,
                              g.width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)),
                              instance, nullptr);
  if (hwnd == nullptr) return nullptr;

  switch (spec.kind) {
    case ControlKind::TabControl:
      for (std::size_t i = 0; i < spec.items.size(); ++i) {
        std::wstring caption = platform::gbk_to_wide(spec.items[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = caption.data();
        SendMessageW(hwnd, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
      }
      break;
    case ControlKind::DropDownList:
      for (const char* entry : spec.items) {
        std::wstring caption = platform::gbk_to_wide(entry);
        SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(caption.c_str()));
      }
      break;
    case ControlKind::ListView: {
      SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
      int index = 0;
      for (const ListColumn& column : spec.columns) {
        std::wstring caption = platform::gbk_to_wide(column.caption);
        LVCOLUMNW lv{};
        lv.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        lv.pszText = caption.data();
        lv.cx = column.width;
        lv.iSubItem = index;
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&lv));
        ++index;
      }
      break;
    }
    case ControlKind::ActionLog:
      // Past the 32767 characters of an edit box's default; the model keeps
      // the log shorter than this.
      SendMessageW(hwnd, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);
      break;
    default:
      break;
  }
  return hwnd;
}

HFONT create_ui_font() {
  std::vector<std::wstring> faces;
  HDC dc = GetDC(nullptr);
  if (dc != nullptr) {
    LOGFONTW query{};
    query.lfCharSet = GB2312_CHARSET;
    EnumFontFamiliesExW(dc, &query, collect_face, reinterpret_cast<LPARAM>(&faces), 0);
    ReleaseDC(nullptr, dc);
  }
  static constexpr std::array<const wchar_t*, 6> kPreferred = {
      L"SimSun", L"\u5B8B\u4F53", L"NSimSun", L"Microsoft YaHei", L"WenQuanYi Zen Hei", L"Unifont"};
  const wchar_t* chosen = nullptr;
  for (const wchar_t* preferred : kPreferred) {
    for (const std::wstring& face : faces) {
      if (face == preferred) {
        chosen = preferred;
        break;
      }
    }
    if (chosen != nullptr) break;
  }
  if (chosen == nullptr && !faces.empty()) chosen = faces.front().c_str();
  if (chosen == nullptr) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, chosen);
}

}  // namespace kethra::control::ui
