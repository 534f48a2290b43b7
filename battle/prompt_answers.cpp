/*
 * Chooses an answer from a prompt's opening words and then from words inside it. A request first
 * gets a try at the black-card search, then goes to the play, choice or discard handler, which
 * work through the button, seat and 杀 routines. The discard count lives in the pass, so it carries
 * over to later prompts of the same battle. A prompt that fits no opening and no reset notice is
 * handed to the screenshot routine.
 */
#include "battle/prompt_answers.h"

#include "battle/buttons.h"
#include "battle/loop_keys.h"
#include "battle/own_turn.h"
#include "battle/prompt_screenshot.h"
#include "battle/seat_marks.h"
#include "battle/sha_play.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

constexpr int kRaisedCardOffsetX = 20;
constexpr int kRaisedCardOffsetY = -20;

constexpr std::string_view kPlayPhasePrompt = "请出牌...";
// The game's notices that leave a card raised in the hand.
constexpr std::string_view kResetPrompts[] = {"选择卡牌不可打出...", "不能主动打出闪", "你休力值已达到上限，不能使用药"};

void answer_black_card(play::Session& session, const BattlePass& pass) {
  // Searches in one pass out of three: counters 1, 4, 7 and so on.
  if (pass.counter % 3 != 1 || !contains(pass.prompt, "黑色")) return;
  if (play::ClickTemplate(session, keys::kBlackCard) > 0) ClickConfirmButton(session);
}

void answer_play_request(play::Session& session, BattlePass& pass) {
  const std::string& prompt = pass.prompt;
  if (prompt == kPlayPhasePrompt) {
    PlayOwnTurn(session, pass);
  } else if (contains(prompt, "杀")) {
    // A confirm button already on screen settles the prompt, and no card is picked.
    if (ClickConfirmButton(session)) return;
    // Yes needs both calls to succeed; when CanPlaySha finds nothing, PlaySha is not run and the
    // answer is no.
    AnswerDialog(session, CanPlaySha(session) && PlaySha(session) ? kYes : kNo);
  } else if (contains(prompt, "闪")) {
    if (!ClickConfirmButton(session)) AnswerDialog(session, kNo);
  }
}

void answer_choice(play::Session& session, const BattlePass& pass) {
  const std::string& prompt = pass.prompt;
  if (contains(prompt, "选择2名")) {
    if (FindSeatMarks(session, kEnemyMark, 2) > 0) ClickPlayButton(session);
  } else if (contains(prompt, "拼点对象")) {
    AnswerPointDuel(session);
  } else if (contains(prompt, "与对方拼点")) {
    AnswerDialog(session, kYes);
  } else if (contains(prompt, "杀的对象")) {
    ChooseSeatAndConfirm(session, kEnemyMark);
  }
}

void answer_discard(play::Session& session, BattlePass& pass) {
  pass.discard_count = DiscardCountOf(pass.prompt, pass.discard_count);
  SelectHandCards(session, pass.discard_count);
  ClickDiscardButton(session);
}

void answer_request(play::Session& session, BattlePass& pass) {
  answer_black_card(session, pass);
  // The two openings are tested before 弃, so a prompt starting with either never reaches the
  // discard branch, even when it contains that word.
  if (begins_with(pass.prompt, "请出")) {
    answer_play_request(session, pass);
  } else if (begins_with(pass.prompt, "请选择")) {
    answer_choice(session, pass);
  } else if (contains(pass.prompt, "弃")) {
    answer_discard(session, pass);
  }
}

bool is_reset_prompt(std::string_view prompt) {
  for (std::string_view reset : kResetPrompts)
    if (prompt == reset) return true;
  return false;
}

// Lowers every raised card: each click lands 20 right of and 20 above the
// raised mark's hit, on the card. Ends when none is left, and when the
// window is gone (no click happens then); a stop ends it like every wait.
void reset_raised_cards(play::Session& session) {
  while (play::ClickTemplate(session, keys::kRaisedCard, kRaisedCardOffsetX, kRaisedCardOffsetY) > 0) {
  }
}

}  // namespace

int DiscardCountOf(std::string_view prompt, int previous) {
  // Digits are tried from 1 upwards, not in the order they stand in the prompt: one holding both 2
  // and 3 gives 2. Without any of the six, the previous count stays.
  for (std::string_view digit : {"1", "2", "3", "4", "5", "6"})
    if (contains(prompt, digit)) return digit[0] - '0';
  return previous;
}

void AnswerPointDuel(play::Session& session) {
  // K (strongest) first, down to the ace.
  int rank = 0;
  for (const play::TemplateKey& card : keys::kCardRanks) {
    // Counted before the search, so ranks that are not in the hand still take their number.
    ++rank;
    if (play::ClickTemplate(session, card) == 0) continue;
    // With a threshold of 3, K, Q and J (ranks 1 to 3) are strong and 10 (rank 4) is not. A strong
    // card goes to a friend's seat only while a 杀 can be played; otherwise an enemy is chosen.
    const bool strong = rank <= session.settings.xiadan_threshold;
    const int mark = strong && CanPlaySha(session) ? kFriendMark : kEnemyMark;
    ChooseSeatAndConfirm(session, mark);
    break;
  }
  // Reached also when no rank was found and no seat chosen.
  ClickConfirmButton(session);
}

void AnswerPrompt(play::Session& session, BattlePass& pass) {
  const std::string& prompt = pass.prompt;
  if (begins_with(prompt, "请")) {
    answer_request(session, pass);
  } else if (begins_with(prompt, "你需要")) {
    // Without this phrase the prompt gets no click at all; with it, no is the fallback for a
    // missing confirm button.
    if (contains(prompt, "自己使用药") && !ClickConfirmButton(session)) AnswerDialog(session, kNo);
  } else if (begins_with(prompt, "本回合")) {
    play::ClickAt(session, session.last_sha);
  } else if (is_reset_prompt(prompt)) {
    reset_raised_cards(session);
  } else {
    TakePromptScreenshot(session, pass, kUnknownPromptSuffix);
  }
}

}  // namespace kethra::battle
