#include "control/ui/win32/settings_picture.h"

#include <string>

#include "platform/text.h"

namespace kethra::control::ui {

namespace {

struct Option {
  const char* caption;
  bool on;
};

struct Section {
  const char* title;
  Option options[4];
  int count;
};

// What the user sets in the game before a run.
constexpr Section kSections[] = {
    {"信息设置", {{"组队邀请", false}, {"好友邀请", false}, {"显示账号信息", true}, {}}, 3},
    {"游戏设置",
     {{"智能辅助出牌", true}, {"显示牌的功能提示", false}, {"智能询问无懈可击", true}, {"被旁观时背牌", true}},
     4},
};

constexpr COLORREF kPanel = RGB(58, 44, 30);
constexpr COLORREF kFrame = RGB(196, 160, 96);
constexpr COLORREF kTitle = RGB(255, 214, 120);
constexpr COLORREF kText = RGB(240, 232, 214);
constexpr COLORREF kTick = RGB(120, 230, 90);
constexpr int kBox = 11;
constexpr int kLine = 22;

void draw_text(HDC dc, const char* gbk, int x, int y, COLORREF colour) {
  const std::wstring text = platform::gbk_to_wide(gbk);
  SetTextColor(dc, colour);
  TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void draw_box(HDC dc, int x, int y, bool ticked) {
  HPEN frame = CreatePen(PS_SOLID, 1, kFrame);
  HGDIOBJ old_pen = SelectObject(dc, frame);
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, x, y, x + kBox, y + kBox);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(frame);
  if (!ticked) return;
  HPEN tick = CreatePen(PS_SOLID, 2, kTick);
  old_pen = SelectObject(dc, tick);
  MoveToEx(dc, x + 2, y + 5, nullptr);
  LineTo(dc, x + 4, y + 8);
  LineTo(dc, x + 9, y + 2);
  SelectObject(dc, old_pen);
  DeleteObject(tick);
}

}  // namespace

void draw_settings_picture(HDC dc, const RECT& area, HFONT font) {
  HBRUSH panel = CreateSolidBrush(kPanel);
  FillRect(dc, &area, panel);
  DeleteObject(panel);
  HPEN frame = CreatePen(PS_SOLID, 2, kFrame);
  HGDIOBJ old_pen = SelectObject(dc, frame);
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, area.left + 1, area.top + 1, area.right - 1, area.bottom - 1);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(frame);

  HGDIOBJ old_font = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const int column_width = (area.right - area.left) / 2;
  for (int s = 0; s < 2; ++s) {
    const Section& section = kSections[s];
    const int x = area.left + 12 + s * column_width;
    int y = area.top + 10;
    draw_text(dc, section.title, x, y, kTitle);
    y += kLine + 4;
    for (int i = 0; i < section.count; ++i) {
      draw_box(dc, x, y + 2, section.options[i].on);
      draw_text(dc, section.options[i].caption, x + kBox + 6, y, kText);
      y += kLine;
    }
  }
  SelectObject(dc, old_font);
}

}  // namespace kethra::control::ui
