/*
 * Plays the game window in simulated time: it takes pointer and key input, runs timers and the
 * battle, and hands out pictures and a transcript. Input, notes and picture requests lock mutex_,
 * bring the state up to the given time with catch_up, and only then act. Plain getters lock but do
 * not advance time, so they show the state of the last timed call. Screen changes go through go(),
 * which also cancels the timers set for the screen before. changes_ counts whatever may alter the
 * picture, and a frame is redrawn only when it has moved.
 */
#include "sim/game.h"

#include <algorithm>
#include <cstdio>

namespace kethra::sim {
namespace {

// Formatted with snprintf: GCC 12's -O3 warns falsely on `"(" + std::string`.
std::string point_text(int x, int y) {
  // Two ints of up to 11 characters, three signs and the end mark make 26, so 32 is enough.
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d)", x, y);
  return text;
}

std::string rect_text(const imaging::Rect& r) {
  // Four ints of up to 11 characters, seven signs and the end mark make 52 at most.
  char text[64];
  std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
  return text;
}

// Shared edges count as inside.
bool contains(const imaging::Rect& outer, const imaging::Rect& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace

// The timers set here capture `this`, so the object must stay at its address while they are
// pending. templates_ is taken from the member looks_, as the parameter has been moved from.
Game::Game(Scenario scenario, std::int64_t now_ms, Looks looks)
    : scenario_(std::move(scenario)),
      looks_(std::move(looks)),
      templates_(looks_.templates.get()),
      now_ms_(now_ms),
      mode_(scenario_.mode),
      levies_(scenario_.levies),
      exchanges_(scenario_.exchanges),
      recruits_(scenario_.recruits),
      collects_(scenario_.collects),
      four_hours_(scenario_.four_hours),
      floor_(scenario_.floor),
      tickets_(scenario_.tickets) {
  screen_ = scenario_.start;
  log(EntryKind::screen, std::string(screen_name(screen_)) + " (start)");
  for (const auto& [which, at] : scenario_.popups) {
    // Captured by value in the timer, which runs long after the loop variables are gone.
    bool promo = which == "promo";
    // Pop-ups belong to no screen: their timers outlive screen changes.
    timers_.push_back({now_ms_ + at, timer_order_++, [this, promo] {
                         (promo ? promo_shown_ : invite_shown_) = true;
                         log(EntryKind::event, promo ? "pop-up: promotion" : "pop-up: invitation");
                       }});
  }
  // A negative quit_ms means the window does not close by itself.
  if (scenario_.quit_ms >= 0)
    timers_.push_back({now_ms_ + scenario_.quit_ms, timer_order_++, [this] {
                         closed_ = true;
                         log(EntryKind::event, "the game window closes");
                       }});
  // A session may begin on any screen, in the state it has when reached in play.
  switch (screen_) {
    case Screen::hero_choice: enter_hero_choice(mode_); break;
    case Screen::battle: start_battle(); break;
    case Screen::stage_exit: enter_stage_exit(); break;
    case Screen::team_lobby: mode_ = Mode::team; break;
    case Screen::team_room:
      mode_ = Mode::team;
      enter_team_room();
      break;
    case Screen::arena_match:
      mode_ = Mode::arena;
      if (scenario_.arena_matching) begin_matching();
      break;
    case Screen::arena_result: mode_ = Mode::arena; break;
    case Screen::arena_wait:
      mode_ = Mode::arena;
      after(scenario_.delays.choosing, [this] { enter_hero_choice(Mode::arena); });
      break;
    default: break;
  }
}

// Each line logged this way also marks the picture as changed. The capture and search notes write
// to transcript_ directly to avoid that.
void Game::log(EntryKind kind, std::string text, bool warning) {
  ++changes_;
  transcript_.add(now_ms_, kind, std::move(text), warning);
}

void Game::after(std::int64_t delay_ms, std::function<void()> action) {
  at_time(now_ms_ + delay_ms, std::move(action));
}

// Raising epoch_ disables the timers set through after() and at_time() so far. Timers meant for
// the new screen must therefore be set after this call.
void Game::go(Screen screen, const std::string& why) {
  ++epoch_;
  loading_ = false;
  screen_ = screen;
  log(EntryKind::screen, std::string(screen_name(screen)) + (why.empty() ? "" : " (" + why + ")"));
}

// Runs due timers by time, and those of the same time in the order they were added. The search
// starts again after each one, so a timer added by an action and already due runs in the same
// call.
void Game::run_timers() {
  for (;;) {
    auto due = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
      return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    if (due == timers_.end() || due->at > now_ms_) return;
    // Moved out and erased before it runs: the action may add timers, which can move the vector's
    // contents and would leave `due` invalid.
    auto action = std::move(due->action);
    timers_.erase(due);
    action();
  }
}

// The epoch is remembered when the timer is set. If go() has run since, the timer stays in the
// list until its time and then does nothing.
void Game::at_time(std::int64_t at_ms, std::function<void()> action) {
  std::uint64_t epoch = epoch_;
  timers_.push_back({at_ms, timer_order_++, [this, epoch, action = std::move(action)] {
                       if (epoch == epoch_) action();
                     }});
}

void Game::catch_up(std::int64_t now_ms) {
  now_ms = std::max(now_ms, now_ms_);  // time never runs backwards
  // Step from one due timer to the next, moving the battle along with each
  // step, so that everything is seen in the order it happens.
  for (;;) {
    std::int64_t step = now_ms;
    // An overdue timer counts as due now, so a step never goes back. From 1000 to 5000 with timers
    // at 2000 and 4000, the steps are 2000, 4000 and 5000.
    for (const auto& t : timers_) step = std::min(step, std::max(t.at, now_ms_));
    if (battle_) {
      battle_->advance_to(step);
      // battle_finishing_ keeps the end from being scheduled again on later steps.
      if (!battle_finishing_ && battle_->result() == BattleResult::won) {
        battle_finishing_ = true;
        // Counted from the battle's own end, not from this step: with an end at 3000 and a delay
        // of 500 the timer is due at 3500, even if the call asked for 9000.
        at_time(battle_->ended_ms() + scenario_.delays.battle_end, [this] { finish_battle(); });
        continue;  // the new timer may fall before `step`
      }
      // Team and arena battles have no leave-tower step: once we are out, the
      // others play on and the battle ends by itself. In the tower and stage
      // modes the grey table stays until we leave it.
      if (!battle_finishing_ && battle_->greyed() && (mode_ == Mode::team || mode_ == Mode::arena)) {
        battle_finishing_ = true;
        at_time(battle_->ended_ms() + scenario_.delays.grey_end, [this] { finish_battle(); });
        continue;
      }
    }
    now_ms_ = step;
    // Leaving is handled before this step's timers run.
    if (battle_ && battle_->left()) finish_battle();
    run_timers();
    if (step >= now_ms) break;
  }
}

void Game::advance_to(std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
}

void Game::move_to(int x, int y, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  if (closed_) return;
  if (x != pointer_x_ || y != pointer_y_) ++changes_;  // a hover look may change
  pointer_x_ = x;
  pointer_y_ = y;
}

// Takes no position: the click lands wherever the last move_to left the pointer.
void Game::button_down(std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  if (closed_) return;
  button_held_ = true;
}

// The click happens on release, and a release without a press before it is ignored.
void Game::button_up(std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  if (!button_held_ || closed_) return;
  button_held_ = false;
  // The click goes into the transcript before what it caused.
  ++changes_;
  // press may log lines of its own, so the click's place is remembered here and filled in
  // afterwards.
  std::size_t at = transcript_.entries().size();
  std::string what = press(pointer_x_, pointer_y_);
  // A miss on a battle table that is not loading is noted without a warning; a miss elsewhere is
  // logged as "nothing" with one.
  if (what.empty() && screen_ == Screen::battle && battle_ && !loading_) {
    transcript_.insert(at, {now_ms_, EntryKind::table, point_text(pointer_x_, pointer_y_), false});
  } else {
    transcript_.insert(at, {now_ms_, EntryKind::click,
                            point_text(pointer_x_, pointer_y_) + " " + (what.empty() ? "nothing" : what),
                            what.empty()});
  }
  // Runs what the click has just made due, such as a timer with no delay.
  catch_up(now_ms);
}

// Takes no lock itself: each of the three steps locks on its own, so another thread's call may
// come in between.
void Game::click(int x, int y, std::int64_t now_ms) {
  move_to(x, y, now_ms);
  button_down(now_ms);
  button_up(now_ms);
}

void Game::key(int virtual_key, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  if (closed_) return;
  std::string name = virtual_key == kKeyBackspace ? "backspace"
                     : virtual_key >= kKeyDigit0 && virtual_key <= kKeyDigit0 + 9
                         ? std::string(1, static_cast<char>(virtual_key))
                         : "key " + std::to_string(virtual_key);
  // Keys count only on the tower floor screen with the box in focus. The box holds three digits:
  // after "120" a further 5 is ignored and logged as a warning. Backspace on an empty box still
  // counts as taken.
  bool taken = screen_ == Screen::tower_floor && input_focus_;
  if (taken) {
    if (virtual_key == kKeyBackspace) {
      if (!typed_.empty()) typed_.pop_back();
    } else if (virtual_key >= kKeyDigit0 && virtual_key <= kKeyDigit0 + 9 && typed_.size() < 3) {
      typed_ += static_cast<char>(virtual_key);
    } else {
      taken = false;
    }
  }
  log(EntryKind::key, name + (taken ? " -> floor box \"" + typed_ + "\"" : " ignored"), !taken);
}

void Game::note_capture(const imaging::Rect& area, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  std::string text = rect_text(area);
  // Polling reads the same rectangles again and again: repeats are counted.
  transcript_.add_or_count(now_ms_, EntryKind::capture, text);
}

void Game::note_search(const std::vector<std::string>& paths, const imaging::Rect& region, int hits,
                       std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  std::string list;
  std::string outside;
  for (const auto& path : paths) {
    list += (list.empty() ? "" : "|") + path;
    // A picture counts as shown under its normal or its hover path. If it does not lie wholly
    // within the region, its place is added to the line, and that becomes a warning only when the
    // search had no hit.
    for (const auto& p : placements()) {
      if (p.screen != screen_ || !shows(p.id) ||
          (scenario_.path_of(p) != path && scenario_.hover_path_of(p) != path))
        continue;
      auto r = element_rect(p);
      if (!contains(region, r)) outside += " " + path + " shown at " + rect_text(r) + " outside the region;";
    }
  }
  // A search changes nothing on the screen: no new picture.
  transcript_.add(now_ms_, EntryKind::search,
                  list + " in " + rect_text(region) + ": " + std::to_string(hits) + " hit(s)" + outside,
                  !outside.empty() && hits == 0);
}

bool Game::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}
Screen Game::screen() const {
  std::lock_guard lock(mutex_);
  return screen_;
}
Mode Game::mode() const {
  std::lock_guard lock(mutex_);
  return mode_;
}
bool Game::visible(std::string_view id) const {
  std::lock_guard lock(mutex_);
  return shows(id);
}
int Game::floor() const {
  std::lock_guard lock(mutex_);
  return floor_;
}
int Game::tickets() const {
  std::lock_guard lock(mutex_);
  return tickets_;
}
std::vector<int> Game::chosen_heroes() const {
  std::lock_guard lock(mutex_);
  return chosen_;
}
// Returns a copy, so the caller can read it after the lock is released.
std::vector<Entry> Game::transcript() const {
  std::lock_guard lock(mutex_);
  return transcript_.entries();
}
std::string Game::transcript_text() const {
  std::lock_guard lock(mutex_);
  return transcript_.text();
}
std::size_t Game::transcript_size() const {
  std::lock_guard lock(mutex_);
  return transcript_.entries().size();
}

std::uint64_t Game::picture_version(std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  return changes_;
}

// Says yes once for each new version, so several changes between two ticks lead to one repaint.
bool PaintSchedule::tick(std::int64_t now_ms) {
  auto version = game_.picture_version(now_ms);
  if (painted_ == version) return false;
  painted_ = version;
  return true;
}

std::vector<Entry> Game::warnings() const {
  std::lock_guard lock(mutex_);
  return transcript_.warnings();
}

// Without a battle the view keeps its defaults; otherwise it is filled with copies under one lock,
// so its parts belong to the same moment.
Game::BattleView Game::battle_view() const {
  std::lock_guard lock(mutex_);
  BattleView v;
  if (!battle_) return v;
  v.running = true;
  v.hp = battle_->hp();
  v.hand = battle_->hand();
  v.raised = battle_->selected();
  v.seats = battle_->seats();
  if (const auto* p = battle_->prompt()) v.prompt = p->text;
  v.result = battle_->result();
  return v;
}

// Takes no lock, so callers hold mutex_. The reference is to the kept picture, which the next
// change redraws, so it must be used or copied before the lock is released.
const imaging::Bitmap& Game::current_frame() {
  if (drawn_changes_ != changes_ || drawn_.empty()) {
    drawn_ = imaging::Bitmap(kClientWidth, kClientHeight);
    draw(drawn_);
    drawn_changes_ = changes_;
  }
  return drawn_;
}

imaging::Bitmap Game::frame(std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  return current_frame();
}

bool Game::copy_area(const imaging::Rect& area, imaging::Bitmap& out, std::int64_t now_ms) {
  std::lock_guard lock(mutex_);
  catch_up(now_ms);
  // Clips the area to the window: a left edge of -10 becomes 0, and `out` is then smaller than
  // asked. If nothing remains the call returns false and leaves `out` as it was.
  imaging::Rect r{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, kClientWidth),
                  std::min(area.bottom, kClientHeight)};
  if (r.empty()) return false;
  const auto& frame = current_frame();
  out = imaging::Bitmap(r.width(), r.height());
  for (int y = 0; y < r.height(); ++y) std::copy_n(frame.row(r.top + y) + r.left, r.width(), out.row(y));
  return true;
}

}  // namespace kethra::sim
