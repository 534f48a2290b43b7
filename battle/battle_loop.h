// One whole battle in the bound game window: passes until the battle screen
// is gone, the run is switched off, or the table turns grey. Each pass reads
// the prompt line and hands it, by its first words, to the routine that
// answers it; a pass without a prompt clears pop-up windows and looks for
// the end of the battle. Every action goes to the action log.
#pragma once

#include <string>
#include <string_view>

#include "battle/battle_pass.h"
#include "battle/session_fwd.h"

namespace kethra::battle {

// What outlives one battle: the last prompt written to the action log. A
// prompt equal to it is not written again, also when the next battle opens
// with it. Kept by the caller for the whole run.
struct BattleMemory {
  std::string previous_prompt;
};

struct BattleOutcome {
  // The battle was left because the table turned grey (the tower is then
  // left instead of taking the stage exit).
  bool grey_screen = false;
};

// Who answers a prompt, by its first words.
enum class PromptClass {
  request,     // 请...: requests (the play phase "请出牌..." among them)
  question,    // 是否...: activations and yes/no questions
  hero,        // 【...: a hero's name and a question about 药
  need,        // 你需要...
  this_round,  // 本回合...
  other,       // anything else: the raised-card reset or a screenshot
};
PromptClass ClassifyPrompt(std::string_view prompt);

// How a pass ended.
enum class PassEnd {
  go_on,        // the next pass follows
  left,         // the battle screen is gone (or the run is off)
  left_greyed,  // the table turned grey
};

// One pass: the leave-button test, the prompt read, and the answer (or the
// no-prompt step). Raises the pass counter of `pass` and keeps its prompt.
PassEnd PlayPass(play::Session& session, BattlePass& pass, BattleMemory& memory);

// Plays the battle whose screen is up. A pass that did not wait (in a click,
// an answer) waits out the rest of a short floor before the next one, so a
// prompt left on screen is read a few times a second, not as fast as the
// processor goes. The stop ends it within one pass, by
// platform::StopRequested like every wait.
BattleOutcome PlayBattle(play::Session& session, BattleMemory& memory);

}  // namespace kethra::battle
