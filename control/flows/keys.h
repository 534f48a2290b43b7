// The catalogue keys of the screen flows: every template a flow searches,
// named by its routine and, where a routine searches several things, by
// caption or template name (play/catalogue_keys.h); "" takes every template
// the routine searches.
#pragma once

#include "play/catalogue_keys.h"

namespace kethra::control::flows::keys {

#define KETHRA_FLOW_TEMPLATE_KEYS(X)                                   \
  /* Login: the first screen, clicked above and right of its banner; */ \
  /* then the enter button. */                                        \
  X(kLoginFirstScreen, "RunLogin", "登陆1")                            \
  X(kLoginEnter, "RunLogin", "进入游戏")                               \
  /* City tasks: each building and its action button. */              \
  X(kMainCity, "RunCityTasks", "主城")                                 \
  X(kLevyMarker, "RunCityTasks", "征二零")                             \
  X(kLevy, "RunCityTasks", "征收")                                     \
  X(kMarket, "RunCityTasks", "市集")                                   \
  X(kExchange, "RunCityTasks", "兑宝")                                 \
  X(kRecruitHall, "RunCityTasks", "招贤馆")                            \
  X(kRecruit, "RunCityTasks", "招募")                                  \
  X(kTrainingGround, "RunCityTasks", "校练场")                         \
  X(kCollect, "RunCityTasks", "领取|4小时")                            \
  /* Where the game stands, and the tower's screens. */               \
  X(kFloorSelectScreen, "IsFloorSelectScreen", "")                         \
  X(kLocateMainCity, "LocateScreen", "主城")                           \
  X(kLocateTowerEntrance, "LocateScreen", "通天塔")                    \
  X(kLocateMall, "LocateScreen", "商城")                               \
  X(kTowerEntrance, "ClickTowerEntrance", "")                              \
  X(kFloorBox, "SelectTowerFloor", "")                                     \
  X(kTicketMissing, "CheckTicketMissing", "")                              \
  X(kStartChallenge, "ClickStartChallenge", "")                            \
  X(kMainHeroPrompt, "ChooseHeroes", "请选择主将")                     \
  X(kSecondHeroPrompt, "ChooseHeroes", "请选择副将")                   \
  X(kStartGame, "ClickStartGame", "")                                      \
  /* Team play. */                                                    \
  X(kTeamEntrance, "ClickTeamEntrance", "")                                \
  X(kQuickStart, "ClickQuickStart", "")                                    \
  X(kStartGameGrey, "IsStartGameGrey", "")                                 \
  X(kRoleMissing, "IsRoleMissing", "")                                     \
  X(kReadyGame, "ClickReadyGame", "")                                      \
  X(kReadyGrey, "IsReadyGrey", "")                                         \
  X(kTeamStartGame, "PlayTeamRound", "开始游戏")                       \
  X(kTeamStageExit, "PlayTeamRound", "退出关卡")                       \
  /* Arena. */                                                        \
  X(kArenaMatchScreen, "IsArenaMatchScreen", "开始匹配|取消匹配")                           \
  X(kArenaEntrance, "ClickArenaEntrance", "")                              \
  X(kStartMatch, "ClickStartMatch", "")                                    \
  X(kCancelMatch, "ClickCancelMatch", "")                                  \
  X(kArenaPlayersChoosing, "IsArenaPlayersChoosing", "")                   \
  X(kArenaConfirm, "PlayArenaRound", "确定")                           \
  X(kMatchAgain, "ClickMatchAgain", "")                                    \
  /* Stage grinding: the challenge button, or the dark tower tile. */ \
  X(kStageChallenge, "ClickStageChallenge", "闯关|通天塔3")

KETHRA_TEMPLATE_KEY_LIST(kTemplateKeys, KETHRA_FLOW_TEMPLATE_KEYS)

}  // namespace kethra::control::flows::keys
