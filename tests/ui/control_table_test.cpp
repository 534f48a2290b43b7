// The control table against the main window's layout as the system's users
// know it, and the invariants that keep both front ends honest.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/ui/controls.h"
#include "control/ui/window_model.h"

namespace kethra::control::ui {
namespace {

// The geometry is left, top, width and height, counted from the corner of the control's container:
// 选择框_主城 at {14, 24} lies in 分组框2, which itself stands at {8, 60} on the tab control.
struct Expected {
  const char* name;
  const char* text;
  Geometry geometry;
  bool disabled;
  bool checked;
};

// An independent copy of the layout: names, captions, places and first
// states of every shown control but the hero grid (checked below by its rule).
const Expected kLayout[] = {
    {"选择夹1", "", {5, 5, 371, 360}, false, false},
    {"标签_提示", "", {9, 375, 187, 20}, false, false},
    {"按钮_打开游戏", "打开游戏", {206, 375, 80, 20}, true, false},
    {"按钮_启动", "启动", {296, 375, 80, 20}, true, false},
    {"选择框_登陆", "登陆", {8, 33, 48, 16}, true, false},
    {"选择框_关闭窗口", "关闭窗口", {70, 33, 74, 16}, true, false},
    {"分组框2", "", {8, 60, 151, 123}, true, false},
    {"选择框_任务", "日常", {14, 2, 49, 16}, true, false},
    {"选择框_主城", "主城", {14, 24, 58, 16}, true, false},
    {"选择框_市集", "市集", {80, 24, 58, 16}, true, false},
    {"选择框_熔炼炉", "熔炼炉", {13, 58, 58, 16}, true, false},
    {"选择框_校练场", "校练场", {80, 58, 58, 16}, true, false},
    {"选择框_招贤馆", "招贤馆", {13, 92, 60, 16}, true, false},
    {"选择框_逐鹿台1", "逐鹿台", {80, 92, 60, 16}, true, false},
    {"分组框1", "自动", {8, 191, 151, 136}, false, false},
    {"单选框_通天塔", "通天塔", {11, 18, 56, 24}, false, true},
    {"分组框5", "", {11, 39, 132, 38}, false, false},
    {"单选框_顺序", "顺序", {14, 13, 47, 20}, false, true},
    {"单选框_逆序", "逆序", {72, 13, 46, 20}, false, false},
    {"单选框_组队", "组队", {11, 80, 46, 24}, true, false},
    {"单选框_刷图", "刷图", {74, 80, 46, 24}, false, false},
    {"单选框_逐鹿台", "逐鹿台", {11, 106, 62, 24}, false, false},
    {"单选框_即时战斗", "即时战斗", {74, 106, 71, 24}, false, false},
    {"标签14", "动作记录：", {167, 26, 64, 16}, false, false},
    {"编辑框_动作记录", "", {167, 44, 196, 308}, false, false},
    {"按钮_清空记录", "清空记录", {99, 333, 60, 20}, false, false},
    {"标签4", "角色1", {34, 38, 32, 20}, false, false},
    {"标签5", "角色2", {116, 38, 32, 20}, false, false},
    {"标签6", "角色3", {198, 38, 32, 20}, false, false},
    {"标签10", "角色4", {280, 38, 32, 20}, false, false},
    {"标签13",
     "说明：\r\n\r\n1、通天塔为顺序时，关卡人物被限制时；\r\n2、通天塔为逆序时；\r\n3、刷图时；\r\n\r\n"
     "出现以上三种情况时，将从这里选择角色。\r\n\r\n目前逐鹿台为随机选择角色。",
     {34, 215, 289, 116}, false, false},
    {"标签1", "角1", {7, 29, 17, 20}, false, false},
    {"编辑框1", "", {26, 29, 28, 20}, false, false},
    {"标签2", "角2", {56, 29, 17, 20}, false, false},
    {"编辑框2", "", {75, 29, 28, 20}, false, false},
    {"标签3", "角3", {105, 29, 17, 20}, false, false},
    {"编辑框3", "", {124, 29, 28, 20}, false, false},
    {"标签9", "角4", {154, 29, 17, 20}, false, false},
    {"编辑框4", "", {173, 29, 28, 20}, false, false},
    {"标签7", "层", {203, 29, 17, 20}, false, false},
    {"编辑框6", "", {224, 29, 28, 20}, false, false},
    {"按钮_添加", "添加", {255, 29, 36, 20}, false, false},
    {"按钮_删除", "删除", {291, 29, 36, 20}, false, false},
    {"按钮_清空塔层", "清空", {327, 29, 36, 20}, false, false},
    {"超级列表框1", "", {7, 55, 356, 297}, false, false},
    {"分组框3", "侠胆（手中最大牌）", {11, 28, 199, 59}, false, false},
    {"标签8", "大于等于          与友方拼点\r\n小    于          与敌方拼点", {15, 21, 169, 24}, false, false},
    {"组合框1", "", {67, 23, 52, 20}, false, false},
    {"分组框4", "是否对其他人使用药", {11, 95, 160, 48}, false, false},
    {"单选框1", "使用", {20, 18, 48, 20}, false, false},
    {"单选框2", "不使用", {87, 18, 56, 20}, false, true},
    {"分组框6", "是否补刀", {184, 95, 160, 48}, false, false},
    {"单选框4", "是", {20, 18, 48, 20}, false, false},
    {"单选框3", "否", {87, 18, 56, 20}, false, true},
    {"分组框7", "游戏设置如下图：", {11, 147, 344, 200}, false, false},
    {"图片框2", "", {8, 18, 328, 172}, false, false},
};

TEST(ControlTable, LayoutAndFirstStatesAreTheWindowsOwn) {
  const WindowModel model;  // the model starts as the table says
  for (const Expected& expected : kLayout) {
    SCOPED_TRACE(expected.name);
    const ControlSpec* spec = find_control(expected.name);
    // A name the table lacks gives null, and the assertion leaves the test before the pointer is
    // used; the rows after it are then not checked.
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->geometry, expected.geometry);
    EXPECT_EQ(model.text(*spec), expected.text);
    EXPECT_EQ(model.disabled(*spec), expected.disabled);
    EXPECT_EQ(model.checked(*spec), expected.checked);
    // Can be demanded of each row because kLayout leaves out the two units that are not shown.
    EXPECT_TRUE(spec->visible);
  }
  EXPECT_EQ(model.page(), kPageBasic);
}

TEST(ControlTable, HeroGridFollowsItsRule) {
  // The first index is the slot and the second the rank, both one less than the numbers in the
  // control's name: slot 3, rank 4 is texts[2][3], "19".
  const char* texts[kHeroSlots][kHeroRanks] = {{"10", "11", "12", "13", "14"},
                                               {"12", "13", "14", "15", "16"},
                                               {"16", "17", "17", "19", "20"},
                                               {"18", "16", "19", "21", "23"}};
  // Listed one by one because the steps are uneven: 27 between the first four boxes, then 30 from
  // 146 to 176.
  const int tops[kHeroRanks] = {65, 92, 119, 146, 176};
  const WindowModel model;
  for (int slot = 1; slot <= kHeroSlots; ++slot) {
    for (int rank = 1; rank <= kHeroRanks; ++rank) {
      // The name ends in the slot's digit followed by the rank's: slot 2, rank 3 gives "23" and so
      // 编辑框_23. This works while both stay below ten.
      const std::string digits = std::to_string(slot) + std::to_string(rank);
      const std::string name = "编辑框_" + digits;
      SCOPED_TRACE(digits);
      const ControlSpec* spec = find_control(name);
      ASSERT_NE(spec, nullptr);
      EXPECT_EQ(spec->kind, ControlKind::Edit);
      EXPECT_EQ(spec->page, kPageHeroes);
      // Columns lie 82 apart: slot 3 starts at 34 + 82 * 2 = 198, the same left edge as its
      // caption 标签6 in kLayout.
      EXPECT_EQ(spec->geometry, (Geometry{34 + 82 * (slot - 1), tops[rank - 1], 35, 20}));
      EXPECT_EQ(model.text(*spec), texts[slot - 1][rank - 1]);
      // hero_box takes the same one-based pair and must name the very box that stands at this
      // place; the names are compared as text, not as pointers.
      EXPECT_STREQ(hero_box(slot, rank), name.c_str());
    }
  }
  // Slots and ranks count from one, so 0 is already outside, and 5 and 6 are the first numbers
  // past the four slots and five ranks. Such a pair gives null, not a name that no control has.
  EXPECT_EQ(hero_box(0, 1), nullptr);
  EXPECT_EQ(hero_box(5, 1), nullptr);
  EXPECT_EQ(hero_box(1, 6), nullptr);
}

TEST(ControlTable, ItemsColumnsAndTitle) {
  const ControlSpec& tab = *find_control("选择夹1");
  // Asserted and not merely expected, since the lines below index up to 3.
  ASSERT_EQ(tab.items.size(), 4u);
  EXPECT_STREQ(tab.items[0], "基本选项");
  EXPECT_STREQ(tab.items[1], "角色备选");
  EXPECT_STREQ(tab.items[2], "通天塔");
  EXPECT_STREQ(tab.items[3], "设置");

  const ControlSpec& combo = *find_control("组合框1");
  const char* items[] = {"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "1"};
  // The sizes must agree before the loop indexes both lists with the same i.
  ASSERT_EQ(combo.items.size(), std::size(items));
  for (std::size_t i = 0; i < std::size(items); ++i) EXPECT_STREQ(combo.items[i], items[i]);
  // The selection is a zero-based position, not the card's value: K, Q, J, 10 and 9 take 0 to 4,
  // which makes 5 the "8" checked on the next line.
  EXPECT_EQ(WindowModel().selection(combo), 5);
  EXPECT_STREQ(combo.items[5], "8");

  const ControlSpec& list = *find_control("超级列表框1");
  // The fourth column is narrower than the others. Together they take 60 + 60 + 60 + 50 + 60 = 290
  // of the list's 297.
  const ListColumn columns[] = {{"角色1", 60}, {"角色2", 60}, {"角色3", 60}, {"角色4", 50}, {"塔层", 60}};
  ASSERT_EQ(list.columns.size(), std::size(columns));
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    EXPECT_STREQ(list.columns[i].caption, columns[i].caption);
    EXPECT_EQ(list.columns[i].width, columns[i].width);
  }

  // rfind with start position 0 can match only at the very beginning, so this is a prefix test;
  // the size check after it demands that the title goes on beyond the prefix.
  EXPECT_EQ(std::string(kWindowTitle).rfind("SorvaneKethra辅助 V1.5 BY Ithelwyn ", 0), 0u);
  EXPECT_GT(std::string(kWindowTitle).size(), std::string("SorvaneKethra辅助 V1.5 BY Ithelwyn ").size());
  // These two have an entry in the table but nothing to show on the window, which is why the total
  // in NamesIdsContainersAndGroupsHoldTogether adds 2 to the layout and the hero grid.
  EXPECT_FALSE(find_control("气球提示框1")->visible);
  EXPECT_FALSE(find_control("ZIP压缩1")->visible);
}

TEST(ControlTable, EventTableBindsEachHandlerToItsControl) {
  struct Row {
    // Null stands for the window itself, whose events belong to no control.
    const char* control;
    EventKind event;
    const char* handler;
  };
  const Row rows[] = {
      {nullptr, EventKind::Created, "OnWindowCreated"},
      {nullptr, EventKind::FirstActivated, "OnWindowFirstActivated"},
      {nullptr, EventKind::Closing, "OnWindowClosing"},
      {"按钮_打开游戏", EventKind::Clicked, "BindGameWindow"},
      {"按钮_启动", EventKind::Clicked, "StartStopToggle"},
      {"按钮_清空记录", EventKind::Clicked, "ClearActionLog"},
      {"选择框_任务", EventKind::Clicked, "OnDailyTasksClicked"},
      {"单选框_通天塔", EventKind::Clicked, "OnModeTowerClicked"},
      {"单选框_组队", EventKind::Clicked, "OnModeTeamClicked"},
      {"单选框_逐鹿台", EventKind::Clicked, "OnModeArenaClicked"},
      {"单选框_即时战斗", EventKind::Clicked, "OnModeInstantBattleClicked"},
      {"单选框_刷图", EventKind::Clicked, "OnModeGrindingClicked"},
      {"按钮_添加", EventKind::Clicked, "AddTowerTask"},
      {"按钮_删除", EventKind::Clicked, "DeleteTowerTask"},
      {"按钮_清空塔层", EventKind::Clicked, "ClearTowerTasks"},
      {"编辑框6", EventKind::KeyDown, "OnFloorBoxKeyDown"},
      {"超级列表框1", EventKind::RowSelected, "OnTowerRowSelected"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.handler);
    EXPECT_STREQ(handler_for(row.control, row.event), row.handler);
  }
  // Makes the match exact in both directions: a binding added to the table without a row here
  // fails on the count, though each row above still finds its handler.
  EXPECT_EQ(event_bindings().size(), std::size(rows));
  // Controls that only hold values have no handler.
  EXPECT_EQ(handler_for("选择框_主城", EventKind::Clicked), nullptr);
  EXPECT_EQ(handler_for("单选框_顺序", EventKind::Clicked), nullptr);
  // The control and the event count together: KeyDown is bound for 编辑框6, and the same event on
  // 编辑框1 finds nothing.
  EXPECT_EQ(handler_for("编辑框1", EventKind::KeyDown), nullptr);
}

TEST(ControlTable, NamesIdsContainersAndGroupsHoldTogether) {
  std::set<std::string> names;
  std::set<int> ids;
  // Maps a group's number to how many of its buttons start checked. The += below enters a group
  // even when it adds 0, so the last check catches a group with no checked button as well as one
  // with two.
  std::map<int, int> checked_in_group;
  for (const ControlSpec& spec : all_controls()) {
    SCOPED_TRACE(spec.name);
    // insert reports false in `second` when the value was already in the set, so one pass finds
    // duplicates among both names and ids.
    EXPECT_TRUE(names.insert(spec.name).second) << "name twice";
    EXPECT_TRUE(ids.insert(spec.id).second) << "id twice";
    EXPECT_GT(spec.id, 0);
    EXPECT_LT(spec.id, 0xFFFF);  // fits a WM_COMMAND word
    if (spec.radio_group != 0) checked_in_group[spec.radio_group] += spec.checked ? 1 : 0;
    // Compares two truths, which covers both directions: a radio button must have a group, and no
    // other kind may have one.
    EXPECT_EQ(spec.radio_group != 0, spec.kind == ControlKind::RadioButton);
    if (spec.container == nullptr) {
      // A control without a container stands directly on the window and belongs to no page. The
      // checks below all need a container, so the loop moves on.
      EXPECT_EQ(spec.page, kNoPage);
      continue;
    }
    // A container comes first, lies on the same page, and holds the control
    // inside its own rectangle.
    const ControlSpec* container = find_control(spec.container);
    ASSERT_NE(container, nullptr);
    // Comparing addresses compares positions in the table: whoever walks it from front to back
    // meets a container before the controls it holds.
    EXPECT_LT(container, &spec);
    EXPECT_TRUE(container->kind == ControlKind::TabControl || container->kind == ControlKind::GroupBox);
    // A group box and its contents must share a page, or the frame would be shown without them.
    // The tab control is left out because it stands on the window with kNoPage while its children
    // each have a page.
    if (container->kind == ControlKind::GroupBox) {
      EXPECT_EQ(container->page, spec.page);
    }
    EXPECT_GE(spec.page, 0);
    EXPECT_LT(spec.page, kPageCount);
    EXPECT_GE(spec.geometry.left, 0);
    EXPECT_GE(spec.geometry.top, 0);
    // The right edge may touch the container's but not pass it: 单选框_即时战斗 ends at 74 + 71 = 145
    // within the 151 of 分组框1. The next line asks the same of the bottom edge.
    EXPECT_LE(spec.geometry.left + spec.geometry.width, container->geometry.width);
    EXPECT_LE(spec.geometry.top + spec.geometry.height, container->geometry.height);
  }
  // The layout above, the hero grid and the two units not shown: nothing more.
  EXPECT_EQ(names.size(), std::size(kLayout) + kHeroSlots * kHeroRanks + 2);
  for (auto [group, count] : checked_in_group) EXPECT_EQ(count, 1) << "group " << group;
  // Catches a binding whose control was renamed or taken out of the table; window events name no
  // control and are passed over.
  for (const EventBinding& binding : event_bindings()) {
    if (binding.control != nullptr) {
      EXPECT_NE(find_control(binding.control), nullptr) << binding.handler;
    }
  }
}

// What holds each control, what kind it is, and which radio buttons share a
// group: the places and first states above are relative to these.
TEST(ControlTable, ContainersKindsAndRadioGroups) {
  using K = ControlKind;
  // The controls that share both a container and a page. The page is needed as well because the
  // tab control holds controls on four pages and so appears in four rows.
  struct Held {
    const char* container;  // nullptr: the window
    int page;
    std::vector<std::pair<const char*, ControlKind>> controls;
  };
  const Held held[] = {
      {nullptr, kNoPage,
       {{"选择夹1", K::TabControl}, {"标签_提示", K::StatusLabel}, {"按钮_打开游戏", K::Button},
        {"按钮_启动", K::Button}, {"气球提示框1", K::BalloonTips}, {"ZIP压缩1", K::ZipArchive}}},
      {"选择夹1", kPageBasic,
       {{"选择框_登陆", K::CheckBox}, {"选择框_关闭窗口", K::CheckBox}, {"分组框2", K::GroupBox},
        {"分组框1", K::GroupBox}, {"标签14", K::Label}, {"编辑框_动作记录", K::ActionLog},
        {"按钮_清空记录", K::Button}}},
      {"分组框2", kPageBasic,
       {{"选择框_任务", K::CheckBox}, {"选择框_主城", K::CheckBox}, {"选择框_市集", K::CheckBox},
        {"选择框_熔炼炉", K::CheckBox}, {"选择框_校练场", K::CheckBox}, {"选择框_招贤馆", K::CheckBox},
        {"选择框_逐鹿台1", K::CheckBox}}},
      {"分组框1", kPageBasic,
       {{"单选框_通天塔", K::RadioButton}, {"分组框5", K::GroupBox}, {"单选框_组队", K::RadioButton},
        {"单选框_刷图", K::RadioButton}, {"单选框_逐鹿台", K::RadioButton}, {"单选框_即时战斗", K::RadioButton}}},
      {"分组框5", kPageBasic, {{"单选框_顺序", K::RadioButton}, {"单选框_逆序", K::RadioButton}}},
      {"选择夹1", kPageHeroes,
       {{"标签4", K::Label}, {"标签5", K::Label}, {"标签6", K::Label}, {"标签10", K::Label}, {"标签13", K::Label}}},
      {"选择夹1", kPageTower,
       {{"标签1", K::Label}, {"编辑框1", K::Edit}, {"标签2", K::Label}, {"编辑框2", K::Edit}, {"标签3", K::Label},
        {"编辑框3", K::Edit}, {"标签9", K::Label}, {"编辑框4", K::Edit}, {"标签7", K::Label}, {"编辑框6", K::Edit},
        {"按钮_添加", K::Button}, {"按钮_删除", K::Button}, {"按钮_清空塔层", K::Button},
        {"超级列表框1", K::ListView}}},
      {"选择夹1", kPageSettings,
       {{"分组框3", K::GroupBox}, {"分组框4", K::GroupBox}, {"分组框6", K::GroupBox}, {"分组框7", K::GroupBox}}},
      {"分组框3", kPageSettings, {{"标签8", K::Label}, {"组合框1", K::DropDownList}}},
      {"分组框4", kPageSettings, {{"单选框1", K::RadioButton}, {"单选框2", K::RadioButton}}},
      {"分组框6", kPageSettings, {{"单选框4", K::RadioButton}, {"单选框3", K::RadioButton}}},
      {"分组框7", kPageSettings, {{"图片框2", K::PictureBox}}},
  };
  for (const Held& h : held) {
    for (const auto& [name, kind] : h.controls) {
      SCOPED_TRACE(name);
      const ControlSpec* spec = find_control(name);
      ASSERT_NE(spec, nullptr);
      EXPECT_EQ(spec->kind, kind);
      EXPECT_EQ(spec->page, h.page);
      if (h.container == nullptr) {
        // The window as container is a null pointer, which is compared as such; a named container
        // is compared by its text.
        EXPECT_EQ(spec->container, nullptr);
      } else {
        EXPECT_STREQ(spec->container, h.container);
      }
    }
  }
  // The word-wrapped labels.
  for (const ControlSpec& spec : all_controls()) {
    const std::string_view name = spec.name;
    // An equality, so a further wrapped label fails just as a missing one does. The two named here
    // are those whose captions hold line breaks.
    EXPECT_EQ(spec.word_wrap, name == "标签13" || name == "标签8") << spec.name;
  }
  // Four groups; the order group is one of its own inside the mode group.
  const std::vector<std::vector<const char*>> groups = {
      {"单选框_通天塔", "单选框_组队", "单选框_刷图", "单选框_逐鹿台", "单选框_即时战斗"},
      {"单选框_顺序", "单选框_逆序"},
      {"单选框1", "单选框2"},
      {"单选框4", "单选框3"}};
  // The numbers of the groups seen so far. They must differ from one another, but which number a
  // group has is left free.
  std::set<int> numbers;
  std::size_t radios = 0;
  for (const auto& group : groups) {
    // The first button's number is the measure for the rest of its group.
    const int number = find_control(group.front())->radio_group;
    EXPECT_TRUE(numbers.insert(number).second) << group.front();
    for (const char* name : group) EXPECT_EQ(find_control(name)->radio_group, number) << name;
    radios += group.size();
  }
  std::size_t all_radios = 0;
  for (const ControlSpec& spec : all_controls()) all_radios += spec.kind == K::RadioButton ? 1 : 0;
  // Compares the whole table with the 5 + 2 + 2 + 2 = 11 buttons listed above, so a new radio
  // button that is missing from the lists fails here.
  EXPECT_EQ(all_radios, radios);
}

TEST(ControlTable, ClientGeometryAddsEveryContainer) {
  struct Case {
    const char* name;
    Geometry client;
  };
  // The leading terms are the containers' corners from the outside in. For 单选框_逆序 they are the tab
  // control at {5, 5}, 分组框1 at {8, 191} and 分组框5 at {11, 39}; with its own {72, 13} that makes
  // left 96 and top 248. Width and height stay as they are in the table.
  const Case cases[] = {
      {"按钮_启动", {296, 375, 80, 20}},           // on the window
      {"编辑框6", {5 + 224, 5 + 29, 28, 20}},      // on a page
      {"选择框_主城", {5 + 8 + 14, 5 + 60 + 24, 58, 16}},  // in a group box
      {"单选框_逆序", {5 + 8 + 11 + 72, 5 + 191 + 39 + 13, 46, 20}},  // two group boxes deep
  };
  for (const Case& c : cases) EXPECT_EQ(client_geometry(*find_control(c.name)), c.client) << c.name;
}

}  // namespace
}  // namespace kethra::control::ui
