// What a scenario can stage, asserted on the transcript: several battles of
// one session, events that follow our actions, and the other states the
// flows and the battle are tested in.
#include <gtest/gtest.h>

#include <functional>

#include "component/imaging/color.h"
#include "component/imaging/ocr.h"
#include "component/imaging/picture_search.h"
#include "resources/catalogue.h"
#include "tests/sim/sim_support.h"

namespace kethra::sim {
namespace {

using testing::colour_at;
using testing::Player;

// One staged run: a game is built from the scenario, the steps drive it, and the transcript is
// judged afterwards. Wanted lines match as substrings and may have other lines between them;
// absent texts are looked for in the whole transcript, wherever they might stand.
struct StagedCase {
  const char* name;
  std::string scenario;
  std::function<void(Player&)> steps;
  std::vector<std::string> lines;  // transcript lines (formatted, without times) that must appear in this order
  std::vector<std::string> absent = {};  // texts that must not appear
};

// The formatted transcript without its time column.
std::vector<std::string> transcript_lines(const Game& game) {
  std::vector<std::string> out;
  // The entry is copied, since its time is overwritten before formatting and the game's own
  // transcript must stay as it is.
  for (auto e : game.transcript()) {
    e.time_ms = 0;
    // With the time at zero the column reads as eight blanks, 0.000 and one more blank, 14
    // characters in total. If format_entry changes that width, this number must change with it, or
    // the texts begin in the wrong place.
    out.push_back(format_entry(e).substr(14));
  }
  return out;
}

void check(const StagedCase& c) {
  SCOPED_TRACE(c.name);
  Player p(c.scenario);
  c.steps(p);
  auto lines = transcript_lines(p.game());
  // This index moves forward only, which is what enforces the order: a line already passed cannot
  // satisfy a later wish.
  std::size_t at = 0;
  for (const auto& want : c.lines) {
    while (at < lines.size() && lines[at].find(want) == std::string::npos) ++at;
    EXPECT_LT(at, lines.size()) << "missing, or out of order: " << want << "\n" << p.game().transcript_text();
    // Once one line is missing the index is at the end and the later ones would fail as well, so a
    // single failure is reported. The absent texts are not looked at in that case.
    if (at == lines.size()) return;
    // The matched line is used up. A text listed twice, such as the 地之宝玉 X2 reward of battles 1
    // and 3, therefore needs two lines in the transcript.
    ++at;
  }
  for (const auto& text : c.absent)
    for (const auto& line : lines) EXPECT_EQ(line.find(text), std::string::npos) << line;
}

// Short waits, so a walk from battle to battle stays small.
const std::string kQuick = "delay hero_prompt 100\ndelay hero_accept 100\ndelay battle_start 100\n";

// From the tower's floor box into the next battle, taking heroes 1 to 6 as
// long as the game asks.
void next_tower_battle(Player& p) {
  p.click("floor.box");
  p.click("floor.challenge");
  // The loop ends as soon as the start button shows, so the number of clicks depends on how many
  // heroes the game wants. A refused hero costs one more round: with hero 1 refused, hero 2 is
  // offered next. The bound of 6 keeps a game that never shows the button from hanging the test.
  for (int hero = 1; hero <= 6 && !p.game().visible("hero.start"); ++hero) {
    // 150 ms is longer than the 100 ms prompt and accept delays of kQuick. A scenario without
    // kQuick may need longer waits here.
    p.wait(150);
    p.click_at(hero_cell_point(hero).x, hero_cell_point(hero).y);
  }
  p.wait(150);
  p.click("hero.start");
  // Passes the 100 ms battle_start delay, so the battle has begun when the helper returns.
  p.wait(150);
}

// Ends a won battle at the stage exit and goes back to the floor box.
void leave_stage(Player& p) {
  // Long enough for a win staged at 100 ms to end the battle and bring up the stage exit before it
  // is clicked.
  p.wait(2000);
  p.click("exit.tower");
}

TEST(Staging, BattleSectionsGiveEachBattleItsOwnTableEventsAndRewards) {
  // Statements before the first battle line are the base, and a battle section applies to the
  // battle with its number. The transcript numbers the battles of the session from 1, and the
  // wanted lines use those numbers to tie an event or reward to its battle.
  const StagedCase cases[] = {
      {"won, then grey", "start tower_floor\n" + kQuick + "battle 1\nat 100 win\nreward 天之宝玉 X1\nbattle 2\nat 100 grey\n",
       [](Player& p) {
         next_tower_battle(p);
         leave_stage(p);
         next_tower_battle(p);
         p.wait(500);
       },
       {"battle 1 begins", "event   battle won", "reward  天之宝玉 X1", "battle 2 begins", "event   the table greys"}},
      {"a battle without a section takes the statements before the first battle line",
       "start tower_floor\n" + kQuick + "hp 2\nat 100 win\nreward 地之宝玉 X2\nbattle 2\nhp 5\nat 100 win\n",
       [](Player& p) {
         // Three rounds are needed: battle 2 has its own section with hp 5, and battle 3, which
         // has none, must begin with the base hp 2 again instead of keeping the 5.
         for (int i = 0; i < 3; ++i) {
           next_tower_battle(p);
           leave_stage(p);
         }
       },
       {"battle 1 begins: hp 2", "reward  地之宝玉 X2", "battle 2 begins: hp 5", "battle 3 begins: hp 2",
        "reward  地之宝玉 X2"}},
      {"refusals belong to the hero choice before their battle",
       "start tower_floor\n" + kQuick + "at 100 win\nbattle 2\nrefuse 1\nat 100 win\n",
       [](Player& p) {
         next_tower_battle(p);
         leave_stage(p);
         // This second choice is made under battle 2's refusal. Hero 1, accepted as main hero
         // before battle 1, is now turned down and the helper goes on to hero 2.
         next_tower_battle(p);
       },
       {"answer  main hero 1", "battle 1 begins", "event   hero 1 not taken", "answer  main hero 2",
        "battle 2 begins"}},
  };
  for (const auto& c : cases) check(c);
}

void click_point(Player& p, Point at) { p.click_at(at.x, at.y); }

// Once our play phase has begun: the first hand card raised, seat 3 chosen
// and the play confirmed.
void play_first_card_at_seat_3(Player& p) {
  // By 1100 ms the play prompt is up with the default turn delay. The order that follows matters:
  // a card is raised first, then the target is chosen, then the dialog confirms both.
  p.wait(1100);
  click_point(p, hand_slot_point(1));
  click_point(p, seat_point(3));
  click_point(p, kDialogYes);
}

TEST(Staging, ThePlayColourPointShowsTheTableOnlyWhenOurHandIsSpent) {
  // The flag tells whether the sampled point must have exactly the table colour 23251d. When it is
  // false, any other colour passes, so a case does not depend on which card art covers the point.
  struct Case {
    const char* name;
    std::string scenario;
    std::function<void(Player&)> steps;
    bool table_colour;
  };
  const std::string table = "start battle\nseat 3 enemy 3\n";
  const Case cases[] = {
      {"our play phase with cards in hand", table + "hand 闪/黑桃3 杀/红桃K", [](Player& p) { p.wait(1100); }, false},
      {"one card, raised", table + "hand 杀/红桃K",
       [](Player& p) {
         p.wait(1100);
         click_point(p, hand_slot_point(1));
       },
       false},
      {"our play phase with an empty hand", table, [](Player& p) { p.wait(1100); }, true},
      {"the last card played", table + "hand 杀/红桃K",
       [](Player& p) {
         play_first_card_at_seat_3(p);
       },
       true},
      {"the others' turn, a card in hand", table + "hand 杀/红桃K\nat 0 sha 3", [](Player& p) { p.wait(10); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player p(c.scenario);
    c.steps(p);
    // Compares two booleans, so a case fails both when the table is missing and when it shows
    // through although we still hold a card.
    EXPECT_EQ(colour_at(p.frame(), kPlayColourPoint.x, kPlayColourPoint.y) == "23251d", c.table_colour);
  }
  // 取消 still ends our play phase while we hold cards.
  Player p(table + "hand 闪/黑桃3 杀/红桃K");
  // A separate game with two cards in hand, because the table above looks at the colour and not at
  // how the turn ends.
  p.wait(1100);
  click_point(p, kDialogNo);
  EXPECT_TRUE(p.saw(EntryKind::answer, "请出牌... -> turn ended"));
}

TEST(Staging, AfterEventsFollowOurTurnsOurShaAndOurAnswers) {
  const std::string table = "start battle\nhp 4\nseat 3 enemy 3 项羽\nseat 11 friend 2 刘邦\n";
  const StagedCase cases[] = {
      {"every turn of ours", table + "hand 闪/黑桃3\nafter turn 500 sha 3\ndelay turn 1000\n",
       [](Player& p) {
         // The turn delay is 1000 and the trigger adds 500, so the 杀 is due at 1500 and is already
         // waiting for an answer at 1600.
         p.wait(1600);
         click_point(p, kDialogYes);  // dodged with the 闪
         click_point(p, kDialogNo);   // our turn ends; the next one begins after the opponents
         // Covers the opponents' turns, our next turn and its 500 ms trigger. The 杀 is wanted
         // twice, which shows that the event fires again on a later turn and not just once.
         p.wait(3000);
       },
       {"prompt  请出牌...", "seat 3 项羽 plays 杀 at us", "answer  请出一张闪 -> dodged", "请出牌... -> turn ended",
        "prompt  请出牌...", "seat 3 项羽 plays 杀 at us"}},
      {"the 本回合 notice after our 杀, closed by the click at the 杀's place",
       table + "hand 杀/红桃K 闪/黑桃3\nafter sha 200 prompt notice 本回合你还可以出杀\n",
       [](Player& p) {
         play_first_card_at_seat_3(p);
         // The notice is due 200 ms after our 杀, so it is open when the next click comes. That
         // click must close it without also raising the 闪, as the absent text demands.
         p.wait(300);
         click_point(p, hand_slot_point(1));  // where the 杀 was: the 闪 moved there
         p.wait(100);
       },
       {"we play 杀 杀/红桃K at seat 3 项羽", "prompt  本回合你还可以出杀",
        "(220,570) card 1 闪/黑桃3", "answer  本回合你还可以出杀 -> closed by a click on the hand"},
       {"raised 闪/黑桃3"}},
      {"the 本回合 notice after our last card, closed by the click at the 杀's place",
       table + "hand 杀/红桃K\nafter sha 200 prompt notice 本回合你还可以出杀\n",
       [](Player& p) {
         play_first_card_at_seat_3(p);
         p.wait(300);
         // No card lies at the clicked point any more, yet the click still counts as one on the
         // hand and closes the notice.
         click_point(p, hand_slot_point(1));  // the hand is spent: the table under it
       },
       {"prompt  本回合你还可以出杀", "(220,570) hand", "answer  本回合你还可以出杀 -> closed by a click on the hand"}},
      {"a 杀 given in a duel is a 杀 too", table + "hand 杀/红桃K\nat 0 duel 3\nafter sha 100 win\n",
       [](Player& p) {
         // Events staged at 0 are in effect after this short wait, and the duel's question must be
         // open before it can be answered.
         p.wait(10);
         click_point(p, kDialogYes);
         p.wait(200);
       },
       {"answer  请出一张杀 -> answered the duel", "event   battle won"}},
      {"yes and no to a question", table + "at 0 prompt yesno 是否发动补刀\nat 2000 prompt confirm 你需要对自己使用药\n"
                                            "after yes 100 duel 3\nafter no 100 win\n",
       [](Player& p) {
         p.wait(10);
         click_point(p, kDialogYes);
         p.wait(200);
         click_point(p, kDialogNo);  // the duel: not answered
         // Brings the clock to 2010 whatever the earlier waits added up to. Here 210 ms have
         // passed, so it waits 1800 and the prompt staged at 2000 is open for the next click.
         p.wait(2000 - p.now() + 10);
         click_point(p, kDialogNo);
         p.wait(200);
       },
       {"answer  是否发动补刀 -> yes", "seat 3 项羽 duels us", "answer  请出一张杀 -> no", "event   battle won"}},
      {"confirming our own play is no answer to a question",
       table + "hand 杀/红桃K\nafter yes 0 win\nafter no 0 win\n",
       [](Player& p) {
         play_first_card_at_seat_3(p);
         click_point(p, kDialogNo);
         // Both triggers have a delay of 0, so a play or an ended turn wrongly taken for a yes or
         // no would win the battle well within this wait.
         p.wait(500);
       },
       {"we play 杀", "请出牌... -> turn ended"}, {"battle won"}},
  };
  for (const auto& c : cases) check(c);
}

void click_skill(Player& p, int k) { click_point(p, skill_position(k)); }

TEST(Staging, AnswersTheGameTakes) {
  // Two enemies and one friend let the target questions be told apart: 起义 needs two enemies, 沉鱼
  // one of them, and 门 神 must offer the friend alone.
  const std::string table = "start battle\nhp 4\nseat 3 enemy 3 项羽\nseat 8 enemy 3 吕雉\nseat 11 friend 2 刘邦\n";
  auto yes = [](Player& p) { click_point(p, kDialogYes); };
  auto no = [](Player& p) { click_point(p, kDialogNo); };
  const StagedCase cases[] = {
      {"a duel answered with 傲剑 and a red card", table + "hand 闪/方片5\nskills 傲剑\nat 0 duel 3\n",
       [&](Player& p) {
         p.wait(10);
         // The skill is switched on before the card is raised. 傲剑 lets the red 方片5 count as a 杀,
         // and the confirm button then appears for the click that follows.
         click_skill(p, 1);
         click_point(p, hand_slot_point(1));
         yes(p);
       },
       {"seat 3 项羽 duels us", "skill 傲剑", "raised 闪/方片5", "(600,490) button.confirm",
        "we play 杀 (傲剑) 闪/方片5 in the duel", "请出一张杀 -> answered the duel"},
       {"we lose"}},
      {"a duel answered with 芦叶枪 and two cards", table + "hand 闪/黑桃3 药/梅花4\nskills 芦叶枪\nat 0 duel 3\n",
       [&](Player& p) {
         p.wait(10);
         click_skill(p, 1);
         click_point(p, hand_slot_point(1));
         // 芦叶枪 makes one 杀 out of two cards, so both are raised before the confirming click.
         click_point(p, hand_slot_point(2));
         yes(p);
       },
       {"we play 杀 (芦叶枪) 闪/黑桃3 药/梅花4 in the duel"}, {"we lose"}},
      {"傲剑 with a black card makes no 杀: the duel is lost on no", table + "hand 闪/黑桃3\nskills 傲剑\nat 0 duel 3\n",
       [&](Player& p) {
         p.wait(10);
         click_skill(p, 1);
         click_point(p, hand_slot_point(1));
         yes(p);  // no confirm button: the click lands on the table
         // The question is still open after the click that hit the table, so it takes this no to
         // lose the duel and the one hp.
         no(p);
       },
       {"table   (600,490)", "请出一张杀 -> no", "we lose 1 hp (duel lost)"}},
      {"博浪锤 takes two raised cards", table + "hand 杀/红桃K 闪/黑桃3 药/方片5\nat 0 prompt yesno 是否发动博浪锤\n",
       [&](Player& p) {
         p.wait(10);
         yes(p);
         click_point(p, hand_slot_point(1));
         // The second raised card completes the request and both are discarded at once; no further
         // yes is given.
         click_point(p, hand_slot_point(2));
       },
       {"是否发动博浪锤 -> yes", "prompt  请选择2张手牌", "we discard 杀/红桃K 闪/黑桃3 for 博浪锤",
        "请选择2张手牌 -> cards taken"}},
      {"博浪锤's 是 stays while a card is missing, and no drops it",
       table + "hand 杀/红桃K\nat 0 prompt yesno 是否发动博浪锤\n",
       [&](Player& p) {
         p.wait(10);
         yes(p);
         click_point(p, hand_slot_point(1));
         // One of the two cards is raised at this point, so the request is incomplete and its
         // button has to stay. ADD_FAILURE records the fault and lets the remaining steps run.
         if (!p.game().visible("button.yes")) ADD_FAILURE() << "博浪锤's 是 is gone";
         no(p);
       },
       {"prompt  请选择2张手牌", "raised 杀/红桃K", "请选择2张手牌 -> no"}, {"for 博浪锤"}},
      {"门神 asks for a friend", table + "at 0 prompt yesno 是否发动门神\n",
       [&](Player& p) {
         p.wait(10);
         yes(p);
         p.wait(300);
         // The marks are read from the frame: 8abc63 must show on the friend's seat 11, while
         // 370209 on seat 3 would mean that an enemy is offered as a target.
         if (colour_at(p.frame(), seat_point(11).x, seat_point(11).y) != "8abc63") ADD_FAILURE() << "no friend mark";
         if (colour_at(p.frame(), seat_point(3).x, seat_point(3).y) == "370209") ADD_FAILURE() << "an enemy mark";
         click_point(p, seat_point(11));
         yes(p);
       },
       {"prompt  请选择一名友方角色", "seat 11 刘邦 chosen", "请选择一名友方角色 -> targets seat 11 刘邦"}},
      {"起义 asks for two enemies", table + "at 0 prompt yesno 是否发动起义\n",
       [&](Player& p) {
         p.wait(10);
         yes(p);
         click_point(p, seat_point(3));
         click_point(p, seat_point(8));
         // The choice takes effect with this click, so both seats have to be chosen before it.
         yes(p);
       },
       {"prompt  请选择2名敌方角色", "请选择2名敌方角色 -> targets seat 3 项羽, seat 8 吕雉"}},
      {"沉鱼 asks for one enemy", table + "at 0 prompt yesno 是否发动沉鱼\n",
       [&](Player& p) {
         p.wait(10);
         yes(p);
         click_point(p, seat_point(8));
         yes(p);
       },
       {"prompt  请选择一名敌方角色", "请选择一名敌方角色 -> targets seat 8 吕雉"}},
      {"no 无懈可击 for 万箭齐发: the game asks for the 闪 we hold", table + "hand 闪/黑桃3\nat 0 aim 3 万箭齐发 自己\n",
       [&](Player& p) {
         p.wait(10);
         // Two questions come one after the other. The no lets 万箭齐发 take effect, which brings up
         // the request for a 闪, and the yes gives the one we hold.
         no(p);
         yes(p);
       },
       {"万箭齐发 at 自己 takes effect", "prompt  请出一张闪", "we play 闪/黑桃3 against the 万箭齐发",
        "请出一张闪 -> dodged"},
       {"we lose"}},
      {"the 闪 asked for and not given", table + "hand 闪/黑桃3\nat 0 aim 3 万箭齐发 自己\ndelay prompt_timeout 3000\n",
       [&](Player& p) {
         p.wait(10);
         no(p);
         // The first question is answered at 10 ms and the request for the 闪 opens then. With a
         // timeout of 3000, waiting 3100 lets it run out, which costs one hp just as a refusal
         // would.
         p.wait(3100);
       },
       {"prompt  请出一张闪", "请出一张闪 -> time out", "we lose 1 hp (万箭齐发)"}},
      {"a 决斗 aimed at us without a 杀 to give hurts at once", table + "hand 闪/黑桃3\nat 0 aim 3 决斗 自己\n",
       [&](Player& p) {
         p.wait(10);
         // With no 杀 in hand the game must not ask for one, so the hp is lost straight after this
         // no and the request is listed as absent.
         no(p);
       },
       {"决斗 at 自己 takes effect", "we lose 1 hp (决斗)"}, {"请出一张杀"}},
      {"烽火狼烟 asks for a 杀", table + "hand 杀/黑桃9\nat 0 aim 3 烽火狼烟 自己\n",
       [&](Player& p) {
         p.wait(10);
         no(p);
         yes(p);
       },
       {"prompt  请出一张杀", "we play 杀/黑桃9 against the 烽火狼烟"}, {"we lose"}},
      {"药 heals one point", table + "hp 3\nhand 药/方片5\nat 0 sha 3\n",
       [&](Player& p) {
         p.wait(10);
         // Takes the hit first: hp 3 drops to 2, and the 药 played on our own turn brings it back
         // to 3.
         no(p);
         p.wait(1100);
         click_point(p, hand_slot_point(1));
         p.click("button.play");
       },
       {"we lose 1 hp (杀 not dodged), hp 2", "we play 药 药/方片5 [出牌]", "we heal 1 hp, hp 3"}},
      {"a staged discard request", table + "hand 杀/红桃K 闪/黑桃3 药/方片5\nat 0 prompt discard 2 请弃置2张手牌\n",
       [&](Player& p) {
         p.wait(10);
         click_point(p, hand_slot_point(1));
         click_point(p, hand_slot_point(2));
         // The discard is wanted with slot 2 before slot 1, the reverse of the clicks. The wait
         // after it must be long enough for our play prompt, the last wanted line.
         p.click("button.discard");
         p.wait(1000);
       },
       {"prompt  请弃置2张手牌", "discarded 闪/黑桃3", "discarded 杀/红桃K", "请弃置2张手牌 -> discarded",
        "prompt  请出牌..."}},
      {"a raised 无懈可击 cannot be played on our turn", table + "hand 无懈可击/黑桃J\n",
       [&](Player& p) {
         p.wait(1100);
         click_point(p, hand_slot_point(1));
         auto r = hand_card_rect(1);
         // A raised card is drawn away from its slot, so the second click is worked out from the
         // slot's rectangle plus the raised offset. It must both close the prompt and lower the
         // card.
         p.click_at(r.left + kRaisedOffset.x + 20, r.top + kRaisedOffset.y - 20);
       },
       {"raised 无懈可击/黑桃J", "prompt  选择卡牌不可打出...", "lowered 无懈可击/黑桃J",
        "选择卡牌不可打出... -> closed by a click on the hand"}},
  };
  for (const auto& c : cases) check(c);
}

TEST(Staging, EveryStartScreenWorksAndMovesOn) {
  auto cell = [](Player& p, int hero) { click_point(p, hero_cell_point(hero)); };
  const StagedCase cases[] = {
      {"login", "start login",
       [](Player& p) {
         // The click goes 20 pixels right of and 120 above the banner's corner. The transcript
         // must show that a server was chosen there.
         p.click("login.banner", 20, -120);
         p.wait(2100);
       },
       {"screen  login (start)", "screen  login_enter (server chosen)"}},
      {"login_enter", "start login_enter",
       [](Player& p) {
         p.click("login.enter");
         p.wait(2100);
       },
       {"screen  login_enter (start)", "screen  city (logged in)"}},
      {"city", "start city", [](Player& p) { p.click("city.tower"); }, {"screen  city (start)", "screen  tower_floor"}},
      {"tower_floor", "start tower_floor",
       [](Player& p) {
         p.click("floor.box");
         p.click("floor.challenge");
       },
       {"screen  tower_floor (start)", "screen  hero_choice (tower)"}},
      {"hero_choice", "start hero_choice\n" + kQuick,
       [&](Player& p) {
         p.wait(150);
         // Four picks are made with a wait after each, because the next prompt must be open before
         // the next hero is clicked. The last one is answered as second hero 4.
         for (int hero = 1; hero <= 4; ++hero) {
           cell(p, hero);
           p.wait(150);
         }
         p.click("hero.start");
         p.wait(150);
       },
       {"screen  hero_choice (start)", "prompt  请选择主将", "answer  second hero 4", "battle 1 begins"}},
      {"battle", "start battle", [](Player& p) { p.wait(1100); }, {"screen  battle (start)", "prompt  请出牌..."}},
      {"stage_exit", "start stage_exit\nreward 天之宝玉 X1", [](Player& p) { p.click("exit.tower"); },
       {"screen  stage_exit (start)", "reward  天之宝玉 X1", "screen  tower_floor (stage left)"}},
      {"team_lobby", "start team_lobby\ndelay team_missing 1000\ndelay host_start 1000",
       [](Player& p) {
         p.click("team.quick");
         // Two delays of 1000 run in turn, first until the missing players have joined and then
         // until the host's game starts, so 2100 is just past both.
         p.wait(2100);
       },
       {"screen  team_lobby (start)", "screen  team_room (host)", "battle 1 begins"}},
      {"team_room as guest", "start team_room\nteam guest\ndelay guest_start 1000",
       [](Player& p) {
         p.click("team.ready");
         p.wait(1100);
       },
       {"screen  team_room (start)", "ready, waiting for the host", "battle 1 begins"}},
      {"team_room as host", "start team_room\ndelay team_missing 1000\ndelay host_start 1000",
       [](Player& p) { p.wait(2100); }, {"screen  team_room (start)", "the room is full", "battle 1 begins"}},
      {"arena_match", "start arena_match\ndelay match 1000",
       [](Player& p) {
         p.click("arena.start");
         p.wait(1100);
       },
       {"screen  arena_match (start)", "screen  arena_wait (match found)"}},
      {"arena_wait", "start arena_wait\ndelay choosing 1000",
       [&](Player& p) {
         // The hero choice opens after the 1000 ms choosing delay. Hero 6 is picked before the
         // confirm button is clicked, and the last wait leaves time for the battle to begin.
         p.wait(1100);
         cell(p, 6);
         p.click("hero.confirm");
         p.wait(600);
       },
       {"screen  arena_wait (start)", "screen  hero_choice (arena)", "arena hero 6 confirmed", "battle 1 begins"}},
      {"arena_result", "start arena_result", [](Player& p) { p.click("arena.again"); },
       {"screen  arena_result (start)", "screen  arena_match"}},
  };
  for (const auto& c : cases) check(c);
}

TEST(Staging, TranscriptLinesKeepTheirFormat) {
  struct Case {
    const char* name;
    std::string scenario;
    std::function<void(Player&)> steps;
    std::string line;  // the whole formatted line
  };
  // The corner (180,60) is written out, but right and bottom follow from the size of the hall's
  // template, so the expected line stays right if the picture is replaced by one of another size.
  auto hall = rect_of(*find_placement("city.hall"), *resource_looks().templates);
  const std::string hall_shown = "(180,60)-(" + std::to_string(hall.right) + "," + std::to_string(hall.bottom) + ")";
  // These texts include the time column, which check strips elsewhere. The padding is therefore
  // part of each expectation and has to be kept blank for blank.
  const Case cases[] = {
      {"a click on an element", "start city", [](Player& p) { p.click("city.hall"); },
       "        0.000 click   (180,60) city.hall"},
      {"a click on nothing off the battle is a warning", "start city", [](Player& p) { p.click_at(10, 780); },
       "        0.000 click   (10,780) nothing WARNING"},
      {"a click on the bare battle table is no warning", "start battle",
       [](Player& p) {
         // A time of five digits shows the alignment: 12.300 takes one leading blank fewer than
         // 0.000, so the entry's kind starts in the same column.
         p.wait(12300);
         p.click_at(kDialogYes.x, kDialogYes.y);
       },
       "       12.300 table   (600,490)"},
      {"a key the floor box takes", "start tower_floor",
       [](Player& p) {
         p.click("floor.box", 10, -22);
         // One digit is typed and the box reads 17, so the key is added behind the 1 already there
         // instead of replacing it.
         p.key(kKeyDigit0 + 7);
       },
       "        0.000 key     7 -> floor box \"17\""},
      {"a key nothing takes", "start city", [](Player& p) { p.key(kKeyBackspace); },
       "        0.000 key     backspace ignored WARNING"},
      {"a search missing a template shown outside its region", "start city",
       [](Player& p) { p.game().note_search({"图片\\主城1.bmp"}, {400, 300, 500, 400}, 0, p.now()); },
       "        0.000 search  图片\\主城1.bmp in (400,300)-(500,400): 0 hit(s) 图片\\主城1.bmp shown at " +
           hall_shown + " outside the region; WARNING"},
      {"repeated captures", "start city",
       [](Player& p) {
         // Three equal captures in a row must fold into one line with a count, not fill the
         // transcript with three.
         for (int i = 0; i < 3; ++i) p.game().note_capture({0, 0, 792, 1034}, p.now());
       },
       "        0.000 capture (0,0)-(792,1034) x3"},
      {"a prompt and its answer", "start battle\nat 0 prompt yesno 是否发动补刀",
       [](Player& p) {
         p.wait(10);
         p.click_at(kDialogYes.x, kDialogYes.y);
       },
       "        0.010 answer  是否发动补刀 -> yes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Player p(c.scenario);
    c.steps(p);
    bool found = false;
    // Full equality, unlike the substring match in check. The line may stand anywhere in the
    // transcript, but its time, blanks and WARNING mark have to agree.
    for (const auto& e : p.game().transcript()) found |= format_entry(e) == c.line;
    EXPECT_TRUE(found) << c.line << "\n" << p.game().transcript_text();
  }
}

// A find-only search of the frame with the assistant's settings, noted in
// the transcript as the component notes it: "search <paths> in <region>: N hit(s)".
void search(Player& p, std::vector<std::string> paths, imaging::Rect region) {
  // The settings come from the assistant's resources, so a hit or a miss here depends on the same
  // tolerance, similarity and direction as its own find_pic_ex search.
  auto settings = resources::settings_of(resources::Search::find_pic_ex);
  imaging::SearchParams params;
  params.tolerance = *imaging::parse_tolerance(settings.tolerance);
  params.similarity = settings.similarity;
  params.direction = settings.direction;
  std::vector<imaging::Template> templates;
  for (const auto& path : paths) templates.emplace_back(resource_looks().templates->image(path));
  std::vector<const imaging::Template*> list;
  // Pointers are taken in a second loop, when the vector has its final size. Taken while it was
  // still growing, they could dangle after a reallocation.
  for (const auto& t : templates) list.push_back(&t);
  auto frame = p.frame();
  int hits = static_cast<int>(imaging::find_pictures(frame, region, list, params).size());
  // The result goes into the transcript, so a case can demand it in order with clicks and events.
  // The search itself clicks nothing and does not move the clock.
  p.game().note_search(paths, region, hits, p.now());
}

// The four grey-test colours, joined by blanks.
std::string grey_samples(Player& p) {
  // The four colours are read from one frame, so they describe the same moment. A partly grey
  // table shows as a mix, as in 808080 808080 5a3c28 5a3c28.
  auto frame = p.frame();
  std::string out;
  for (const auto& at : kGreySamples) out += (out.empty() ? "" : " ") + colour_at(frame, at.x, at.y);
  return out;
}

TEST(Staging, StatesTheEdgeCasesNeed) {
  const imaging::Rect whole{0, 0, 792, 1034};
  const StagedCase cases[] = {
      {"the city without its hall: the tower entrance is what is seen", "start city\nhide city.hall",
       [&](Player& p) {
         search(p, {"图片\\主城1.bmp", "图片\\主城2.bmp"}, whole);
         // With the hall hidden, the three looks of the entrance are searched together and one hit
         // is wanted, so the screen can still be recognised as the city.
         search(p, {"图片\\通天塔1.bmp", "图片\\通天塔2.bmp", "图片\\通天塔3.bmp"}, whole);
       },
       {"主城2.bmp in (0,0)-(792,1034): 0 hit(s)", "通天塔3.bmp in (0,0)-(792,1034): 1 hit(s)"}},
      {"the tower entrance in its third look", "start city\nlook city.tower 图片\\通天塔3.bmp",
       [&](Player& p) {
         // The entrance is shown in its third look, so looks 1 and 2 must give no hit in the same
         // region where look 3 gives one. The click still opens the tower: look changes the
         // picture, not what the element does.
         search(p, {"图片\\通天塔1.bmp", "图片\\通天塔2.bmp"}, {6, 110, 146, 284});
         search(p, {"图片\\通天塔3.bmp"}, {6, 110, 146, 284});
         p.click("city.tower");
       },
       {"通天塔2.bmp in (6,110)-(146,284): 0 hit(s)", "通天塔3.bmp in (6,110)-(146,284): 1 hit(s)",
        "click   (30,140) city.tower", "screen  tower_floor"}},
      {"the third look as the stage challenge", "start city\nlook city.stage 图片\\通天塔3.bmp",
       [&](Player& p) {
         // The same tower picture now stands at the stage challenge. Searching for the challenge's
         // own templates finds nothing, while a click at the place leads to the stage's hero
         // choice.
         search(p, {"图片\\闯关刷图\\闯关1.bmp", "图片\\闯关刷图\\闯关2.bmp"}, whole);
         p.click("city.stage");
       },
       {"闯关2.bmp in (0,0)-(792,1034): 0 hit(s)", "click   (580,60) city.stage", "screen  hero_choice (stage)"}},
      {"the city without 组队", "start city\nhide city.team",
       [&](Player& p) { search(p, {"图片\\组队1.bmp", "图片\\组队2.bmp"}, {756, 639, 836, 715}); },
       {"组队2.bmp in (756,639)-(836,715): 0 hit(s)"}},
      {"the team lobby without 快速开始", "start team_lobby\nhide team.quick",
       [&](Player& p) {
         search(p, {"图片\\组队\\快速开始1.bmp", "图片\\组队\\快速开始2.bmp"}, {149, 153, 349, 275});
         // The hidden button's place can still be clicked by name, but the game finds nothing
         // there and logs a warning.
         p.click("team.quick");
       },
       {"快速开始2.bmp in (149,153)-(349,275): 0 hit(s)", "click   (180,190) nothing WARNING"}},
      {"the arena already matching", "start arena_match\narena matching\ndelay match 2000",
       [&](Player& p) {
         search(p, {"图片\\逐鹿台\\开始匹配1.bmp", "图片\\逐鹿台\\开始匹配2.bmp"}, {600, 467, 844, 585});
         search(p, {"图片\\逐鹿台\\取消匹配1.bmp", "图片\\逐鹿台\\取消匹配2.bmp"}, {600, 467, 844, 585});
         // Nothing is clicked in this case: matching is under way from the start, so the match
         // delay of 2000 runs by itself and ends in arena_wait.
         p.wait(2000);
       },
       {"event   matching", "开始匹配2.bmp in (600,467)-(844,585): 0 hit(s)",
        "取消匹配2.bmp in (600,467)-(844,585): 1 hit(s)", "screen  arena_wait (match found)"}},
      {"the confirm button before a pick", "start hero_choice\nmode arena\nshow hero.confirm",
       [&](Player& p) {
         search(p, {"图片\\确定1.bmp", "图片\\确定2.bmp"}, whole);
         // The button is shown although no hero has been picked. Confirming then makes the game
         // take hero 1 instead of ignoring the click.
         p.click("hero.confirm");
       },
       {"确定2.bmp in (0,0)-(792,1034): 1 hit(s)", "confirmed without a pick: the game takes hero 1",
        "arena hero 1 confirmed"}},
      {"窗口_确定灰 without 空白", "start battle\nhide window.blank\nat 0 prompt window",
       [&](Player& p) {
         p.wait(10);
         search(p, {"图片\\游戏中\\窗口_确定灰.bmp"}, {285, 72, 745, 453});
         search(p, {"图片\\游戏中\\牌\\空白.bmp"}, {285, 72, 745, 453});
         // With the blank hidden, a click at its place falls through to the battle table and is
         // logged as such, while the grey confirm button of the window is still found.
         p.click("window.blank");
       },
       {"窗口_确定灰.bmp in (285,72)-(745,453): 1 hit(s)", "空白.bmp in (285,72)-(745,453): 0 hit(s)",
        "table   (350,200)"}},
      {"a white table and a partly grey one", "start battle\nat 1000 shade white 500\nat 2000 shade part 500",
       [&](Player& p) {
         p.wait(1100);
         // The search entry serves as a carrier here: the sampled colours stand where a path
         // would, and the region and hit count have no meaning. This puts the colours in order
         // with the shade events.
         p.game().note_search({grey_samples(p)}, {0, 0, 1, 1}, 0, p.now());
         // Moves from 1100, inside the white span of 1000 to 1500, to 2100, inside the partly grey
         // span of 2000 to 2500. The final wait reaches 3100, after both have ended.
         p.wait(1000);
         p.game().note_search({grey_samples(p)}, {0, 0, 1, 1}, 0, p.now());
         p.wait(1000);
       },
       {"event   the table shows white", "search  ffffff ffffff ffffff ffffff", "the table shows normally again",
        "event   the table shows partly grey", "search  808080 808080 5a3c28 5a3c28", "the table shows normally again"}},
      {"rewards of any count, and empty texts", "start stage_exit\nreward 天之宝玉 X12\nreward - X1\nreward 地之宝玉 -",
       [&](Player& p) {
         auto frame = p.frame();
         // Item name and count are printed in different inks in the same slot, so the slot is read
         // twice, with one colour and one glyph set each time. A dash in the scenario stands for
         // an empty text and gives /X1 or 地之宝玉/ here.
         const auto item_ink = *imaging::parse_color_spec("b3ad74");
         const auto count_ink = *imaging::parse_color_spec("fafa96");
         for (int slot = 0; slot < 3; ++slot)
           p.game().note_search({imaging::ocr(frame, kRewardSlots[slot], item_ink, 0.9, *resource_looks().items) + "/" +
                                 imaging::ocr(frame, kRewardSlots[slot], count_ink, 0.9, *resource_looks().counts)},
                                {0, 0, 1, 1}, 0, p.now());
       },
       {"reward  天之宝玉 X12", "reward   X1", "reward  地之宝玉 ", "search  天之宝玉/X12", "search  /X1",
        "search  地之宝玉/ in"}},
      {"the stage exit button gone for a while", "start stage_exit\nexit_hidden 1000 3000",
       [&](Player& p) {
         search(p, {"图片\\通天塔\\退出关卡1.bmp"}, {342, 496, 748, 715});
         // The button is hidden from 1000 to 3000. The searches fall at 0 and 1500, and the click
         // at 3500, so it is seen, missed and then usable again.
         p.wait(1500);
         search(p, {"图片\\通天塔\\退出关卡1.bmp"}, {342, 496, 748, 715});
         p.wait(2000);
         p.click("exit.tower");
       },
       {"退出关卡1.bmp in (342,496)-(748,715): 1 hit(s)", "the stage exit button is gone",
        "退出关卡1.bmp in (342,496)-(748,715): 0 hit(s)", "the stage exit button is back", "screen  tower_floor"}},
      {"a hero grid of four rows", "start hero_choice\nheroes 56\ndelay hero_prompt 100",
       [&](Player& p) {
         p.wait(100);
         // With 56 heroes the grid has four rows of 14, and hero 56 is the last cell of the last
         // row.
         p.click_at(hero_cell_point(56).x, hero_cell_point(56).y);
       },
       {"click   (872,574) hero 56", "answer  main hero 56"}},
      {"the grid of two rows has no hero 56", "start hero_choice\ndelay hero_prompt 100",
       [&](Player& p) {
         p.wait(100);
         // The same point as in the case before, but without the heroes statement the grid ends
         // after two rows, so the click must not pick anything.
         p.click_at(hero_cell_point(56).x, hero_cell_point(56).y);
       },
       {"click   (872,574) nothing WARNING"}},
  };
  for (const auto& c : cases) check(c);
}

}  // namespace
}  // namespace kethra::sim
