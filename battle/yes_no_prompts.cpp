#include "battle/yes_no_prompts.h"

#include <string_view>

#include "battle/buttons.h"
#include "battle/prompt_screenshot.h"
#include "battle/seat_marks.h"
#include "battle/sha_play.h"
#include "battle/trick_answers.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

constexpr int kDoorGodPause = 300;

enum class Answer {
  yes,
  no,
  hammer,          // yes, give two cards, and no when the yes button still shows
  door_god,        // yes, then a friend seat and yes
  finishing_blow,  // by the 补刀 setting
  drunk,           // yes when a 杀 can be played
  uprising,        // yes, two enemy seats, yes only when both were chosen
  sink_fish,       // yes, one enemy seat, yes when it was chosen
  trick,           // answered as a card aimed at a player
  none,            // left alone until the game moves on
};

struct Trigger {
  std::string_view name;
  Answer answer;
};

// Tried in this order; the first name the prompt contains wins.
constexpr Trigger kTriggers[] = {
    {"霸王弓", Answer::yes},   {"玉如意", Answer::yes},      {"反击", Answer::yes},
    {"刺客", Answer::yes},     {"强掠", Answer::yes},        {"盘龙棍", Answer::yes},
    {"博浪锤", Answer::hammer}, {"门神", Answer::door_god},   {"后主", Answer::yes},
    {"超脱", Answer::yes},     {"舍身", Answer::yes},        {"蝶魂", Answer::yes},
    {"补刀", Answer::finishing_blow}, {"集权", Answer::yes},  {"醉酒", Answer::drunk},
    {"起义", Answer::uprising}, {"龙鳞刀", Answer::no},       {"沉鱼", Answer::sink_fish},
    {"神探", Answer::trick},   {"诀别", Answer::none},       {"鲁莽", Answer::none},
    {"护盾", Answer::none},    {"笼络", Answer::none},       {"噬心", Answer::none},
    {"结义", Answer::none},    {"慧眼", Answer::none},       {"曼舞", Answer::none},
    {"睿德", Answer::none},
};

const Trigger* trigger_of(std::string_view prompt) {
  for (const Trigger& trigger : kTriggers)
    if (contains(prompt, trigger.name)) return &trigger;
  return nullptr;
}

void answer_activation(play::Session& session, const BattlePass& pass) {
  const Trigger* trigger = trigger_of(pass.prompt);
  if (!trigger) {
    TakePromptScreenshot(session, pass, kActivationSuffix);
    return;
  }
  switch (trigger->answer) {
    case Answer::yes: AnswerDialog(session, kYes); return;
    case Answer::no: AnswerDialog(session, kNo); return;
    case Answer::hammer:
      AnswerDialog(session, kYes);
      SelectHandCards(session, 2);
      if (ClickYesButton(session, 1)) AnswerDialog(session, kNo);
      return;
    case Answer::door_god:
      AnswerDialog(session, kYes);
      play::DelayPumping(session, kDoorGodPause);
      ChooseSeatAndConfirm(session, kFriendMark);
      return;
    case Answer::finishing_blow:
      AnswerDialog(session, session.settings.use_finishing_blow ? kYes : kNo);
      return;
    case Answer::drunk: AnswerDialog(session, CanPlaySha(session) ? kYes : kNo); return;
    case Answer::uprising:
      AnswerDialog(session, kYes);
      AnswerDialog(session, FindSeatMarks(session, kEnemyMark, 2) == 2 ? kYes : kNo);
      return;
    case Answer::sink_fish:
      AnswerDialog(session, kYes);
      AnswerDialog(session, FindSeatMarks(session, kEnemyMark, 1) == 0 ? kNo : kYes);
      return;
    case Answer::trick: AnswerTrickPrompt(session, pass.prompt); return;
    case Answer::none: return;
  }
}

}  // namespace

void AnswerYesNoPrompt(play::Session& session, const BattlePass& pass) {
  if (begins_with(pass.prompt, "是否发动")) {
    answer_activation(session, pass);
  } else if (begins_with(pass.prompt, "是否为")) {
    AnswerTrickPrompt(session, pass.prompt);
  } else if (begins_with(pass.prompt, "是否对")) {
    if (contains(pass.prompt, "复仇") || contains(pass.prompt, "鸩杀")) AnswerDialog(session, kYes);
  }
}

}  // namespace kethra::battle
