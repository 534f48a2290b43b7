/*
 * Drives the game on a simulated clock: Walk sends clicks and keys, moves the time on after them
 * and passes frames to the report. run_tour is a fixed script in which each step relies on the
 * screen the one before it left, while play_battle chooses its clicks from the prompt on show. The
 * first failure is kept and the script still runs to its end, so later frames are written too.
 * run_scenario_steps uses none of this and only takes frames at regular times.
 */
#include "tools/screens/tour.h"

#include "sim/game.h"

namespace kethra::tools {
namespace {

using sim::Screen;

// Input, advance_to() and frames share the one clock now_, which starts at 0. Game and report are
// held by reference and must outlive the walk.
class Walk {
 public:
  Walk(sim::Game& game, Report& report) : game_(game), report_(report) {}

  // Clicks an element where a search reports it: its top-left corner.
  void click(std::string_view id, int dx = 0, int dy = 0) {
    const auto* p = sim::find_placement(id);
    if (!p) {
      fail("no element " + std::string(id));
      return;
    }
    // The click lands at the present time and the clock then runs 600 ms, so a shot taken next
    // shows the game after that delay. click_at() and key() allow 300 ms.
    game_.click(p->x + dx, p->y + dy, now_);
    wait(600);
  }
  void click_at(int x, int y) {
    game_.click(x, y, now_);
    wait(300);
  }
  void key(int vk) {
    game_.key(vk, now_);
    wait(300);
  }
  void wait(std::int64_t ms) {
    now_ += ms;
    game_.advance_to(now_);
  }
  void shot(const std::string& caption) {
    if (!report_.shot(game_, now_, caption)) fail("frame not written");
  }
  // Skipped once a step has failed, because one wrong screen tends to make the following ones
  // wrong as well.
  void expect(Screen screen, const std::string& step) {
    if (ok_ && game_.screen() != screen)
      fail(step + ": expected " + std::string(sim::screen_name(screen)) + ", game shows " +
           std::string(sim::screen_name(game_.screen())));
  }
  void fail(const std::string& why) {
    // Later reasons are dropped, so the message names the step where things first went wrong.
    if (ok_) message_ = why;
    ok_ = false;
  }
  bool ok() const { return ok_; }
  const std::string& message() const { return message_; }
  std::int64_t now() const { return now_; }

 private:
  sim::Game& game_;
  Report& report_;
  std::int64_t now_ = 0;
  bool ok_ = true;
  std::string message_;
};

// Answers whatever the battle asks, as a careful player would, taking a
// picture of each new kind of moment, until the battle is over.
void play_battle(Walk& w, sim::Game& game, bool pictures) {
  // Equal to none of the prompts handled below, so the first of them counts as fresh.
  std::string last_prompt = "-";
  // The cap ends a battle that would go on for ever. Nothing is reported here; the caller judges
  // by the screen it finds.
  for (int step = 0; step < 200 && game.screen() == Screen::battle; ++step) {
    auto view = game.battle_view();
    if (view.result != sim::BattleResult::running) return;
    bool fresh = view.prompt != last_prompt;
    last_prompt = view.prompt;
    auto shot = [&](const std::string& caption) {
      if (pictures && fresh) w.shot(caption);
    };
    if (view.prompt == "请出牌...") {
      // Slots count from 1 and 0 means none: a first match at hand index 2 gives slot 3. The seat
      // below uses 0 in the same way.
      int slot = 0;
      for (std::size_t c = 0; c < view.hand.size(); ++c)
        if (view.hand[c].name == "杀" && slot == 0) slot = static_cast<int>(c) + 1;
      int seat = 0;
      for (const auto& s : view.seats)
        if (s.enemy && s.alive() && seat == 0) seat = s.seat;
      shot("我方出牌阶段：请出牌...");
      if (slot && seat) {
        // A player watches the prompt line: a question in between is answered first.
        auto still_our_play = [&] { return game.battle_view().prompt == "请出牌..."; };
        // view dates from the start of this step, so a card already raised then is not clicked
        // again. still_our_play() reads the prompt afresh before each later click.
        if (!view.raised[static_cast<std::size_t>(slot - 1)])
          w.click_at(sim::hand_slot_point(slot).x, sim::hand_slot_point(slot).y);
        if (pictures && fresh) w.shot("抬起【杀】：敌方座位出现标记");
        if (still_our_play()) w.click_at(sim::seat_point(seat).x, sim::seat_point(seat).y);
        if (still_our_play()) w.click_at(sim::kDialogYes.x, sim::kDialogYes.y);
        // Makes the next prompt fresh even if its text is the same, so a second card played in one
        // turn is pictured too.
        last_prompt = "-";
        continue;
      }
      w.click_at(sim::kDialogNo.x, sim::kDialogNo.y);  // end of our play
    } else if (view.prompt.find("弃") != std::string::npos) {
      shot("弃牌");
      // Six cards with 4 hp gives n = 2 and clicks slots 1 and 2; with n at 0 or below no card is
      // clicked.
      int n = static_cast<int>(view.hand.size()) - view.hp;
      for (int i = 1; i <= n; ++i) w.click_at(sim::hand_slot_point(i).x, sim::hand_slot_point(i).y);
      w.click("button.discard");
    } else if (view.prompt == "请出一张闪") {
      shot("敌方出杀：请出一张闪");
      // A visible confirm button is taken to mean that the dodge can be played; otherwise the No
      // side is clicked.
      bool dodge = game.visible("button.confirm");
      w.click_at(dodge ? sim::kDialogYes.x : sim::kDialogNo.x, sim::kDialogYes.y);
    } else if (view.prompt.starts_with("是否")) {
      shot("是否发动");
      w.click_at(sim::kDialogYes.x, sim::kDialogYes.y);
    } else if (game.visible("window.blank")) {
      if (pictures) w.shot("弹出窗口：选一张牌后确定");
      w.click("window.blank");
      w.click("window.confirm");
    } else {
      // Time has to move on when nothing is asked, or each step would see the same state. Waiting
      // alone uses up the 200 steps in 100 s of game time.
      w.wait(500);
    }
  }
}

}  // namespace

// The return value covers the whole script, so true means that no step failed, frames included.
bool run_tour(sim::Game& game, Report& report, std::string* message) {
  Walk w(game, report);

  w.shot("登陆画面");
  w.click("login.banner", 20, -120);
  w.wait(2500);
  w.expect(Screen::login_enter, "login");
  w.shot("进入游戏");
  w.click("login.enter");
  w.wait(2500);
  w.expect(Screen::city, "enter");
  w.shot("主城");
  w.wait(1500);
  w.shot("推广弹窗");
  w.click("popup.promo");
  w.click("city.hall");
  w.shot("主城：征收");
  w.click("panel.levy");
  w.click("panel.levy");
  w.shot("征收完毕：征二零");
  w.click("city.market");
  w.shot("市集：兑宝");
  w.click("panel.exchange");
  w.click("city.recruit");
  w.shot("招贤馆：招募");
  w.click("panel.recruit");
  w.click("city.training");
  w.shot("校练场：领取与4小时");
  w.click("panel.collect");
  w.click("panel.collect4h");

  // Tower: type the floor, challenge, choose heroes, start.
  w.click("city.tower");
  w.expect(Screen::tower_floor, "tower entrance");
  w.shot("通天塔：层数选择");
  w.click("floor.box", 10, -22);
  // Three presses make room for the new number by removing up to three digits; 2 and 5 are then
  // typed as separate keys.
  for (int i = 0; i < 3; ++i) w.key(sim::kKeyBackspace);
  w.key(sim::kKeyDigit0 + 2);
  w.key(sim::kKeyDigit0 + 5);
  w.shot("输入层数 25");
  w.click("floor.box");
  w.shot("开始挑战");
  w.click("floor.challenge");
  w.expect(Screen::hero_choice, "challenge");
  w.wait(3000);
  w.shot("请选择主将");
  w.click_at(sim::hero_cell_point(3).x, sim::hero_cell_point(3).y);  // refused by the scenario
  w.click_at(sim::hero_cell_point(5).x, sim::hero_cell_point(5).y);
  // The three picks are cells 15, 16 and 17, each after a pause and a frame of its own.
  for (int j = 1; j <= 3; ++j) {
    w.wait(400);
    w.shot("请选择副将 " + std::to_string(j));
    w.click_at(sim::hero_cell_point(14 + j).x, sim::hero_cell_point(14 + j).y);
  }
  w.wait(400);
  w.shot("开始游戏");
  w.click("hero.start");
  w.wait(3000);
  w.expect(Screen::battle, "start game");
  play_battle(w, game, true);
  w.wait(2000);
  // The battle may end with the table still on screen or on the stage exit. Both branches must
  // lead back to the tower, where the next steps click the floor box.
  if (game.screen() == Screen::battle) {
    w.shot("灰色桌面：离开");
    w.click_at(sim::kLeavePoint.x, sim::kLeavePoint.y);
    w.wait(2000);
    w.shot("离开确认");
    w.click("leave.confirm");
  } else {
    w.expect(Screen::stage_exit, "battle won");
    w.shot("关卡结算：奖励");
    w.click("exit.tower");
  }
  w.wait(1000);
  w.shot("回到通天塔");
  w.click("floor.box", 0, 35);
  w.wait(2000);
  w.shot("下一层");
  w.click_at(960, 660);  // back to the city beside the mall
  w.expect(Screen::city, "home");

  // Team play.
  w.click("city.team");
  w.shot("组队大厅");
  w.click("team.quick");
  w.click_at(sim::team_cell_point(16).x, sim::team_cell_point(16).y);
  w.shot("组队房间：缺少角色");
  // No click starts this battle: it has to begin by itself within these 20 s.
  w.wait(20000);
  w.expect(Screen::battle, "team start");
  w.shot("组队战斗");
  play_battle(w, game, false);
  w.wait(2000);
  w.expect(Screen::stage_exit, "team battle won");
  w.shot("组队关卡结算");
  w.click("exit.team");
  w.expect(Screen::city, "team stage left");

  // Arena.
  w.click("city.arena");
  w.shot("逐鹿台：开始匹配");
  w.click("arena.start");
  w.shot("匹配中");
  // Cancels once to exercise that button, then starts again; the match expected below comes from
  // the second start.
  w.click("arena.cancel");
  w.click("arena.start");
  w.wait(10000);
  w.expect(Screen::arena_wait, "match");
  w.shot("群雄逐鹿玩家正在选择英雄");
  w.wait(10500);
  w.click_at(sim::hero_cell_point(9).x, sim::hero_cell_point(9).y);
  w.shot("逐鹿台：选择英雄后确定");
  w.click("hero.confirm");
  w.wait(7000);
  w.expect(Screen::battle, "arena battle");
  play_battle(w, game, false);
  w.wait(2000);
  w.expect(Screen::arena_result, "arena battle won");
  w.shot("逐鹿台：再次匹配");
  w.click("arena.again");
  w.expect(Screen::arena_match, "match again");
  w.click_at(960, 660);
  w.expect(Screen::city, "arena left");

  // Stage grinding.
  w.click("city.stage");
  w.wait(3000);
  w.shot("闯关：选择主将");
  // One pick and then three more, as in the tower. Cell 3, which was refused there, is not used.
  for (int hero : {1, 2, 4, 6}) {
    w.click_at(sim::hero_cell_point(hero).x, sim::hero_cell_point(hero).y);
    w.wait(400);
  }
  w.wait(400);
  w.click("hero.start");
  w.wait(3000);
  w.expect(Screen::battle, "stage battle");
  w.shot("闯关战斗");
  w.wait(46000);  // the scenario greys the table 45 s into a battle
  w.shot("桌面变灰：离开按钮仍在");
  w.click_at(sim::kLeavePoint.x, sim::kLeavePoint.y);
  w.wait(2000);
  w.shot("离开确认");
  w.click("leave.confirm");
  w.expect(Screen::city, "grey battle left");
  if (message) *message = w.message();
  return w.ok();
}

bool run_scenario_steps(sim::Game& game, Report& report, std::int64_t step_ms,
                        std::int64_t total_ms) {
  // The end is included when a step lands on it: 1000 and 3000 give frames at 0, 1000, 2000 and
  // 3000. Unlike the tour, this stops at the first frame that cannot be written.
  for (std::int64_t t = 0; t <= total_ms; t += step_ms)
    if (!report.shot(game, t, "t = " + std::to_string(t) + " ms")) return false;
  return true;
}

}  // namespace kethra::tools
