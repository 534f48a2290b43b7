// The arena flow: one arena match per call, from the matching screen (going
// there from the main city when it is not showing) through the match, the
// random hero pick and the battle to the next match.
#pragma once

#include "control/flows/flow_context.h"

namespace kethra::control::flows {

inline constexpr int kAfterArenaEntranceMs = 5000;
inline constexpr int kMatchAttemptMs = 15000;
inline constexpr int kAfterCancelMatchMs = 300;
inline constexpr int kPlayersChoosingPollMs = 2000;
inline constexpr int kAfterRandomHeroMs = 300;
inline constexpr int kBeforeArenaBattleMs = 3000;
inline constexpr int kAfterArenaBattleMs = 15000;
inline constexpr int kAfterMatchAgainMs = 5000;
// The random pick draws from heroes 6 to 25.
inline constexpr int kFirstRandomHero = 6;
inline constexpr int kLastRandomHero = 25;

void PlayArenaRound(FlowContext& flow);

int IsArenaMatchScreen(FlowContext& flow);
int ClickArenaEntrance(FlowContext& flow);
int ClickStartMatch(FlowContext& flow);
int ClickCancelMatch(FlowContext& flow);
int IsArenaPlayersChoosing(FlowContext& flow);
void ClickMatchAgain(FlowContext& flow);

}  // namespace kethra::control::flows
