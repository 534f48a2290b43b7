// The game as the assistant meets it on the host: started through the
// program registry, found as process "GAME.EXE" with the window "GAME",
// bound by the component and played through the component's methods.
#include <gtest/gtest.h>

#include <unistd.h>

#include "component/component.h"
#include "component/methods/method.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "resources/resource_files.h"
#include "sim/host/game_window.h"
#include "tests/sim/sim_support.h"

namespace kethra::sim {
namespace {

using component::Value;

Value call(component::Component& c, std::string_view name, std::vector<Value> args) {
  const auto* m = component::find_method(name);
  EXPECT_NE(m, nullptr) << name;
  return m ? m->handler(c, args) : Value{};
}

class HostGame : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::host_reset_registry();
    platform::set_current_clock(clock_);
    folder_ = "X:\\sim-host-" + std::to_string(getpid()) + "\\";
    ASSERT_TRUE(platform::create_directory(folder_ + "图片"));
  }
  void TearDown() override {
    close_started_game();
    platform::set_current_clock(nullptr);
    platform::host_reset_registry();
  }
  // The template's file where the assistant would have unpacked it.
  std::string unpacked(const std::string& path) {
    const auto* file = resources::find_resource_file(path);
    EXPECT_NE(file, nullptr) << path;
    std::string target = folder_ + path;
    if (file) platform::write_file(target, std::string(file->bytes.begin(), file->bytes.end()));
    return target;
  }
  GameWindow& start(const std::string& scenario) {
    register_game_program(testing::scenario_of(scenario));
    EXPECT_TRUE(platform::shell_execute("open", "C:\\kethra\\GAME.EXE"));
    EXPECT_NE(started_game(), nullptr);
    return *started_game();
  }

  std::shared_ptr<platform::VirtualClock> clock_ = std::make_shared<platform::VirtualClock>();
  std::string folder_;
};

TEST_F(HostGame, IsDiscoveredBoundAndPlayedThroughTheComponent) {
  GameWindow& game = start("start city");
  auto processes = platform::list_processes();
  ASSERT_TRUE(processes);
  bool listed = false;
  for (const auto& p : *processes) listed |= p.exe_name == "GAME.EXE" && p.pid == game.pid();
  EXPECT_TRUE(listed);
  auto window = platform::find_window(std::nullopt, std::string("GAME"));
  ASSERT_EQ(window, game.window());
  EXPECT_TRUE(platform::is_window_visible(window));

  component::Component c;
  ASSERT_EQ(call(c, "BindWindow", {Value::of_int(static_cast<std::int32_t>(window)), Value::of_text("normal"),
                                   Value::of_text("windows3"), Value::of_text("normal"), Value::of_int(0)})
                .i,
            1);
  std::string list = unpacked("图片\\主城1.bmp") + "|" + unpacked("图片\\主城2.bmp");
  auto hits = call(c, "FindPicEx", {Value::of_int(0), Value::of_int(0), Value::of_int(792), Value::of_int(1034),
                                    Value::of_text(list), Value::of_text("101010"), Value::of_double(1.0),
                                    Value::of_int(2)});
  EXPECT_EQ(hits.text, "0,180,60");

  auto frame = game.game().frame(game.now());
  auto colour = call(c, "GetColor", {Value::of_int(100), Value::of_int(700)});
  EXPECT_EQ(colour.text, testing::colour_at(frame, 100, 700));

  call(c, "MoveTo", {Value::of_int(180), Value::of_int(60)});
  EXPECT_NE(call(c, "LeftClick", {}).i, 0);
  bool clicked = false;
  for (const auto& e : game.game().transcript()) clicked |= e.kind == EntryKind::click && e.text == "(180,60) city.hall";
  EXPECT_TRUE(clicked) << game.game().transcript_text();
  EXPECT_TRUE(game.game().visible("panel.levy"));
  EXPECT_TRUE(game.game().warnings().empty()) << game.game().transcript_text();
}

TEST_F(HostGame, EverySearchIsInTheTranscriptAndOneBesideTheTemplateIsAWarning) {
  GameWindow& game = start("start city");
  component::Component c;
  ASSERT_EQ(call(c, "BindWindow", {Value::of_int(static_cast<std::int32_t>(game.window())), Value::of_text("normal"),
                                   Value::of_text("windows3"), Value::of_text("normal"), Value::of_int(0)})
                .i,
            1);
  const std::string list = unpacked("图片\\主城1.bmp") + "|" + unpacked("图片\\主城2.bmp");
  auto search = [&](int left, int top, int right, int bottom) {
    return call(c, "FindPicEx", {Value::of_int(left), Value::of_int(top), Value::of_int(right), Value::of_int(bottom),
                                 Value::of_text(list), Value::of_text("101010"), Value::of_double(1.0),
                                 Value::of_int(2)})
        .text;
  };
  EXPECT_EQ(search(0, 0, 792, 1034), "0,180,60");
  EXPECT_TRUE(game.game().warnings().empty()) << game.game().transcript_text();
  EXPECT_EQ(search(400, 400, 792, 792), "");  // the hall shows at (180, 60), outside this region

  std::vector<Entry> searches;
  for (const auto& e : game.game().transcript())
    if (e.kind == EntryKind::search) searches.push_back(e);
  ASSERT_EQ(searches.size(), 2u) << game.game().transcript_text();
  EXPECT_EQ(searches[0].text.rfind("图片\\主城1.bmp|图片\\主城2.bmp in ", 0), 0u) << searches[0].text;
  EXPECT_FALSE(searches[0].warning);
  EXPECT_TRUE(searches[1].warning);
  EXPECT_EQ(game.game().warnings().size(), 1u);
}

TEST_F(HostGame, VirtualWaitsMoveTheGameAlong) {
  GameWindow& game = start("start login\ndelay login_load 2000");
  const auto* banner = find_placement("login.banner");
  game.game().click(banner->x + 20, banner->y - 120, game.now());
  EXPECT_EQ(game.game().screen(), Screen::login);
  clock_->advance(2000);  // the assistant's wait: nobody looks at the screen meanwhile
  EXPECT_EQ(game.game().screen(), Screen::login_enter);
}

TEST_F(HostGame, ClosedWindowFailsCleanly) {
  GameWindow& game = start("start city");
  auto window = game.window();
  component::Component c;
  ASSERT_EQ(call(c, "BindWindow", {Value::of_int(static_cast<std::int32_t>(window)), Value::of_text("normal"),
                                   Value::of_text("windows3"), Value::of_text("normal"), Value::of_int(0)})
                .i,
            1);
  close_started_game();
  EXPECT_FALSE(platform::is_window(window));
  EXPECT_EQ(call(c, "GetColor", {Value::of_int(10), Value::of_int(10)}).text, "");
  EXPECT_EQ(call(c, "LeftClick", {}).i, 0);
}

TEST_F(HostGame, TheWindowGoesAwayAtTheQuitTime) {
  struct Case {
    const char* name;
    std::int64_t wait_ms;
    bool there;
  };
  const Case cases[] = {{"before the quit time", 4999, true}, {"at it", 5000, false}, {"long after", 60000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::host_reset_registry();
    GameWindow& game = start("start city\nquit 5000");
    auto window = game.window();
    component::Component dm;
    ASSERT_EQ(call(dm, "BindWindow", {Value::of_int(static_cast<std::int32_t>(window)), Value::of_text("normal"),
                                      Value::of_text("windows3"), Value::of_text("normal"), Value::of_int(0)})
                  .i,
              1);
    clock_->advance(c.wait_ms);
    EXPECT_EQ(platform::is_window(window), c.there);
    EXPECT_EQ(platform::find_window(std::nullopt, std::string("GAME")) != 0, c.there);
    auto processes = platform::list_processes();
    ASSERT_TRUE(processes);
    bool listed = false;
    for (const auto& p : *processes) listed |= p.exe_name == "GAME.EXE";
    EXPECT_EQ(listed, c.there);
    EXPECT_EQ(call(dm, "GetColor", {Value::of_int(100), Value::of_int(700)}).text.empty(), !c.there);
    call(dm, "MoveTo", {Value::of_int(180), Value::of_int(60)});
    EXPECT_EQ(call(dm, "LeftClick", {}).i != 0, c.there);
    bool closes = false, hall = false;
    for (const auto& e : game.game().transcript()) {
      closes |= e.text == "the game window closes";
      hall |= e.text == "(180,60) city.hall";
    }
    EXPECT_EQ(closes, !c.there);
    EXPECT_EQ(hall, c.there);
    close_started_game();
  }
}

}  // namespace
}  // namespace kethra::sim
