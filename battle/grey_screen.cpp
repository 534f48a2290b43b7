#include "battle/grey_screen.h"

#include <cctype>
#include <string>

#include "play/primitives.h"

namespace kethra::battle {
namespace {

// Where the table's grey shows first, read in this order.
constexpr play::Point kGreySamples[] = {{50, 520}, {150, 520}, {50, 595}, {150, 595}};
constexpr std::string_view kWhite = "ffffff";

}  // namespace

bool is_neutral_grey(std::string_view colour) {
  if (colour.size() != 6) return false;
  for (char c : colour) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return colour.substr(0, 2) == colour.substr(2, 2) && colour.substr(2, 2) == colour.substr(4, 2);
}

bool IsScreenGreyed(play::Session& session, int mode) {
  if (mode != 1) return false;
  bool all_white = true;
  for (const play::Point& sample : kGreySamples) {
    // An empty or malformed read (no window, no colour) is no grey table.
    const std::string colour = play::GetColor(session, sample);
    if (!is_neutral_grey(colour)) return false;
    all_white = all_white && colour == kWhite;
  }
  return !all_white;  // a white screen is no greyed table
}

}  // namespace kethra::battle
