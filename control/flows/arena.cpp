/*
 * Plays one arena match by polling the screen: each step searches for a template, and what it
 * finds or misses decides whether to wait, click or move on. PlayArenaRound runs the steps in
 * screen order, and the small functions below it turn search results into 1 or 0. The open-ended
 * loops call Pace, whose exceptions are the way out when the awaited screen never comes.
 */
#include "control/flows/arena.h"

#include "control/flows/battle_steps.h"
#include "control/flows/keys.h"
#include "control/flows/tower.h"
#include "platform/random.h"
#include "play/primitives.h"

namespace kethra::control::flows {

void PlayArenaRound(FlowContext& flow) {
  play::Session& session = flow.session;
  if (IsArenaMatchScreen(flow) == 0) {
    LocateScreen(flow, 1);
    ClickArenaEntrance(flow);
    // Without the matching screen every later step would click on whatever
    // shows: the next call tries the way there again.
    if (IsArenaMatchScreen(flow) == 0) return;
  }
  // Each pass gives the matching 15 s, then cancels it so that the start button can be clicked
  // again. Once a match is found the start button no longer shows, the click misses and the loop
  // ends.
  while (ClickStartMatch(flow) == 1) {
    Pace(flow);
    play::DelayPumping(session, kMatchAttemptMs);
    ClickCancelMatch(flow);
  }
  // `seen` keeps the log to one line however many polls follow.
  for (int seen = 0; IsArenaPlayersChoosing(flow) == 1; ++seen) {
    Pace(flow);
    if (seen == 0) play::Log(session, "群雄逐鹿玩家正在选择英雄...");
    play::DelayPumping(session, kPlayersChoosingPollMs);
  }
  // The confirm button is tried before each pick, so a hero cell is clicked only after a miss, and
  // a new random hero is drawn each time.
  while (play::ClickTemplate(session, keys::kArenaConfirm) == 0) {
    Pace(flow);
    play::ClickHeroCell(session, platform::random_int(kFirstRandomHero, kLastRandomHero));
    play::DelayPumping(session, kAfterRandomHeroMs);
  }
  // The same notice is waited out a second time, now after this player's own pick.
  while (IsArenaPlayersChoosing(flow) == 1) {
    Pace(flow);
    play::DelayPumping(session, kPlayersChoosingPollMs);
  }
  play::DelayPumping(session, kBeforeArenaBattleMs);
  PlayOneBattle(flow);
  play::DelayPumping(session, kAfterArenaBattleMs);
  ClickMatchAgain(flow);
}

int IsArenaMatchScreen(FlowContext& flow) {
  return play::FindTemplate(flow.session, keys::kArenaMatchScreen) > 0 ? 1 : 0;
}

int ClickArenaEntrance(FlowContext& flow) {
  if (play::ClickTemplate(flow.session, keys::kArenaEntrance) == 0) return 0;
  play::Log(flow.session, "进入【逐鹿台】\r\n");
  play::DelayPumping(flow.session, kAfterArenaEntranceMs);
  return 1;
}

int ClickStartMatch(FlowContext& flow) { return play::ClickTemplate(flow.session, keys::kStartMatch) > 0 ? 1 : 0; }

int ClickCancelMatch(FlowContext& flow) {
  if (play::ClickTemplate(flow.session, keys::kCancelMatch) == 0) return 0;
  play::DelayPumping(flow.session, kAfterCancelMatchMs);
  return 1;
}

int IsArenaPlayersChoosing(FlowContext& flow) {
  return play::FindTemplate(flow.session, keys::kArenaPlayersChoosing) > 0 ? 1 : 0;
}

void ClickMatchAgain(FlowContext& flow) {
  if (play::ClickTemplate(flow.session, keys::kMatchAgain) > 0) play::DelayPumping(flow.session, kAfterMatchAgainMs);
}

}  // namespace kethra::control::flows
