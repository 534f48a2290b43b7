/*
 * Plays one group of cards or skills per call, picked by the pass counter, then declines the phase
 * if the hand shows its spent colour. A group clicks a card by template, logs it, and finishes
 * with a dialog answer, an enemy seat or the play button. Some groups take a card back by clicking
 * again where the pointer still stands, so nothing may move the pointer in between.
 */
#include "battle/own_turn.h"

#include <string>
#include <string_view>

#include "battle/buttons.h"
#include "battle/loop_keys.h"
#include "battle/seat_marks.h"
#include "battle/sha_play.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

constexpr int kPauseAfterEquipment = 300;

// The colour the game shows at this point of the hand once nothing is left
// to play: the play phase is then declined.
constexpr play::Point kSpentHandPoint{240, 580};
constexpr std::string_view kSpentHandColour = "23251d";

// The key is a reference, not a copy; play_equipment relies on this to recognise the weapon by
// address.
struct Play {
  const play::TemplateKey& key;
  std::string_view name;
  bool skill = false;
};

void log_play(play::Session& session, const Play& play) {
  play::Log(session, std::string(play.skill ? "技能——【" : "出牌——【") + std::string(play.name) + "】\r\n");
}

// Clicks the card or skill; when it was there, logs it.
bool try_play(play::Session& session, const Play& play) {
  if (play::ClickTemplate(session, play.key) == 0) return false;
  log_play(session, play);
  return true;
}

// A card aimed at one enemy: confirmed once a seat was chosen.
void aim_at_enemy(play::Session& session) { ChooseSeatAndConfirm(session, kEnemyMark); }

// Clicks where the pointer stands: on the card or skill just clicked, which
// takes it back.
void click_again(play::Session& session) { play::ClickUntilDone(session); }

// One pass can put on several pieces, since the loop goes on after a hit. 探囊取物 is tried only when
// no weapon was clicked in this pass.
void play_equipment(play::Session& session) {
  const Play equipment[] = {{keys::kDefenceHorse, "防御马"},
                            {keys::kAttackHorse, "进攻马"},
                            {keys::kRuyi, "玉如意"},
                            {keys::kWeapon, "武器"}};
  bool weapon = false;
  for (const Play& play : equipment) {
    if (!try_play(session, play)) continue;
    AnswerDialog(session, kYes);
    play::DelayPumping(session, kPauseAfterEquipment);
    // Compares addresses, not contents, so a copied key would not match here.
    if (&play.key == &keys::kWeapon) weapon = true;
  }
  if (!weapon && try_play(session, {keys::kSteal, "探囊取物"})) aim_at_enemy(session);
}

// Plays at most one trick card per pass. The array order is the order of preference, and 釜底抽薪 gets
// its turn only when none of the four was found.
void play_trick_cards(play::Session& session) {
  const Play untargeted[] = {{keys::kSomethingFromNothing, "无中生有"},
                             {keys::kHarvest, "五谷丰登"},
                             {keys::kBeaconSmoke, "烽火狼烟"},
                             {keys::kArrowVolley, "万箭齐发"}};
  for (const Play& play : untargeted) {
    if (try_play(session, play)) {
      AnswerDialog(session, kYes);
      return;
    }
  }
  if (try_play(session, {keys::kDismantle, "釜底抽薪"})) aim_at_enemy(session);
}

void play_medicine(play::Session& session) {
  if (!try_play(session, {keys::kMedicine, "药"})) return;
  // Without a play button the card cannot be sent off, so the second click takes it back.
  if (!ClickPlayButton(session)) click_again(session);
}

// Clicks the card directly instead of through try_play, so that the log line is written only after
// CanPlaySha agrees. A duel given up for want of a 杀 is taken back and leaves no line.
void play_duel(play::Session& session) {
  const Play duel{keys::kDuel, "决斗"};
  if (play::ClickTemplate(session, duel.key) == 0) return;
  if (!CanPlaySha(session)) {
    click_again(session);
    return;
  }
  log_play(session, duel);
  if (FindSeatMarks(session, kEnemyMark, 1) > 0) {
    AnswerDialog(session, kYes);
  } else {
    click_again(session);
  }
}

void play_prison(play::Session& session) {
  if (try_play(session, {keys::kPrison, "画地为牢"})) aim_at_enemy(session);
}

void play_skills_and_sha(play::Session& session) {
  if (try_play(session, {keys::kBeautySkill, "红颜", true})) {
    if (FindSeatMarks(session, kEnemyMark, 2) == 2) {
      AnswerDialog(session, kYes);
    } else if (FindSeatMarks(session, kEnemyMark, 2) == 1) {
      // One enemy only: the second target is a friend.
      FindSeatMarks(session, kFriendMark, 1);
      AnswerDialog(session, kYes);
    }
  }
  if (!CanPlaySha(session)) return;
  // 三板斧 is tried only when 侠胆 was not found. Neither is required: PlaySha runs next in both cases.
  if (!try_play(session, {keys::kGallantSkill, "侠胆", true})) try_play(session, {keys::kThreeAxesSkill, "三板斧", true});
  if (PlaySha(session)) {
    aim_at_enemy(session);
  } else {
    click_again(session);
  }
}

}  // namespace

void PlayOwnTurn(play::Session& session, const BattlePass& pass) {
  // Counters 1 to 5 pick the first five groups, 6 leaves remainder 0 and takes the default, and 7
  // starts over. The counter also rises in passes that never get here, so a turn can open with any
  // group.
  switch (pass.counter % 6) {
    case 1: play_equipment(session); break;
    case 2: play_trick_cards(session); break;
    case 3: play_medicine(session); break;
    case 4: play_duel(session); break;
    case 5: play_prison(session); break;
    default: play_skills_and_sha(session); break;
  }
  if (play::ColorIs(session, kSpentHandPoint, kSpentHandColour)) AnswerDialog(session, kNo);
}

}  // namespace kethra::battle
