// The screen flows against the practice game: each flow's cases as rows of
// a table (the scenario, the settings, what the game saw, the log lines and
// the settings file afterwards), stops at seeded points of every flow, and
// the game window lost in the middle of each.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/flows/arena.h"
#include "control/flows/city_tasks.h"
#include "control/flows/grinding.h"
#include "control/flows/login.h"
#include "control/flows/team.h"
#include "control/flows/tower.h"
#include "flow_test_support.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "play/primitives.h"
#include "sim/game.h"
#include "tests/practice/game_time.h"

namespace kethra::control::flows {
namespace {

using kethra::testing::GapOfPauses;
using testing::Ended;
using testing::PracticeFlow;
using K = sim::EntryKind;

// Every battle of these scenarios is won three seconds in.
constexpr const char* kWonBattles = "at 3000 win\nreward 天之宝玉 X1\n";

// The game's warnings that the flows answer for: those during a battle are
// the battle's, and the hero choice looks again in a second-hero prompt's
// region after the game has moved that prompt on to the next region (the
// next prompt is then searched in its own region).
std::string flow_warnings(PracticeFlow& game) {
  std::string text;
  bool in_battle = false;
  for (const sim::Entry& entry : game.transcript()) {
    if (entry.kind == K::screen) in_battle = entry.text.rfind("battle", 0) == 0;
    if (!entry.warning || in_battle) continue;
    if (entry.kind == K::search && entry.text.rfind("图片\\通天塔\\请选择副将", 0) == 0) continue;
    text += sim::format_entry(entry) + "\n";
  }
  return platform::gbk_to_utf8(text);
}

std::string joined(const std::vector<std::string>& texts) {
  std::string text;
  for (const std::string& t : texts) text += t + "; ";
  return platform::gbk_to_utf8(text);
}

int count_starting(const std::vector<std::string>& texts, const std::string& start) {
  int n = 0;
  for (const std::string& text : texts) n += text.rfind(start, 0) == 0 ? 1 : 0;
  return n;
}

int count_containing(const std::vector<std::string>& texts, const std::string& part) {
  int n = 0;
  for (const std::string& text : texts) n += text.find(part) != std::string::npos ? 1 : 0;
  return n;
}

int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++n;
  return n;
}

void fill_backup_heroes(play::RunSettings& settings) {
  for (int slot = 0; slot < 4; ++slot) {
    for (int rank = 0; rank < 5; ++rank) settings.backup_heroes[slot][rank] = 1 + slot * 5 + rank;
  }
}

// ---- Login ------------------------------------------------------------------

struct LoginCase {
  const char* name;
  const char* scenario;
  Ended ended;
  std::vector<std::string> clicks;  // in order
};

class LoginFlow : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginFlow, ClicksThroughOrWaitsUntilTheStop) {
  const LoginCase& c = GetParam();
  PracticeFlow game(c.scenario);
  // The flow waits for the enter button until the stop.
  EXPECT_EQ(game.run(RunLogin, 60000, 40000), c.ended);
  EXPECT_EQ(game.entries(K::click).size(), c.clicks.size());
  EXPECT_TRUE(game.in_order(K::click, c.clicks));
  EXPECT_EQ(flow_warnings(game), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginFlow,
    ::testing::Values(
        // The server line is 20 px right of and 120 px above the banner; the
        // enter button shows once the game has loaded, 3 s later.
        LoginCase{"FromTheFirstScreen", "start login\n", Ended::returned,
                  {"(480,440) login.server", "(495,600) login.enter"}},
        LoginCase{"EnterAtOnce", "start login_enter\n", Ended::returned, {"(495,600) login.enter"}},
        // Past the login already: the enter button never shows, the flow
        // waits for it until the run is stopped.
        LoginCase{"AlreadyInTheCity", "start city\n", Ended::stopped, {}},
        // The window goes while the flow waits for the enter button.
        LoginCase{"WindowGoneWhileWaiting", "start city\nquit 10000\n", Ended::window_lost, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginTiming, EnterFoundAtOnceReturnsTwelveSecondsAfterTheClick) {
  PracticeFlow game("start login_enter\n");
  ASSERT_EQ(game.run(RunLogin, 60000), Ended::returned);
  // The missed first screen (300 ms), the click (600 ms), then 12 s.
  EXPECT_EQ(game.waited(), 300 + 600 + kLoginSettleMs);
}

// The times of the game's searches whose templates hold `part`.
std::vector<std::int64_t> search_times(PracticeFlow& game, const std::string& part) {
  std::vector<std::int64_t> times;
  for (const sim::Entry& entry : game.transcript()) {
    if (entry.kind == K::search && entry.text.find(part) != std::string::npos) times.push_back(entry.time_ms);
  }
  return times;
}

// The times of the clicks on what holds `part`.
std::vector<std::int64_t> click_times(PracticeFlow& game, const std::string& part) {
  std::vector<std::int64_t> times;
  for (const sim::Entry& entry : game.transcript()) {
    if (entry.kind == K::click && entry.text.find(part) != std::string::npos) times.push_back(entry.time_ms);
  }
  return times;
}

// Every gap between two neighbours of `times`.
std::vector<std::int64_t> gaps(const std::vector<std::int64_t>& times) {
  std::vector<std::int64_t> out;
  for (std::size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
  return out;
}

// Until the game has loaded, the enter button is looked for every 3 s (after
// the missed search's pause), and a stop ends the wait within one of them.
TEST(LoginTiming, TheEnterButtonIsLookedForEveryThreeSeconds) {
  PracticeFlow game("start login\ndelay login_load 10000\n");
  ASSERT_EQ(game.run(RunLogin, 60000), Ended::returned);
  const std::vector<std::int64_t> looks = search_times(game, "登陆2");
  ASSERT_GE(looks.size(), 3u);
  for (std::int64_t gap : gaps(looks)) EXPECT_TRUE(GapOfPauses(gap, kLoginRetryMs + play::kPauseAfterMiss));

  PracticeFlow stopped("start city\n");
  ASSERT_EQ(stopped.run(RunLogin, 60000, 10000), Ended::stopped);
  EXPECT_LE(stopped.ended_at() - stopped.stopped_at(), kLoginRetryMs + play::kPauseAfterMiss);
}

// ---- City tasks ---------------------------------------------------------------

struct CityCase {
  const char* name;
  const char* scenario;
  std::vector<play::SettingsFlag> tasks;
  std::vector<std::string> rewards;  // reward entries of the game, in order
  const char* main_city_after;       // [任务] 主城 afterwards ("" untouched)
  const char* market_after;          // [任务] 市集
};

class CityTasks : public ::testing::TestWithParam<CityCase> {};

TEST_P(CityTasks, DoTheTickedTasksAndMarkThemInTheSettingsFile) {
  const CityCase& c = GetParam();
  PracticeFlow game(c.scenario);
  game.set_ini("任务", "主城", "真");
  game.set_ini("任务", "市集", "真");
  for (play::SettingsFlag task : c.tasks) game.settings.flags[task] = true;
  ASSERT_EQ(game.run(RunCityTaskBlock, 600000), Ended::returned);
  EXPECT_EQ(game.entries(K::reward), c.rewards);
  EXPECT_EQ(game.ini("任务", "主城"), c.main_city_after);
  EXPECT_EQ(game.ini("任务", "市集"), c.market_after);
  EXPECT_EQ(flow_warnings(game), "");
  if (c.tasks.empty()) {
    EXPECT_TRUE(game.entries(K::search).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CityTasks,
    ::testing::Values(
        CityCase{"NoTaskTickedSearchesNothing", "start city\n", {}, {}, "真", "真"},
        CityCase{"LevyUntilTheButtonIsGone",
                 "count levies 2\n",
                 {play::TaskMainCity},
                 {"levy collected, 1 left", "levy collected, 0 left"},
                 "真",
                 "真"},
        // The marker of a levy already done: nothing is levied and the task
        // is marked done.
        CityCase{"LevyMarkerShownMarksTheTaskDone", "count levies 0\n", {play::TaskMainCity}, {}, "假", "真"},
        // Still exchangeable after three exchanges: the market ends anyway.
        CityCase{"AtMostThreeExchanges",
                 "count exchanges 5\n",
                 {play::TaskMarket},
                 {"treasure exchanged, 4 left", "treasure exchanged, 3 left", "treasure exchanged, 2 left"},
                 "真",
                 "假"},
        CityCase{"EveryTaskInOrder",
                 "count levies 1\ncount exchanges 1\ncount recruits 1\ncount collects 1\ncount four_hours 1\n",
                 {play::TaskMainCity, play::TaskMarket, play::TaskRecruitHall, play::TaskTrainingGround},
                 {"levy collected, 0 left", "treasure exchanged, 0 left", "recruited, 0 left",
                  "training reward collected, 0 left", "4-hour reward collected, 0 left"},
                 "真",
                 "假"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each button is clicked again after its own pause (and the click's two).
TEST(CityTaskPace, EachButtonIsClickedAgainAfterItsPause) {
  const struct {
    play::SettingsFlag task;
    const char* scenario;
    const char* button;
    int pause_ms;
  } cases[] = {
      {play::TaskMainCity, "count levies 3\n", "panel.levy", kAfterLevyMs},
      {play::TaskMarket, "count exchanges 3\n", "panel.exchange", kAfterExchangeMs},
      {play::TaskRecruitHall, "count recruits 3\n", "panel.recruit", kAfterRecruitMs},
      {play::TaskTrainingGround, "count collects 3\n", "panel.collect", kAfterCollectMs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    PracticeFlow game(c.scenario);
    game.settings.flags[c.task] = true;
    ASSERT_EQ(game.run(RunCityTaskBlock, 600000), Ended::returned);
    const std::vector<std::int64_t> clicks = click_times(game, c.button);
    ASSERT_GE(clicks.size(), 3u) << joined(game.entries(K::click));
    for (std::int64_t gap : gaps(clicks)) EXPECT_TRUE(GapOfPauses(gap, c.pause_ms + 2 * play::kPauseAfterClick));
  }
}

// ---- Tower ----------------------------------------------------------------------

struct TowerCase {
  const char* name;
  const char* scenario;
  std::vector<play::TowerTask> table;
  bool in_order;
  const char* stored_row;  // [通天塔] 塔层 before ("" none)
  int row_before;          // the tower row in memory before
  int answer;              // to the question, if one is asked
  std::int64_t stop_at;    // -1: the call returns by itself
  std::vector<std::string> questions;
  std::vector<std::string> events;  // game events, in order (each a start of one)
  std::vector<std::string> keys;    // every key the game saw, in order
  std::string log;                  // the action log
  int row_after;
};

class TowerFlow : public ::testing::TestWithParam<TowerCase> {};

TEST_P(TowerFlow, WalksTheTableFromTheRightRow) {
  const TowerCase& c = GetParam();
  PracticeFlow game(std::string(c.scenario) + kWonBattles);
  game.settings.tower_in_order = c.in_order;
  game.settings.tower_tasks = c.table;
  fill_backup_heroes(game.settings);
  if (*c.stored_row != '\0') game.set_ini("通天塔", "塔层", c.stored_row);
  game.tower_row = c.row_before;
  game.answer = c.answer;
  game.set_running(true);
  const Ended ended = game.run(RunTower, 900000, c.stop_at);
  EXPECT_EQ(ended, c.stop_at < 0 ? Ended::returned : Ended::stopped);
  EXPECT_EQ(game.questions, c.questions);
  EXPECT_TRUE(game.in_order(K::event, c.events));
  // A stopped run may have begun typing for its next attempt.
  if (ended == Ended::returned || !c.in_order) {
    EXPECT_EQ(game.entries(K::key).size(), c.keys.size()) << joined(game.entries(K::key));
  }
  EXPECT_TRUE(game.in_order(K::key, c.keys)) << joined(game.entries(K::key));
  EXPECT_EQ(game.log().substr(0, c.log.size()), c.log) << game.log();
  EXPECT_EQ(game.tower_row.load(), c.row_after);
  EXPECT_EQ(flow_warnings(game), "");
}

const std::vector<play::TowerTask> kOneRow = {{{10, 11, 12, 13}, 25}};
const std::vector<play::TowerTask> kThreeRows = {{{10, 11, 12, 13}, 3}, {{10, 11, 12, 0}, 4}, {{14, 15, 16, 17}, 7}};

// The one-row table in order, its row stored as the first, every backup hero
// filled in.
void tower_row_one_in_order(PracticeFlow& game) {
  game.settings.tower_in_order = true;
  game.settings.tower_tasks = kOneRow;
  fill_backup_heroes(game.settings);
  game.set_ini("通天塔", "塔层", "1");
}
const std::vector<std::string> kTyped25 = {"backspace", "backspace", "backspace", "2", "5"};
const std::string kFloor25Line = "进入通天塔   第【25】层   \r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TowerFlow,
    ::testing::Values(
        // Three battles at the row, then the row advances; the next pass finds
        // the table done and the call returns 10 s later.
        TowerCase{"InOrderThreeBattlesAdvanceTheRowOnce", "start city\ncount tickets 5\n", kOneRow, true, "0", 0,
                  platform::kIdYes, -1, {},
                  {"floor 25 chosen", "challenge floor 25", "floor 25 chosen", "challenge floor 25", "floor 25 chosen",
                   "challenge floor 25"},
                  {"backspace", "backspace", "backspace", "2", "5", "backspace", "backspace", "backspace", "2", "5",
                   "backspace", "backspace", "backspace", "2", "5"},
                  kFloor25Line + "======进入战斗======", 2},
        TowerCase{"InOrderStoredRowOneAsksNothing", "start tower_floor\n", kOneRow, true, "1", 0, platform::kIdYes,
                  30000, {}, {"floor 25 chosen"}, kTyped25, kFloor25Line, 1},
        TowerCase{"InOrderStoredRowThreeAnsweredNoStartsAtRowOne", "start tower_floor\n", kThreeRows, true, "3", 0,
                  platform::kIdNo, 30000, {"上次到达通天塔第【7】层，是否继续？"}, {"floor 3 chosen"},
                  {"backspace", "backspace", "backspace", "3"}, "进入通天塔   第【3】层   \r\n", 1},
        TowerCase{"InOrderStoredRowThreeAnsweredYesStartsThere", "start tower_floor\n", kThreeRows, true, "3", 0,
                  platform::kIdYes, 30000, {"上次到达通天塔第【7】层，是否继续？"}, {"floor 7 chosen"},
                  {"backspace", "backspace", "backspace", "7"}, "进入通天塔   第【7】层   \r\n", 3},
        // A stored row the table does not have: no question naming a floor
        // that does not exist; the run starts at row 1.
        TowerCase{"InOrderStoredRowBeyondTheTableStartsAtRowOne", "start tower_floor\n", kThreeRows, true, "9", 0,
                  platform::kIdYes, 30000, {}, {"floor 3 chosen"}, {"backspace", "backspace", "backspace", "3"},
                  "进入通天塔   第【3】层   \r\n", 1},
        TowerCase{"InOrderNegativeStoredRowStartsAtRowOne", "start tower_floor\n", kThreeRows, true, "-2", 0,
                  platform::kIdYes, 30000, {}, {"floor 3 chosen"}, {"backspace", "backspace", "backspace", "3"},
                  "进入通天塔   第【3】层   \r\n", 1},
        // The question closed by a stop: the run ends there, nothing clicked.
        TowerCase{"QuestionClosedByAStopEndsTheRun", "start tower_floor\n", kThreeRows, true, "2", 0, 0, 60000,
                  {"上次到达通天塔第【4】层，是否继续？"}, {}, {}, "", 2},
        // Reverse order: the file is not read, no floor is typed, no floor
        // number logged; the step below the box is clicked.
        TowerCase{"ReverseOrderKeepsTheRowAndTypesNothing", "start tower_floor\nfloor 30\n", kThreeRows, false, "3", 0,
                  platform::kIdYes, 30000, {}, {"floor 31 chosen"}, {}, "进入通天塔   \r\n", 1},
        // Reverse order with the row beyond the table (a shortened table):
        // starts over at row 1 instead of returning at once for ever.
        TowerCase{"ReverseOrderRowBeyondTheTableStartsOver", "start tower_floor\nfloor 30\n", kThreeRows, false, "", 8,
                  platform::kIdYes, 30000, {}, {"floor 31 chosen"}, {}, "进入通天塔   \r\n", 1},
        // No ticket at row 2 in order: logged, the row moves on and the next
        // pass, 10 s later, chooses row 3's floor.
        TowerCase{"TicketMissingInOrderMovesToTheNextRow", "start tower_floor\ncount tickets 0\n", kThreeRows, true,
                  "2", 0, platform::kIdYes, 22000, {"上次到达通天塔第【4】层，是否继续？"},
                  {"floor 4 chosen: no tower ticket", "floor 7 chosen: no tower ticket"},
                  {"backspace", "backspace", "backspace", "4", "backspace", "backspace", "backspace", "7"},
                  "进入通天塔   第【4】层   道具不足！\r\n进入通天塔   第【7】层   道具不足！\r\n", 4},
        // In reverse order a missing ticket keeps the row.
        TowerCase{"TicketMissingInReverseOrderKeepsTheRow", "start tower_floor\ncount tickets 0\nfloor 30\n",
                  kThreeRows, false, "", 2, platform::kIdYes, 22000, {}, {"floor 31 chosen: no tower ticket"}, {},
                  "进入通天塔   道具不足！\r\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TowerSteps, DigitKeyCodes) {
  for (const auto& [digit, code] : std::vector<std::pair<std::string, int>>{{"0", 48}, {"2", 50}, {"5", 53}, {"9", 57}}) {
    EXPECT_EQ(DigitKeyCode(digit), code) << digit;
  }
}

// The backup hero grid has five rows: a prompt whose hero is never taken
// gets five candidates, and no sixth from a row that does not exist.
TEST(TowerHeroChoice, APromptGetsAtMostFiveCandidates) {
  PracticeFlow game("start tower_floor\nrefuse 1 2 3 4 5 10\n");
  tower_row_one_in_order(game);
  ASSERT_EQ(game.run(RunTower, 60000, 30000), Ended::stopped);
  const std::vector<std::string> events = game.entries(K::event);
  // Hero 10 from the row, then backup heroes 2 to 5 of column 1.
  EXPECT_EQ(count_containing(events, "not taken"), 5);
  EXPECT_TRUE(game.in_order(K::event, {"hero 10 not taken", "hero 2 not taken", "hero 3 not taken",
                                       "hero 4 not taken", "hero 5 not taken"}));
  EXPECT_EQ(count_starting(events, "hero 1 "), 0);
}

TEST(TowerHeroChoice, ReverseOrderTakesEveryHeroFromTheBackupGrid) {
  PracticeFlow game("start tower_floor\n");
  game.settings.tower_in_order = false;
  game.settings.tower_tasks = kOneRow;
  fill_backup_heroes(game.settings);
  ASSERT_EQ(game.run(RunTower, 30000, 30000), Ended::stopped);
  EXPECT_TRUE(game.in_order(K::answer, {"main hero 1", "second hero 6", "second hero 11", "second hero 16"}));
  EXPECT_EQ(count_containing(game.entries(K::answer), " hero "), 4);
}

// ---- Team play ------------------------------------------------------------------

struct TeamCase {
  const char* name;
  const char* scenario;
  std::vector<std::string> clicks;
  bool battle;
  std::string warnings = "";  // what the game flags (a click on nothing)
};

class TeamFlow : public ::testing::TestWithParam<TeamCase> {};

TEST_P(TeamFlow, OneTeamGamePerCall) {
  const TeamCase& c = GetParam();
  PracticeFlow game(std::string(c.scenario) + kWonBattles);
  ASSERT_EQ(game.run(PlayTeamRound, 600000), Ended::returned);
  EXPECT_EQ(game.entries(K::click).size() - static_cast<std::size_t>(count_containing(game.entries(K::click), "button.")),
            c.clicks.size());
  EXPECT_TRUE(game.in_order(K::click, c.clicks));
  EXPECT_EQ(count_containing(game.entries(K::event), "begins") > 0, c.battle) << joined(game.entries(K::event));
  EXPECT_EQ(flow_warnings(game).find(c.warnings) != std::string::npos, true) << flow_warnings(game);
  if (c.warnings.empty()) {
    EXPECT_EQ(flow_warnings(game), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamFlow,
    ::testing::Values(
        TeamCase{"HostWaitsWhileARoleIsMissing", "start city\nteam host\n",
                 {"(770,660) city.team", "", "(370,420) room cell 16"}, true},
        TeamCase{"GuestPressesReady", "start city\nteam guest\n",
                 {"(770,660) city.team", "", "(370,420) room cell 16", ""}, true},
        // No entrance: nothing else of the call runs.
        TeamCase{"NoEntranceReturnsAtOnce", "start tower_floor\n", {}, false},
        TeamCase{"CityWithoutTeamEntranceReturnsAtOnce", "start city\nhide city.team\n", {}, false},
        // No quick start in the lobby: the room cell is clicked all the same.
        TeamCase{"LobbyWithoutQuickStartStillClicksTheCell", "start city\nhide team.quick\n",
                 {"(770,660) city.team", "(370,420) nothing"}, false, "(370,420) nothing"}),
    [](const auto& info) { return std::string(info.param.name); });

// The host's room has filled: the game starts the battle by itself, which
// the flow gives 10 s before it plays.
TEST(TeamFlowTiming, TheHostWaitsTenSecondsOnceTheRoomIsFull) {
  PracticeFlow game(std::string("start city\nteam host\n") + kWonBattles);
  ASSERT_EQ(game.run(PlayTeamRound, 600000), Ended::returned);
  const std::int64_t start_look = game.time_of(K::search, "图片\\组队\\开始游戏1");
  ASSERT_GE(start_look, 0);
  std::int64_t next = -1;
  for (const sim::Entry& entry : game.transcript()) {
    if (entry.kind == K::search && entry.time_ms > start_look) {
      next = entry.time_ms;
      break;
    }
  }
  EXPECT_EQ(next - start_look, kAfterHostWaitMs);
}

TEST(TeamSteps, RoomCellPoints) {
  const std::vector<std::pair<int, play::Point>> cells = {
      {1, {202, 346}}, {12, {818, 346}}, {13, {202, 420}}, {16, {370, 420}}, {24, {818, 420}}};
  for (const auto& [cell, point] : cells) {
    EXPECT_EQ(team_cell_point(cell).x, point.x) << cell;
    EXPECT_EQ(team_cell_point(cell).y, point.y) << cell;
  }
}

// ---- Arena ----------------------------------------------------------------------

struct ArenaCase {
  const char* name;
  const char* scenario;
  Ended ended;
  bool entrance_logged;
  bool hero_picked;
  bool stray_clicks = false;  // random picks before the hero choice shows
  bool hero_cells = true;     // hero cells are clicked before the confirm
};

class ArenaFlow : public ::testing::TestWithParam<ArenaCase> {};

TEST_P(ArenaFlow, OneMatchPerCall) {
  const ArenaCase& c = GetParam();
  PracticeFlow game(std::string(c.scenario) + kWonBattles);
  ASSERT_EQ(game.run(PlayArenaRound, 600000), c.ended);
  EXPECT_EQ(occurrences(game.log(), "进入【逐鹿台】\r\n"), c.entrance_logged ? 1 : 0) << game.log();
  const std::vector<std::string> events = game.entries(K::event);
  EXPECT_EQ(count_starting(events, "arena hero") == 1, c.hero_picked) << joined(events);
  if (c.hero_picked && !c.stray_clicks) {
    EXPECT_EQ(occurrences(game.log(), "群雄逐鹿玩家正在选择英雄..."), 1);
  }
  if (!c.hero_picked || !c.hero_cells) {
    EXPECT_EQ(count_containing(game.entries(K::click), ") hero "), 0) << joined(game.entries(K::click));
  }
  // Random picks land on the hero choice screen, except where the call goes
  // straight to the pick while the game still matches.
  if (!c.stray_clicks) {
    EXPECT_EQ(flow_warnings(game), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArenaFlow,
    ::testing::Values(
        ArenaCase{"FromTheCity", "start city\n", Ended::returned, true, true},
        ArenaCase{"MatchingScreenAlreadyShowing", "start arena_match\n", Ended::returned, false, true},
        // Already matching: only the cancel button shows; nothing is started
        // or cancelled, the call goes straight on to the hero pick (clicking
        // cells until the game's hero choice takes one) and plays the match.
        ArenaCase{"AlreadyMatching", "start arena_match\narena matching\n", Ended::returned, false, true, true},
        // The confirm button before any pick: confirmed without a hero click.
        ArenaCase{"ConfirmShownBeforeAPick", "start arena_match\nshow hero.confirm\n", Ended::returned, false, true,
                  false, false},
        // From the tower's floor screen: the click right of the mall goes
        // home to the city, whose arena entrance leads on.
        ArenaCase{"FromTheTowerFloorThroughTheMall", "start tower_floor\n", Ended::returned, true, true},
        // A match found late, but within the 15 s of an attempt.
        ArenaCase{"MatchFoundWithinTheAttempt", "start arena_match\ndelay match 14000\n", Ended::returned, false,
                  true},
        // Neither the city, the tower entrance nor the mall: no way to the
        // matching screen. The call returns instead of clicking hero cells on
        // whatever screen shows.
        ArenaCase{"NoWayToTheMatchingScreen", "start hero_choice\nmode stage\n", Ended::returned, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A match not found within 15 s is cancelled and started again.
TEST(ArenaMatch, AMatchNotFoundInFifteenSecondsIsCancelledAndStartedAgain) {
  PracticeFlow game("start arena_match\ndelay match 20000\n");
  ASSERT_EQ(game.run(PlayArenaRound, 100000, 40000), Ended::stopped);
  const std::vector<std::int64_t> starts = click_times(game, "arena.start");
  const std::vector<std::int64_t> cancels = click_times(game, "arena.cancel");
  ASSERT_GE(starts.size(), 2u) << joined(game.entries(K::click));
  ASSERT_GE(cancels.size(), 2u) << joined(game.entries(K::click));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(GapOfPauses(cancels[i] - starts[i], 2 * play::kPauseAfterClick + kMatchAttemptMs));
  }
  EXPECT_EQ(count_containing(game.entries(K::event), "match found"), 0);
}

// Neither the city nor the tower entrance showing: the click 70 px right of
// the mall icon (its home button) brings the city back, in the tower too.
TEST(TowerLocate, FromTheArenaThroughTheMallToTheFloorBox) {
  PracticeFlow game("start arena_match\n");
  tower_row_one_in_order(game);
  ASSERT_EQ(game.run(RunTower, 60000, 40000), Ended::stopped);
  EXPECT_TRUE(game.in_order(K::click, {"(942,660) arena.home", "(30,140) city.tower"})) << joined(game.entries(K::click));
  EXPECT_TRUE(game.in_order(K::event, {"floor 25 chosen"}));
}

// ---- Stage grinding ---------------------------------------------------------------

TEST(GrindingFlow, NoChallengeButtonReturnsAfterTheMissedSearch) {
  PracticeFlow game("start tower_floor\n");
  ASSERT_EQ(game.run(PlayGrindingRound, 60000), Ended::returned);
  EXPECT_EQ(game.ended_at(), 300);
  EXPECT_TRUE(game.entries(K::click).empty());
}

TEST(GrindingFlow, TheDarkTowerTileServesAsTheChallengeButton) {
  PracticeFlow game(std::string("start city\nlook city.stage 图片\\通天塔3.bmp\n") + kWonBattles);
  fill_backup_heroes(game.settings);
  ASSERT_EQ(game.run(PlayGrindingRound, 600000), Ended::returned);
  EXPECT_TRUE(game.in_order(K::click, {"(580,60) city.stage"}));
  EXPECT_EQ(count_containing(game.entries(K::click), "exit."), 1);
}

// A battle left on a grey table: the stage is left through the leave button
// and its confirmation, once; the stage exit is not looked for.
TEST(GrindingFlow, AGreyBattleLeavesOnceWithoutTheStageExit) {
  PracticeFlow game("start city\nat 3000 grey\n");
  fill_backup_heroes(game.settings);
  ASSERT_EQ(game.run(PlayGrindingRound, 600000), Ended::returned);
  const std::vector<std::string> clicks = game.entries(K::click);
  EXPECT_EQ(count_containing(clicks, "battle.leave"), 1) << joined(clicks);
  EXPECT_EQ(count_containing(clicks, "leave.confirm"), 1) << joined(clicks);
  EXPECT_EQ(count_containing(clicks, "exit."), 0);
  EXPECT_EQ(flow_warnings(game), "");
}

TEST(TowerGreyBattle, LeavesTheTowerAndTheNextAttemptStartsAtTheFloorBox) {
  PracticeFlow game("start tower_floor\nbattle 1\nat 3000 grey\nbattle 2\nat 3000 win\n");
  tower_row_one_in_order(game);
  ASSERT_EQ(game.run(RunTower, 200000, 150000), Ended::stopped);
  const std::vector<std::string> clicks = game.entries(K::click);
  EXPECT_EQ(count_containing(clicks, "leave.confirm"), 1) << joined(clicks);
  EXPECT_TRUE(game.in_order(K::event, {"floor 25 chosen", "challenge floor 25", "floor 25 chosen", "challenge floor 25"}));
}

TEST(GrindingFlow, AStageWithBackupHeroesEndsAtTheStageExit) {
  PracticeFlow game(std::string("start city\n") + kWonBattles);
  fill_backup_heroes(game.settings);
  ASSERT_EQ(game.run(PlayGrindingRound, 600000), Ended::returned);
  EXPECT_EQ(game.entries(K::answer).front(), "main hero 1");
  EXPECT_TRUE(game.in_order(K::click, {"(580,60) city.stage", "", "", "", "", "", ""}));
  EXPECT_EQ(count_containing(game.entries(K::click), "exit."), 1);
  EXPECT_EQ(flow_warnings(game), "");
}

// ---- The stage exit after a battle --------------------------------------------------

// The exit panel's button is gone for a while after the panel shows: each
// mode looks for it again at its own pace until it is there, then clicks it
// once and reads the rewards once.
struct StageExitCase {
  const char* name;
  PracticeFlow::Routine routine;
  const char* scenario;
  std::int64_t retry_ms;
  std::int64_t after_battle_ms;  // the first look comes this long after the battle is won
  std::int64_t stop_at;          // -1: the call returns by itself
};

class StageExitInFlow : public ::testing::TestWithParam<StageExitCase> {};

// The times of the searches for the exit button, from the first battle's end.
std::vector<std::int64_t> exit_search_times(PracticeFlow& game) {
  std::vector<std::int64_t> times;
  for (const sim::Entry& entry : game.transcript()) {
    if (entry.kind == K::search && entry.text.find("通天塔\\退出关卡") != std::string::npos) {
      times.push_back(entry.time_ms);
    }
  }
  return times;
}

TEST_P(StageExitInFlow, LookedForAtTheModesPaceUntilTheButtonShows) {
  const StageExitCase& c = GetParam();
  PracticeFlow game(std::string(c.scenario) + "battle 1\nat 3000 win\nreward 天之宝玉 X1\nexit_hidden 0 24000\n" +
                    "battle 2\nat 3000 win\n");
  tower_row_one_in_order(game);
  const Ended ended = game.run(c.routine, 300000, c.stop_at);
  EXPECT_EQ(ended, c.stop_at < 0 ? Ended::returned : Ended::stopped);
  const std::vector<std::int64_t> times = exit_search_times(game);
  ASSERT_GE(times.size(), 3u) << game.log();
  const std::int64_t won = game.time_of(K::event, "battle won");
  ASSERT_GE(won, 0);
  // The battle loop sees the battle screen gone within about a second.
  EXPECT_GE(times[0] - won, c.after_battle_ms);
  EXPECT_LE(times[0] - won, c.after_battle_ms + 2000);
  // Every look until the click: the first ones miss, the last one finds it.
  for (std::size_t i = 1; i + 1 < times.size(); ++i) {
    EXPECT_TRUE(GapOfPauses(times[i] - times[i - 1], c.retry_ms)) << "look " << i;
  }
  EXPECT_EQ(count_containing(game.entries(K::click), "exit.tower"), 1) << joined(game.entries(K::click));
  EXPECT_EQ(occurrences(game.log(), "天之宝玉 X1\r\n【退出关卡】\r\n"), 1) << game.log();
  EXPECT_EQ(flow_warnings(game), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StageExitInFlow,
    ::testing::Values(StageExitCase{"Tower", RunTower, "start tower_floor\n", kTowerStageExitRetryMs, 0, 70000},
                      StageExitCase{"Grinding", PlayGrindingRound, "start city\n", kGrindingStageExitRetryMs,
                                     kAfterGrindingBattleMs, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Stops and a lost window, in every flow ----------------------------------------

struct FlowUnderTest {
  const char* name;
  PracticeFlow::Routine routine;
  const char* scenario;
};

const FlowUnderTest kFlows[] = {
    {"Login", RunLogin, "start login\n"},
    {"CityTasks", RunCityTaskBlock, "count levies 9\ncount exchanges 9\ncount recruits 9\n"},
    {"Tower", RunTower, "start city\n"},
    {"Team", PlayTeamRound, "start city\nteam host\n"},
    {"Arena", PlayArenaRound, "start city\n"},
    {"Grinding", PlayGrindingRound, "start city\n"},
};

// The longest single wait of any flow: a stop ends the flow within it.
constexpr std::int64_t kLongestWaitMs = 15000;
// The looks at the screen between those waits: each costs the game's time
// too (sim::kLookCostUs, a fifth of a millisecond), and a flow makes a few
// dozen between two waits.
constexpr std::int64_t kLooksBetweenWaitsMs = 50;

void prepare(PracticeFlow& game) {
  for (play::SettingsFlag task : {play::TaskMainCity, play::TaskMarket, play::TaskRecruitHall}) {
    game.settings.flags[task] = true;
  }
  game.settings.tower_in_order = true;
  game.settings.tower_tasks = kThreeRows;
  fill_backup_heroes(game.settings);
}

class FlowStops : public ::testing::TestWithParam<std::tuple<FlowUnderTest, std::uint32_t>> {};

TEST_P(FlowStops, AStopAtAnyPointEndsTheFlowWithinOneWait) {
  const auto& [flow, seed] = GetParam();
  // The stop falls somewhere in the first two minutes of the flow.
  const std::int64_t stop_at = static_cast<std::int64_t>((seed * 2654435761u) % 120000u);
  PracticeFlow game(std::string(flow.scenario) + "at 60000 win\n");
  prepare(game);
  const Ended ended = game.run(flow.routine, 900000, stop_at);
  if (ended == Ended::returned) {
    EXPECT_LT(game.ended_at(), stop_at + kLongestWaitMs);  // over before the stop came
    return;
  }
  ASSERT_EQ(ended, Ended::stopped);
  EXPECT_GE(game.stopped_at(), stop_at);
  EXPECT_LE(game.ended_at() - game.stopped_at(), kLongestWaitMs);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlowStops,
                         ::testing::Combine(::testing::ValuesIn(kFlows), ::testing::Values(1u, 7u, 42u, 1234u)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

class WindowLostInFlow : public ::testing::TestWithParam<FlowUnderTest> {};

TEST_P(WindowLostInFlow, TheFlowEndsSoonAfterTheWindowIsGone) {
  const FlowUnderTest& flow = GetParam();
  PracticeFlow game(std::string(flow.scenario) + "quit 20000\nat 600000 win\n");
  prepare(game);
  const Ended ended = game.run(flow.routine, 900000);
  if (ended == Ended::returned) {
    // The fixed waits after a battle come first; the mode loop's next look
    // then finds the window gone.
    EXPECT_LE(game.ended_at(), 20000 + 2 * kLongestWaitMs + kLooksBetweenWaitsMs);
    if (game.ended_at() >= 20000) {
      EXPECT_THROW(Pace(game.flow()), WindowLost);
    }
    return;
  }
  EXPECT_EQ(ended, Ended::window_lost);
  // Within the wait under way and the fixed one after a battle.
  EXPECT_LE(game.ended_at(), 20000 + 2 * kLongestWaitMs + kLooksBetweenWaitsMs);
}

INSTANTIATE_TEST_SUITE_P(Flows, WindowLostInFlow, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kethra::control::flows
