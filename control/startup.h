// The main window's life cycle: the created event prepares the folders and
// the seed, the first activation starts the initialisation thread, closing
// unbinds, releases the component and saves the settings.
#pragma once

#include <string>

#include "control/run_context.h"

namespace kethra::control {

inline constexpr const char* kInitialisingText = "初始化中，请稍后...";
inline constexpr const char* kInitialisedText = "初始化完毕！请打开游戏窗口！";

// The hover hints of the mode and 补刀 radio buttons, in the order attached.
struct ControlHint {
  const char* control;
  const char* text;
};
extern const ControlHint kStartupHints[6];

void OnWindowCreated(RunContext& context);
// Seed, resource folder, settings folder, screenshot folder. (What the game
// looks like, its regions and template lists, is read from the catalogue.)
void PrepareRunEnvironment(RunContext& context);
// Starts the initialisation thread and enables 按钮_打开游戏.
void OnWindowFirstActivated(RunContext& context);
void InitThreadMain(RunContext& context);
// Status texts, hints, the four tower hero boxes and the tower list.
void StartupInit(RunContext& context);
// Milliseconds since 1970-01-01 00:00 UTC by the system clock, as decimal text.
std::string CurrentMillisText();
// Stops a run still going (and waits for its worker to unwind, so nothing
// calls the component while it is released), lets the window take what the
// worker and the initialisation thread wrote to it, then unbinds, releases
// the component object and saves the settings.
void OnWindowClosing(RunContext& context);

}  // namespace kethra::control
