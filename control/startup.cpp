#include "control/startup.h"

#include <sys/time.h>

#include <ctime>

#include "bridge/automation_wrapper.h"
#include "control/settings.h"
#include "control/tower_list.h"
#include "control/ui/window.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/text.h"

namespace kethra::control {

const ControlHint kStartupHints[6] = {
    {"单选框_通天塔", "选择此项，请确保当前在【城内】或【开始挑战】画面中！"},
    {"单选框_刷图", "选择此项，请确保当前在【地图】画面中！并选中要刷的首个人物！"},
    {"单选框_逐鹿台", "选择此项，请确保当前在【城内】或【开始匹配】画面中！"},
    {"单选框_即时战斗", "选择此项，请确保当前在【战斗】画面中！"},
    {"单选框4", "选择此项，使用补刀技能，也可能对友方或自己！不建议使用！"},
    {"单选框3", "选择此项，不使用补刀技能！"},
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
  for (const ControlHint& hint : kStartupHints) window.show_control_tip(hint.control, hint.text, -1);

  for (int slot = 1; slot <= 4; ++slot) {
    const std::string digits = std::to_string(slot * 10);
    window.set_text("编辑框" + std::to_string(slot), read_setting(context, "角色", digits));
  }
  load_tower_list(context);
  window.set_text(ui::kStatusLabel, kInitialisedText);
}

std::string CurrentMillisText() {
  // <chrono> cannot be used here: its unit suffixes do not exist in GBK.
  timeval now{};
  gettimeofday(&now, nullptr);
  const long long millis = static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
  return std::to_string(millis);
}

void OnWindowClosing(RunContext& context) {
  context.window_closing.request_stop();
  context.running = false;
  context.worker.request_stop();
  context.worker.join();
  context.init_thread.join();
  // What those threads wrote to the window (the restored hero boxes and task
  // rows) may still wait in the window's queue; it lands before the save
  // reads the controls, or a quick close would write an empty task list.
  context.window.process_pending();
  context.automation->UnBindWindow();
  context.automation->ReleaseAutomationObject();
  SaveSettings(context);
}

}  // namespace kethra::control
