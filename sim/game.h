#pragma once
// The practice game: screens and their rules, the battle table, the
// transcript, and the frame a window shows. Every call takes the game time it
// happens at (milliseconds of the clock the owner chose) and first lets the
// game catch up to it. Thread-safe: the assistant's worker and the window or
// test thread may call at the same time.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "component/imaging/bitmap.h"
#include "sim/battle.h"
#include "sim/layout.h"
#include "sim/looks.h"
#include "sim/scenario.h"
#include "sim/transcript.h"

namespace kethra::sim {

// Key codes the floor box takes.
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyDigit0 = 48;

class Game;

// Tells a window when to paint: at the first tick and then only when the
// game's picture changed, so an idle game costs next to nothing.
class PaintSchedule {
 public:
  explicit PaintSchedule(Game& game) : game_(game) {}
  bool tick(std::int64_t now_ms);  // true: paint now

 private:
  Game& game_;
  std::optional<std::uint64_t> painted_;
};

class Game {
 public:
  explicit Game(Scenario scenario, std::int64_t now_ms = 0, Looks looks = resource_looks());
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void advance_to(std::int64_t now_ms);

  // Input in client coordinates. A click is a button press and release at
  // the pointer; click() moves there first.
  void move_to(int x, int y, std::int64_t now_ms);
  void button_down(std::int64_t now_ms);
  void button_up(std::int64_t now_ms);
  void click(int x, int y, std::int64_t now_ms);
  void key(int virtual_key, std::int64_t now_ms);

  // The client area as it shows now.
  imaging::Bitmap frame(std::int64_t now_ms);
  // Copies a rectangle of it (clipped to the client area) into out; false
  // when nothing of the rectangle lies on the client area.
  bool copy_area(const imaging::Rect& area, imaging::Bitmap& out, std::int64_t now_ms);

  // The assistant read this rectangle of the screen (a capture for a search,
  // a colour or a text). Consecutive equal captures are counted in one entry.
  void note_capture(const imaging::Rect& area, std::int64_t now_ms);
  // The assistant searched these templates ("图片\..." paths) in a region and
  // got this many hits. A template shown on this screen outside the region
  // makes the entry a warning.
  void note_search(const std::vector<std::string>& paths, const imaging::Rect& region, int hits,
                   std::int64_t now_ms);

  // The game window is gone (the scenario's quit time has passed): input
  // is not taken any more.
  bool closed() const;
  Screen screen() const;
  Mode mode() const;
  bool visible(std::string_view id) const;  // an element of the layout shows now
  int floor() const;
  int tickets() const;
  std::vector<int> chosen_heroes() const;
  std::vector<Entry> transcript() const;
  std::size_t transcript_size() const;
  // Counts every change of what the game shows (up to now): equal numbers,
  // equal pictures. Searches and reads of the screen change nothing.
  std::uint64_t picture_version(std::int64_t now_ms);
  std::string transcript_text() const;
  std::vector<Entry> warnings() const;
  // The battle's state, copied (empty when no battle runs).
  struct BattleView {
    bool running = false;
    int hp = 0;
    std::vector<Card> hand;
    std::vector<bool> raised;  // by hand position
    std::vector<BattleSeat> seats;
    std::string prompt;
    BattleResult result = BattleResult::running;
  };
  BattleView battle_view() const;

  const Looks& looks() const { return looks_; }

 private:
  enum class Panel { none, hall, market, recruit, training };
  enum class FloorState { choosing, no_ticket, ready };

  void catch_up(std::int64_t now_ms);
  void run_timers();
  void after(std::int64_t delay_ms, std::function<void()> action);
  void at_time(std::int64_t at_ms, std::function<void()> action);
  void go(Screen screen, const std::string& why);
  void log(EntryKind kind, std::string text, bool warning = false);
  bool shows(std::string_view id) const;
  bool shows_by_rule(std::string_view id) const;  // before the scenario's hide and show
  imaging::Rect element_rect(const Placement& p) const;  // with the scenario's look
  void begin_matching();
  std::string press(int x, int y);  // what the click hit, "" for nothing
  std::string press_element(std::string_view id);
  std::string press_dynamic(int x, int y);
  void enter_hero_choice(Mode mode);
  void start_battle();
  // The setup of the battle last begun (of the first when none has begun yet:
  // a session that starts at the stage exit shows the first one's rewards).
  const BattleSetup& last_setup() const { return scenario_.battle_setup(std::max(battles_, 1)); }
  void finish_battle();
  void enter_stage_exit();  // rewards shown, the team's stage closing by itself
  void enter_team_room();   // after the quick start: host or guest
  void select_floor(int floor);
  void draw(imaging::Bitmap& frame) const;
  void draw_battle(imaging::Bitmap& frame) const;
  void draw_element(imaging::Bitmap& frame, const Placement& p) const;
  void draw_label(imaging::Bitmap& frame, const imaging::Rect& area, std::string_view text,
                  imaging::Pixel back, imaging::Pixel ink) const;

  const imaging::Bitmap& current_frame();  // drawn again only after a change

  mutable std::mutex mutex_;
  Scenario scenario_;
  // Every change of what shows is logged or moves the pointer; the count of
  // both tells when the kept frame is out of date.
  std::uint64_t changes_ = 0;
  std::uint64_t drawn_changes_ = ~std::uint64_t{0};
  imaging::Bitmap drawn_;
  Looks looks_;
  const TemplateSource* templates_;  // looks_.templates
  std::int64_t now_ms_ = 0;
  Transcript transcript_;
  struct Timer {
    std::int64_t at;
    std::uint64_t order;
    std::function<void()> action;
  };
  std::vector<Timer> timers_;
  std::uint64_t timer_order_ = 0;
  std::uint64_t epoch_ = 0;  // screen changes cancel the timers of the old screen

  Screen screen_ = Screen::city;
  Mode mode_ = Mode::tower;
  int pointer_x_ = 0, pointer_y_ = 0;
  bool button_held_ = false;

  // City.
  Panel panel_ = Panel::none;
  int levies_, exchanges_, recruits_, collects_, four_hours_;
  bool promo_shown_ = false, invite_shown_ = false;
  bool loading_ = false;
  bool closed_ = false;  // a screen change is on its way; clicks land on nothing
  // Tower.
  int floor_, tickets_;
  std::string typed_;
  bool input_focus_ = false;
  FloorState floor_state_ = FloorState::choosing;
  // Hero choice: 0 waiting, 1 main prompt, 2..4 second prompts, 5 done.
  int hero_stage_ = 0;
  std::vector<int> chosen_;
  int arena_pick_ = 0;
  // Battle.
  int battles_ = 0;  // battles begun in this session
  std::unique_ptr<Battle> battle_;
  bool battle_finishing_ = false;
  // Team room.
  std::int64_t missing_until_ = 0;
  bool ready_clicked_ = false;
  // Arena.
  bool matching_ = false;
  // Stage exit: its button hidden for a while after it shows (exit_hidden).
  bool exit_button_gone_ = false;
  bool arena_picked_ = false;
  std::uint64_t match_epoch_ = 0;
};

}  // namespace kethra::sim
