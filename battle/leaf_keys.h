// What the button, 杀, aimed-card and stage-exit routines search for, by
// routine name in the resource catalogue. The catalogue test ties every key
// listed here to catalogue rows, so a misspelt routine or caption fails there.
#pragma once

#include "play/catalogue_keys.h"

namespace kethra::battle::keys {

// The button row's buttons and the group prompt's buttons.
inline constexpr play::TemplateKey kConfirmButton{"ClickConfirmButton"};
inline constexpr play::TemplateKey kPlayButton{"ClickPlayButton"};
inline constexpr play::TemplateKey kDiscardButton{"ClickDiscardButton"};
inline constexpr play::TemplateKey kYesButton{"ClickYesButton"};
inline constexpr play::TemplateKey kGroupConfirmButton{"ClickGroupConfirmButton"};
inline constexpr play::TemplateKey kGroupCancelButton{"ClickGroupCancelButton"};

// The three sources of a 杀, as PlaySha clicks them and CanPlaySha looks.
struct ShaSources {
  play::TemplateKey card, aojian, red_card, luyeqiang;
};
inline constexpr ShaSources kPlaySha{
    {"PlaySha", "杀"}, {"PlaySha", "傲剑"}, {"PlaySha", "方片|红桃"}, {"PlaySha", "芦叶枪"}};
inline constexpr ShaSources kCanPlaySha{
    {"CanPlaySha", "杀"}, {"CanPlaySha", "傲剑"}, {"CanPlaySha", "方片|红桃"}, {"CanPlaySha", "芦叶枪"}};

// What answers 万箭齐发 ourselves: the 玉如意 mark or a 闪 in the hand.
inline constexpr play::TemplateKey kRuyiMark{"AnswerTrickPrompt", "玉如意"};
inline constexpr play::TemplateKey kShanCard{"AnswerTrickPrompt", "闪"};

// The leave-tower confirmation, the stage exit button and the reward slots
// (item names with dictionary 1, counts with dictionary 2).
inline constexpr play::TemplateKey kLeaveTowerConfirm{"LeaveTower"};
inline constexpr play::TemplateKey kStageExitButton{"ExitTowerStage"};
inline constexpr play::TextKey kRewardName{"ExitTowerStage", 1};
inline constexpr play::TextKey kRewardCount{"ExitTowerStage", 2};
inline constexpr int kRewardSlots = 3;

// Every key above, for the catalogue test.
inline constexpr play::TemplateKey kTemplateKeys[] = {
    kConfirmButton, kPlayButton, kDiscardButton, kYesButton, kGroupConfirmButton, kGroupCancelButton,
    kPlaySha.card, kPlaySha.aojian, kPlaySha.red_card, kPlaySha.luyeqiang,
    kCanPlaySha.card, kCanPlaySha.aojian, kCanPlaySha.red_card, kCanPlaySha.luyeqiang,
    kRuyiMark, kShanCard, kLeaveTowerConfirm, kStageExitButton};
inline constexpr play::TextKey kTextKeys[] = {kRewardName, kRewardCount};

}  // namespace kethra::battle::keys
