/*
 * Tests how a prompt begins or what it contains; a prompt shorter than the prefix compares
 * unequal.
 */
#include "battle/battle_pass.h"

#include "platform/text.h"

namespace kethra::battle {

bool begins_with(std::string_view prompt, std::string_view prefix) {
  return prompt.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view prompt, std::string_view word) { return platform::find_text(prompt, word) != -1; }

}  // namespace kethra::battle
