// "打开游戏": start the game until its process runs, set up the component,
// create the automation object and bind the game window.
#pragma once

#include "control/run_context.h"

namespace kethra::control {

inline constexpr const char* kBoundText = "可以开始挂机了o(*￣▽￣*)ブ";
inline constexpr const char* kBindRefusedText = "窗口绑定失败0，请重启或联系作者！";
inline constexpr const char* kObjectFailedText = "窗口绑定失败1，请重启或联系作者！";
// Pause between two starts of the game executable.
inline constexpr int kGameStartPauseMs = 2000;

// Click handler of 按钮_打开游戏 (window thread). Its waits keep the window's
// events running and end when the window closes.
void BindGameWindow(RunContext& context);

}  // namespace kethra::control
