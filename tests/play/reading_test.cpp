// Reading the practice game's battle screen through the component: the
// prompt line with its dictionary, the colour at a seat, every hit of a hand
// card, and a capture into a file. Once the window is gone every read comes
// back empty and nothing is written.
#include <gtest/gtest.h>

#include <memory>

#include "bridge/automation_wrapper.h"
#include "component/imaging/bmp.h"
#include "platform/files.h"
#include "platform/text.h"
#include "play/primitives.h"
#include "resources/unpack.h"
#include "sim/host/game_window.h"
#include "sim/scenario.h"
#include "tests/host_game/host_game.h"
#include "tests/play/bound_session.h"

namespace kethra::play {
namespace {

// The keys of these reads.
constexpr TextKey kPromptLine{"PlayBattle", 0};
constexpr TemplateKey kShaCards{"PlaySha", "杀"};
constexpr const char* kPrompt = "请选择拼点对象";

constexpr const char* kScenario =
    "start battle\n"
    "hand 杀/红桃K 闪/黑桃3 杀/黑桃9\n"
    "seat 3 enemy 2\n"
    "seat 11 friend 3\n"
    "at 1000 prompt target 请选择拼点对象\n";  // marks enemies and friends

class BattleScreen : public ::testing::Test {
 protected:
  kethra::testing::HostSandbox sandbox;
  std::unique_ptr<sim::GameWindow> game;
  testing::BoundSession bound{*sandbox.clock};
  Session& session = bound.session;

  void SetUp() override {
    const sim::ScenarioParse parsed = sim::parse_scenario(kScenario);
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    game = std::make_unique<sim::GameWindow>(std::make_shared<sim::Game>(*parsed.scenario), *sandbox.clock);
    ASSERT_NO_FATAL_FAILURE(bound.bind(game->window()));
    resources::unpack_resource_pack(session.resource_folder);
    for (int i = 0; i < resources::kDictionaryCount; ++i) {
      bound.automation.SetDict(i, session.resource_folder + resources::dictionary_file(i));
    }
    bound.automation.UseDict(0);
    // The battle is dealt and the question is up.
    DelayPumping(session, 5000);
    ASSERT_EQ(game->game().battle_view().prompt, kPrompt);
  }
};

TEST_F(BattleScreen, ReadsThePromptLineWithItsDictionary) {
  EXPECT_EQ(platform::remove_all_spaces(ReadText(session, kPromptLine)), kPrompt);
}

TEST_F(BattleScreen, ReadsTheRewardDictionaryAndSwitchesBackToThePrompts) {
  // Nothing of the reward panel shows: the item read is empty, and the prompt
  // line reads again with the prompt dictionary afterwards.
  EXPECT_EQ(platform::remove_all_spaces(ReadText(session, {"ExitTowerStage", 1})), "");
  EXPECT_EQ(platform::remove_all_spaces(ReadText(session, kPromptLine)), kPrompt);
}

TEST_F(BattleScreen, ComparesTheColourAtASeat) {
  const std::string enemy = GetColor(session, seat_point(3));
  const std::string friendly = GetColor(session, seat_point(11));
  ASSERT_EQ(enemy.size(), 6u);
  EXPECT_NE(enemy, friendly);
  EXPECT_TRUE(ColorIs(session, seat_point(3), enemy));
  EXPECT_FALSE(ColorIs(session, seat_point(11), enemy));
}

TEST_F(BattleScreen, FindsEveryHitOfAHandCard) {
  const std::vector<Point> hits = FindAllHits(session, kShaCards);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NE(hits[0], hits[1]);
  EXPECT_EQ(FindTemplate(session, kShaCards), 2);
}

TEST_F(BattleScreen, CapturesARectangleIntoAFile) {
  const RectLTRB strip = rect_of(Texts(session, kPromptLine).region());
  const std::string file = session.screenshot_folder + "请选择拼点对象_01.bmp";
  ASSERT_TRUE(platform::create_directory(session.screenshot_folder));
  EXPECT_TRUE(Capture(session, strip, file));
  const imaging::BmpRead read = imaging::read_bmp_file(platform::host_native_path(file));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.bitmap.width(), strip.right - strip.left);
  EXPECT_EQ(read.bitmap.height(), strip.bottom - strip.top);
}

TEST_F(BattleScreen, EveryReadIsEmptyOnceTheWindowIsGone) {
  game.reset();
  const std::string file = session.screenshot_folder + "gone.bmp";
  EXPECT_EQ(ReadText(session, kPromptLine), "");
  EXPECT_EQ(GetColor(session, seat_point(3)), "");
  EXPECT_FALSE(ColorIs(session, seat_point(3), ""));
  EXPECT_TRUE(FindAllHits(session, kShaCards).empty());
  EXPECT_FALSE(Capture(session, {0, 0, 10, 10}, file));
  EXPECT_FALSE(platform::file_exists(file));
  EXPECT_TRUE(BoundWindowGone(session));
}

// Every look at the practice game's screen costs game time, as a grab and a
// search take time on a real window; moving the pointer costs none. So a
// loop that only looks still lets the game go on: the question times out
// under it.
TEST_F(BattleScreen, EveryLookCostsGameTimeSoALoopThatOnlyLooksEnds) {
  constexpr int kLooks = 40;
  const std::int64_t before = game->now();
  for (int i = 0; i < kLooks; ++i) GetColor(session, seat_point(3));
  EXPECT_NEAR(static_cast<double>(game->now() - before), kLooks * sim::kLookCostUs / 1000.0, 1.0);
  const std::int64_t after_looks = game->now();
  for (int i = 0; i < kLooks; ++i) bound.automation.MoveTo(400 + i, 300);
  EXPECT_EQ(game->now(), after_looks);

  // The question goes 8 s after it came, at 9 s of game time; from 8.9 s
  // that is a few hundred looks.
  DelayPumping(session, 8900 - static_cast<int>(game->now()));
  constexpr int kEnoughLooks = 10'000;
  int looks = 0;
  while (looks < kEnoughLooks && platform::remove_all_spaces(ReadText(session, kPromptLine)) == kPrompt) ++looks;
  EXPECT_LT(looks, kEnoughLooks);
  EXPECT_NE(game->game().battle_view().prompt, kPrompt);
}

TEST(SeatPoints, SeatsOneToThirteenOnly) {
  EXPECT_EQ(seat_point(1), (Point{870, 202}));
  EXPECT_EQ(seat_point(13), (Point{25, 273}));
  EXPECT_EQ(seat_point(0), (Point{}));
  EXPECT_EQ(seat_point(14), (Point{}));
}

}  // namespace
}  // namespace kethra::play
