#include "battle/battle_loop.h"

#include <limits>

#include "battle/battle_pass.h"
#include "battle/grey_screen.h"
#include "battle/hero_recognition.h"
#include "battle/loop_keys.h"
#include "battle/prompt_answers.h"
#include "battle/yes_no_prompts.h"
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
  if (pass.prompt.empty()) return no_prompt_step(session);
  if (pass.prompt != memory.previous_prompt) {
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
  while (end == PassEnd::go_on) end = PlayPass(session, pass, memory);
  play::Log(session, "======退出战斗======\r\n");
  return {.grey_screen = end == PassEnd::left_greyed};
}

}  // namespace kethra::battle
