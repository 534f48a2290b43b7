// Message boxes.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <vector>

namespace kethra::platform {

// Flags and answers, with the values of the Windows MessageBox API.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconError = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconWarning = 0x30;
inline constexpr unsigned kMbIconInformation = 0x40;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

// Shows a modal box with GBK `text` and `caption` and returns the button
// pressed. Windows: MessageBoxW. Host: never blocks; returns the next
// scripted answer, kIdOk when none is scripted, and records the box.
int message_box(const std::string& text, const std::string& caption, unsigned flags = kMbOk);

// The same box, closed again when `stop` is requested while it is open (a
// box shown from a worker must not outlive the run: a stop or the window's
// closing ends it). Returns 0 when the stop closed it, or was already
// requested before (then nothing is shown); the answer otherwise.
int message_box_until_stopped(const std::string& text, const std::string& caption, unsigned flags,
                              const std::stop_token& stop);

// Replaces the system box (both builds) until cleared with an empty
// function: tests of the window layer answer boxes through it, so nothing
// modal ever waits for a user under Wine.
using MessageBoxHandler =
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;
void set_message_box_handler(MessageBoxHandler handler);

#if !defined(_WIN32)
struct ShownMessageBox {
  std::string text;
  std::string caption;
  unsigned flags = 0;
};
// Queues the answer for the next box.
void host_push_message_box_answer(int answer);
// Every box shown so far, oldest first.
std::vector<ShownMessageBox> host_message_boxes();
// Forgets shown boxes and scripted answers.
void host_reset_message_boxes();
#endif

}  // namespace kethra::platform
