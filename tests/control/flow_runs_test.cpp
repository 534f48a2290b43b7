// Whole runs of the assistant against the practice game, as a user makes
// them: 打开游戏, the settings in the window, 启动, some virtual time, 停止 (or
// the game window going away, or the main window closing); then the files a
// user finds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <tuple>

#include "control/flows/tower.h"
#include "control/host/run_for.h"
#include "control/modes.h"
#include "control/run_control.h"
#include "control/settings.h"
#include "control/ui/window.h"
#include "control_test_support.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "play/primitives.h"
#include "resources/unpack.h"
#include "sim/host/game_window.h"
#include "sim/scenario.h"
#include "tests/practice/run_budget.h"

namespace kethra::control {
namespace {

using testing::file_text;
using testing::HostSandbox;
using testing::OpenedAssistant;

sim::Scenario scenario_of(const std::string& text) {
  sim::ScenarioParse parsed = sim::parse_scenario(text);
  if (!parsed.scenario) throw std::runtime_error(platform::gbk_to_utf8(parsed.error));
  return *parsed.scenario;
}

constexpr const char* kTaskFile = "10,11,12,13,2\r\n14,15,16,,3\r\n";

class FlowRun : public ::testing::Test {
 protected:
  HostSandbox sandbox;

  void open(const std::string& scenario) {
    sim::register_game_program(scenario_of(scenario));
    assistant = std::make_unique<OpenedAssistant>();
    ASSERT_TRUE(window().click(ui::kOpenGameButton));
    ASSERT_NE(sim::started_game(), nullptr);
    window().listview_append_row(ui::kTowerList, {"10", "11", "12", "13", "2"});
    window().listview_append_row(ui::kTowerList, {"14", "15", "16", "", "3"});
  }
  void TearDown() override {
    assistant.reset();
    sim::close_started_game();
  }
  ui::Window& window() { return assistant->window(); }
  RunContext& context() { return assistant->context(); }
  std::string ini(const char* section, const char* key) {
    return platform::read_ini_item(context().settings_file(), section, key);
  }
  std::string game_transcript() { return platform::gbk_to_utf8(sim::started_game()->game().transcript_text()); }

  std::unique_ptr<OpenedAssistant> assistant;
};

TEST_F(FlowRun, TheGameWindowGoingAwayStopsTheRunAndTheStatusSaysWhy) {
  open("start city\nat 3000 win\nquit 40000\n");
  const std::int64_t start = sandbox.clock->now_ms();
  ASSERT_TRUE(host::run_for(*assistant->program, *sandbox.clock, 600000));
  // Stopped by itself soon after the window went: not at the end of the run.
  EXPECT_LT(sandbox.clock->now_ms() - start, 40000 + 15000) << game_transcript();
  EXPECT_EQ(window().text(ui::kStatusLabel), kWindowLostText);
  EXPECT_EQ(window().caption(ui::kStartButton), kStartCaption);
  EXPECT_FALSE(context().running.load());
  EXPECT_EQ(ini("通天塔", "塔层"), platform::to_text(context().tower_row.load()));
}

TEST_F(FlowRun, ClosingTheWindowDuringARunKeepsTheTowerRow) {
  open("start city\nat 3000 win\n");
  window().click(ui::kStartButton);
  ASSERT_EQ(window().caption(ui::kStartButton), kStopCaption);
  ASSERT_TRUE(assistant->pump_until([&] { return context().tower_row.load() >= 1; }));
  context().tower_row = 2;  // as after the first row's third battle
  window().close();
  EXPECT_EQ(ini("通天塔", "塔层"), "2");
}

// In order, the tower row comes from the settings file the stop writes it
// to, also when the program's own folder holds another peizhi.ini.
TEST_F(FlowRun, TheStoredRowIsReadFromTheSettingsFolder) {
  platform::create_directory("C:\\program");
  platform::set_host_run_directory("C:\\program");
  platform::write_ini_item("C:\\program\\peizhi.ini", "通天塔", "塔层", "9");
  platform::write_ini_item("C:\\kethra\\peizhi.ini", "通天塔", "塔层", "2");
  open("start tower_floor\nat 3000 win\n");
  window().click(ui::kOrderForward);
  platform::host_push_message_box_answer(platform::kIdYes);
  ASSERT_TRUE(host::run_for(*assistant->program, *sandbox.clock, 20000));
  const std::vector<platform::ShownMessageBox> boxes = platform::host_message_boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "上次到达通天塔第【3】层，是否继续？");
  EXPECT_NE(game_transcript().find("floor 3 chosen"), std::string::npos) << game_transcript();
  EXPECT_EQ(ini("通天塔", "塔层"), "2");
}

// The question waits for an answer on the worker; 停止 meanwhile closes it
// and ends the run without a click in the game.
TEST_F(FlowRun, AStopWhileTheQuestionIsOpenEndsTheRun) {
  platform::write_ini_item("C:\\kethra\\peizhi.ini", "通天塔", "塔层", "2");
  open("start tower_floor\n");
  window().click(ui::kOrderForward);
  std::atomic<bool> asked{false};
  window().answer_message_boxes([&](const std::string&, const std::string&, unsigned) {
    asked = true;
    while (context().running.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return platform::kIdYes;  // too late: the stop came first
  });
  window().click(ui::kStartButton);
  ASSERT_TRUE(assistant->pump_until([&] { return asked.load(); }));
  window().click(ui::kStartButton);  // 停止
  ASSERT_TRUE(assistant->pump_until([&] { return !context().worker.running(); }));
  EXPECT_EQ(game_transcript().find("click"), std::string::npos) << game_transcript();
  EXPECT_EQ(ini("通天塔", "塔层"), "2");
}

// Every mode but the instant battle plays its round again while the run is
// on: a second battle begins; the instant battle plays the one on the screen.
// The team mode has no usable button in the window, so the run's mode step
// is given its flag directly.
struct RoundCase {
  const char* name;
  play::SettingsFlag mode;
  const char* scenario;
  bool again;
};

class RoundsOfAMode : public FlowRun, public ::testing::WithParamInterface<RoundCase> {};

TEST_P(RoundsOfAMode, TheRoundIsPlayedAgainWhileTheRunIsOn) {
  const RoundCase& c = GetParam();
  open(std::string(c.scenario) + "at 3000 win\nreward 天之宝玉 X1\n");
  RunSettings& settings = context().settings;
  for (ModeRow& mode : mode_table()) settings.flags[mode.flag] = mode.flag == c.mode;
  for (int slot = 0; slot < 4; ++slot) {
    for (int rank = 0; rank < 5; ++rank) settings.backup_heroes[slot][rank] = 1 + slot * 5 + rank;
  }
  constexpr std::int64_t kRunMs = 400000;
  std::stop_source stop;
  const std::int64_t start = sandbox.clock->now_ms();
  const int observer = sandbox.clock->add_observer([&](std::int64_t now) {
    if (now - start >= kRunMs) stop.request_stop();
  });
  context().running = true;
  play::Session session = context().make_session(stop.get_token());
  resources::unpack_resource_pack(context().resource_folder);
  play::SetDictionaries(session);
  try {
    kethra::testing::RunBudget budget(session, stop, kRunMs + 60000,
                              [] { return kethra::testing::last_looks(sim::started_game()->game().transcript()); });
    RunCityTasks(context(), session);
  } catch (const platform::StopRequested&) {
  }
  sandbox.clock->remove_observer(observer);
  context().running = false;
  const std::string transcript = game_transcript();
  EXPECT_NE(transcript.find("battle 1 begins"), std::string::npos) << transcript;
  EXPECT_EQ(transcript.find("battle 2 begins") != std::string::npos, c.again) << transcript;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RoundsOfAMode,
    ::testing::Values(RoundCase{"Team", play::ModeTeam, "start city\nteam host\n", true},
                      RoundCase{"Arena", play::ModeArena, "start city\n", true},
                      RoundCase{"Grinding", play::ModeGrinding, "start city\n", true},
                      RoundCase{"InstantBattle", play::ModeInstantBattle, "start battle\nmode stage\n", false}),
    [](const auto& info) { return std::string(info.param.name); });

// 停止 at seeded points of every mode the window offers: the worker ends at
// once, and the files hold what the stop wrote, whole.
struct ModeRun {
  const char* name;
  const char* radio_button;
  const char* key;
};
constexpr ModeRun kModes[] = {
    {"Tower", ui::kModeTowerRadio, "通天塔"},
    {"Arena", ui::kModeArenaRadio, "逐鹿台"},
    {"Grinding", ui::kModeGrindingRadio, "刷图"},
    {"InstantBattle", ui::kModeInstantBattleRadio, "即时战斗"},
};

class StopsInEveryMode : public FlowRun, public ::testing::WithParamInterface<std::tuple<ModeRun, std::uint32_t>> {};

TEST_P(StopsInEveryMode, TheWorkerEndsAtOnceAndTheFilesAreWhole) {
  const auto& [mode, seed] = GetParam();
  open("start city\nat 20000 win\nreward 天之宝玉 X1\n");
  window().click(mode.radio_button);
  const std::int64_t run_ms = static_cast<std::int64_t>((seed * 2654435761u) % 150000u);
  const std::int64_t start = sandbox.clock->now_ms();
  ASSERT_TRUE(host::run_for(*assistant->program, *sandbox.clock, run_ms));
  EXPECT_FALSE(context().worker.running());
  // The stop came at its time (or the run was over before): the worker did
  // not go on playing after it.
  EXPECT_LE(sandbox.clock->now_ms() - start, run_ms + 15000);
  EXPECT_EQ(window().caption(ui::kStartButton), kStartCaption);
  EXPECT_EQ(window().text(ui::kStatusLabel), kIdleText);
  EXPECT_EQ(ini("基本", mode.key), "真");
  EXPECT_EQ(ini("通天塔", "塔层"), platform::to_text(context().tower_row.load()));
  EXPECT_EQ(file_text(context().tower_file()), kTaskFile);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StopsInEveryMode,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::Values(3u, 11u, 2026u)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });


// An instant battle whose first questions wait for answers we never give
// (an activation we leave alone, a prompt we only save), each until the
// game gives up on it: the game's time goes on meanwhile, the battle loop
// reads the waiting prompt a few times a second, not as fast as it can, the
// prompts after them are answered and the run ends with the battle.
TEST_F(FlowRun, AnInstantBattleOverPromptsLeftWaitingKeepsPaceAndEnds) {
  open("start battle\nhand 闪/红桃2 闪/红桃3\n"
       "at 3000 prompt yesno 是否发动诀别\nat 12000 prompt notice 对其使用药\n"
       "at 22000 sha 3\nat 30000 win\n");
  window().click(ui::kModeInstantBattleRadio);
  const std::int64_t start = sandbox.clock->now_ms();
  constexpr std::int64_t kRunMs = 600000;
  ASSERT_TRUE(host::run_for(*assistant->program, *sandbox.clock, kRunMs));
  // The run ended with the battle, long before its time was up.
  EXPECT_LT(sandbox.clock->now_ms() - start, 30000 + 15000) << game_transcript();
  const std::vector<sim::Entry> transcript = sim::started_game()->game().transcript();
  const auto answered = [&](const std::string& answer) {
    return std::any_of(transcript.begin(), transcript.end(), [&](const sim::Entry& entry) {
      return entry.kind == sim::EntryKind::answer && entry.text == answer;
    });
  };
  EXPECT_TRUE(answered("是否发动诀别 -> time out")) << game_transcript();
  EXPECT_TRUE(answered("对其使用药 -> time out")) << game_transcript();
  EXPECT_TRUE(answered("请出一张闪 -> dodged")) << game_transcript();
  EXPECT_NE(game_transcript().find("battle won"), std::string::npos);

  // Passes (each begins with the leave-button search) per second of game
  // time while each prompt waits: at most the pass floor's 30 or so, and
  // still many, so an answer follows the game at once.
  for (const std::string prompt : {"是否发动诀别", "对其使用药"}) {
    SCOPED_TRACE(platform::gbk_to_utf8(prompt));
    std::int64_t shown = -1, gone = -1;
    int passes = 0;
    for (const sim::Entry& entry : transcript) {
      if (shown < 0) {
        if (entry.kind == sim::EntryKind::prompt && entry.text == prompt) shown = entry.time_ms;
        continue;
      }
      if (entry.kind == sim::EntryKind::answer && entry.text.rfind(prompt + " -> ", 0) == 0) {
        gone = entry.time_ms;
        break;
      }
      if (entry.kind == sim::EntryKind::search && entry.text.find("离开1_1") != std::string::npos) ++passes;
    }
    ASSERT_GT(gone, shown);
    const double per_second = passes * 1000.0 / static_cast<double>(gone - shown);
    EXPECT_LE(per_second, 31.0);
    EXPECT_GE(per_second, 10.0);
  }
  // The transcript stays the size of a battle: at most about 30 passes a
  // second of four entries or fewer, over the battle's 30 s.
  EXPECT_LT(transcript.size(), 30u * 4u * 30u);
  EXPECT_TRUE(platform::file_exists("C:\\desktop\\截图\\对其使用药_03.bmp"));
}


// The list shows rows, but the task file cannot be written (a folder of its
// name stands in the way) and so reads back empty: with no row to play, the
// tower run stops at once and the status line says why, instead of calling
// the tower flow again and again under "挂机中...".
TEST_F(FlowRun, ATowerRunWithoutTasksReadBackStopsAndSaysWhy) {
  ASSERT_TRUE(platform::create_directory("C:\\kethra\\通天塔任务.txt"));
  open("start tower_floor\n");
  const std::int64_t start = sandbox.clock->now_ms();
  ASSERT_TRUE(host::run_for(*assistant->program, *sandbox.clock, 600000));
  EXPECT_FALSE(context().worker.running());
  // Only the run's start: no pass of the tower flow's ten seconds began.
  EXPECT_LT(sandbox.clock->now_ms() - start, 10000);
  EXPECT_EQ(window().text(ui::kStatusLabel), flows::kNoTowerTasksReadText);
  EXPECT_EQ(window().caption(ui::kStartButton), kStartCaption);
  EXPECT_FALSE(context().running.load());
  EXPECT_EQ(game_transcript().find("click"), std::string::npos) << game_transcript();
}

}  // namespace
}  // namespace kethra::control
