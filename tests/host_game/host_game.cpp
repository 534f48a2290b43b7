/*
 * Builds the surroundings of a host test: a drive C in a temporary folder with reset registries
 * and a virtual clock, and a game window made of a pixel frame and a record of input. FakeGame
 * registers one FakeScreen as both display and input, so what the component captures and clicks
 * ends up in the object the test inspects. A mutex guards the frame and the recorded lists. The
 * sandbox comes first, since template files are written through its drive C.
 */
#include "tests/host_game/host_game.h"

#include <cstdlib>
#include <filesystem>

#include "bridge/host/com_registry.h"
#include "component/host/window_backends.h"
#include "component/imaging/bmp.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace kethra::testing {

HostSandbox::HostSandbox() : clock(std::make_shared<platform::VirtualClock>(1'000'000)) {
  // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
  // literal. It returns null on failure, which selects the fixed folder.
  char pattern[] = "/tmp/kethra-host-XXXXXX";
  const char* made = mkdtemp(pattern);
  native_root = made != nullptr ? made : "/tmp/kethra-host-fallback";
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  platform::host_reset_message_boxes();
  platform::set_host_drive_root('C', native_root);
  platform::create_directory("C:\\kethra");
  platform::create_directory("C:\\temp");
  platform::create_directory("C:\\desktop");
  platform::set_current_directory("C:\\kethra");
  platform::set_host_run_directory("C:\\kethra");
  platform::set_host_special_folder(platform::kFolderTemporary, "C:\\temp\\");
  platform::set_host_special_folder(platform::kFolderDesktop, "C:\\desktop\\");
  platform::set_current_clock(clock);
}

HostSandbox::~HostSandbox() {
  platform::set_before_rename_hook({});
  platform::set_current_clock(nullptr);
  platform::host_reset_registry();
  bridge::host::reset_com_registry();
  platform::host_reset_message_boxes();
  // With an error_code, remove_all reports a file system error there instead of throwing out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(native_root, ignored);
}

FakeScreen::FakeScreen(int width, int height)
    : width_(width), height_(height), frame_(width, height, imaging::rgb(0x202020)) {}

void FakeScreen::place_template(const std::string& bmp_path, int x, int y, int seed, int size) {
  imaging::Bitmap picture(size, size);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      // The unsigned factor makes the product wrap modulo 2^32, and the low 24 bits become the
      // colour. With seed 0, pixel (1, 0) gets 131 * 2654435761, which leaves 0x634593.
      const unsigned value = static_cast<unsigned>((seed * 7919 + i * 131 + j * 977) * 2654435761u);
      picture.at(i, j) = imaging::rgb(value & 0xFFFFFF);
    }
  }
  // Set after the loop, which would overwrite them: the four corners differ from one another
  // whatever the seed.
  picture.at(0, 0) = imaging::rgb(0xFF0000);
  picture.at(size - 1, 0) = imaging::rgb(0x00FF00);
  picture.at(0, size - 1) = imaging::rgb(0x0000FF);
  picture.at(size - 1, size - 1) = imaging::rgb(0xFFFF00);
  const std::filesystem::path file(platform::host_native_path(bmp_path));
  std::filesystem::create_directories(file.parent_path());
  imaging::write_bmp_file(file, picture);
  std::lock_guard lock(mutex_);
  for (int j = 0; j < size; ++j) {
    for (int i = 0; i < size; ++i) {
      // Parts outside the frame are clipped while the file keeps the whole picture: 12 pixels
      // placed at x = 1095 in a frame 1100 wide show 5 columns.
      if (frame_.contains(x + i, y + j)) frame_.at(x + i, y + j) = picture.at(i, j);
    }
  }
}

void FakeScreen::clear_templates() {
  std::lock_guard lock(mutex_);
  // Resets the frame alone; the BMP files already written stay on the drive.
  frame_ = imaging::Bitmap(width_, height_, imaging::rgb(0x202020));
}

void FakeScreen::tint(int x, int y, int count, int delta) {
  std::lock_guard lock(mutex_);
  const auto moved = [delta](std::uint8_t channel) {
    // Decided per channel, so one pixel can move both ways: with a delta of 10, 100 becomes 110,
    // but 250 would reach 260 and becomes 240.
    return static_cast<std::uint8_t>(channel + delta <= 255 ? channel + delta : channel - delta);
  };
  for (int i = 0; i < count; ++i) {
    imaging::Pixel& pixel = frame_.at(x + i, y);
    pixel = {moved(pixel.b), moved(pixel.g), moved(pixel.r), pixel.a};
  }
}

std::vector<std::array<int, 4>> FakeScreen::captures() const {
  std::lock_guard lock(mutex_);
  return captures_;
}

std::vector<std::string> FakeScreen::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

bool FakeScreen::capture(const imaging::Rect& area, imaging::Bitmap& out) {
  std::lock_guard lock(mutex_);
  captures_.push_back({area.left, area.top, area.right, area.bottom});
  out = imaging::Bitmap(area.width(), area.height());
  for (int j = 0; j < area.height(); ++j) {
    for (int i = 0; i < area.width(); ++i) out.at(i, j) = frame_.at(area.left + i, area.top + j);
  }
  return true;
}

bool FakeScreen::move_to(int x, int y) {
  std::lock_guard lock(mutex_);
  x_ = x;
  y_ = y;
  events_.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  return true;
}

bool FakeScreen::button_down(component::MouseButton) {
  const int attempt = ++click_attempts_;
  // Runs before the failure check, so a callback that calls fail_next_clicks affects this very
  // press. The mutex is not held here, which lets the callback use tint or place_template; they
  // lock it themselves.
  if (on_click_attempt) on_click_attempt(attempt);
  if (failing_clicks_ > 0) {
    --failing_clicks_;
    return false;
  }
  return true;
}

bool FakeScreen::button_up(component::MouseButton) {
  std::lock_guard lock(mutex_);
  // A click is recorded on release, at the position of the last move_to; a failed press adds no
  // entry itself.
  events_.push_back("click " + std::to_string(x_) + "," + std::to_string(y_));
  return true;
}

FakeGame::FakeGame(int width, int height) : screen(std::make_shared<FakeScreen>(width, height)) {
  pid = platform::host_register_process("GAME.EXE");
  window = platform::host_register_window(pid, "GAME", "GameWindow", true);
  component::host::register_window_backend(window, {screen, screen});
}

FakeGame::~FakeGame() {
  // Undone in reverse order of the constructor: the backend goes before the process that owns the
  // window.
  component::host::unregister_window_backend(window);
  platform::host_unregister_process(pid);
}

}  // namespace kethra::testing
