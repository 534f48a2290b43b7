#include "control/window_handlers.h"

#include "control/ui/window.h"
#include "platform/message_box.h"

namespace kethra::control {

const char* const kCityTaskBoxes[6] = {"选择框_主城",   "选择框_市集",   "选择框_招贤馆",
                                       "选择框_熔炼炉", "选择框_校练场", "选择框_逐鹿台1"};

namespace {
constexpr const char* kRequiredBoxes[4] = {"编辑框1", "编辑框2", "编辑框3", "编辑框6"};
constexpr const char* kColumnBoxes[5] = {"编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框6"};
constexpr const char* kFloorBox = "编辑框6";
}  // namespace

void AddTowerTask(RunContext& context) {
  ui::Window& window = context.window;
  for (const char* box : kRequiredBoxes) {
    if (window.text(box).empty()) {
      window.message_box("角色序号未填写完整或层数未填写！", "", platform::kMbOk);
      return;
    }
  }
  std::vector<std::string> cells;
  for (const char* box : kColumnBoxes) cells.push_back(window.text(box));
  window.listview_append_row(ui::kTowerList, std::move(cells));
}

void OnFloorBoxKeyDown(RunContext& context, int key_code, int /*modifiers*/) {
  if (key_code != kEnterKey) return;
  AddTowerTask(context);
  context.window.set_text(kFloorBox, "");
}

void ClearActionLog(RunContext& context) { context.window.set_text(ui::kActionLog, ""); }

void OnDailyTasksClicked(RunContext& context) {
  ui::Window& window = context.window;
  if (window.checked("选择框_任务")) {
    for (const char* box : kCityTaskBoxes) window.set_disabled(box, false);
    return;
  }
  for (const char* box : kCityTaskBoxes) window.set_checked(box, false);
  for (const char* box : kCityTaskBoxes) window.set_disabled(box, true);
}

}  // namespace kethra::control
