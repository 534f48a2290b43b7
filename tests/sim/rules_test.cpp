// The game's rules: clicks and keys lead to the screens and transcript lines
// a player would see, within the times the assistant waits.
#include <gtest/gtest.h>

#include <functional>

#include "tests/sim/sim_support.h"

namespace kethra::sim {
namespace {

using testing::colour_at;
using testing::Player;

// Builds small games from scenario text, plays them through a Player and checks what came of it. A
// table of click flows covers the ways between screens; the single tests after it cover prompt and
// match timing, the rules of a battle and the transcript's own bookkeeping. Clicks go to named
// elements or to fixed points, wait moves the game's time on, and results are read from the
// screen, the visible elements, the battle view, the transcript or the colours of a frame. A frame
// is a snapshot, so it has to be taken after the clicks whose effect it should show.
struct FlowCase {
  const char* name;
  const char* scenario;
  std::function<void(Player&)> steps;
  Screen screen;                  // where the game stands afterwards
  std::vector<std::string> lines; // transcript texts that must appear, any kind
  bool warnings = false;          // whether the steps are meant to draw warnings
};

// Matches any part of an entry, of any kind and in any order. That lets " begins: hp" stand for
// the start of a battle whatever comes before or after it in the entry.
bool transcript_has(const Game& game, const std::string& text) {
  for (const auto& e : game.transcript())
    if (e.text.find(text) != std::string::npos) return true;
  return false;
}

const FlowCase kFlows[] = {
    {"login: server line above the banner, then enter", "start login",
     [](Player& p) {
       p.click("login.banner", 20, -120);
       p.wait(2300);
       p.click("login.enter");
       p.wait(2300);
     },
     Screen::city, {"login.server", "login_enter (server chosen)", "city (logged in)"}},
    {"levy until the marker shows", "count levies 2",
     [](Player& p) {
       p.click("city.hall");
       p.click("panel.levy");
       // Two levies are left at the start, so the second click takes the count from 1 to 0.
       p.click("panel.levy");
     },
     Screen::city, {"opened 主城", "levy collected, 0 left"}},
    {"a gone button leaves a click on nothing", "count exchanges 1",
     [](Player& p) {
       p.click("city.market");
       p.click("panel.exchange");
       // The only exchange was used up by the click before, so the button is gone and this click
       // lands on bare panel, which is the warning the case expects.
       p.click("panel.exchange");
     },
     Screen::city, {"treasure exchanged, 0 left", "(380,420) nothing"}, true},
    {"floor typed into the box", "start tower_floor",
     [](Player& p) {
       p.click("floor.box", 10, -22);
       // Empties the box first; otherwise the digits would follow the old number and the
       // transcript could not show "2" and then "25".
       for (int i = 0; i < 3; ++i) p.key(kKeyBackspace);
       p.key(kKeyDigit0 + 2);
       p.key(kKeyDigit0 + 5);
       // Typing alone does not choose the floor; this click takes over the number in the box.
       p.click("floor.box");
     },
     Screen::tower_floor, {"2 -> floor box \"2\"", "5 -> floor box \"25\"", "floor 25 chosen"}},
    {"next-floor arrow below the box", "start tower_floor\nfloor 7",
     [](Player& p) { p.click("floor.box", 0, 35); }, Screen::tower_floor, {"floor 8 chosen"}},
    {"keys outside the floor box are warnings", "start city",
     [](Player& p) { p.key(kKeyDigit0 + 3); }, Screen::city, {"3 ignored"}, true},
    {"mall fallback brings the city back", "start tower_floor",
     [](Player& p) { p.click("floor.mall", 70, 0); }, Screen::city, {"floor.home", "city (back to the city)"}},
    {"tower challenge uses a ticket", "start tower_floor\ncount tickets 2",
     [](Player& p) {
       // The floor is chosen before the challenge is pressed, and the challenge then spends one of
       // the two tickets.
       p.click("floor.box");
       p.click("floor.challenge");
     },
     Screen::hero_choice, {"challenge floor 1, 1 tickets left"}},
    {"team host waits for the missing roles", "start team_lobby\ndelay team_missing 16000\ndelay host_start 4000",
     [](Player& p) {
       p.click("team.quick");
       p.click_at(team_cell_point(16).x, team_cell_point(16).y);
       // The missing roles arrive after 16000 ms and the host starts 4000 ms later, so 20100 ms
       // ends just past the start.
       p.wait(20100);
     },
     Screen::battle, {"team_room (host)", "room cell 16 looked at", " begins: hp"}},
    {"team guest presses ready", "start team_lobby\nteam guest\ndelay guest_start 8000",
     [](Player& p) {
       p.click("team.quick");
       p.click("team.ready");
       p.wait(8100);
     },
     Screen::battle, {"ready, waiting for the host", " begins: hp"}},
    {"arena: match, choose, confirm, battle", "start arena_match\ndelay match 5000\ndelay choosing 4000",
     [](Player& p) {
       p.click("arena.start");
       // The match comes after 5000 ms and the other players choose for 4000 ms more; the last 10
       // ms put the click after both.
       p.wait(5000 + 4000 + 10);
       p.click_at(hero_cell_point(6).x, hero_cell_point(6).y);
       p.click("hero.confirm");
       p.wait(2100);
     },
     Screen::battle, {"arena_wait (match found)", "hero 6 picked", "arena hero 6 confirmed", " begins: hp"}},
    {"stage challenge from the city", "", [](Player& p) { p.click("city.stage"); }, Screen::hero_choice,
     {"hero_choice (stage)"}},
};

// An empty fixture: it only lets each flow run and fail as a test of its own.
class Flows : public ::testing::TestWithParam<FlowCase> {};

TEST_P(Flows, ClicksLeadToTheScreenAndTranscript) {
  const auto& c = GetParam();
  Player p(c.scenario);
  c.steps(p);
  // Compares names instead of enum values so that a failure prints readable screens.
  EXPECT_EQ(screen_name(p.game().screen()), screen_name(c.screen));
  for (const auto& line : c.lines) EXPECT_TRUE(transcript_has(p.game(), line)) << line << "\n" << p.game().transcript_text();
  // Checked in both directions: a flow meant to be quiet fails on any warning, and one meant to
  // draw a warning fails without it.
  EXPECT_EQ(!p.game().warnings().empty(), c.warnings) << p.game().transcript_text();
}

// Test names may hold only letters, digits and underscores, which the descriptive case names do
// not keep to, so the index is used. Inserting a case in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Game, Flows, ::testing::ValuesIn(kFlows),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The scenario refuses hero 5, so the first pick must leave the main prompt standing 800 ms later.
// Hero 6 is accepted, and the same 800 ms must be enough for the main prompt to go and the next to
// come. The chosen list then holds 6 alone, so the refused pick left no trace.
TEST(Timing, HeroPromptsComeAndGoWithinTheFlowsWaits) {
  Player p("start tower_floor\nrefuse 5");
  p.click("floor.box");
  p.click("floor.challenge");
  p.wait(8600);
  ASSERT_TRUE(p.game().visible("hero.main"));
  p.click_at(hero_cell_point(5).x, hero_cell_point(5).y);  // refused: the prompt stays
  p.wait(800);
  EXPECT_TRUE(p.game().visible("hero.main"));
  p.click_at(hero_cell_point(6).x, hero_cell_point(6).y);
  p.wait(800);
  EXPECT_FALSE(p.game().visible("hero.main"));
  EXPECT_TRUE(p.game().visible("hero.second1"));
  EXPECT_EQ(p.game().chosen_heroes(), std::vector<int>{6});
}

TEST(Timing, ADefaultMatchIsFoundBeforeTheFlowCancelsItsAttempt) {
  Player p("start arena_match");
  p.click("arena.start");
  // The click's pauses, the flow's wait before it cancels, the missed cancel
  // and start searches: then the flow looks for the players choosing.
  p.wait(600 + 15000 + 300 + 300);
  // The waits add up to 16200 ms. By then the match must be found, and the others must still be
  // choosing, so the default delays are bounded from both sides.
  EXPECT_EQ(p.game().screen(), Screen::arena_wait);
  EXPECT_TRUE(p.game().visible("arena.choosing"));
}

// The cancel button has to be there as soon as the start click is done, while the start button
// gets 900 ms to return.
TEST(Timing, CancelledMatchShowsTheStartButtonAgain) {
  Player p("start arena_match");
  p.click("arena.start");
  EXPECT_TRUE(p.game().visible("arena.cancel"));
  p.click("arena.cancel");
  p.wait(900);
  EXPECT_TRUE(p.game().visible("arena.start"));
  p.wait(60000);  // the cancelled attempt never finds a match
  EXPECT_EQ(p.game().screen(), Screen::arena_match);
}

// A battle on a fresh game, our play phase open.
Player battle(const std::string& extra) {
  // Seat 3 is an enemy and seat 11 a friend, each with 2 hit points. The extra lines come last, so
  // a test can add a hand, skills, hit points or timed events to this table.
  Player p("start battle\nseat 3 enemy 2 项羽\nseat 11 friend 2 刘邦\n" + extra);
  p.wait(1100);
  return p;
}

// Follows one aimed card through its steps: raising it marks the valid targets, a click on a
// friend is recorded but chooses nobody, and the confirm button appears only once an enemy is
// chosen. The confirmed card leaves the hand and takes seat 3 from 2 hit points to 1.
TEST(Battle, AimedCardShowsMarksThenPlaysOnTheChosenSeat) {
  Player p = battle("hand 杀/红桃K 闪/黑桃3");
  EXPECT_EQ(p.game().battle_view().prompt, "请出牌...");
  p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
  p.wait(600);
  auto frame = p.frame();
  EXPECT_EQ(colour_at(frame, seat_point(3).x, seat_point(3).y), "370209");
  EXPECT_NE(colour_at(frame, seat_point(11).x, seat_point(11).y), "8abc63");  // a friend is no 杀 target
  EXPECT_FALSE(p.game().visible("button.confirm"));
  p.click_at(seat_point(11).x, seat_point(11).y);
  EXPECT_FALSE(p.game().visible("button.confirm"));
  p.click_at(seat_point(3).x, seat_point(3).y);
  p.wait(600);
  EXPECT_TRUE(p.game().visible("button.confirm"));
  p.click_at(kDialogYes.x, kDialogYes.y);
  auto view = p.game().battle_view();
  ASSERT_EQ(view.hand.size(), 1u);
  EXPECT_EQ(view.hand[0].name, "闪");
  // The seats in the view are numbered by position in the list, not by seat number: seat 3 is the
  // first one set up and so has index 0.
  EXPECT_EQ(view.seats[0].hp, 1);
  EXPECT_TRUE(p.saw(EntryKind::target, "seat 11 刘邦 is not a valid target now"));
  EXPECT_TRUE(p.saw(EntryKind::card, "we play 杀 杀/红桃K at seat 3 项羽"));
}

// The skill works without raising a card and marks enemies and friends at once. It needs two
// different seats: the second click on seat 3 adds no target, and the confirm button waits for
// seat 11.
TEST(Battle, RedFaceSkillTakesAnEnemyTwiceAndAFriend) {
  Player p = battle("skills 红颜\nhand 闪/黑桃3");
  auto skill = skill_position(1);
  p.click_at(skill.x, skill.y);
  auto frame = p.frame();
  EXPECT_EQ(colour_at(frame, seat_point(3).x, seat_point(3).y), "370209");
  EXPECT_EQ(colour_at(frame, seat_point(11).x, seat_point(11).y), "8abc63");
  p.click_at(seat_point(3).x, seat_point(3).y);
  p.click_at(seat_point(3).x, seat_point(3).y);  // the same enemy again: still one target
  EXPECT_FALSE(p.game().visible("button.confirm"));
  p.click_at(seat_point(11).x, seat_point(11).y);
  ASSERT_TRUE(p.game().visible("button.confirm"));
  p.click_at(kDialogYes.x, kDialogYes.y);
  EXPECT_TRUE(p.saw(EntryKind::card, "we play 红颜 at seat 3 项羽, seat 11 刘邦"));
}

// One demand from seat 3 against a hand of a single card. We start at 3 hit points, so hp_after is
// 3 when the card was given and 2 when it was not.
struct AskedCardCase {
  const char* event;  // "sha" or "duel"
  const char* hand;
  std::function<void(Player&)> answer;
  int hp_after;
  const char* answer_line;
};

TEST(Battle, ACardAskedOfUsIsGivenOrHurts) {
  auto yes = [](Player& p) { p.click_at(kDialogYes.x, kDialogYes.y); };
  auto no = [](Player& p) { p.click_at(kDialogNo.x, kDialogNo.y); };
  const AskedCardCase cases[] = {
      {"sha", "闪/黑桃3", yes, 3, "dodged"},
      {"sha", "闪/黑桃3", no, 2, "-> no"},
      {"sha", "杀/红桃K", no, 2, "-> no"},
      {"sha", "闪/黑桃3", [](Player& p) { p.wait(8000); }, 2, "time out"},
      {"duel", "杀/红桃K", yes, 3, "answered the duel"},
      {"duel", "闪/黑桃3", no, 2, "-> no"},
  };
  for (const auto& c : cases) {
    // A "sha" is answered with 闪 and a duel with 杀.
    const std::string asked = std::string(c.event) == "sha" ? "闪" : "杀";
    SCOPED_TRACE(std::string(c.event) + " " + c.hand);
    Player p("start battle\nhp 3\nseat 3 enemy 2\nat 0 " + std::string(c.event) + " 3\nhand " + c.hand);
    p.wait(10);
    EXPECT_EQ(p.game().battle_view().prompt, "请出一张" + asked);
    // The hand text begins with the card's name, so the confirm button is expected exactly when
    // our only card is the one asked for: "闪/黑桃3" fits a "sha" but not a duel.
    EXPECT_EQ(p.game().visible("button.confirm"), std::string(c.hand).starts_with(asked));
    c.answer(p);
    p.wait(500);
    EXPECT_EQ(p.game().battle_view().hp, c.hp_after);
    EXPECT_TRUE(p.saw(EntryKind::answer, c.answer_line));
    EXPECT_NE(p.game().battle_view().prompt, "请出一张" + asked);
  }
}

// The wording of the prompt decides who can be chosen. Asking for two players marks both enemies,
// leaves the friend unmarked and holds back the play button until the second is chosen. The point
// duel marks the friend as well and is answered with a card and a seat together.
TEST(Battle, TargetPromptsMarkTheSeatsTheyAskFor) {
  const std::string seats = "start battle\nseat 3 enemy 2 项羽\nseat 8 enemy 2 吕雉\nseat 11 friend 2 刘邦\n";
  Player two(seats + "at 0 prompt target 请选择2名角色为目标");
  two.wait(10);
  auto frame = two.frame();
  EXPECT_EQ(colour_at(frame, seat_point(3).x, seat_point(3).y), "370209");
  EXPECT_EQ(colour_at(frame, seat_point(8).x, seat_point(8).y), "370209");
  EXPECT_NE(colour_at(frame, seat_point(11).x, seat_point(11).y), "8abc63");
  two.click_at(seat_point(3).x, seat_point(3).y);
  EXPECT_FALSE(two.game().visible("button.play"));
  two.click_at(seat_point(8).x, seat_point(8).y);
  ASSERT_TRUE(two.game().visible("button.play"));
  two.click("button.play");
  EXPECT_TRUE(two.saw(EntryKind::answer, "-> targets seat 3 项羽, seat 8 吕雉"));

  // A point duel: the card is raised by a click on its rank, a friend may be chosen.
  Player duel(seats + "hand 杀/红桃K\nat 0 prompt target 请选择拼点对象");
  duel.wait(10);
  EXPECT_EQ(colour_at(duel.frame(), seat_point(11).x, seat_point(11).y), "8abc63");
  auto card = hand_card_rect(1);
  duel.click_at(card.left + kRankOffset.x, card.top + kRankOffset.y);
  duel.click_at(seat_point(11).x, seat_point(11).y);
  duel.click_at(kDialogYes.x, kDialogYes.y);
  EXPECT_TRUE(duel.saw(EntryKind::answer, "-> targets seat 11 刘邦 with 杀/红桃K"));
  EXPECT_TRUE(duel.game().warnings().empty());
}

// The colour is checked when the card is confirmed, not when it is raised: the red card can be
// lifted, but Yes refuses it and the prompt stays open for another try.
TEST(Battle, CardPromptTakesOnlyAFittingCard) {
  Player p("start battle\nhand 杀/红桃K 闪/黑桃3\nat 0 prompt card 请选择一张黑色手牌");
  p.wait(10);
  EXPECT_FALSE(p.game().visible("button.confirm"));
  p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
  p.click_at(kDialogYes.x, kDialogYes.y);
  EXPECT_TRUE(p.saw(EntryKind::event, "杀/红桃K is not black: refused"));
  EXPECT_EQ(p.game().battle_view().prompt, "请选择一张黑色手牌");
  // The red card is put down again before the black one is raised, so that Yes offers the black
  // card alone.
  p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
  p.click_at(hand_slot_point(2).x, hand_slot_point(2).y);
  p.click_at(kDialogYes.x, kDialogYes.y);
  EXPECT_TRUE(p.saw(EntryKind::card, "we give 闪/黑桃3"));
  ASSERT_EQ(p.game().battle_view().hand.size(), 1u);
  EXPECT_EQ(p.game().battle_view().hand[0].name, "杀");
}

// One trick card played by seat 3 at a named target, the answer we give and what has to follow.
// Our hit points start at 3.
struct AimedCase {
  const char* card;
  const char* target;
  const char* hand;
  Point answer;  // where we click; {0, 0}: no answer, the prompt times out
  const char* button;
  int hp_after;
  const char* line;
};

// Saying yes with 无懈可击 in hand stops the 决斗 and keeps 3 hit points; saying no lets it through and
// leaves 2. Saying yes without the card only records that there is none. The last case is aimed at
// a friend, so letting it run out costs us nothing.
TEST(Battle, TrickCardsAimedAtAPlayerAskForAnAnswer) {
  const AimedCase cases[] = {
      {"决斗", "自己", "无懈可击/黑桃J", kDialogYes, "button.yes", 3, "we play 无懈可击/黑桃J against the 决斗"},
      {"决斗", "自己", "无懈可击/黑桃J", kDialogNo, "button.no", 2, "决斗 at 自己 takes effect"},
      {"万箭齐发", "自己", "闪/黑桃3", kDialogYes, "button.group_confirm", 3, "no 无懈可击 in hand"},  // then asks for the 闪
      {"无中生有", "敌方", "无懈可击/红桃Q", kDialogYes, "button.yes", 3, "against the 无中生有"},
      {"画地为牢", "友方", "闪/黑桃3", {0, 0}, "button.yes", 3, "画地为牢 at 友方 takes effect"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.card) + c.target);
    Player p("start battle\nhp 3\nseat 3 enemy 2\nhand " + std::string(c.hand) + "\nat 0 aim 3 " + c.card + " " +
             c.target + "\ndelay prompt_timeout 5000");
    p.wait(10);
    EXPECT_EQ(p.game().battle_view().prompt, "是否为" + std::string(c.target) + "受到的" + c.card + "使用无懈可击");
    EXPECT_TRUE(p.game().visible(c.button));
    if (c.answer == Point{0, 0}) {
      // The prompt opens at 0 and expires after 5000 ms; with the 10 ms already waited, this goes
      // just past its end.
      p.wait(5000);
    } else {
      p.click_at(c.answer.x, c.answer.y);
    }
    EXPECT_EQ(p.game().battle_view().hp, c.hp_after);
    // Cards we play are recorded as card entries and the effects of others as events, so either
    // kind will do.
    EXPECT_TRUE(p.saw(EntryKind::card, c.line) || p.saw(EntryKind::event, c.line)) << p.game().transcript_text();
    EXPECT_TRUE(p.game().warnings().empty());
  }
}

// With 1 hit point and three cards, ending the phase asks for two discards. Confirming with one
// card chosen is refused but keeps that choice, so adding a second card is enough to go on.
TEST(Battle, PlayPhaseEndsOnNoOrTimeOutAndDiscardsDownToHp) {
  Player p = battle("hp 1\nhand 杀/红桃K 闪/黑桃3 药/方片5\ndelay play_timeout 30000");
  p.click_at(kDialogNo.x, kDialogNo.y);
  EXPECT_EQ(p.game().battle_view().prompt, "请弃置2张手牌");
  // This colour at this point is the sign of our open play phase, so it has to be gone once the
  // discard begins.
  EXPECT_NE(colour_at(p.frame(), kPlayColourPoint.x, kPlayColourPoint.y), "23251d");
  p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
  p.click("button.discard");  // one card chosen of two: refused
  EXPECT_TRUE(p.saw(EntryKind::event, "discard refused: 1 chosen, 2 asked"));
  p.click_at(hand_slot_point(2).x, hand_slot_point(2).y);
  p.click("button.discard");
  EXPECT_EQ(p.game().battle_view().hand.size(), 1u);
  // The opponents' turns pass and our next play phase times out by itself.
  p.wait(10000);
  EXPECT_EQ(p.game().battle_view().prompt, "请出牌...");
  // The phase was already open at the check above, so another 30000 ms, the full play time, is
  // bound to run past its end.
  p.wait(30000);
  EXPECT_TRUE(p.saw(EntryKind::event, "play time is up"));
}

// A hand over our hit points at the end of the play phase is cut down to
// them, also when it is one card over; a hand at the limit is kept.
TEST(Battle, TheEndOfOurPlayAsksADiscardOfEveryCardOverOurHp) {
  // The discard is the hand size less the hit points: 3 - 1 = 2 and 3 - 2 = 1. At 3 - 3 = 0 no
  // prompt may appear at all.
  const struct {
    const char* hp;
    const char* prompt_after;
  } cases[] = {{"1", "请弃置2张手牌"}, {"2", "请弃置1张手牌"}, {"3", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hp);
    Player p = battle(std::string("hp ") + c.hp + "\nhand 杀/红桃K 闪/黑桃3 药/方片5\ndelay play_timeout 30000");
    p.click_at(kDialogNo.x, kDialogNo.y);
    EXPECT_EQ(p.game().battle_view().prompt, c.prompt_after);
  }
}

// Each of our turns after the first draws two cards from the deck.
TEST(Battle, OurLaterTurnsDrawTwoCards) {
  // Nine hit points keep the growing hand below the limit, so no discard disturbs the count, and
  // five cards in the deck cover the four that are drawn. The long play time keeps each new phase
  // open through the 10000 ms wait.
  Player p = battle("hp 9\nhand 闪/黑桃3\ndeck 药/方片5 药/方片6 药/方片7 药/方片8 药/方片9\ndelay play_timeout 30000");
  ASSERT_EQ(p.game().battle_view().hand.size(), 1u);
  for (std::size_t turn = 2; turn <= 3; ++turn) {
    p.click_at(kDialogNo.x, kDialogNo.y);
    p.wait(10000);
    ASSERT_EQ(p.game().battle_view().prompt, "请出牌...") << turn;
    // Turn 2 gives 1 + 2 = 3 cards and turn 3 gives 1 + 4 = 5.
    EXPECT_EQ(p.game().battle_view().hand.size(), 1u + 2 * (turn - 1)) << p.game().transcript_text();
  }
}

// No with a card raised must end the turn and not merely lower the card. Two cards are within 4
// hit points, so nothing is discarded: the hand stays at two and the raised card goes back down.
TEST(Battle, CancelEndsThePlayPhaseEvenWithACardRaised) {
  Player p = battle("hp 4\nhand 杀/红桃K 闪/黑桃3");
  p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
  ASSERT_TRUE(p.game().battle_view().raised[0]);
  p.click_at(kDialogNo.x, kDialogNo.y);
  p.wait(500);
  auto view = p.game().battle_view();
  EXPECT_NE(view.prompt, "请出牌...");
  EXPECT_NE(colour_at(p.frame(), kPlayColourPoint.x, kPlayColourPoint.y), "23251d");
  EXPECT_EQ(view.hand.size(), 2u);
  EXPECT_FALSE(view.raised[0]);
  EXPECT_TRUE(p.saw(EntryKind::answer, "请出牌... -> turn ended"));
}

// Every seat point shows its seat's mark, and a click on a seat point chooses
// that seat, also where seat points lie a few pixels apart (1/2, 5/6, 8/9, 11/12).
TEST(Battle, EverySeatPointShowsItsMarkAndAClickThereChoosesThatSeat) {
  // Odd seats are enemies and even seats friends, so close neighbours such as 1 and 2 must show
  // different colours. A mark painted over the neighbour's point would show up as the wrong
  // colour.
  std::string seats = "start battle\n";
  for (int seat = 1; seat <= kSeatCount; ++seat)
    seats += "seat " + std::to_string(seat) + (seat % 2 ? " enemy 2\n" : " friend 2\n");
  {
    Player p(seats + "at 0 prompt target 请选择拼点对象");
    p.wait(10);
    auto frame = p.frame();
    for (int seat = 1; seat <= kSeatCount; ++seat)
      EXPECT_EQ(colour_at(frame, seat_point(seat).x, seat_point(seat).y), seat % 2 ? "370209" : "8abc63")
          << "seat " << seat;
  }
  {
    Player p(seats);  // no prompt for targets: no seat shows a mark
    p.wait(1100);
    auto frame = p.frame();
    for (int seat = 1; seat <= kSeatCount; ++seat) {
      auto c = colour_at(frame, seat_point(seat).x, seat_point(seat).y);
      EXPECT_TRUE(c != "370209" && c != "8abc63") << "seat " << seat;
    }
  }
  // Each seat gets a new game, so the target entries can be compared as a whole: exactly one
  // choice, of this seat, with no neighbour chosen along with it.
  for (int seat = 1; seat <= kSeatCount; ++seat) {
    Player p(seats + "at 0 prompt target 请选择拼点对象");
    p.wait(10);
    p.click_at(seat_point(seat).x, seat_point(seat).y);
    EXPECT_EQ(p.lines(EntryKind::target), std::vector<std::string>{"seat " + std::to_string(seat) + " chosen"});
  }
}

TEST(Battle, HandCountColourFollowsTheHand) {
  // Hands of none to six cards, in order. One card and six cards share the colour 2a2c24, so this
  // point alone does not tell those two apart.
  const std::pair<const char*, const char*> cases[] = {
      {"", "20221a"},
      {"杀/红桃K", "2a2c24"},
      {"杀/红桃K 闪/黑桃3", "1c1d1a"},
      {"杀/红桃K 闪/黑桃3 药/方片5", "1c1e16"},
      {"杀/红桃K 闪/黑桃3 药/方片5 决斗/梅花Q", "191b13"},
      {"杀/红桃K 闪/黑桃3 药/方片5 决斗/梅花Q 闪/红桃2", "1f2119"},
      {"杀/红桃K 闪/黑桃3 药/方片5 决斗/梅花Q 闪/红桃2 杀/黑桃9", "2a2c24"},
  };
  for (const auto& [hand, colour] : cases) {
    Player p = battle(std::string("hand ") + hand);
    EXPECT_EQ(colour_at(p.frame(), kHandCountPoint.x, kHandCountPoint.y), colour) << hand;
  }
}

// Compares the red, green and blue pairs of a six-digit colour: "808080" is neutral, "370209" is
// not. White passes too, which is why the test below rules it out separately.
bool neutral(const std::string& c) { return c.substr(0, 2) == c.substr(2, 2) && c.substr(2, 2) == c.substr(4, 2); }

TEST(Battle, GreyTableIsNeutralGreyButNotWhiteAndKeepsTheLeaveButton) {
  Player normal = battle("");
  auto frame = normal.frame();
  for (const auto& at : kGreySamples) EXPECT_FALSE(neutral(colour_at(frame, at.x, at.y))) << at.x << "," << at.y;
  Player grey = battle("at 1500 grey");
  // The table turns grey at 1500 ms and the battle helper has used 1100, so 500 more reach past
  // it.
  grey.wait(500);
  frame = grey.frame();
  for (const auto& at : kGreySamples) {
    auto c = colour_at(frame, at.x, at.y);
    EXPECT_TRUE(neutral(c)) << c;
    EXPECT_NE(c, "ffffff");
  }
  EXPECT_TRUE(grey.game().visible("battle.leave"));
  EXPECT_EQ(grey.game().battle_view().prompt, "");
  grey.click_at(kLeavePoint.x, kLeavePoint.y);
  // The leave button only opens a question; the battle is left once that is confirmed.
  grey.click("leave.confirm");
  EXPECT_EQ(grey.game().screen(), Screen::tower_floor);
}

TEST(Battle, AGreyTableStaysUntilLeftWhereTheFlowsLeaveItAndEndsByItselfElsewhere) {
  const std::pair<const char*, Screen> cases[] = {
      {"tower", Screen::battle},
      {"stage", Screen::battle},
      {"team", Screen::stage_exit},
      {"arena", Screen::arena_result},
  };
  for (const auto& [mode, after] : cases) {
    SCOPED_TRACE(mode);
    Player p(std::string("start battle\nmode ") + mode + "\nat 0 grey");
    // The grinding flow waits 15 s and leaving waits 20 s more before the
    // leave click; the arena looks for its match-again button after 15 s.
    p.wait(14000);
    EXPECT_EQ(screen_name(p.game().screen()), screen_name(after));
    // Together with the first wait this makes 54 seconds, past the 35 the flows may take before
    // they leave. Only the modes whose table has to stay are checked again.
    p.wait(40000);
    if (after == Screen::battle) {
      EXPECT_EQ(p.game().screen(), Screen::battle);
    }
  }
}

// The enemy has a single hit point, so one 杀 ends the battle. The screen must still be the battle
// right after the hit and change within 1500 ms, with the rewards recorded in the order of the
// scenario.
TEST(Battle, LastEnemyDownEndsTheBattleAtTheStageExitWithRewards) {
  Player p("start battle\nseat 3 enemy 1\nhand 杀/红桃K\nreward 天之宝玉 X1\nreward 初级征兵令 X2");
  p.wait(1100);
  p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
  p.click_at(seat_point(3).x, seat_point(3).y);
  p.click_at(kDialogYes.x, kDialogYes.y);
  EXPECT_EQ(p.game().screen(), Screen::battle);
  p.wait(1500);
  EXPECT_EQ(p.game().screen(), Screen::stage_exit);
  EXPECT_EQ(p.lines(EntryKind::reward), (std::vector<std::string>{"天之宝玉 X1", "初级征兵令 X2"}));
  p.click("exit.tower");
  EXPECT_EQ(p.game().screen(), Screen::tower_floor);
}

TEST(Battle, PromptsExpireAndAnswersClearThemWithinHalfASecond) {
  Player p("start battle\nat 0 prompt yesno 是否发动补刀\nat 20000 prompt confirm 你需要对自己使用药\n"
           "delay prompt_timeout 5000");
  p.wait(10);
  EXPECT_EQ(p.game().battle_view().prompt, "是否发动补刀");
  p.click_at(kDialogYes.x, kDialogYes.y);
  p.wait(500);
  EXPECT_NE(p.game().battle_view().prompt, "是否发动补刀");
  EXPECT_TRUE(p.saw(EntryKind::answer, "是否发动补刀 -> yes"));
  // Event times count from the start of the scenario, so this waits for what is left until 20000,
  // however much time the steps before have used. The prompt is then new, and its full 5000 ms are
  // still to come.
  p.wait(20000 - p.now());
  EXPECT_EQ(p.game().battle_view().prompt, "你需要对自己使用药");
  p.wait(5000);
  EXPECT_TRUE(p.saw(EntryKind::answer, "你需要对自己使用药 -> time out"));
}

// The refusal takes the place of the play prompt while the card stays raised. The click 20 right
// of and 20 above the marker lowers the card and brings the play prompt back, without losing the
// card and without a warning.
TEST(Battle, HealingAtFullHpIsRefusedAndTheRaisedCardIsLoweredByAClickAboveItsMarker) {
  Player p = battle("hp 3\nhand 药/方片5");
  p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
  p.click("button.play");
  EXPECT_EQ(p.game().battle_view().prompt, "你休力值已达到上限，不能使用药");
  auto r = hand_card_rect(1);
  p.click_at(r.left + kRaisedOffset.x + 20, r.top + kRaisedOffset.y - 20);
  EXPECT_EQ(p.game().battle_view().prompt, "请出牌...");
  EXPECT_EQ(p.game().battle_view().hand.size(), 1u);
  EXPECT_TRUE(p.game().warnings().empty());
}

// Plays the same seeded battle twice and compares the whole transcripts. The last check makes sure
// that the opponent really acted, since two uneventful runs would also be equal.
TEST(Battle, SeededRandomOpponentPlaysTheSameWayEveryTime) {
  auto run = [] {
    Player p("start battle\nopponent random\nseed 42\nhp 9\nhand 闪/黑桃3");
    p.click_at(kDialogNo.x, kDialogNo.y);
    p.wait(1100);
    p.click_at(kDialogNo.x, kDialogNo.y);
    for (int i = 0; i < 20; ++i) p.wait(2000);
    return p.game().transcript_text();
  };
  std::string first = run();
  EXPECT_EQ(first, run());
  EXPECT_NE(first.find("plays 杀 at us"), std::string::npos);
}

// Of the three searches only the second may warn. The first reports a hit. The second finds
// nothing because 主城1 is shown at (180,60), outside the region from (400,300) to (500,400). The
// third also finds nothing, but its template belongs to another screen.
TEST(Transcript, SearchesMissingATemplateShownOutsideTheirRegionAreWarnings) {
  Player p("start city");
  p.game().note_search({"图片\\主城1.bmp", "图片\\主城2.bmp"}, {0, 0, 792, 1034}, 1, p.now());
  p.game().note_search({"图片\\主城1.bmp"}, {400, 300, 500, 400}, 0, p.now());
  p.game().note_search({"图片\\通天塔\\层1.bmp"}, {400, 300, 500, 400}, 0, p.now());  // not on this screen
  auto warnings = p.game().warnings();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].text.find("图片\\主城1.bmp shown at (180,60)"), std::string::npos);
}

// Three equal captures in a row become one entry with a count; a capture of another area begins a
// new entry, which carries no count while it stands for just one.
TEST(Transcript, RepeatedCapturesAreCountedInOneEntry) {
  Player p("start city");
  for (int i = 0; i < 3; ++i) p.game().note_capture({0, 0, 792, 1034}, p.now());
  p.game().note_capture({1, 2, 3, 4}, p.now());
  EXPECT_EQ(p.lines(EntryKind::capture), (std::vector<std::string>{"(0,0)-(792,1034) x3", "(1,2)-(3,4)"}));
}

}  // namespace
}  // namespace kethra::sim
