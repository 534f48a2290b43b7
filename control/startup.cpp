#include "control/startup.h"

#include <ctime>

#include "bridge/automation_wrapper.h"
#include "control/modes.h"
#include "control/run_control.h"
#include "control/settings.h"
#include "control/tower_list.h"
#include "control/ui/window.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/text.h"

namespace kethra::control {

const ControlHint kStartupHints[2] = {
    {ui::kFinishingBlowRadio, "选择此项，使用补刀技能，也可能对友方或自己！不建议使用！"},
    {ui::kNoFinishingBlowRadio, "选择此项，不使用补刀技能！"},
};

namespace {

// Second of one reading of the local time plus the minute of a second one.
std::uint32_t clock_seed() {
  const auto local_field = [](int std::tm::*field) {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    return local != nullptr ? local->*field : 0;
  };
  const int second = local_field(&std::tm::tm_sec);
  const int minute = local_field(&std::tm::tm_min);
  return static_cast<std::uint32_t>(second + minute);
}

}  // namespace

void OnWindowCreated(RunContext& context) { PrepareRunEnvironment(context); }

void PrepareRunEnvironment(RunContext& context) {
  platform::seed_random(clock_seed());
  context.resource_folder = platform::get_special_folder(platform::kFolderTemporary);
  context.settings_folder = platform::get_current_directory() + "\\";
  context.screenshot_folder = platform::get_special_folder(platform::kFolderDesktop) + "截图\\";
  platform::create_directory(context.screenshot_folder);
}

void OnWindowFirstActivated(RunContext& context) {
  context.init_thread.start([&context](std::stop_token) { InitThreadMain(context); });
  context.window.set_disabled(ui::kOpenGameButton, false);
}

void InitThreadMain(RunContext& context) { StartupInit(context); }

void StartupInit(RunContext& context) {
  ui::Window& window = context.window;
  const std::string millis = CurrentMillisText();
  platform::seed_random(static_cast<std::uint32_t>(platform::to_integer(platform::text_right(millis, 6))));
  window.set_text(ui::kStatusLabel, kInitialisingText);
  for (const ModeRow& mode : mode_table()) {
    if (mode.hint != nullptr) window.show_control_tip(mode.radio_button, mode.hint, -1);
  }
  for (const ControlHint& hint : kStartupHints) window.show_control_tip(hint.control, hint.text, -1);

  // The boxes are saved under "1" to "4" and restored from "10" to "40".
  for (int slot = 1; slot <= ui::kTowerHeroBoxCount; ++slot) {
    window.set_text(ui::kTowerEntryBoxes[slot - 1], read_setting(context, "角色", std::to_string(slot * 10)));
  }
  load_tower_list(context);
  window.set_text(ui::kStatusLabel, kInitialisedText);
}

std::string CurrentMillisText() { return std::to_string(platform::system_time_ms()); }

void OnWindowClosing(RunContext& context) {
  // A run still on when the window closes is stopped as by 停止, tower row
  // included, or the progress of the run would be lost.
  const bool run_on = context.window.caption(ui::kStartButton) == kStopCaption;
  context.window_closing.request_stop();
  context.running = false;
  context.worker.request_stop();
  context.worker.join();
  context.init_thread.join();
  // What those threads wrote to the window (the restored hero boxes and task
  // rows) may still wait in the window's queue; it lands before the save
  // reads the controls, or a quick close would write an empty task list.
  context.window.process_pending();
  if (run_on) write_setting(context, "通天塔", "塔层", platform::to_text(context.tower_row.load()));
  context.automation->UnBindWindow();
  context.automation->ReleaseAutomationObject();
  SaveSettings(context);
}

}  // namespace kethra::control
