#include "battle/grey_screen.h"

#include <cctype>

namespace kethra::battle {

bool is_neutral_grey(std::string_view colour) {
  if (colour.size() != 6) return false;
  for (char c : colour) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return colour.substr(0, 2) == colour.substr(2, 2) && colour.substr(2, 2) == colour.substr(4, 2);
}

bool IsScreenGreyed(play::Session&, int) { return false; }

}  // namespace kethra::battle
