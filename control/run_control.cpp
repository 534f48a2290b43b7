#include "control/run_control.h"

#include "control/discovery.h"
#include "control/flows/flow_context.h"
#include "control/modes.h"
#include "control/settings.h"
#include "control/ui/window.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "play/primitives.h"
#include "resources/resource_pack.h"
#include "resources/unpack.h"

namespace kethra::control {

namespace {

void start_run(RunContext& context) {
  ui::Window& window = context.window;
  window.set_text(ui::kStatusLabel, kRunningText);
  if (window.checked(ui::kModeTowerRadio) && window.listview_item_count(ui::kTowerList) == 0) {
    window.message_box(kNoTowerTasksText, "", platform::kMbOk);
    window.set_current_page(ui::kPageTower);
    // Nothing runs: the status must not go on claiming a run.
    window.set_text(ui::kStatusLabel, kIdleText);
    return;
  }
  context.running = true;
  window.set_caption(ui::kStartButton, kStopCaption);
  // The old worker has been asked to stop (or has ended by itself): wait for it.
  context.worker.request_stop();
  context.worker.join();
  context.worker.start([&context](std::stop_token stop) { WorkerMain(context, std::move(stop)); });
}

// The stop steps: status, caption, running flag, the worker told to end,
// the tower row written.
void stop_run(RunContext& context, const char* status) {
  ui::Window& window = context.window;
  window.set_text(ui::kStatusLabel, status);
  window.set_caption(ui::kStartButton, kStartCaption);
  context.running = false;
  context.worker.request_stop();
  write_setting(context, "通天塔", "塔层", platform::to_text(context.tower_row.load()));
}

// The flows' view of the run: the worker's session and the run's tower row,
// game window, settings file and question box.
flows::FlowContext flow_context(RunContext& context, play::Session& session) {
  flows::FlowContext flow{session, context.tower_row, context.bound_window.load(), {}, {}, {}, {}};
  flow.read_setting = [&context](const std::string& section, const std::string& key) {
    return read_setting(context, section, key);
  };
  flow.write_setting = [&context](const std::string& section, const std::string& key, const std::string& value) {
    write_setting(context, section, key, value);
  };
  flow.ask_yes_no = [&context, &session](const std::string& text) {
    return context.window.message_box_until_stopped(text, "", platform::kMbYesNo, session.stop);
  };
  return flow;
}

// Every block of the pack written and the archive expanded in full.
bool unpacked_in_full(const resources::UnpackOutcome& outcome) {
  return outcome.archive_expanded && outcome.empty_blocks == 0 &&
         outcome.files_written == static_cast<int>(resources::resource_pack().size());
}

// A run that ends by itself: the stop steps with `status`, on the window
// thread, unless the user has stopped the run meanwhile.
void end_run(RunContext& context, const char* status) {
  context.window.post([&context, status] {
    if (context.window.caption(ui::kStartButton) == kStopCaption) stop_run(context, status);
  });
}

void run_mode_loop(flows::FlowContext& flow, void (*round)(flows::FlowContext&)) {
  while (flow.session.running.load()) {
    flows::Pace(flow);
    round(flow);
  }
}

}  // namespace

void StartStopToggle(RunContext& context) {
  if (context.window.caption(ui::kStartButton) == kStartCaption) {
    start_run(context);
  } else {
    stop_run(context, kIdleText);
  }
}

void WorkerMain(RunContext& context, std::stop_token stop) {
  play::Session session = context.make_session(std::move(stop));
  try {
    UnpackResources(context, session);
  } catch (const platform::StopRequested&) {
    // The stop button: the run ends here.
  } catch (const flows::WindowLost&) {
    // The game went away under the run: it stops as at the stop button, and
    // the status line says why.
    end_run(context, kWindowLostText);
  } catch (const flows::RunCannotGoOn& ended) {
    // Nothing of the run can be played: it stops, and the status says why.
    end_run(context, ended.status);
  } catch (const std::exception& error) {
    context.window.edit_append_text(ui::kActionLog, std::string("运行中断：") + error.what() + "\r\n");
  }
}

void UnpackResources(RunContext& context, play::Session& session) {
  const resources::UnpackOutcome unpacked = resources::unpack_resource_pack(context.resource_folder);
  play::CheckStop(session);
  if (!unpacked_in_full(unpacked)) {
    play::Log(session, std::string(kResourcesNotUnpackedText) + "（" + context.resource_folder + "）\r\n");
    end_run(context, kResourcesNotUnpackedText);
    return;
  }
  play::SetDictionaries(session);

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
  flows::FlowContext flow = flow_context(context, session);
  const RunSettings& settings = context.settings;
  if (settings.flag(AutoLogin)) run_steps().login(flow);
  if (settings.flag(DailyTasks)) run_steps().city_tasks(flow);
  for (const ModeRow& mode : mode_table()) {
    if (!settings.flag(mode.flag)) continue;
    if (mode.repeats) {
      run_mode_loop(flow, mode.round);
    } else {
      mode.round(flow);
    }
    break;
  }
  play::DelayPumping(session, kRunEndPauseMs);
}

}  // namespace kethra::control

