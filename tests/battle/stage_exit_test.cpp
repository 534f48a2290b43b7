// The stage exit with its rewards and leaving the tower: on the practice
// game's screens, and on a scripted component for the readings the game
// cannot draw (counts of other lengths, empty names, characters a file name
// may not hold, a button gone between two searches).
#include "battle/stage_exit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle_test_support.h"
#include "platform/text.h"
#include "platform/threads.h"

namespace kethra::battle {
namespace {

using testing::ScenarioTable;
using testing::ScriptedComponent;

// Ends in a backslash, so the expected file names are appended directly.
const std::string kShots = "C:\\desktop\\截图\\";

TEST(StageExit, LogsEveryRewardAndLeavesTheStage) {
  // `lines` is the whole log in order, with the exit line last. A `-` in a scenario line stages an
  // empty name or count. The suffix of a screenshot tells which check failed: _11 a count that is
  // not two bytes long, _12 a name that starts with 普通 but is not accepted, _13 another unknown
  // name.
  const struct {
    const char* what;
    const char* rewards;
    std::vector<std::string> lines;
    std::vector<std::string> screenshots;
  } cases[] = {
      {"three known rewards", "reward 天之宝玉 X1\nreward 普通宝箱 X2\nreward 成长加速符文(4局) X8\n",
       {"天之宝玉 X1", "普通宝箱 X2", "成长加速符文(4局) X8", "【退出关卡】"}, {}},
      {"普通 alone is no item", "reward 普通 X3\n", {"普通 X3", "【退出关卡】"}, {"普通_12.bmp"}},
      {"a name outside the table", "reward 地之宝 X4\nreward 高级宝箱 X1\n", {"地之宝 X4", "高级宝箱 X1", "【退出关卡】"},
       {"地之宝_13.bmp"}},
      {"no rewards: the button is still clicked", "", {"【退出关卡】"}, {}},
      {"a three-byte count", "reward 天之宝玉 X12\n", {"天之宝玉 X12", "【退出关卡】"}, {"天之宝玉_11.bmp"}},
      {"an empty name", "reward - X2\n", {" X2", "【退出关卡】"}, {"_13.bmp"}},
      {"an empty count", "reward 地之宝玉 -\n", {"地之宝玉 ", "【退出关卡】"}, {"地之宝玉_11.bmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScenarioTable table(c.rewards, "stage_exit");
    table.wait_until(500);
    table.mark();
    EXPECT_EQ(ExitTowerStage(table.session()), 1);
    EXPECT_EQ(table.log_lines(), c.lines);
    ASSERT_EQ(table.clicks().size(), 1u) << table.transcript();
    EXPECT_NE(table.clicks()[0].find("exit.tower"), std::string::npos);
    // The total is the same for no reward and for three, so reading and logging the rewards adds
    // no wait of its own.
    EXPECT_EQ(table.waited(), 600 + 5000);
    for (const std::string& shot : c.screenshots) EXPECT_TRUE(table.file_exists(kShots + shot)) << shot;
  }
}

// The button is hidden until 4000 ms. The call at 100 ms and the retries before that time must log
// nothing, otherwise the reward would appear more than once in the final log.
TEST(StageExit, WhileTheButtonIsGoneNothingIsReadAndTheRetryComesLater) {
  ScenarioTable table("exit_hidden 0 4000\nreward 天之宝玉 X1\n", "stage_exit");
  table.wait_until(100);
  EXPECT_EQ(ExitTowerStage(table.session()), 0);
  EXPECT_EQ(table.log(), "");
  EXPECT_TRUE(ExitTowerStageUntilDone(table.session(), 1000));
  EXPECT_EQ(table.log_lines(), (std::vector<std::string>{"天之宝玉 X1", "【退出关卡】"}));
  EXPECT_GE(table.now(), 4000);
}

TEST(StageExit, NoPanelNoReading) {
  ScenarioTable table("reward 天之宝玉 X1\n");  // the battle screen
  table.wait_until(500);
  table.mark();
  EXPECT_EQ(ExitTowerStage(table.session()), 0);
  EXPECT_EQ(table.log(), "");
  EXPECT_TRUE(table.clicks().empty());
  // A missing panel returns 0 without a pause; spacing the attempts is left to
  // ExitTowerStageUntilDone.
  EXPECT_EQ(table.waited(), 0);
}

// `name` and `count` are the raw readings. `line` is what gets logged, with blanks removed but
// forbidden characters kept; only the file name in `screenshot` has those replaced.
struct Reading {
  const char* what;
  std::string name, count;
  std::string line;        // without "\r\n"
  std::string screenshot;  // file in the screenshot folder, "" for none
};

// Slot 1's rectangle: left 285.
constexpr int kSlotOne = 285;

// Plays the picture search: a hit at 520,650 when the list names the exit button, and an empty
// string, meaning not found, for other pictures.
std::string exit_button_hit(const std::string& list) {
  return list.find("退出关卡") != std::string::npos ? "0,520,650" : "";
}

TEST(StageExit, EveryReadingIsLoggedAndTheUnrecognisedOnesCaptured) {
  // The count is judged before the name: 天之宝玉 is known, yet X12 has three bytes and gives _11. In
  // the last row each backslash becomes one underscore, and the seven characters after 宝玉 become
  // seven, followed by the one that begins _13.bmp.
  const Reading readings[] = {
      {"a known item", "天之宝玉", "X1", "天之宝玉 X1", ""},
      {"blanks in the reading are removed", "天之 宝玉", " X 1", "天之宝玉 X1", ""},
      {"a three-byte count, whatever the name", "天之宝玉", "X12", "天之宝玉 X12", "天之宝玉_11.bmp"},
      {"no count", "天之宝玉", "", "天之宝玉 ", "天之宝玉_11.bmp"},
      {"no name", "", "X2", " X2", "_13.bmp"},
      {"高级 and two characters", "高级宝箱", "X1", "高级宝箱 X1", ""},
      {"普通 and three characters", "普通宝箱子", "X1", "普通宝箱子 X1", "普通宝箱子_12.bmp"},
      {"characters a file name may not hold", "天之\\..\\宝玉:*?\"<>|", "X1", "天之\\..\\宝玉:*?\"<>| X1",
       "天之_.._宝玉________13.bmp"},
  };
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.what);
    ScriptedComponent game;
    game.pictures = exit_button_hit;
    // Dictionary 1 reads the item name and dictionary 2 the count, both at the same left edge; the
    // two other slots stay empty and add no log line.
    game.set_text(1, kSlotOne, r.name);
    game.set_text(2, kSlotOne, r.count);
    EXPECT_EQ(ExitTowerStage(game.session()), 1);
    EXPECT_EQ(game.log(), r.line + "\r\n【退出关卡】\r\n");
    std::vector<std::string> captures;
    for (const std::string& call : game.calls())
      if (call.starts_with("capture ")) captures.push_back(call.substr(8));
    if (r.screenshot.empty()) {
      EXPECT_TRUE(captures.empty());
    } else {
      ASSERT_EQ(captures.size(), 1u);
      EXPECT_EQ(captures[0], kShots + r.screenshot);
    }
  }
}

// Dictionary 0 is selected again after each reading, not just at the end, so the six calls of a
// slot repeat unchanged for the next. Only the middle slot holds text here, which shows that an
// empty first slot does not stop the scan.
TEST(StageExit, EachSlotIsReadWithTheItemThenTheCountDictionaryAndEndsOnTheFirst) {
  ScriptedComponent game;
  game.pictures = exit_button_hit;
  game.set_text(1, 350, "地之宝玉");
  game.set_text(2, 350, "X2");
  EXPECT_EQ(ExitTowerStage(game.session()), 1);
  std::vector<std::string> reads;
  for (const std::string& call : game.calls())
    if (call.starts_with("ocr") || call.starts_with("dict")) reads.push_back(call);
  const std::vector<std::string> slot = {"dict 1", "ocr 1 ", "dict 0", "dict 2", "ocr 2 ", "dict 0"};
  ASSERT_EQ(reads.size(), 3 * slot.size());
  // The left edges are 65 and then 55 px apart, so the rectangles cannot be computed from one
  // step; the last two overlap from 405 to 416.
  const char* rects[] = {"285,552,351,638", "350,552,416,638", "405,552,471,638"};
  for (std::size_t s = 0; s < 3; ++s) {
    // Call i of slot s is at s * 6 + i: for s = 1 and i = 4 that is entry 10, "ocr 2
    // 350,552,416,638". The `ocr` entries end in a blank so that the rectangle can be appended.
    for (std::size_t i = 0; i < slot.size(); ++i) {
      const std::string expected = slot[i].starts_with("ocr") ? slot[i] + rects[s] : slot[i];
      EXPECT_EQ(reads[s * slot.size() + i], expected);
    }
  }
  EXPECT_EQ(game.log(), "地之宝玉 X2\r\n【退出关卡】\r\n");  // empty slots are skipped
}

// The first search finds the button and lets the rewards be read, the second one before the click
// misses. The call returns 0 although it has logged, and nothing remembers that, so the next call
// logs the same reward again.
TEST(StageExit, ButtonGoneAtTheSecondSearchReadsAgainNextTime) {
  ScriptedComponent game;
  int searches = 0;
  game.pictures = [&](const std::string& list) { return ++searches == 1 ? exit_button_hit(list) : ""; };
  game.set_text(1, kSlotOne, "秦琼(1星碎片)");
  game.set_text(2, kSlotOne, "X1");
  EXPECT_EQ(ExitTowerStage(game.session()), 0);
  EXPECT_EQ(game.log(), "秦琼(1星碎片) X1\r\n");
  // Restarts the count so that the second call also gets one hit followed by a miss.
  searches = 0;
  EXPECT_EQ(ExitTowerStage(game.session()), 0);
  EXPECT_EQ(game.log(), "秦琼(1星碎片) X1\r\n秦琼(1星碎片) X1\r\n");
}

// The file name holds neither slot nor time, so two slots in two calls make four captures to one
// path.
TEST(StageExit, TheSameUnknownItemIsCapturedUnderOneName) {
  ScriptedComponent game;
  game.pictures = exit_button_hit;
  for (int left : {285, 350}) {
    game.set_text(1, left, "宝玉");
    game.set_text(2, left, "X1");
  }
  EXPECT_EQ(ExitTowerStage(game.session()), 1);
  EXPECT_EQ(ExitTowerStage(game.session()), 1);
  const auto captures = std::count(game.calls().begin(), game.calls().end(), "capture " + kShots + "宝玉_13.bmp");
  EXPECT_EQ(captures, 4);
}

// The first table reaches the stage exit after a win and gives true; in the second the window
// closes at 5000 ms while no exit has come, which gives false rather than an endless loop.
TEST(StageExit, RetriesUntilThePanelShowsAndEndsWhenTheWindowGoes) {
  {
    ScenarioTable table("at 2000 win\nreward 天之宝玉 X1\n");
    table.wait_until(2100);
    EXPECT_TRUE(ExitTowerStageUntilDone(table.session(), 2000));
    EXPECT_EQ(table.log_lines(), (std::vector<std::string>{"天之宝玉 X1", "【退出关卡】"}));
  }
  {
    ScenarioTable table("quit 5000\nat 2000 grey\n");
    table.wait_until(2100);
    EXPECT_FALSE(ExitTowerStageUntilDone(table.session(), 2000));
    EXPECT_EQ(table.log(), "");
    EXPECT_LT(table.now(), 10000);
  }
}

// "停止" ends every wait of the stage exit and of leaving the tower at once.
TEST(StageExit, AStopEndsTheRetriesAndTheWaits) {
  {
    ScenarioTable table("at 2000 grey\n");  // no stage exit comes
    table.stop_at(7000);
    table.wait_until(2100);
    EXPECT_THROW(ExitTowerStageUntilDone(table.session(), 2000), platform::StopRequested);
    // The stop at 7000 plus at most one retry pause of 2000 ms.
    EXPECT_LE(table.now(), 9000);
  }
  {
    ScenarioTable table("at 2000 grey\n");
    // Falls into the opening wait of 20 s, which runs from 2100 to 22100 ms, so the leave button
    // has not been clicked yet.
    table.stop_at(5000);
    table.wait_until(2100);
    table.mark();
    EXPECT_THROW(LeaveTower(table.session(), true), platform::StopRequested);
    EXPECT_TRUE(table.clicks().empty()) << table.transcript();
  }
}

TEST(LeaveTower, LeavesAGreyTableThroughTheLeaveButton) {
  ScenarioTable table("at 2000 grey\n");
  table.wait_until(2100);
  table.mark();
  EXPECT_EQ(LeaveTower(table.session(), true), 1);
  const std::vector<std::string> clicks = table.clicks();
  ASSERT_EQ(clicks.size(), 2u) << table.transcript();
  EXPECT_TRUE(clicks[0].starts_with("(1000,45) battle.leave")) << clicks[0];
  EXPECT_NE(clicks[1].find("leave.confirm"), std::string::npos) << clicks[1];
  // In order: the opening wait, the pause after the leave click, and then the same 600 + 5000 that
  // a successful stage exit takes.
  EXPECT_EQ(table.waited(), 20000 + 2000 + 600 + 5000);
  EXPECT_EQ(table.log(), "");
}

// The caller's flag decides, not the screen: the table is grey here, yet nothing is clicked. The
// opening wait of 20 s is spent all the same.
TEST(LeaveTower, WithoutTheGreyFlagOnlyWaits) {
  ScenarioTable table("at 2000 grey\n");
  table.wait_until(2100);
  table.mark();
  EXPECT_EQ(LeaveTower(table.session(), false), 0);
  EXPECT_TRUE(table.clicks().empty());
  EXPECT_EQ(table.waited(), 20000);
}

// The confirmation never comes (the game took the leave click as nothing):
// 0, and nothing is waited beyond the look for it.
TEST(LeaveTower, WithoutTheConfirmationShownReturnsNothingLeft) {
  ScenarioTable table("at 2000 grey\nhide leave.confirm\n");
  table.wait_until(2100);
  table.mark();
  const std::int64_t before = table.now();
  // The result tells whether the leaving was confirmed, so it is 0 even though the leave button
  // was clicked.
  EXPECT_EQ(LeaveTower(table.session(), true), 0);
  const std::vector<std::string> clicks = table.clicks();
  ASSERT_EQ(clicks.size(), 1u) << table.transcript();
  EXPECT_TRUE(clicks[0].starts_with("(1000,45) battle.leave")) << clicks[0];
  // 20 s, the leave click, 2 s, and the missed search's pause.
  EXPECT_EQ(table.now() - before, 20000 + 2000 + 300) << table.transcript();
  EXPECT_EQ(table.log(), "");
}

// The window closes at 10000 ms, within the opening wait, so the call must come back with 0
// despite the grey flag, and without an exception, unlike after a stop.
TEST(LeaveTower, AWindowGoneDuringTheWaitIsNotClicked) {
  ScenarioTable table("quit 10000\nat 2000 grey\n");
  table.wait_until(2100);
  EXPECT_EQ(LeaveTower(table.session(), true), 0);
  EXPECT_EQ(table.log(), "");
}

}  // namespace
}  // namespace kethra::battle
