// What one battle keeps from pass to pass and hands to the routines that
// answer a prompt: the prompt read in this pass, the pass counter and the
// discard count of the latest discard request.
#pragma once

#include <string>
#include <string_view>

namespace kethra::battle {

struct BattlePass {
  // The prompt strip read in this pass, every blank removed; "" when nothing
  // was read.
  std::string prompt;
  // The prompt was written to the action log in this pass: it differs from
  // the last prompt logged. A prompt screenshot is taken only then, so a
  // prompt that stays on screen is saved once, not in every pass.
  bool prompt_logged = false;
  // Passes past the leave-button test since the battle began, this one
  // included (also passes without a prompt).
  int counter = 0;
  // Cards the latest discard request of this battle asked for; 0 before one.
  int discard_count = 0;
};

// The prompt tests of the answering routines. Both compare whole GBK
// characters: a word is never found starting on the trail byte of a
// double-byte character.
bool begins_with(std::string_view prompt, std::string_view prefix);
bool contains(std::string_view prompt, std::string_view word);

}  // namespace kethra::battle
