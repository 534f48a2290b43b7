// Starting and stopping a run, and the worker's body.
#pragma once

#include <stop_token>

#include "control/run_context.h"

namespace kethra::control {

inline constexpr const char* kStartCaption = "启动";
inline constexpr const char* kStopCaption = "停止";
inline constexpr const char* kRunningText = "挂机中...";
inline constexpr const char* kIdleText = "未挂机...";
// The status line when the game window went away during a run.
inline constexpr const char* kWindowLostText = "游戏窗口已关闭，挂机已停止！";
// The status line when the run ends at once because the resource pack could
// not be written out (a file in the way of a folder, or a folder in the way
// of a file, in the temporary folder): without its templates a run would
// find nothing for as long as it lasts.
inline constexpr const char* kResourcesNotUnpackedText = "资源无法解压，挂机已停止！";
inline constexpr const char* kNoTowerTasksText = "未设置通天塔塔层！";
inline constexpr const char* kBindingFailedMessage = "窗口绑定失败！请重新打开窗口或联系作者！";
// The wait that ends every RunCityTasks.
inline constexpr int kRunEndPauseMs = 500;

// Click handler of 按钮_启动 (window thread): starts a run when the caption
// reads "启动", else stops it. A stop sets the worker's stop token (the worker
// unwinds at its next wait, click loop or component call) and writes the
// tower row; a new start joins the old worker before it begins.
void StartStopToggle(RunContext& context);

// The worker thread's entry: makes the run's session with the worker's stop
// token and runs UnpackResources; a stop unwinds to here.
void WorkerMain(RunContext& context, std::stop_token stop);
// Unpacks the resources (a pack that cannot be written out ends the run at
// once, as a stop with its own status), selects the dictionaries, refuses a
// failed binding, saves and loads the settings, then runs RunCityTasks.
void UnpackResources(RunContext& context, play::Session& session);
// Login, city tasks, then the chosen mode's loop, then a 500 ms wait.
void RunCityTasks(RunContext& context, play::Session& session);

}  // namespace kethra::control
