// Scenario files: any text parses or fails naming a line, and every card
// dealt writes back to a text that reads as the same card.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim/scenario.h"

using namespace kethra::sim;

namespace {

void check_card(const Card& card) {
  const auto again = parse_card(format_card(card));
  if (!again || !(*again == card)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto card = parse_card(text)) check_card(*card);

  const ScenarioParse parsed = parse_scenario(text);
  if (!parsed.scenario) {
    if (parsed.error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  for (const Card& card : parsed.scenario->hand) check_card(card);
  for (const Card& card : parsed.scenario->deck) check_card(card);
  for (const SeatSetup& seat : parsed.scenario->seats)
    if (seat.seat < 1 || seat.seat > 13) std::abort();
  return 0;
}
