/*
 * Climbs the tower from a table of tasks, each naming a floor and its heroes. RunTower settles the
 * starting row and repeats passes; a pass makes several attempts, each going from the floor screen
 * through hero choice and battle to the stage exit. The shared tower_row links them: in order it
 * picks the task and moves forward, in reverse order it stays put and the floor is stepped down on
 * screen instead. Pace ends the waits by exception, while an ordinary return from a pass means try
 * again.
 */
#include "control/flows/tower.h"

#include <cstdint>
#include <vector>

#include "bridge/automation_wrapper.h"
#include "control/flows/battle_steps.h"
#include "control/flows/keys.h"
#include "platform/message_box.h"
#include "platform/processes.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "play/primitives.h"

namespace kethra::control::flows {

namespace {

constexpr int kMallClickOffsetX = 70;
constexpr int kKeyBackspace = 8;
// One press per character, enough to empty an input of up to three digits.
constexpr int kBackspaces = 3;
constexpr int kBetweenKeysMs = 300;
constexpr int kBeforeTypingMs = 500;
constexpr int kAfterFloorChosenMs = 2000;
// The floor box's input lies 10 px right of and 22 px above the box; the step
// down (reverse order) 35 px below it.
constexpr play::Point kFloorInputOffset{10, -22};
constexpr int kFloorStepDownOffsetY = 35;

constexpr const char* kTowerSection = "通天塔";
constexpr const char* kTowerRowKey = "塔层";

const std::vector<play::TowerTask>& tasks(const FlowContext& flow) { return flow.session.settings.tower_tasks; }

int row_count(const FlowContext& flow) { return static_cast<int>(tasks(flow).size()); }

// The task of the tower row, or none when the row lies outside the table.
const play::TowerTask* current_task(const FlowContext& flow) {
  // The atomic is read once, so the range test and the index below use the same value.
  const int row = flow.tower_row.load();
  if (row < 1 || row > row_count(flow)) return nullptr;
  return &tasks(flow)[static_cast<std::size_t>(row - 1)];
}

// In order: the row stored by the last stop, after asking whether to go on
// from it. A stored row the table does not have starts at row 1 unasked.
void resume_stored_row(FlowContext& flow) {
  const int stored = platform::to_integer(flow.read_setting(kTowerSection, kTowerRowKey));
  // Set before the question appears: a stop while it is open saves tower_row, and must find the
  // stored row there rather than an older one.
  flow.tower_row = stored;
  // Row 1 is the start anyway, so there is nothing to ask; RunTower raises 0 to 1.
  if (stored == 0 || stored == 1) return;
  if (stored < 1 || stored > row_count(flow)) {
    flow.tower_row = 1;
    return;
  }
  // Rows count from 1 and the vector from 0. The user is asked about the floor of that row, not
  // the row number.
  const int floor = tasks(flow)[static_cast<std::size_t>(stored - 1)].floor;
  const int answer = flow.ask_yes_no(ContinueQuestion(floor));
  if (answer == 0) throw platform::StopRequested();  // a stop closed the question
  if (answer != platform::kIdYes) flow.tower_row = 1;
}

void wait_for_battle_screen(FlowContext& flow) {
  while (play::CheckLeaveButton(flow.session) == 0) {
    Pace(flow);
    play::DelayPumping(flow.session, kBattleScreenPollMs);
  }
}

// One pass: up to three attempts at the current row.
void tower_pass(FlowContext& flow) {
  play::Session& session = flow.session;
  const bool in_order = session.settings.tower_in_order;
  for (int attempt = 1; attempt <= kAttemptsPerPass; ++attempt) {
    // Moves toward the floor screen one step per pass: LocateScreen may click the mall, then the
    // entrance is tried whatever it returned, and the screen is searched again.
    while (IsFloorSelectScreen(flow) == 0) {
      Pace(flow);
      LocateScreen(flow, 1);
      ClickTowerEntrance(flow);
    }
    const play::TowerTask* task = current_task(flow);
    if (task == nullptr) return;
    const int floor = task->floor;
    // Without the floor box the pass ends with the row unchanged, so the next pass tries the same
    // task.
    if (SelectTowerFloor(flow, floor, in_order ? 0 : 1) == 0) return;
    play::Log(session, "进入通天塔   ");
    if (in_order) play::Log(session, "第【" + std::to_string(floor) + "】层   ");
    if (CheckTicketMissing(flow) == 1) {
      // No ticket for this floor: in order, the next row gets its turn instead of two more
      // attempts here.
      if (in_order) ++flow.tower_row;
      return;
    }
    play::Log(session, "\r\n");
    if (ClickStartChallenge(flow) == 1) {
      ChooseHeroes(flow, in_order ? 1 : 0);
      if (ClickStartGame(flow) == 1) {
        wait_for_battle_screen(flow);
        EndStage(flow, PlayOneBattle(flow), kTowerStageExitRetryMs);
        // The row moves on only when the last attempt reached its battle. If that attempt could
        // not start, the next pass plays the same row again.
        if (attempt == kAttemptsPerPass && in_order) ++flow.tower_row;
      }
    }
    // Leaves quietly when the run was switched off; the Pace after tower_pass in RunTower then
    // throws.
    if (!session.running.load()) return;
  }
}

}  // namespace

std::string ContinueQuestion(int floor) { return "上次到达通天塔第【" + std::to_string(floor) + "】层，是否继续？"; }

void RunTower(FlowContext& flow) {
  play::Session& session = flow.session;
  // No row to play: the mode loop would call again and again at once.
  if (row_count(flow) == 0) throw RunCannotGoOn(kNoTowerTasksReadText);
  // Every in-order call starts from the row in the settings file, replacing what an earlier call
  // left in tower_row.
  if (session.settings.tower_in_order) resume_stored_row(flow);
  if (flow.tower_row.load() < 1) flow.tower_row = 1;
  // In reverse order the row never moves, so a row beyond the table (a table
  // shortened since) would end every call at once: start it over.
  if (!session.settings.tower_in_order && flow.tower_row.load() > row_count(flow)) flow.tower_row = 1;
  for (;;) {
    Pace(flow);
    // The normal end of an in-order run: with 5 rows, it returns once the row reaches 6.
    if (row_count(flow) < flow.tower_row.load()) return;
    tower_pass(flow);
    // Tested again so that a stop during the pass is noticed before the pause begins.
    Pace(flow);
    play::DelayPumping(session, kBetweenTowerPassesMs);
  }
}

int IsFloorSelectScreen(FlowContext& flow) {
  return play::FindTemplate(flow.session, keys::kFloorSelectScreen) > 0 ? 1 : 0;
}

// The main city is tested first and wins if both templates match. A click on the mall still
// returns kNeitherShown, so the caller has to look again to learn where it led. Any `click` other
// than 1 makes this a pure query.
int LocateScreen(FlowContext& flow, int click) {
  play::Session& session = flow.session;
  if (play::FindTemplate(session, keys::kLocateMainCity) > 0) return kMainCityShown;
  if (play::FindTemplate(session, keys::kLocateTowerEntrance) > 0) return kTowerEntranceShown;
  if (click == 1 && play::ClickTemplate(session, keys::kLocateMall, kMallClickOffsetX) > 0) {
    play::DelayPumping(session, kAfterMallClickMs);
  }
  return kNeitherShown;
}

int ClickTowerEntrance(FlowContext& flow) {
  if (play::ClickTemplate(flow.session, keys::kTowerEntrance) == 0) return 0;
  play::DelayPumping(flow.session, kAfterTowerEntranceMs);
  return 1;
}

int SelectTowerFloor(FlowContext& flow, int floor, int reverse) {
  play::Session& session = flow.session;
  const play::TemplateSearch box = play::Templates(session, keys::kFloorBox);
  const resources::Region& region = box.region();
  const resources::SearchSettings search = resources::settings_of(region.search);
  std::int32_t x = 0;
  std::int32_t y = 0;
  // FindPic is called directly because the clicks below need the position it writes to x and y; -1
  // means not found.
  const int found = session.automation.FindPic(region.left, region.top, region.right(), region.bottom(),
                                               box.path_list, search.tolerance, search.similarity,
                                               search.direction, x, y);
  play::CheckStop(session);
  if (found == -1) return 0;

  // In order, the floor is typed and `floor` matters; in reverse, one click steps down from the
  // floor shown and `floor` is not used. For a box found at (400, 300) the input is clicked at
  // (410, 278) and the step down at (400, 335).
  if (reverse != 1) {
    // KeyPress names no window, so the game comes to the front before its input is clicked and
    // typed into.
    platform::bring_window_to_top(flow.game_window);
    platform::set_foreground_window(flow.game_window);
    play::ClickAt(session, {x + kFloorInputOffset.x, y + kFloorInputOffset.y});
    for (int i = 0; i < kBackspaces; ++i) {
      play::DelayPumping(session, kBetweenKeysMs);
      session.automation.KeyPress(kKeyBackspace);
    }
    play::DelayPumping(session, kBeforeTypingMs);
    const std::string digits = std::to_string(floor);
    for (std::size_t i = 0; i < digits.size(); ++i) {
      // Digits are sent one at a time from the left: floor 25 presses key codes 50 and 53.
      session.automation.KeyPress(DigitKeyCode(digits.substr(i, 1)));
      play::DelayPumping(session, kBetweenKeysMs);
    }
    // The click on the box itself comes last, after the number is complete.
    play::ClickAt(session, {x, y});
  } else {
    play::ClickAt(session, {x, y + kFloorStepDownOffsetY});
  }
  play::DelayPumping(session, kAfterFloorChosenMs);
  return 1;
}

int CheckTicketMissing(FlowContext& flow) {
  if (play::FindTemplate(flow.session, keys::kTicketMissing) == 0) return 0;
  play::Log(flow.session, "道具不足！\r\n");
  return 1;
}

int ClickStartChallenge(FlowContext& flow) {
  if (play::ClickTemplate(flow.session, keys::kStartChallenge) == 0) return 0;
  play::DelayPumping(flow.session, kAfterStartChallengeMs);
  return 1;
}

void ChooseHeroes(FlowContext& flow, int in_order) {
  play::Session& session = flow.session;
  const play::RunSettings& settings = session.settings;
  // Stays null in reverse order or when the row is outside the table; the backup heroes then serve
  // every attempt.
  const play::TowerTask* task = in_order == 1 ? current_task(flow) : nullptr;
  // Candidate `attempt` (from 1) of hero slot `slot` (0 main, 1..3 second).
  const auto candidate = [&](int slot, int attempt) {
    // The task's hero replaces the first backup. With a task, attempt 1 uses its hero and attempt
    // 2 backup index 1; without one, attempt 1 uses backup index 0.
    if (attempt == 1 && task != nullptr) return task->heroes[static_cast<std::size_t>(slot)];
    return settings.backup_heroes[static_cast<std::size_t>(slot)][static_cast<std::size_t>(attempt - 1)];
  };
  for (int attempt = 1; attempt <= kHeroCandidates; ++attempt) {
    // The prompt going away is the sign that a hero was accepted. When the candidates run out, the
    // flow moves on with the prompt still showing.
    if (play::FindTemplate(session, keys::kMainHeroPrompt) == 0) break;
    play::ClickHeroCell(session, candidate(0, attempt));
  }
  for (int prompt = 1; prompt <= 3; ++prompt) {
    for (int attempt = 1; attempt <= kHeroCandidates; ++attempt) {
      // Prompts are searched by index from 0, but their heroes sit in slots 1 to 3 because slot 0
      // is the main hero: prompt 1 searches index 0 and picks from slot 1.
      if (play::FindTemplate(session, keys::kSecondHeroPrompt, static_cast<std::size_t>(prompt - 1)) == 0) break;
      play::ClickHeroCell(session, candidate(prompt, attempt));
    }
  }
}

int ClickStartGame(FlowContext& flow) { return play::ClickTemplate(flow.session, keys::kStartGame) > 0 ? 1 : 0; }

// Digit keys have the codes 48 to 57, so "7" gives 55. Expects exactly one digit.
int DigitKeyCode(const std::string& digit) { return platform::to_integer(digit) + 48; }

}  // namespace kethra::control::flows
