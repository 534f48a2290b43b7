/*
 * Describes the whole main window as constant data: one table row for each control and one row for
 * each event that has a handler. Small constexpr helpers build the control rows, each taking a
 * spec by value and returning it with a few fields changed, so calls nest inside the table.
 * Callers outside receive the tables as spans or look up one entry by name, and get a null pointer
 * when nothing matches. Control names tie the parts together: a row names its container, an event
 * row names its control, and both are resolved by comparing text. Nothing here changes at run
 * time, so the order of calls does not matter.
 */
#include "control/ui/controls.h"

#include <array>

namespace kethra::control::ui {

const char* const kWindowTitle = "SorvaneKethra辅助 V1.5 BY Ithelwyn 反馈：见随附说明";

namespace {

// Tab titles in page order. Table rows give their page as a kPage constant, not as a title, so
// moving a title here also needs those constants to agree.
constexpr const char* kPages[] = {"基本选项", "角色备选", "通天塔", "设置"};
// The drop-down's start selection is an index into this list: K is 0, 10 is 3 and 8 is 5. Adding
// or moving an entry ahead of "8" changes which card is preselected.
constexpr const char* kXiadanItems[] = {"K", "Q", "J", "10", "9", "8", "7",
                                        "6", "5", "4", "3", "2", "1"};
// The order is that of the cells in TowerRowCells. tower_list_rows reads the cells by column index
// and tower_tasks_from takes index 4 as the floor, so 塔层 has to stay last.
constexpr ListColumn kTowerColumns[] = {
    {"角色1", 60}, {"角色2", 60}, {"角色3", 60}, {"角色4", 50}, {"塔层", 60}};

// Radio groups.
constexpr int kModeGroup = 1;
// Separate from the mode group because the 顺序/逆序 pair is a choice of its own, although its box
// 分组框5 lies inside the box of the mode buttons.
constexpr int kOrderGroup = 2;
constexpr int kHealGroup = 3;
constexpr int kFinishGroup = 4;

// As a container it means the control lies directly on the window; client_geometry ends its walk
// there.
constexpr const char* kNone = nullptr;
// The tab control's own name, so a container lookup for a control placed on a page finds the row
// made by tab_control().
constexpr const char* kTab = kTabControl;

// Shorthands that keep each row of the table on one line.
constexpr ControlSpec control(int id, const char* name, ControlKind kind, const char* container,
                              int page, const char* text, Geometry g, bool disabled = false) {
  // These values are positional and must follow the field order of ControlSpec. The defaults are
  // no radio group, no selection, no settings entry and visible; the helpers below override them
  // one at a time.
  return ControlSpec{id, name, kind, container, page, text, g, disabled, false, 0, kNoSelection,
                     {}, {}, nullptr, nullptr, 0, false, true};
}
// Ties the control to a settings section and key; without this call both stay null. In a two-way
// choice just one button is tied, for example 顺序 but not 逆序, since its truth value already decides
// the other.
constexpr ControlSpec feeding(ControlSpec spec, const char* section, const char* key) {
  spec.section = section;
  spec.key = key;
  return spec;
}
// Each group in the table has exactly one button passed as checked, so every choice has a start
// value. Keep that when adding a button or a group.
constexpr ControlSpec radio(ControlSpec spec, int group, bool checked = false) {
  spec.radio_group = group;
  spec.checked = checked;
  return spec;
}
// Used for the balloon tips and the ZIP component, which are given empty geometry because they
// take no place in the layout.
constexpr ControlSpec hidden(ControlSpec spec) {
  spec.visible = false;
  return spec;
}
// Both labels built with this hold text of several lines.
constexpr ControlSpec wrapped(ControlSpec spec) {
  spec.word_wrap = true;
  return spec;
}

using K = ControlKind;

// The hero candidate grid: 编辑框_<slot><rank>, its initial texts and places.
constexpr int kRankTops[kHeroRanks] = {65, 92, 119, 146, 176};
// Row is the slot and column the rank, both from 0, while the digits in the names count from 1:
// [1][2] is 编辑框_23.
constexpr const char* kHeroBoxNames[kHeroSlots][kHeroRanks] = {
    {"编辑框_11", "编辑框_12", "编辑框_13", "编辑框_14", "编辑框_15"},
    {"编辑框_21", "编辑框_22", "编辑框_23", "编辑框_24", "编辑框_25"},
    {"编辑框_31", "编辑框_32", "编辑框_33", "编辑框_34", "编辑框_35"},
    {"编辑框_41", "编辑框_42", "编辑框_43", "编辑框_44", "编辑框_45"}};
// The keys repeat the digits of the box names. They share section 角色 with the tower entry boxes,
// whose keys are "1" to "4", and with the "10" to "40" read at start-up; ranks starting at 1 keep
// all of these apart.
constexpr const char* kHeroBoxKeys[kHeroSlots][kHeroRanks] = {
    {"11", "12", "13", "14", "15"},
    {"21", "22", "23", "24", "25"},
    {"31", "32", "33", "34", "35"},
    {"41", "42", "43", "44", "45"}};
// Start texts in the same slot and rank order as the two tables above.
constexpr const char* kHeroBoxTexts[kHeroSlots][kHeroRanks] = {
    {"10", "11", "12", "13", "14"},
    {"12", "13", "14", "15", "16"},
    {"16", "17", "17", "19", "20"},
    {"18", "16", "19", "21", "23"}};

// The 20 boxes take ids 1201 to 1220 and 标签13 already has 1221, so one more slot or rank would
// collide with the labels' ids.
constexpr int kHeroGridFirstId = 1201;

// Shares its name and parameters with the 1-based lookup further down. Calls in the table find
// this one because they stand inside the unnamed namespace, where it hides the outer name.
constexpr ControlSpec hero_box(int slot, int rank) {  // 0-based slot and rank
  // Ids run through the ranks of one slot before the next slot. Slot 2, rank 3 gives id 1201 + 10
  // + 3 = 1214, left 34 + 164 = 198 and top 146, under the heading 角色3, which also has left 198.
  return feeding(control(kHeroGridFirstId + slot * kHeroRanks + rank, kHeroBoxNames[slot][rank],
                         K::Edit, kTab, kPageHeroes, kHeroBoxTexts[slot][rank],
                         {34 + 82 * slot, kRankTops[rank], 35, 20}),
                 "角色", kHeroBoxKeys[slot][rank]);
}

constexpr const char* kNote =
    "说明：\r\n\r\n1、通天塔为顺序时，关卡人物被限制时；\r\n2、通天塔为逆序时；\r\n3、刷图时；\r\n\r\n"
    "出现以上三种情况时，将从这里选择角色。\r\n\r\n目前逐鹿台为随机选择角色。";

constexpr ControlSpec tab_control() {
  ControlSpec spec = control(1001, kTab, K::TabControl, kNone, kNoPage, "", {5, 5, 371, 360});
  spec.items = kPages;
  return spec;
}
// Its rectangle lies within that of 标签8, whose text leaves a run of spaces for it. Moving either
// control or rewording the label means checking the other.
constexpr ControlSpec xiadan_list() {
  ControlSpec spec = feeding(control(1402, kXiadanList, K::DropDownList, "分组框3", kPageSettings, "",
                                     {67, 23, 52, 20}),
                             "游戏", "侠胆");
  spec.items = kXiadanItems;
  spec.selection = 5;  // "8"
  return spec;
}
// Starts with columns but no rows; load_tower_list appends those of the file during start-up.
constexpr ControlSpec tower_list() {
  ControlSpec spec = control(1313, kTowerList, K::ListView, kTab, kPageTower, "", {7, 55, 356, 297});
  spec.columns = kTowerColumns;
  return spec;
}

// Positions are relative to the container, and each container's row comes before the rows placed
// in it. Names and ids must be unique, as find_control returns the first match. The city task
// boxes follow the screen layout, so index 2, 招贤馆, comes after 3 and 4. 按钮_打开游戏 starts disabled
// until OnWindowFirstActivated enables it.
constexpr auto kTable = std::to_array<ControlSpec>({
    // The window.
    tab_control(),
    control(1002, kStatusLabel, K::StatusLabel, kNone, kNoPage, "", {9, 375, 187, 20}),
    control(1003, kOpenGameButton, K::Button, kNone, kNoPage, "打开游戏", {206, 375, 80, 20}, true),
    control(1004, kStartButton, K::Button, kNone, kNoPage, "启动", {296, 375, 80, 20}, true),
    hidden(control(1005, kBalloonTips, K::BalloonTips, kNone, kNoPage, "", {})),
    hidden(control(1006, "ZIP压缩1", K::ZipArchive, kNone, kNoPage, "", {})),

    // Page "基本选项".
    feeding(control(1101, kAutoLoginBox, K::CheckBox, kTab, kPageBasic, "登陆", {8, 33, 48, 16}, true),
            "基本", "自动登陆"),
    feeding(control(1102, kCloseWindowBox, K::CheckBox, kTab, kPageBasic, "关闭窗口", {70, 33, 74, 16}, true),
            "基本", "关闭窗口"),
    control(1103, "分组框2", K::GroupBox, kTab, kPageBasic, "", {8, 60, 151, 123}, true),
    feeding(control(1104, kDailyTasksBox, K::CheckBox, "分组框2", kPageBasic, "日常", {14, 2, 49, 16}, true),
            "基本", "自动任务"),
    feeding(control(1105, kCityTaskBoxes[0], K::CheckBox, "分组框2", kPageBasic, "主城", {14, 24, 58, 16}, true),
            "任务", "主城"),
    feeding(control(1106, kCityTaskBoxes[1], K::CheckBox, "分组框2", kPageBasic, "市集", {80, 24, 58, 16}, true),
            "任务", "市集"),
    feeding(control(1107, kCityTaskBoxes[3], K::CheckBox, "分组框2", kPageBasic, "熔炼炉", {13, 58, 58, 16}, true),
            "任务", "熔炼炉"),
    feeding(control(1108, kCityTaskBoxes[4], K::CheckBox, "分组框2", kPageBasic, "校练场", {80, 58, 58, 16}, true),
            "任务", "校练场"),
    feeding(control(1109, kCityTaskBoxes[2], K::CheckBox, "分组框2", kPageBasic, "招贤馆", {13, 92, 60, 16}, true),
            "任务", "招贤馆"),
    feeding(control(1110, kCityTaskBoxes[5], K::CheckBox, "分组框2", kPageBasic, "逐鹿台", {80, 92, 60, 16}, true),
            "任务", "逐鹿台"),
    control(1111, "分组框1", K::GroupBox, kTab, kPageBasic, "自动", {8, 191, 151, 136}),
    feeding(radio(control(1112, kModeTowerRadio, K::RadioButton, "分组框1", kPageBasic, "通天塔", {11, 18, 56, 24}),
                  kModeGroup, true),
            "基本", "通天塔"),
    control(1113, "分组框5", K::GroupBox, "分组框1", kPageBasic, "", {11, 39, 132, 38}),
    feeding(radio(control(1114, kOrderForward, K::RadioButton, "分组框5", kPageBasic, "顺序", {14, 13, 47, 20}),
                  kOrderGroup, true),
            "通天塔", "顺序"),
    radio(control(1115, kOrderReverse, K::RadioButton, "分组框5", kPageBasic, "逆序", {72, 13, 46, 20}), kOrderGroup),
    feeding(radio(control(1116, kModeTeamRadio, K::RadioButton, "分组框1", kPageBasic, "组队", {11, 80, 46, 24}, true),
                  kModeGroup),
            "基本", "组队"),
    feeding(radio(control(1117, kModeGrindingRadio, K::RadioButton, "分组框1", kPageBasic, "刷图", {74, 80, 46, 24}),
                  kModeGroup),
            "基本", "刷图"),
    feeding(radio(control(1118, kModeArenaRadio, K::RadioButton, "分组框1", kPageBasic, "逐鹿台", {11, 106, 62, 24}),
                  kModeGroup),
            "基本", "逐鹿台"),
    feeding(radio(control(1119, kModeInstantBattleRadio, K::RadioButton, "分组框1", kPageBasic, "即时战斗",
                          {74, 106, 71, 24}),
                  kModeGroup),
            "基本", "即时战斗"),
    control(1120, "标签14", K::Label, kTab, kPageBasic, "动作记录：", {167, 26, 64, 16}),
    control(1121, kActionLog, K::ActionLog, kTab, kPageBasic, "", {167, 44, 196, 308}),
    control(1122, "按钮_清空记录", K::Button, kTab, kPageBasic, "清空记录", {99, 333, 60, 20}),

    // Page "角色备选".
    control(1222, "标签4", K::Label, kTab, kPageHeroes, "角色1", {34, 38, 32, 20}),
    control(1223, "标签5", K::Label, kTab, kPageHeroes, "角色2", {116, 38, 32, 20}),
    control(1224, "标签6", K::Label, kTab, kPageHeroes, "角色3", {198, 38, 32, 20}),
    control(1225, "标签10", K::Label, kTab, kPageHeroes, "角色4", {280, 38, 32, 20}),
    hero_box(0, 0), hero_box(0, 1), hero_box(0, 2), hero_box(0, 3), hero_box(0, 4),
    hero_box(1, 0), hero_box(1, 1), hero_box(1, 2), hero_box(1, 3), hero_box(1, 4),
    hero_box(2, 0), hero_box(2, 1), hero_box(2, 2), hero_box(2, 3), hero_box(2, 4),
    hero_box(3, 0), hero_box(3, 1), hero_box(3, 2), hero_box(3, 3), hero_box(3, 4),
    wrapped(control(1221, "标签13", K::Label, kTab, kPageHeroes, kNote, {34, 215, 289, 116})),

    // Page "通天塔".
    control(1301, "标签1", K::Label, kTab, kPageTower, "角1", {7, 29, 17, 20}),
    feeding(control(1302, kTowerEntryBoxes[0], K::Edit, kTab, kPageTower, "", {26, 29, 28, 20}), "角色", "1"),
    control(1303, "标签2", K::Label, kTab, kPageTower, "角2", {56, 29, 17, 20}),
    feeding(control(1304, kTowerEntryBoxes[1], K::Edit, kTab, kPageTower, "", {75, 29, 28, 20}), "角色", "2"),
    control(1305, "标签3", K::Label, kTab, kPageTower, "角3", {105, 29, 17, 20}),
    feeding(control(1306, kTowerEntryBoxes[2], K::Edit, kTab, kPageTower, "", {124, 29, 28, 20}), "角色", "3"),
    control(1307, "标签9", K::Label, kTab, kPageTower, "角4", {154, 29, 17, 20}),
    feeding(control(1308, kTowerEntryBoxes[3], K::Edit, kTab, kPageTower, "", {173, 29, 28, 20}), "角色", "4"),
    control(1309, "标签7", K::Label, kTab, kPageTower, "层", {203, 29, 17, 20}),
    control(1310, kFloorBox, K::Edit, kTab, kPageTower, "", {224, 29, 28, 20}),
    control(1311, "按钮_添加", K::Button, kTab, kPageTower, "添加", {255, 29, 36, 20}),
    control(1312, "按钮_删除", K::Button, kTab, kPageTower, "删除", {291, 29, 36, 20}),
    control(1314, "按钮_清空塔层", K::Button, kTab, kPageTower, "清空", {327, 29, 36, 20}),
    tower_list(),

    // Page "设置".
    control(1401, "分组框3", K::GroupBox, kTab, kPageSettings, "侠胆（手中最大牌）", {11, 28, 199, 59}),
    wrapped(control(1403, "标签8", K::Label, "分组框3", kPageSettings,
                    "大于等于          与友方拼点\r\n小    于          与敌方拼点", {15, 21, 169, 24})),
    xiadan_list(),
    control(1404, "分组框4", K::GroupBox, kTab, kPageSettings, "是否对其他人使用药", {11, 95, 160, 48}),
    feeding(radio(control(1405, kHealOthersRadio, K::RadioButton, "分组框4", kPageSettings, "使用", {20, 18, 48, 20}),
                  kHealGroup),
            "游戏", "药"),
    radio(control(1406, "单选框2", K::RadioButton, "分组框4", kPageSettings, "不使用", {87, 18, 56, 20}),
          kHealGroup, true),
    control(1407, "分组框6", K::GroupBox, kTab, kPageSettings, "是否补刀", {184, 95, 160, 48}),
    feeding(radio(control(1408, kFinishingBlowRadio, K::RadioButton, "分组框6", kPageSettings, "是", {20, 18, 48, 20}),
                  kFinishGroup),
            "游戏", "补刀"),
    radio(control(1409, kNoFinishingBlowRadio, K::RadioButton, "分组框6", kPageSettings, "否", {87, 18, 56, 20}),
          kFinishGroup, true),
    control(1410, "分组框7", K::GroupBox, kTab, kPageSettings, "游戏设置如下图：", {11, 147, 344, 200}),
    control(1411, "图片框2", K::PictureBox, "分组框7", kPageSettings, "", {8, 18, 328, 172}),
});

// A null control stands for the window itself. Handlers are given as text, so renaming a handler
// function causes no compile error here and this row has to be changed by hand. Keep one row per
// control and event: handler_for would not reach a second.
constexpr auto kEvents = std::to_array<EventBinding>({
    {nullptr, EventKind::Created, "OnWindowCreated"},
    {nullptr, EventKind::FirstActivated, "OnWindowFirstActivated"},
    {nullptr, EventKind::Closing, "OnWindowClosing"},
    {kOpenGameButton, EventKind::Clicked, "BindGameWindow"},
    {kStartButton, EventKind::Clicked, "StartStopToggle"},
    {"按钮_清空记录", EventKind::Clicked, "ClearActionLog"},
    {kDailyTasksBox, EventKind::Clicked, "OnDailyTasksClicked"},
    {kModeTowerRadio, EventKind::Clicked, "OnModeTowerClicked"},
    {kModeTeamRadio, EventKind::Clicked, "OnModeTeamClicked"},
    {kModeArenaRadio, EventKind::Clicked, "OnModeArenaClicked"},
    {kModeInstantBattleRadio, EventKind::Clicked, "OnModeInstantBattleClicked"},
    {kModeGrindingRadio, EventKind::Clicked, "OnModeGrindingClicked"},
    {"按钮_添加", EventKind::Clicked, "AddTowerTask"},
    {"按钮_删除", EventKind::Clicked, "DeleteTowerTask"},
    {"按钮_清空塔层", EventKind::Clicked, "ClearTowerTasks"},
    {kFloorBox, EventKind::KeyDown, "OnFloorBoxKeyDown"},
    {kTowerList, EventKind::RowSelected, "OnTowerRowSelected"},
});

// Compares the characters, because equal names may sit at different addresses.
bool same_name(const char* a, const char* b) {
  // Null equals only null, which is how window events match. The test must come first, since a
  // string_view cannot be built from a null pointer.
  if (a == nullptr || b == nullptr) return a == b;
  return std::string_view(a) == std::string_view(b);
}

}  // namespace

// The span views a table that lives as long as the program, so it and pointers into it can be
// kept.
std::span<const ControlSpec> all_controls() { return kTable; }

// Slot and rank count from 1 here, unlike in the table helper: (2, 3) reads [1][2] and gives
// 编辑框_23. Anything out of range gives null instead of reading past the array.
const char* hero_box(int slot, int rank) {
  if (slot < 1 || slot > kHeroSlots || rank < 1 || rank > kHeroRanks) return nullptr;
  return kHeroBoxNames[slot - 1][rank - 1];
}

// Searches in table order for an exact match and returns null for an unknown name. Every row needs
// a non-null name, as each one is turned into a string_view for the comparison.
const ControlSpec* find_control(std::string_view name) {
  for (const ControlSpec& spec : kTable) {
    if (name == spec.name) return &spec;
  }
  return nullptr;
}

// Anyone walking these rows must expect a null control in those of the window.
std::span<const EventBinding> event_bindings() { return kEvents; }

// Pass null as the control for a window event: null with Closing gives "OnWindowClosing". A null
// result means that nothing is bound, as for 按钮_启动 with KeyDown.
const char* handler_for(const char* control, EventKind event) {
  for (const EventBinding& binding : kEvents) {
    if (binding.event == event && same_name(binding.control, control)) return binding.handler;
  }
  return nullptr;
}

// Adds up the offsets of all enclosing containers and leaves width and height alone. For 顺序, left
// is 14 + 11 + 8 + 5 = 38 and top is 13 + 39 + 191 + 5 = 248, through 分组框5, 分组框1 and the tab
// control.
Geometry client_geometry(const ControlSpec& spec) {
  Geometry g = spec.geometry;
  // The walk stops at a control without a container, and also at a container name that is not in
  // the table, which leaves the sum reached so far. Containers must not form a ring, or the loop
  // would not end.
  for (const ControlSpec* container = spec.container ? find_control(spec.container) : nullptr;
       container != nullptr;
       container = container->container ? find_control(container->container) : nullptr) {
    g.left += container->geometry.left;
    g.top += container->geometry.top;
  }
  return g;
}

}  // namespace kethra::control::ui
