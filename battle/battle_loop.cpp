#include "battle/battle_loop.h"

#include <cstdint>
#include <limits>

#include "battle/battle_pass.h"
#include "battle/grey_screen.h"
#include "battle/hero_recognition.h"
#include "battle/loop_keys.h"
#include "battle/prompt_answers.h"
#include "battle/yes_no_prompts.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

constexpr int kPauseAfterBlankSlot = 500;
// The pass counter starts again from 1 after this multiple of 6 instead of
// running past the largest int: the remainders by 6 and by 3 that choose the
// play group and the black-card search go on without a break.
constexpr int kPassCounterWrap = std::numeric_limits<int>::max() / 6 * 6;
constexpr int kGreyTestMode = 1;
// The shortest time from the start of one pass to the start of the next.
// Passes are paced by the pauses of the clicks and answers they make; a pass
// that makes none (a question we leave unanswered, a prompt we only save)
// would otherwise read the screen again at once, as fast as the processor
// goes. Two frames of the game: at most about 30 passes a second look at a
// waiting prompt, and an answer still follows the game's next picture.
constexpr std::int64_t kPassFloorMs = 33;

std::string read_prompt(play::Session& session) {
  return platform::remove_all_spaces(play::ReadText(session, keys::kPromptLine));
}

// A pass without a prompt: pop-up windows are cleared, auto-play is switched
// off, and the end of the battle is looked for.
PassEnd no_prompt_step(play::Session& session) {
  if (play::FindTemplate(session, keys::kWindowConfirmGreyed) > 0 &&
      play::ClickTemplate(session, keys::kWindowBlankSlot) > 0) {
    play::DelayPumping(session, kPauseAfterBlankSlot);
  }
  if (play::ClickTemplate(session, keys::kWindowConfirm) > 0) play::Log(session, "窗口【确定】\r\n");
  if (play::ClickTemplate(session, keys::kCancelAutoPlay) > 0) play::Log(session, "【取消托管】\r\n");
  if (play::CheckLeaveButton(session) == 0) return PassEnd::left;
  if (IsScreenGreyed(session, kGreyTestMode)) return PassEnd::left_greyed;
  return PassEnd::go_on;
}

void answer(play::Session& session, BattlePass& pass) {
  switch (ClassifyPrompt(pass.prompt)) {
    case PromptClass::question: AnswerYesNoPrompt(session, pass); break;
    case PromptClass::hero: AnswerHeroPrompt(session, pass); break;
    case PromptClass::request:
    case PromptClass::need:
    case PromptClass::this_round:
    case PromptClass::other: AnswerPrompt(session, pass); break;
  }
}

}  // namespace

PromptClass ClassifyPrompt(std::string_view prompt) {
  if (begins_with(prompt, "请")) return PromptClass::request;
  if (begins_with(prompt, "是否")) return PromptClass::question;
  if (begins_with(prompt, "【")) return PromptClass::hero;
  if (begins_with(prompt, "你需要")) return PromptClass::need;
  if (begins_with(prompt, "本回合")) return PromptClass::this_round;
  return PromptClass::other;
}

PassEnd PlayPass(play::Session& session, BattlePass& pass, BattleMemory& memory) {
  // Also a window that went away ends the battle: the leave button is then
  // never found.
  if (play::CheckLeaveButton(session) == 0) return PassEnd::left;
  pass.counter = pass.counter >= kPassCounterWrap ? 1 : pass.counter + 1;
  pass.prompt = read_prompt(session);
  pass.prompt_logged = !pass.prompt.empty() && pass.prompt != memory.previous_prompt;
  if (pass.prompt.empty()) return no_prompt_step(session);
  if (pass.prompt_logged) {
    play::Log(session, pass.prompt + "\r\n");
    memory.previous_prompt = pass.prompt;
  }
  answer(session, pass);
  return PassEnd::go_on;
}

BattleOutcome PlayBattle(play::Session& session, BattleMemory& memory) {
  play::Log(session, "======进入战斗======\r\n");
  BattlePass pass;
  PassEnd end = PassEnd::go_on;
  while (end == PassEnd::go_on) {
    const std::int64_t began = session.clock.now_ms();
    end = PlayPass(session, pass, memory);
    if (end != PassEnd::go_on) break;
    // A pass that waited in its clicks or answers has spent the floor already.
    const std::int64_t spent = session.clock.now_ms() - began;
    if (spent < kPassFloorMs) play::DelayPumping(session, static_cast<int>(kPassFloorMs - spent));
  }
  play::Log(session, "======退出战斗======\r\n");
  return {.grey_screen = end == PassEnd::left_greyed};
}

}  // namespace kethra::battle
