// The main window's controls: one table that both front ends (the headless
// model and the Win32 window) read. Nothing is created, moved or removed at
// run time; a control is addressed by its name, the system's own identifier
// ("按钮_启动"), GBK like every literal of the program.
#pragma once

#include <span>
#include <string_view>

namespace kethra::control::ui {

enum class ControlKind {
  TabControl,    // 选择夹1; its pages are the `page` of the controls on it
  Label,         // static text
  StatusLabel,   // the blue status line 标签_提示
  Button,
  CheckBox,
  RadioButton,
  GroupBox,
  Edit,          // single-line edit box
  ActionLog,     // multi-line edit box with both scroll bars (编辑框_动作记录)
  DropDownList,  // combo box, not editable
  ListView,      // report style with columns
  PictureBox,
  BalloonTips,   // hint provider, not shown
  ZipArchive,    // unpacking unit, not shown
};

// Left, top, width, height in pixels, relative to the control's container.
struct Geometry {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

struct ListColumn {
  const char* caption;
  int width;
};

inline constexpr int kNoPage = -1;
inline constexpr int kNoSelection = -1;

struct ControlSpec {
  int id;                  // the Win32 control id; stable, unique
  const char* name;        // the system's own name
  ControlKind kind;
  const char* container;   // nullptr: the window's client area; else the tab control or a group box
  int page;                // page of 选择夹1 the control lies on (also inside a group box); kNoPage: window
  const char* text;        // caption or initial text ("" for none)
  Geometry geometry;       // relative to the container; a page's origin is the tab control's top left
  bool disabled;           // initial state
  bool checked;            // initial state of check boxes and radio buttons
  int radio_group;         // 0: not a radio button; buttons of one group share the number
  int selection;           // drop-down list: initially selected item; else kNoSelection
  std::span<const char* const> items;     // tab pages, drop-down items
  std::span<const ListColumn> columns;    // list view columns
  const char* section;     // the peizhi.ini item this control feeds, nullptr when none
  const char* key;
  int text_limit;          // edit boxes: most bytes the user may type; 0 for no limit
  bool word_wrap;          // labels
  bool visible;            // false for the units that are not shown
};

// Window events and control events of the event table.
enum class EventKind { Created, FirstActivated, Closing, Clicked, KeyDown, RowSelected };

struct EventBinding {
  const char* control;     // nullptr: the window itself
  EventKind event;
  const char* handler;     // the handler's name, as registered with Window::on
};

// ---- Window -----------------------------------------------------------------

// "SorvaneKethra辅助 V1.5 BY Ithelwyn", a blank and our contact text.
extern const char* const kWindowTitle;
inline constexpr int kWindowWidth = 390;   // outer size
inline constexpr int kWindowHeight = 435;
inline constexpr int kIconSize = 48;

// Names used by more than one Part.
inline constexpr const char* kTabControl = "选择夹1";
inline constexpr const char* kStatusLabel = "标签_提示";
inline constexpr const char* kOpenGameButton = "按钮_打开游戏";
inline constexpr const char* kStartButton = "按钮_启动";
inline constexpr const char* kBalloonTips = "气球提示框1";
inline constexpr const char* kActionLog = "编辑框_动作记录";
inline constexpr const char* kTowerList = "超级列表框1";
inline constexpr const char* kOrderForward = "单选框_顺序";
inline constexpr const char* kOrderReverse = "单选框_逆序";

// Page "基本选项": the check boxes of login, closing and the daily tasks, and
// the six city task boxes under "日常" in the order the settings file keeps them.
inline constexpr const char* kAutoLoginBox = "选择框_登陆";
inline constexpr const char* kCloseWindowBox = "选择框_关闭窗口";
inline constexpr const char* kDailyTasksBox = "选择框_任务";
inline constexpr const char* kCityTaskBoxes[6] = {"选择框_主城",   "选择框_市集",   "选择框_招贤馆",
                                                  "选择框_熔炼炉", "选择框_校练场", "选择框_逐鹿台1"};

// The mode radio buttons of group "自动".
inline constexpr const char* kModeTowerRadio = "单选框_通天塔";
inline constexpr const char* kModeTeamRadio = "单选框_组队";
inline constexpr const char* kModeArenaRadio = "单选框_逐鹿台";
inline constexpr const char* kModeInstantBattleRadio = "单选框_即时战斗";
inline constexpr const char* kModeGrindingRadio = "单选框_刷图";

// Page "通天塔": the tower task input boxes in the order of the list's
// columns: the heroes 角1 to 角4, then the floor 层.
inline constexpr const char* kTowerEntryBoxes[5] = {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框6"};
inline constexpr int kTowerHeroBoxCount = 4;
inline constexpr const char* kFloorBox = kTowerEntryBoxes[kTowerHeroBoxCount];

// Page "设置": the 侠胆 threshold list and the first button of each yes/no pair.
inline constexpr const char* kXiadanList = "组合框1";
inline constexpr const char* kHealOthersRadio = "单选框1";      // "使用"
inline constexpr const char* kFinishingBlowRadio = "单选框4";   // "是"
inline constexpr const char* kNoFinishingBlowRadio = "单选框3";  // "否"

// Pages of 选择夹1, counted from 0.
inline constexpr int kPageBasic = 0;     // "基本选项"
inline constexpr int kPageHeroes = 1;    // "角色备选"
inline constexpr int kPageTower = 2;     // "通天塔"
inline constexpr int kPageSettings = 3;  // "设置"
inline constexpr int kPageCount = 4;

// Every control, containers before what they hold, in creation order.
std::span<const ControlSpec> all_controls();
// The control of that name, nullptr when there is none.
const ControlSpec* find_control(std::string_view name);
// Every row of the event table.
std::span<const EventBinding> event_bindings();
// The handler bound to the event of a control (nullptr control: the window),
// nullptr when the table binds none.
const char* handler_for(const char* control, EventKind event);
// The control's rectangle in the window's client area (its container's
// offsets added up).
Geometry client_geometry(const ControlSpec& spec);

// The 20 hero candidate boxes of page "角色备选": "编辑框_" + slot + rank.
inline constexpr int kHeroSlots = 4;
inline constexpr int kHeroRanks = 5;
// The candidate box of a slot (1 to 4) and rank (1 to 5); nullptr outside.
const char* hero_box(int slot, int rank);

}  // namespace kethra::control::ui
