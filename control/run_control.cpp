#include "control/run_control.h"

#include "bridge/automation_wrapper.h"
#include "control/discovery.h"
#include "control/mode_routines.h"
#include "control/settings.h"
#include "control/ui/window.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "play/primitives.h"
#include "resources/unpack.h"

namespace kethra::control {

namespace {

void start_run(RunContext& context) {
  ui::Window& window = context.window;
  window.set_text(ui::kStatusLabel, kRunningText);
  if (window.checked("单选框_通天塔") && window.listview_item_count(ui::kTowerList) == 0) {
    window.message_box(kNoTowerTasksText, "", platform::kMbOk);
    window.set_current_page(ui::kPageTower);
    return;
  }
  context.running = true;
  window.set_caption(ui::kStartButton, kStopCaption);
  // The old worker has been asked to stop (or has ended by itself): wait for it.
  context.worker.request_stop();
  context.worker.join();
  context.worker.start([&context](std::stop_token stop) { WorkerMain(context, std::move(stop)); });
}

void stop_run(RunContext& context) {
  ui::Window& window = context.window;
  window.set_text(ui::kStatusLabel, kIdleText);
  window.set_caption(ui::kStartButton, kStartCaption);
  context.running = false;
  context.worker.request_stop();
  write_setting(context, "通天塔", "塔层", platform::to_text(context.tower_row.load()));
}

void run_mode_loop(RunContext& context, play::Session& session, void (*round)(RunContext&, play::Session&)) {
  while (context.running.load()) round(context, session);
}

}  // namespace

void StartStopToggle(RunContext& context) {
  if (context.window.caption(ui::kStartButton) == kStartCaption) {
    start_run(context);
  } else {
    stop_run(context);
  }
}

void WorkerMain(RunContext& context, std::stop_token stop) {
  play::Session session = context.make_session(std::move(stop));
  try {
    UnpackResources(context, session);
  } catch (const platform::StopRequested&) {
    // The stop button: the run ends here.
  } catch (const std::exception& error) {
    context.window.edit_append_text(ui::kActionLog, std::string("运行中断：") + error.what() + "\r\n");
  }
}

void UnpackResources(RunContext& context, play::Session& session) {
  resources::unpack_resource_pack(context.resource_folder);
  play::CheckStop(session);
  bridge::AutomationWrapper& automation = *context.automation;
  automation.SetDict(0, context.resource_folder + "1.txt");
  automation.SetDict(1, context.resource_folder + "2.txt");
  automation.SetDict(2, context.resource_folder + "3.txt");
  automation.UseDict(0);
  play::CheckStop(session);

  // The start writes "挂机中..." over the status before the worker runs, so the
  // outcome of the last binding is also kept apart from the label.
  const bool label_failed = platform::find_text(context.window.text(ui::kStatusLabel), "失败") != -1;
  if (label_failed || context.last_binding_failed.load()) {
    context.window.message_box(std::string(kBindingFailedMessage) + "\r\n" + kContactText, "",
                               platform::kMbOk);
    return;
  }
  SaveSettings(context);
  LoadSettings(context);
  play::CheckStop(session);
  RunCityTasks(context, session);
}

void RunCityTasks(RunContext& context, play::Session& session) {
  const RunSettings& settings = context.settings;
  if (settings.flag(AutoLogin)) RunLogin(context, session);
  if (settings.flag(DailyTasks)) RunCityTaskBlock(context, session);
  if (settings.flag(ModeTower)) {
    run_mode_loop(context, session, RunTower);
  } else if (settings.flag(ModeTeam)) {
    run_mode_loop(context, session, PlayTeamRound);
  } else if (settings.flag(ModeArena)) {
    run_mode_loop(context, session, PlayArenaRound);
  } else if (settings.flag(ModeInstantBattle)) {
    PlayBattle(context, session);
  } else if (settings.flag(ModeGrinding)) {
    run_mode_loop(context, session, PlayGrindingRound);
  }
  play::DelayPumping(session, kRunEndPauseMs);
}

}  // namespace kethra::control

