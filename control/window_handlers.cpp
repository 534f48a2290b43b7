#include "control/window_handlers.h"

#include "control/ui/window.h"
#include "platform/message_box.h"

namespace kethra::control {

namespace {
// 角1 to 角3 and the floor must be filled; 角4 may stay empty.
constexpr const char* kRequiredBoxes[4] = {ui::kTowerEntryBoxes[0], ui::kTowerEntryBoxes[1],
                                           ui::kTowerEntryBoxes[2], ui::kFloorBox};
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
  for (const char* box : ui::kTowerEntryBoxes) cells.push_back(window.text(box));
  window.listview_append_row(ui::kTowerList, std::move(cells));
}

void OnFloorBoxKeyDown(RunContext& context, int key_code, int /*modifiers*/) {
  if (key_code != kEnterKey) return;
  AddTowerTask(context);
  context.window.set_text(ui::kFloorBox, "");
}

void ClearActionLog(RunContext& context) { context.window.set_text(ui::kActionLog, ""); }

void OnDailyTasksClicked(RunContext& context) {
  ui::Window& window = context.window;
  if (window.checked(ui::kDailyTasksBox)) {
    for (const char* box : ui::kCityTaskBoxes) window.set_disabled(box, false);
    return;
  }
  for (const char* box : ui::kCityTaskBoxes) window.set_checked(box, false);
  for (const char* box : ui::kCityTaskBoxes) window.set_disabled(box, true);
}

}  // namespace kethra::control
