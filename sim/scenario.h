#pragma once
// Scenario files: what the practice game does in one session. Plain text, one
// statement a line, "#" starts a comment, words separated by blanks. Times are
// milliseconds. Statements (any order; later ones add to or replace earlier):
//
//   start <screen>              first screen: login, city, tower_floor, team_lobby,
//                               arena_match, battle (default city)
//   mode <tower|stage|team|arena>  what a battle started from "battle" belongs to
//   seed <n>                    the random opponent's seed
//   opponent random             enemies act at random on their turns
//   count <levies|exchanges|recruits|collects|four_hours|tickets> <n>
//   floor <n>                   the floor shown in the floor box
//   popup <promo|invite> <at>   a pop-up opens at that game time
//   delay <name> <ms>           how long the game takes: login_load, hero_prompt,
//                               hero_accept, battle_start, match, choosing,
//                               team_missing, host_start, guest_start, battle_end,
//                               turn, play_timeout, prompt_timeout, exit_return,
//                               grey_end (a greyed team or arena battle ends)
//   refuse <hero> ...           hero numbers the hero grid does not take
//   team <host|guest>
//   hp <n>                      our hit points (also the hand limit after play)
//   seat <1..13> <enemy|friend> <hp> [name]
//   hand <card> ...             dealt at battle start; a card is NAME/SUIT RANK,
//                               e.g. 杀/红桃K, 闪/黑桃3, 药/方片5 (suits 红桃 方片 梅花 黑桃,
//                               ranks A 2..10 J Q K)
//   deck <card> ...             drawn two at the start of each of our turns
//   skills <name> ...           our skill bar (skill template names: 傲剑 侠胆 红颜 ...)
//   at <ms> sha <seat>          a seat plays 杀 at us (battle time): "请出一张闪"
//   at <ms> duel <seat>         a seat duels us: "请出一张杀"
//   at <ms> prompt <yesno|confirm|group> <text>   a question for us on the prompt line
//   at <ms> prompt target <text>  seats to choose (two when the text says 2名; friends
//                               too when it says 拼点), then 确定 or 出牌
//   at <ms> prompt card <text>  one hand card to raise and give (a black one when the
//                               text says 黑色), then 确定
//   at <ms> prompt window       a pop-up window with a card slot and its confirm button
//   at <ms> aim <seat> <card> <自己|友方|敌方>   a seat plays a trick card at a player:
//                               the game asks whether to answer it with 无懈可击
//   at <ms> grey                the table turns grey (we are out of the battle)
//   at <ms> win                 the battle ends as won
//   at <ms> auto                auto-play switches on (cancel button shows)
//   reward <item> <count>       up to three rewards shown at the stage exit
//
// Errors name the line and the reason: "line 7: unknown screen 'towr'".
#include <cstdint>
#include <optional>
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
  std::int64_t at_ms = 0;  // since the battle began
  std::string action;      // sha, duel, aim, prompt, grey, win, auto
  int seat = 0;
  std::string kind;        // prompt kind; for aim: the target (自己, 友方, 敌方)
  std::string text;        // prompt text; for aim: the card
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

struct Scenario {
  Screen start = Screen::city;
  Mode mode = Mode::tower;
  std::uint32_t seed = 1;
  bool random_opponent = false;
  int levies = 3, exchanges = 3, recruits = 2, collects = 1, four_hours = 1, tickets = 5;
  int floor = 1;
  std::vector<std::pair<std::string, std::int64_t>> popups;  // promo / invite, at
  Delays delays;
  std::vector<int> refused_heroes;
  bool team_host = true;
  int hp = 4;
  std::vector<SeatSetup> seats;
  std::vector<Card> hand, deck;
  std::vector<std::string> skills;
  std::vector<ScheduledEvent> events;
  std::vector<Reward> rewards;
};

struct ScenarioParse {
  std::optional<Scenario> scenario;
  std::string error;  // "line N: reason" when scenario is empty
};

// Text is GBK (as read from the file). Seats default to enemies at seats 3
// and 8 and a friend at seat 11 when the scenario names none.
ScenarioParse parse_scenario(std::string_view text);
// Reads a scenario file (UTF-8 on disk, like every source) and parses it as
// GBK; a file that cannot be read is an error naming it.
ScenarioParse load_scenario_file(const std::string& utf8_path);
std::optional<Card> parse_card(std::string_view text);
std::string format_card(const Card& card);  // "杀/红桃K"
std::string_view suit_name(Suit suit);       // "红桃"

}  // namespace kethra::sim
