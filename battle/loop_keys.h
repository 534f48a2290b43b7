// What the battle loop and its answers look for, by routine and caption (or
// template name), in the catalogue. The catalogue test ties every key of
// these lists to catalogue rows.
#pragma once

#include "play/catalogue_keys.h"

namespace kethra::battle::keys {

#define KETHRA_BATTLE_LOOP_TEMPLATE_KEYS(X)                                 \
  /* Pop-up windows of the battle screen, and auto-play. */                 \
  X(kWindowConfirmGreyed, "PlayBattle", "窗口_确定灰")                      \
  X(kWindowBlankSlot, "PlayBattle", "空白")                                 \
  X(kWindowConfirm, "PlayBattle", "窗口_确定1|窗口_确定2")                  \
  X(kCancelAutoPlay, "PlayBattle", "取消托管")                              \
  /* The mark under a raised hand card. */                                  \
  X(kRaisedCard, "PlayBattle", "已选")                                      \
  /* A black card asked for. */                                             \
  X(kBlackCard, "AnswerBlackCard", "黑桃")                                  \
  /* Our own turn: equipment, trick cards, 药, 决斗, 画地为牢, skills. */   \
  X(kDefenceHorse, "PlayOwnTurn", "防御马")                                 \
  X(kAttackHorse, "PlayOwnTurn", "进攻马")                                  \
  X(kRuyi, "PlayOwnTurn", "玉如意")                                         \
  X(kWeapon, "PlayOwnTurn", "武器")                                         \
  X(kSteal, "PlayOwnTurn", "探囊取物")                                      \
  X(kSomethingFromNothing, "PlayOwnTurn", "无中生有")                       \
  X(kHarvest, "PlayOwnTurn", "五谷丰登")                                    \
  X(kBeaconSmoke, "PlayOwnTurn", "烽火狼烟")                                \
  X(kArrowVolley, "PlayOwnTurn", "万箭齐发")                                \
  X(kDismantle, "PlayOwnTurn", "釜底抽薪")                                  \
  X(kMedicine, "PlayOwnTurn", "药")                                         \
  X(kDuel, "PlayOwnTurn", "决斗")                                           \
  X(kPrison, "PlayOwnTurn", "画地为牢")                                     \
  X(kBeautySkill, "PlayOwnTurn", "红颜")                                    \
  X(kGallantSkill, "PlayOwnTurn", "侠胆")                                   \
  X(kThreeAxesSkill, "PlayOwnTurn", "三板斧")                               \
  /* The point duel's card ranks, red face then black face of each. */      \
  X(kRankK, "AnswerPointDuel", "红K|黑K")                                   \
  X(kRankQ, "AnswerPointDuel", "红Q|黑Q")                                   \
  X(kRankJ, "AnswerPointDuel", "红J|黑J")                                   \
  X(kRank10, "AnswerPointDuel", "红10|黑10")                                \
  X(kRank9, "AnswerPointDuel", "红9|黑9")                                   \
  X(kRank8, "AnswerPointDuel", "红8|黑8")                                   \
  X(kRank7, "AnswerPointDuel", "红7|黑7")                                   \
  X(kRank6, "AnswerPointDuel", "红6|黑6")                                   \
  X(kRank5, "AnswerPointDuel", "红5|黑5")                                   \
  X(kRank4, "AnswerPointDuel", "红4|黑4")                                   \
  X(kRank3, "AnswerPointDuel", "红3|黑3")                                   \
  X(kRank2, "AnswerPointDuel", "红2|黑2")                                   \
  X(kRankA, "AnswerPointDuel", "红A|黑A")

#define KETHRA_BATTLE_LOOP_TEXT_KEYS(X) \
  /* The prompt line of the battle screen. */ \
  X(kPromptLine, "PlayBattle", 0)

KETHRA_TEMPLATE_KEY_LIST(kLoopTemplateKeys, KETHRA_BATTLE_LOOP_TEMPLATE_KEYS)
KETHRA_TEXT_KEY_LIST(kLoopTextKeys, KETHRA_BATTLE_LOOP_TEXT_KEYS)

// The card rank table: 1-based index 1 is K, the strongest, down to the ace.
inline constexpr ::kethra::play::TemplateKey kCardRanks[] = {
    kRankK, kRankQ, kRankJ, kRank10, kRank9, kRank8, kRank7, kRank6, kRank5, kRank4, kRank3, kRank2, kRankA};

}  // namespace kethra::battle::keys
