// The stage exit's reward texts: the names and counts the component reads
// from the three reward slots are any text. Each slot that reads something is
// logged as its own line, every screenshot of a reward lands directly in the
// screenshot folder within MAX_PATH with whole characters, and the panel's
// button is still pressed.
#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "battle/screenshot_name.h"
#include "battle/stage_exit.h"
#include "bridge/automation_wrapper.h"
#include "bridge/dispatch.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "play/action_log.h"
#include "play/session.h"
#include "resources/catalogue.h"

using namespace kethra;

namespace {

constexpr int kSlots = 3;
constexpr std::size_t kMaxReadingBytes = 400;  // longer than any path may be
constexpr std::size_t kMaxFolderBytes = 260;
constexpr int kExitButtonX = 520, kExitButtonY = 650;

// The component as the stage exit sees it: the exit button is found at every
// search, each Ocr gives the next fuzzed reading, every click and capture
// succeeds and the capture's file name is kept.
class RewardPanel final : public bridge::Dispatch {
 public:
  std::vector<std::string> readings;
  std::vector<std::string> captures;

  bool get_id(std::string_view name, std::int32_t& id) override {
    for (std::size_t i = 0; i < std::size(kMethods); ++i) {
      if (name == kMethods[i]) {
        id = static_cast<std::int32_t>(i);
        return true;
      }
    }
    return false;
  }
  bool invoke(std::int32_t id, std::span<bridge::Arg> args, bridge::ResultKind, bridge::Reply& reply) override {
    const std::string_view name = kMethods[id];
    reply = {};
    if (name == "FindPicEx") {
      reply.text = "0," + std::to_string(kExitButtonX) + "," + std::to_string(kExitButtonY);
    } else if (name == "Ocr") {
      if (next_ < readings.size()) reply.text = readings[next_++];
    } else if (name == "Capture") {
      captures.push_back(args[4].text);
      reply.number = 1;
    } else {
      reply.number = 1;  // MoveTo, LeftClick, UseDict
    }
    return true;
  }

 private:
  static constexpr std::string_view kMethods[] = {"FindPicEx", "Ocr", "Capture", "MoveTo", "LeftClick", "UseDict"};
  std::size_t next_ = 0;
};

bool lead_byte(unsigned char c) { return c >= 0x81 && c <= 0xfe; }
bool trail_byte(unsigned char c) { return c >= 0x40 && c <= 0xfe && c != 0x7f; }

// The file name after the folder: whole characters and no separator.
bool one_file_name(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (lead_byte(c)) {
      if (i + 1 >= name.size() || !trail_byte(static_cast<unsigned char>(name[i + 1]))) return false;
      ++i;
    } else if (c == '\\' || c == '/' || c == ':' || c < 0x20 || c >= 0x7f) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::string folder = in.ConsumeRandomLengthString(kMaxFolderBytes) + "截图\\";
  auto panel = std::make_shared<RewardPanel>();
  // Per slot the name (item dictionary), then the count (count dictionary).
  for (int i = 0; i < 2 * kSlots; ++i) panel->readings.push_back(in.ConsumeRandomLengthString(kMaxReadingBytes));

  bridge::AutomationWrapper automation;
  automation.AttachObject(panel);
  platform::VirtualClock clock;
  std::stop_source stop;
  play::MemoryActionLog log;
  play::RunSettings settings;
  std::atomic<platform::WindowHandle> bound_window{0};
  std::atomic<bool> running{true};
  play::Session session{.automation = automation,
                        .clock = clock,
                        .stop = stop.get_token(),
                        .action_log = log,
                        .settings = settings,
                        .catalogue = resources::catalogue(),
                        .resource_folder = "X:\\temp\\",
                        .screenshot_folder = folder,
                        .bound_window = bound_window,
                        .running = running};

  if (battle::ExitTowerStage(session) != 1) std::abort();

  // One line per slot that read anything, as read without blanks, then the button's.
  std::string lines;
  for (int slot = 0; slot < kSlots; ++slot) {
    const std::string name = platform::remove_all_spaces(panel->readings[2 * slot]);
    const std::string count = platform::remove_all_spaces(panel->readings[2 * slot + 1]);
    if (!name.empty() || !count.empty()) lines += name + " " + count + "\r\n";
  }
  lines += "【退出关卡】\r\n";
  if (log.text() != lines) std::abort();

  for (const std::string& path : panel->captures) {
    if (!path.starts_with(folder) || !path.ends_with(".bmp")) std::abort();
    if (!one_file_name(std::string_view(path).substr(folder.size()))) std::abort();
    if (folder.size() + 7 <= battle::kMaxPathBytes && path.size() > battle::kMaxPathBytes) std::abort();
  }
  return 0;
}
