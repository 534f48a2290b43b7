// Scenario files: any text, and any file's bytes, parses or fails naming a
// line; what parses holds only what the game can show: cards that write back
// to the same text, seats 1..13, known events and triggers, drawable reward
// counts, existing elements, and in every battle section as in the default
// battle.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "sim/layout.h"
#include "sim/scenario.h"

using namespace kethra::sim;

namespace {

void check_card(const Card& card) {
  const auto again = parse_card(format_card(card));
  if (!again || !(*again == card)) std::abort();
}

void check_event(const ScheduledEvent& e, bool reaction) {
  static const std::set<std::string> actions = {"sha", "duel", "prompt", "aim", "grey", "win", "auto", "shade"};
  static const std::set<std::string> triggers = {"turn", "sha", "yes", "no"};
  if (!actions.count(e.action) || e.at_ms < 0) std::abort();
  if (reaction != !e.trigger.empty() || (reaction && !triggers.count(e.trigger))) std::abort();
  if ((e.action == "sha" || e.action == "duel" || e.action == "aim") && (e.seat < 1 || e.seat > kSeatCount))
    std::abort();
  if (e.action == "prompt" && e.kind == "discard" && (e.count < 1 || e.count > 6)) std::abort();
  if (e.action == "shade" && e.for_ms < 1) std::abort();
}

void check_battle(const BattleSetup& b) {
  for (const Card& card : b.hand) check_card(card);
  for (const Card& card : b.deck) check_card(card);
  if (b.hand.size() > 6 || b.skills.size() > 5 || b.rewards.size() > 3 || b.seats.empty()) std::abort();
  for (const SeatSetup& seat : b.seats)
    if (seat.seat < 1 || seat.seat > kSeatCount) std::abort();
  for (int hero : b.refused_heroes)
    if (hero < 1 || hero > kMaxHeroes) std::abort();
  for (std::size_t i = 0; i < b.events.size(); ++i) {
    check_event(b.events[i], false);
    if (i > 0 && b.events[i - 1].at_ms > b.events[i].at_ms) std::abort();  // kept in time order
  }
  for (const auto& e : b.reactions) check_event(e, true);
  for (const Reward& r : b.rewards)
    if (r.count.find_first_not_of("X12348") != std::string::npos) std::abort();
  if (b.exit_hidden && b.exit_hidden->first > b.exit_hidden->second) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto card = parse_card(text)) check_card(*card);

  // The same bytes as a file on disk: read or refused naming a line, never
  // anything else.
  const ScenarioParse from_file = parse_scenario_file_bytes(text);
  if (!from_file.scenario && from_file.error.rfind("line ", 0) != 0) std::abort();

  const ScenarioParse parsed = parse_scenario(text);
  if (!parsed.scenario) {
    if (parsed.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  const Scenario& s = *parsed.scenario;
  check_battle(s.battle);
  for (const auto& [n, b] : s.sections) {
    if (n < 1) std::abort();
    check_battle(b);
  }
  if (s.heroes < 1 || s.heroes > kMaxHeroes) std::abort();
  for (const auto& id : s.hidden)
    if (!find_placement(id) || s.shown.count(id)) std::abort();
  for (const auto& id : s.shown)
    if (!find_placement(id)) std::abort();
  for (const auto& [id, path] : s.looks)
    if (!find_placement(id) || path.empty()) std::abort();
  return 0;
}
