#pragma once
// Scenario files: what the practice game does in one session. Plain text, one
// statement a line, "#" starts a comment, words separated by blanks. Every
// statement, with an example, is in sim/scenarios/README.md. Errors name the
// line and the reason: "line 7: unknown screen 'towr'".
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sim/layout.h"

namespace kethra::sim {

enum class Suit { hearts, diamonds, clubs, spades };

struct Card {
  std::string name;  // "杀"
  Suit suit = Suit::spades;
  std::string rank;  // "K", "10", "A"
  bool red() const { return suit == Suit::hearts || suit == Suit::diamonds; }
  friend bool operator==(const Card&, const Card&) = default;
};

enum class Mode { tower, stage, team, arena };

struct SeatSetup {
  int seat = 1;
  bool enemy = true;
  int hp = 3;
  std::string name;
};

struct ScheduledEvent {
  std::int64_t at_ms = 0;  // since the battle began; for `after`: since the trigger
  std::string action;      // sha, duel, aim, prompt, grey, win, auto
  int seat = 0;
  std::string kind;        // prompt kind; for aim: the target (自己, 友方, 敌方)
  std::string text;        // prompt text; for aim: the card
  int count = 0;           // prompt discard: the cards asked for
  std::int64_t for_ms = 0;  // shade: how long
  std::string trigger;     // `after`: turn, sha, yes or no; empty for `at`
};

struct Reward {
  std::string item, count;
};

struct Delays {
  std::int64_t login_load = 2000, hero_prompt = 3000, hero_accept = 300, battle_start = 3000, match = 8000,
               choosing = 12000, team_missing = 16000, host_start = 4000, guest_start = 8000,
               battle_end = 1500, turn = 2000, play_timeout = 30000, prompt_timeout = 8000,
               exit_return = 20000, grey_end = 10000;
};

// What one battle deals and does: the hero choice before it, the table, the
// events, and the stage exit after it.
struct BattleSetup {
  std::vector<int> refused_heroes;
  // The stage exit's button is gone from..to ms after the stage exit shows.
  std::optional<std::pair<std::int64_t, std::int64_t>> exit_hidden;
  int hp = 4;
  std::vector<SeatSetup> seats;
  std::vector<Card> hand, deck;
  std::vector<std::string> skills;
  std::vector<ScheduledEvent> events;     // `at`, in time order
  std::vector<ScheduledEvent> reactions;  // `after`, in file order
  std::vector<Reward> rewards;
};

struct Scenario {
  Screen start = Screen::city;
  Mode mode = Mode::tower;
  std::uint32_t seed = 1;
  bool random_opponent = false;
  int levies = 3, exchanges = 3, recruits = 2, collects = 1, four_hours = 1, tickets = 5;
  int floor = 1;
  std::vector<std::pair<std::string, std::int64_t>> popups;  // promo / invite, at
  Delays delays;
  bool team_host = true;
  std::int64_t quit_ms = -1;  // session time the game window is destroyed at; -1: never
  int heroes = 28;            // cells of the hero grid, 14 a row
  bool arena_matching = false;  // the arena's matching screen opens with a match under way
  // Elements of the layout (by id) never shown, always shown on their
  // screen, or drawn with another template ("图片\..." path).
  std::set<std::string, std::less<>> hidden, shown;
  std::map<std::string, std::string, std::less<>> looks;
  // Battle statements before the first `battle` line, for every battle
  // without a section of its own.
  BattleSetup battle;
  std::map<int, BattleSetup> sections;  // `battle <n>`: the session's n-th battle
  // The setup of the session's n-th battle (from 1).
  const BattleSetup& battle_setup(int n) const {
    auto it = sections.find(n);
    return it == sections.end() ? battle : it->second;
  }
  // What `hide` and `show` say of an element: false, true, or nothing.
  std::optional<bool> forced(std::string_view id) const {
    if (hidden.count(id)) return false;
    if (shown.count(id)) return true;
    return std::nullopt;
  }
  // The template an element is drawn with, and its look under the pointer
  // (empty when it has none: a changed look has no second one).
  std::string_view path_of(const Placement& p) const {
    auto it = looks.find(p.id);
    return it == looks.end() ? p.path : std::string_view(it->second);
  }
  std::string_view hover_path_of(const Placement& p) const { return looks.count(p.id) ? "" : p.hover_path; }
};

struct ScenarioParse {
  std::optional<Scenario> scenario;
  std::string error;  // "line N: reason" when scenario is empty
};

// Text is GBK (as read from the file). Seats default to enemies at seats 3
// and 8 and a friend at seat 11 when the scenario names none.
ScenarioParse parse_scenario(std::string_view text);
// The bytes of a scenario file (UTF-8 on disk, like every source, with or
// without a byte-order mark) parsed as GBK; a file that is not UTF-8 is
// refused at its first such line.
ScenarioParse parse_scenario_file_bytes(std::string_view utf8_bytes);
// Reads a scenario file at a UTF-8 path (Linux) and parses it as above; a
// file that cannot be read, or a folder, is an error naming it.
ScenarioParse load_scenario_file(const std::string& utf8_path);
std::optional<Card> parse_card(std::string_view text);
std::string format_card(const Card& card);  // "杀/红桃K"
std::string_view suit_name(Suit suit);       // "红桃"

}  // namespace kethra::sim
