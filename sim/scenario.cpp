/*
 * Reads the text that sets up a practice game: one statement a line, its first word the key. A
 * file's bytes are checked as UTF-8, converted to GBK, cut into lines and words, and each line is
 * applied to one Scenario. Battle statements go to the default battle until the first `battle`
 * line and to the numbered section opened last after that. A bad statement throws a Failure, which
 * parse_scenario turns into a message with the line number; reading stops there and no scenario is
 * returned. Defaults and the order of events are settled after the last line.
 */
#include "sim/scenario.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/text.h"
#include "resources/resource_files.h"

namespace kethra::sim {
namespace {

// Splits at runs of spaces and tabs, so no word is ever empty. In GBK the second byte of a
// character is 0x40 or higher, so a blank cannot be half of one.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.emplace_back(line.substr(start, i - start));
  }
  return out;
}

std::optional<std::int64_t> number(std::string_view text, std::int64_t min, std::int64_t max) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole word must be the number: "12x" and "+5" are refused, as is a value too large for 64
  // bits.
  if (ec != std::errc{} || end != text.data() + text.size() || v < min || v > max) return std::nullopt;
  return v;
}

// Thrown by the statement readers and caught in parse_scenario, which adds the line number.
struct Failure {
  std::string reason;
};

// The checked range is also what makes the callers' casts to int or uint32_t lossless, so a wider
// maximum needs a look at the cast.
std::int64_t need_number(const std::vector<std::string>& w, std::size_t i, std::int64_t min, std::int64_t max,
                         std::string_view what) {
  if (i >= w.size()) throw Failure{std::string(what) + " missing"};
  auto v = number(w[i], min, max);
  if (!v)
    throw Failure{std::string(what) + " '" + w[i] + "' is not a number from " + std::to_string(min) + " to " +
                  std::to_string(max)};
  return *v;
}

// `n` counts the key itself, so need_words(w, 2) asks for one argument. `w` must not be empty;
// parse_scenario skips blank lines before any statement is read.
void need_words(const std::vector<std::string>& w, std::size_t n) {
  if (w.size() < n) throw Failure{"'" + w[0] + "' needs " + std::to_string(n - 1) + " argument(s)"};
  if (w.size() > n) throw Failure{"'" + w[0] + "' has too many arguments"};
}

// One day in milliseconds, 86,400,000: the upper limit for times and delays.
constexpr std::int64_t kMaxTime = 24LL * 3600 * 1000;

// Goes through the enum by value, so a new screen can be named here once kScreenCount includes it
// and screen_name() knows it.
Screen screen_of(const std::string& name) {
  for (int i = 0; i < kScreenCount; ++i)
    if (screen_name(static_cast<Screen>(i)) == name) return static_cast<Screen>(i);
  throw Failure{"unknown screen '" + name + "'"};
}

// Reads the event of an `at` or `after` line, from its action word on.
ScheduledEvent event_of(const std::vector<std::string>& w, std::size_t first, const std::string& statement) {
  // `first` is the index of the action word, 2 after `at` and 3 after `after`. The caller fills in
  // the time and the trigger.
  if (w.size() <= first) throw Failure{"'" + statement + "' needs an event"};
  ScheduledEvent e;
  e.action = w[first];
  const std::size_t n = w.size() - first;  // the event's words
  auto seat_at = [&](std::size_t i) { return static_cast<int>(need_number(w, first + i, 1, kSeatCount, "seat")); };
  if (e.action == "sha" || e.action == "duel") {
    if (n != 2) throw Failure{"'" + e.action + "' needs a seat"};
    e.seat = seat_at(1);
  } else if (e.action == "prompt") {
    if (n < 2) throw Failure{"'" + statement + " .. prompt' needs a kind and a text"};
    e.kind = w[first + 1];
    if (e.kind != "yesno" && e.kind != "confirm" && e.kind != "group" && e.kind != "window" &&
        e.kind != "target" && e.kind != "card" && e.kind != "notice" && e.kind != "discard")
      throw Failure{"unknown prompt kind '" + e.kind + "'"};
    // Traced for "at 500 prompt discard 2 TEXT": first is 2, the kind is w[3], the count w[4], and
    // the text starts at w[5]. For the other kinds it starts at w[4].
    std::size_t text_from = first + 2;
    if (e.kind == "discard") {
      // The cards asked for, then the text.
      e.count = static_cast<int>(need_number(w, first + 2, 1, 6, "card count"));
      text_from = first + 3;
      if (w.size() <= text_from) throw Failure{"'" + statement + " .. prompt discard' needs a text"};
    }
    // A pop-up window shows no prompt text; every other kind needs one.
    if (e.kind != "window" && n < 3) throw Failure{"'" + statement + " .. prompt " + e.kind + "' needs a text"};
    // The text was split into words, so it is joined again with single spaces; runs of blanks or
    // tabs inside it are not kept.
    for (std::size_t i = text_from; i < w.size(); ++i) e.text += (i > text_from ? " " : "") + w[i];
  } else if (e.action == "aim") {
    if (n != 4) throw Failure{"'aim' needs a seat, a card and a target"};
    e.seat = seat_at(1);
    // An aim event has no fields of its own: `text` carries the card and `kind` the target side.
    e.text = w[first + 2];
    e.kind = w[first + 3];
    if (e.kind != "自己" && e.kind != "友方" && e.kind != "敌方")
      throw Failure{"the target of 'aim' must be 自己, 友方 or 敌方"};
  } else if (e.action == "shade") {
    if (n != 3) throw Failure{"'shade' needs white or part and a time"};
    e.kind = w[first + 1];
    if (e.kind != "white" && e.kind != "part") throw Failure{"unknown shade '" + e.kind + "' (white or part)"};
    e.for_ms = need_number(w, first + 2, 1, kMaxTime, "time");
  } else if (e.action == "grey" || e.action == "win" || e.action == "auto") {
    if (n != 1) throw Failure{"'" + e.action + "' takes no arguments"};
  } else {
    throw Failure{"unknown action '" + e.action + "'"};
  }
  return e;
}

// Statements of one battle; false when `key` is none of them.
bool apply_battle_statement(BattleSetup& b, const std::vector<std::string>& w) {
  // A failure may leave `b` half changed, for instance with some cards of a line already added.
  // That does no harm, since the whole scenario is dropped then.
  const std::string& key = w[0];
  if (key == "refuse") {
    if (w.size() < 2) throw Failure{"'refuse' needs hero numbers"};
    for (std::size_t i = 1; i < w.size(); ++i)
      b.refused_heroes.push_back(static_cast<int>(need_number(w, i, 1, 56, "hero")));
  } else if (key == "hp") {
    need_words(w, 2);
    b.hp = static_cast<int>(need_number(w, 1, 1, 9, "hp"));
  } else if (key == "seat") {
    if (w.size() < 4 || w.size() > 5) throw Failure{"'seat' needs: seat, enemy|friend, hp [, name]"};
    SeatSetup seat;
    seat.seat = static_cast<int>(need_number(w, 1, 1, kSeatCount, "seat"));
    if (w[2] != "enemy" && w[2] != "friend") throw Failure{"seat side must be enemy or friend"};
    seat.enemy = w[2] == "enemy";
    seat.hp = static_cast<int>(need_number(w, 3, 1, 9, "hp"));
    if (w.size() == 5) seat.name = w[4];
    // A seat may appear once in a battle. Another battle section has its own list and may use the
    // same number.
    for (const auto& other : b.seats)
      if (other.seat == seat.seat) throw Failure{"seat " + w[1] + " given twice"};
    b.seats.push_back(seat);
  } else if (key == "hand" || key == "deck") {
    // Cards are added to those of earlier lines of the same key, so the limit of 6 counts all
    // `hand` lines of the battle together. The deck has no limit.
    auto& cards = key == "hand" ? b.hand : b.deck;
    for (std::size_t i = 1; i < w.size(); ++i) {
      auto card = parse_card(w[i]);
      if (!card) throw Failure{"bad card '" + w[i] + "' (NAME/SUIT RANK, e.g. 杀/红桃K)"};
      cards.push_back(*card);
    }
    if (b.hand.size() > 6) throw Failure{"a hand holds at most 6 cards"};
  } else if (key == "skills") {
    if (w.size() > 6) throw Failure{"the skill bar holds at most 5 skills"};
    // Unlike `hand` and `deck`, a later `skills` line replaces the earlier one, and the key alone
    // empties the bar.
    b.skills.assign(w.begin() + 1, w.end());
  } else if (key == "at") {
    if (w.size() < 3) throw Failure{"'at' needs a time and an action"};
    auto at = need_number(w, 1, 0, kMaxTime, "time");
    ScheduledEvent e = event_of(w, 2, "at");
    e.at_ms = at;
    b.events.push_back(e);
  } else if (key == "after") {
    if (w.size() < 4) throw Failure{"'after' needs a trigger, a time and an event"};
    static const std::set<std::string, std::less<>> triggers = {"turn", "sha", "yes", "no"};
    if (!triggers.count(w[1])) throw Failure{"unknown trigger '" + w[1] + "' (turn, sha, yes or no)"};
    auto delay = need_number(w, 2, 0, kMaxTime, "time");
    ScheduledEvent e = event_of(w, 3, "after");
    // For a reaction at_ms is the delay after its trigger, not a time of the battle. Reactions
    // therefore have a list of their own, which is not sorted by time.
    e.at_ms = delay;
    e.trigger = w[1];
    b.reactions.push_back(e);
  } else if (key == "reward") {
    need_words(w, 3);
    if (b.rewards.size() == 3) throw Failure{"at most three rewards"};
    // "-" stands for an empty text. The count dictionary holds X, 1, 2, 3, 4
    // and 8: a count of other characters cannot be drawn.
    std::string item = w[1] == "-" ? "" : w[1], count = w[2] == "-" ? "" : w[2];
    if (count.find_first_not_of("X12348") != std::string::npos)
      throw Failure{"reward count '" + w[2] + "' holds other characters than X, 1, 2, 3, 4 and 8"};
    b.rewards.push_back({item, count});
  } else if (key == "exit_hidden") {
    need_words(w, 3);
    auto from = need_number(w, 1, 0, kMaxTime, "time");
    // The first time is the lower limit of the second, so a range that runs backwards is refused
    // while equal times pass.
    auto to = need_number(w, 2, from, kMaxTime, "time");
    b.exit_hidden = {from, to};
  } else {
    return false;
  }
  return true;
}

// Reads one statement; `section` is the battle section being read, if any.
void apply_statement(Scenario& s, BattleSetup*& section, const std::vector<std::string>& w) {
  const std::string& key = w[0];
  if (key == "battle") {
    need_words(w, 2);
    int n = static_cast<int>(need_number(w, 1, 1, 999, "battle"));
    if (s.sections.count(n)) throw Failure{"battle " + w[1] + " given twice"};
    // A section starts from BattleSetup's defaults, not from what was given for s.battle. The
    // pointer leads into `s`, so `s` must stay in place until all lines are read.
    section = &s.sections[n];
    return;
  }
  // Battle statements are tried first. Whatever is left concerns the whole game, and that is
  // refused once a section is open, because it would look as if it belonged to that battle alone.
  if (apply_battle_statement(section ? *section : s.battle, w)) return;
  if (section) throw Failure{"'" + key + "' is no battle statement: give it before the first 'battle' line"};
  if (key == "start") {
    need_words(w, 2);
    s.start = screen_of(w[1]);
  } else if (key == "mode") {
    need_words(w, 2);
    // This table can be static because it holds plain values. Those for `count` and `delay` hold
    // pointers into the current scenario and must be built anew on each call.
    static const std::map<std::string, Mode> modes = {
        {"tower", Mode::tower}, {"stage", Mode::stage}, {"team", Mode::team}, {"arena", Mode::arena}};
    auto it = modes.find(w[1]);
    if (it == modes.end()) throw Failure{"unknown mode '" + w[1] + "'"};
    s.mode = it->second;
  } else if (key == "seed") {
    need_words(w, 2);
    s.seed = static_cast<std::uint32_t>(need_number(w, 1, 0, 0xFFFFFFFFLL, "seed"));
  } else if (key == "opponent") {
    need_words(w, 2);
    if (w[1] != "random") throw Failure{"unknown opponent '" + w[1] + "'"};
    s.random_opponent = true;
  } else if (key == "count") {
    need_words(w, 3);
    std::map<std::string, int*> counts = {{"levies", &s.levies},     {"exchanges", &s.exchanges},
                                          {"recruits", &s.recruits}, {"collects", &s.collects},
                                          {"four_hours", &s.four_hours}, {"tickets", &s.tickets}};
    auto it = counts.find(w[1]);
    if (it == counts.end()) throw Failure{"unknown count '" + w[1] + "'"};
    *it->second = static_cast<int>(need_number(w, 2, 0, 1000, "count"));
  } else if (key == "floor") {
    need_words(w, 2);
    s.floor = static_cast<int>(need_number(w, 1, 1, 999, "floor"));
  } else if (key == "popup") {
    need_words(w, 3);
    if (w[1] != "promo" && w[1] != "invite") throw Failure{"unknown pop-up '" + w[1] + "'"};
    s.popups.emplace_back(w[1], need_number(w, 2, 0, kMaxTime, "time"));
  } else if (key == "delay") {
    need_words(w, 3);
    auto& d = s.delays;
    std::map<std::string, std::int64_t*> delays = {
        {"login_load", &d.login_load},     {"hero_prompt", &d.hero_prompt},   {"hero_accept", &d.hero_accept},
        {"battle_start", &d.battle_start}, {"match", &d.match},               {"choosing", &d.choosing},
        {"team_missing", &d.team_missing}, {"host_start", &d.host_start},     {"guest_start", &d.guest_start},
        {"battle_end", &d.battle_end},     {"turn", &d.turn},                 {"play_timeout", &d.play_timeout},
        {"prompt_timeout", &d.prompt_timeout}, {"exit_return", &d.exit_return},
        {"grey_end", &d.grey_end}};
    auto it = delays.find(w[1]);
    if (it == delays.end()) throw Failure{"unknown delay '" + w[1] + "'"};
    *it->second = need_number(w, 2, 0, kMaxTime, "delay");
  } else if (key == "hide" || key == "show") {
    // Each element is in at most one of the two sets: the later statement wins and takes the name
    // out of the other set.
    need_words(w, 2);
    if (!find_placement(w[1])) throw Failure{"unknown element '" + w[1] + "'"};
    (key == "hide" ? s.hidden : s.shown).insert(w[1]);
    (key == "hide" ? s.shown : s.hidden).erase(w[1]);
  } else if (key == "look") {
    need_words(w, 3);
    if (!find_placement(w[1])) throw Failure{"unknown element '" + w[1] + "'"};
    // Checked here so that a mistyped path is reported with its line; when drawn, it would just
    // give an empty picture.
    if (!resources::find_resource_file(w[2])) throw Failure{"no template '" + w[2] + "'"};
    s.looks[w[1]] = w[2];
  } else if (key == "heroes") {
    need_words(w, 2);
    s.heroes = static_cast<int>(need_number(w, 1, 1, kMaxHeroes, "hero count"));
  } else if (key == "arena") {
    need_words(w, 2);
    if (w[1] != "matching") throw Failure{"unknown arena state '" + w[1] + "'"};
    s.arena_matching = true;
  } else if (key == "quit") {
    need_words(w, 2);
    s.quit_ms = need_number(w, 1, 0, kMaxTime, "time");
  } else if (key == "team") {
    need_words(w, 2);
    if (w[1] != "host" && w[1] != "guest") throw Failure{"team side must be host or guest"};
    s.team_host = w[1] == "host";
  } else {
    throw Failure{"unknown statement '" + key + "'"};
  }
}

}  // namespace

std::string_view suit_name(Suit suit) {
  switch (suit) {
    case Suit::hearts: return "红桃";
    case Suit::diamonds: return "方片";
    case Suit::clubs: return "梅花";
    case Suit::spades: return "黑桃";
  }
  return "";
}

// Splits at the first '/', then takes the suit off the front and leaves the rank. 杀/红桃10 gives the
// name 杀, hearts and "10". An empty name, an unknown suit or anything but an exact rank gives
// nullopt, so 杀/红桃1 is refused.
std::optional<Card> parse_card(std::string_view text) {
  auto slash = text.find('/');
  if (slash == std::string_view::npos || slash == 0) return std::nullopt;
  Card card;
  card.name = std::string(text.substr(0, slash));
  std::string_view rest = text.substr(slash + 1);
  bool found = false;
  for (Suit s : {Suit::hearts, Suit::diamonds, Suit::clubs, Suit::spades})
    if (rest.starts_with(suit_name(s))) {
      card.suit = s;
      rest.remove_prefix(suit_name(s).size());
      found = true;
      break;
    }
  if (!found) return std::nullopt;
  static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
  if (std::none_of(std::begin(ranks), std::end(ranks), [&](const char* r) { return rest == r; }))
    return std::nullopt;
  card.rank = std::string(rest);
  return card;
}

// Writes the form parse_card reads, so a parsed card comes back as the same text.
std::string format_card(const Card& card) { return card.name + "/" + std::string(suit_name(card.suit)) + card.rank; }

ScenarioParse parse_scenario(std::string_view text) {
  Scenario s;
  BattleSetup* section = nullptr;
  int line_no = 0;
  std::size_t pos = 0;
  // `<=` lets an empty text or the end after a last '\n' count as one more empty line, which is
  // skipped. The last line sets pos to size + 1, which ends the loop.
  while (pos <= text.size()) {
    auto end = text.find('\n', pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    ++line_no;
    // Files with Windows line ends keep their '\r', which would otherwise stick to the last word
    // and make it unknown.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto w = words_of(line);
    // A '#' makes a comment only at the start of the first word; further on it is part of an
    // argument.
    if (w.empty() || w[0].starts_with("#")) continue;
    try {
      apply_statement(s, section, w);
    } catch (const Failure& f) {
      return {std::nullopt, "line " + std::to_string(line_no) + ": " + f.reason};
    }
  }
  // Runs once for the default battle and once for each section, so a battle without `seat` lines
  // gets these three seats even when the default battle names others. The sort is stable: events
  // of the same time keep their order in the file.
  auto finish = [](BattleSetup& b) {
    if (b.seats.empty()) b.seats = {{3, true, 3, "项羽"}, {8, true, 3, "吕雉"}, {11, false, 3, "刘邦"}};
    std::stable_sort(b.events.begin(), b.events.end(),
                     [](const ScheduledEvent& x, const ScheduledEvent& y) { return x.at_ms < y.at_ms; });
  };
  finish(s.battle);
  for (auto& [n, b] : s.sections) finish(b);
  return {std::move(s), ""};
}

namespace {

// Bytes of one UTF-8 character starting at text[i], 0 when none starts there
// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF or
// cut short).
std::size_t utf8_char_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The narrowed range shuts out forms that the lead byte alone would let through. ED A0 80 would
  // be the surrogate U+D800: after ED the second byte may be at most 9F, so A0 is refused.
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  // The length is compared with the text first, so the second byte is not read past the end.
  if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

// The number of the first line that is not UTF-8, 0 when every line is.
int first_line_not_utf8(std::string_view text) {
  // Counts '\n' from 1 as parse_scenario does, so both kinds of error number the lines alike.
  // Comment lines are checked too.
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_char_length(text, i);
    if (length == 0) return line;
    if (text[i] == '\n') ++line;
    i += length;
  }
  return 0;
}

}  // namespace

ScenarioParse parse_scenario_file_bytes(std::string_view utf8_bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Left in place, the mark would become part of the first word and spoil the first statement.
  if (utf8_bytes.starts_with(kByteOrderMark)) utf8_bytes.remove_prefix(kByteOrderMark.size());
  if (const int line = first_line_not_utf8(utf8_bytes); line != 0) {
    return {std::nullopt, "line " + std::to_string(line) + ": not UTF-8 text (scenario files are UTF-8)"};
  }
  return parse_scenario(platform::utf8_to_gbk(utf8_bytes));
}

ScenarioParse load_scenario_file(const std::string& utf8_path) {
  std::error_code ignored;
  // Asked first because some systems open a folder like a file and fail only on reading, which
  // would pass for an empty scenario. With the error code a missing path gives false instead of
  // throwing, and the open below reports it.
  if (std::filesystem::is_directory(utf8_path, ignored)) {
    return {std::nullopt, "cannot read " + platform::utf8_to_gbk(utf8_path) + ": it is a folder"};
  }
  std::ifstream in(utf8_path, std::ios::binary);
  if (!in) return {std::nullopt, "cannot read " + platform::utf8_to_gbk(utf8_path)};
  std::ostringstream bytes;
  // An empty file adds nothing here and parses as a scenario of defaults.
  bytes << in.rdbuf();
  return parse_scenario_file_bytes(bytes.str());
}

}  // namespace kethra::sim
