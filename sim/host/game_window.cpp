#include "sim/host/game_window.h"

#include <algorithm>
#include <mutex>

#include "component/host/window_backends.h"
#include "platform/text.h"

namespace kethra::sim {

GameDisplay::GameDisplay(std::shared_ptr<Game> game, std::shared_ptr<const GameClock> clock,
                         platform::VirtualClock* virtual_clock)
    : game_(std::move(game)), clock_(std::move(clock)), virtual_clock_(virtual_clock) {}

bool GameDisplay::alive() const { return open_ && !game_->closed(); }

void GameDisplay::close() { open_ = false; }

bool GameDisplay::capture(const imaging::Rect& area, imaging::Bitmap& out) {
  if (!open_) return false;
  std::int64_t now = clock_->now();
  game_->note_capture(area, now);
  const bool copied = game_->copy_area(area, out, now);
  // The screen is read as it is when the grab begins; the grab and the
  // search over it then take their time.
  charge_look();
  return copied;
}

void GameDisplay::charge_look() {
  if (virtual_clock_ == nullptr) return;
  constexpr std::int64_t kUsPerMs = 1000;
  const std::int64_t owed = owed_us_.fetch_add(kLookCostUs) + kLookCostUs;
  const std::int64_t whole_ms = owed / kUsPerMs;
  if (whole_ms == 0) return;
  owed_us_.fetch_sub(whole_ms * kUsPerMs);
  virtual_clock_->advance(whole_ms);
}

namespace {

// "图片\..." of a template path the assistant built from its resource folder
// (the folder, a backslash or two, then "图片\..."); other paths stay as given.
std::string game_relative(const std::string& path) {
  const std::string marker = "\\图片\\";
  int at = -1;
  for (int found = platform::find_text(path, marker); found > 0; found = platform::find_text(path, marker, found + 1))
    at = found;
  return at < 0 ? path : path.substr(static_cast<std::size_t>(at));  // 1-based: skips the backslash
}

}  // namespace

void GameDisplay::note_search(const std::vector<std::string>& paths, const imaging::Rect& area, int hits) {
  if (!open_) return;
  std::vector<std::string> relative;
  relative.reserve(paths.size());
  for (const auto& p : paths) relative.push_back(game_relative(p));
  game_->note_search(relative, area, hits, clock_->now());
}

GameInput::GameInput(std::shared_ptr<Game> game, std::shared_ptr<const GameClock> clock)
    : game_(std::move(game)), clock_(std::move(clock)) {}

bool GameInput::alive() const { return open_ && !game_->closed(); }
void GameInput::close() { open_ = false; }

bool GameInput::move_to(int x, int y) {
  if (!open_) return false;
  game_->move_to(x, y, clock_->now());
  return true;
}

// The game plays with the left button only; other buttons and the wheel are
// taken and change nothing, as on a window that ignores them.
bool GameInput::button_down(component::MouseButton button) {
  if (!open_) return false;
  if (button == component::MouseButton::Left) game_->button_down(clock_->now());
  return true;
}

bool GameInput::button_up(component::MouseButton button) {
  if (!open_) return false;
  if (button == component::MouseButton::Left) game_->button_up(clock_->now());
  return true;
}

bool GameInput::wheel(int) { return open_; }

bool GameInput::key_down(int virtual_key) {
  if (!open_) return false;
  game_->key(virtual_key, clock_->now());
  return true;
}

bool GameInput::key_up(int) { return open_; }

GameWindow::GameWindow(std::shared_ptr<Game> game, platform::Clock& clock)
    : game_(std::move(game)),
      clock_(std::make_shared<GameClock>(clock)),
      virtual_clock_(dynamic_cast<platform::VirtualClock*>(&clock)),
      display_(std::make_shared<GameDisplay>(game_, clock_, virtual_clock_)),
      input_(std::make_shared<GameInput>(game_, clock_)) {
  pid_ = platform::host_register_process("GAME.EXE");
  window_ = platform::host_register_window(pid_, "GAME", "GameWindowClass", true);
  component::host::register_window_backend(window_, {display_, input_});
  registration_ = std::make_shared<Registration>();
  registration_->display = display_;
  registration_->input = input_;
  registration_->pid = pid_;
  registration_->window = window_;
  if (virtual_clock_) {
    // Waits of the virtual clock move the game along, so a screen changes
    // while the assistant waits, not only when it looks.
    observer_ = virtual_clock_->add_observer(
        [game = game_, clock = clock_, registration = registration_](std::int64_t) {
          game->advance_to(clock->now());
          if (game->closed()) registration->close();
        });
  }
}

void GameWindow::Registration::close() {
  if (closed.exchange(true)) return;
  display->close();
  input->close();
  component::host::unregister_window_backend(window);
  platform::host_unregister_process(pid);
}

GameWindow::~GameWindow() {
  if (virtual_clock_) virtual_clock_->remove_observer(observer_);
  registration_->close();
}

namespace {

std::mutex g_started_lock;
std::unique_ptr<GameWindow>& started() {
  static std::unique_ptr<GameWindow> window;
  return window;
}

}  // namespace

void register_game_program(Scenario scenario) {
  platform::host_register_program("GAME.EXE", [scenario](const std::string&) {
    std::lock_guard lock(g_started_lock);
    started().reset();
    started() = std::make_unique<GameWindow>(std::make_shared<Game>(scenario), platform::current_clock());
    return true;
  });
}

void close_started_game() {
  std::lock_guard lock(g_started_lock);
  started().reset();
}

GameWindow* started_game() {
  std::lock_guard lock(g_started_lock);
  return started().get();
}

}  // namespace kethra::sim
