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
#include "file_name_check.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "play/action_log.h"
#include "play/session.h"
#include "resources/catalogue.h"
#include "tests/bridge/fake_object.h"

using namespace kethra;
using kethra::fuzz::one_file_name;

namespace {

constexpr int kSlots = 3;
constexpr std::size_t kMaxReadingBytes = 400;  // longer than any path may be
constexpr std::size_t kMaxFolderBytes = 260;
constexpr int kExitButtonX = 520, kExitButtonY = 650;

// The component as the stage exit sees it: the exit button is found at every
// search, each Ocr gives the next fuzzed reading, every click and capture
// succeeds and the capture's file name is kept.
struct RewardPanel {
  std::vector<std::string> readings;
  std::vector<std::string> captures;
  std::size_t next = 0;
  std::shared_ptr<bridge::testing::FakeObject> object = std::make_shared<bridge::testing::FakeObject>();

  RewardPanel() {
    object->answer_text("FindPicEx", "0," + std::to_string(kExitButtonX) + "," + std::to_string(kExitButtonY));
    object->on("Ocr", [this](std::span<bridge::Arg>, bridge::ResultKind, bridge::Reply& reply) {
      if (next < readings.size()) reply.text = readings[next++];
      return true;
    });
    object->on("Capture", [this](std::span<bridge::Arg> args, bridge::ResultKind, bridge::Reply& reply) {
      captures.push_back(args[4].text);
      reply.number = 1;
      return true;
    });
    for (const char* method : {"MoveTo", "LeftClick", "UseDict"}) object->answer_number(method, 1);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::string folder = in.ConsumeRandomLengthString(kMaxFolderBytes) + "截图\\";
  auto panel = std::make_unique<RewardPanel>();
  // Per slot the name (item dictionary), then the count (count dictionary).
  for (int i = 0; i < 2 * kSlots; ++i) panel->readings.push_back(in.ConsumeRandomLengthString(kMaxReadingBytes));

  bridge::AutomationWrapper automation;
  automation.AttachObject(panel->object);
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
