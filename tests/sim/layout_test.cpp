// The layout table against the catalogue of what the assistant searches where:
// every placement lies inside the regions it is searched in, nothing shown at
// once overlaps, and the component's picture search with the assistant's own
// settings finds each shown template exactly at its placement and nowhere else.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "component/imaging/color.h"
#include "component/imaging/picture_search.h"
#include "resources/catalogue.h"
#include "tests/sim/sim_support.h"

namespace kethra::sim {
namespace {

using testing::Player;

// Tests the placement table in three ways: by arithmetic against the catalogue's regions, by fixed
// click points against the rectangles and hot spots they must hit, and by pictures taken from a
// simulated game. The first two need only template sizes and coordinates. The last drives a Player
// into a state, parks the pointer in a corner, takes one frame and runs the picture search on it
// with the settings the catalogue names for each region. The list of states has to keep up with
// the table, because a placement that no state shows makes its test fail.
bool contains(const resources::Region& region, const imaging::Rect& r) {
  // Right and bottom are the first pixels beyond a rectangle, so equal edges still count as
  // inside: a picture at x 460 with width 40 ends at 500 and fits a region whose right edge is
  // 500, while width 41 does not.
  return r.left >= region.left && r.top >= region.top && r.right <= region.right() && r.bottom <= region.bottom();
}

// Looks for a single template with the tolerance, similarity and direction that belong to the
// given search kind, so a change to those settings reaches these tests without an edit here. The
// region is given by its edges, so callers turn a catalogue region into a Rect first.
std::vector<imaging::Hit> search(const imaging::Bitmap& frame, const imaging::Bitmap& image, imaging::Rect region,
                                 resources::Search kind) {
  auto settings = resources::settings_of(kind);
  imaging::SearchParams params;
  params.tolerance = *imaging::parse_tolerance(settings.tolerance);
  params.similarity = settings.similarity;
  params.direction = settings.direction;
  imaging::Template t(image);
  // The search takes a list of pointers; t is a local and outlives the call that reads it.
  const imaging::Template* list[] = {&t};
  return imaging::find_pictures(frame, region, list, params);
}

TEST(Layout, EveryPlacementLiesInsideTheRegionsOfEachRoutineThatSearchesIt) {
  const auto& templates = *resource_looks().templates;
  for (const auto& p : placements()) {
    // Both looks of a placement are checked, since the hover picture is looked up in the catalogue
    // by its own path and may have other regions. A placement with no hover look has an empty path
    // there and is skipped.
    for (std::string_view path : {p.path, p.hover_path}) {
      if (path.empty()) continue;
      const auto* row = resources::catalogue().find(path);
      ASSERT_NE(row, nullptr) << p.id << " " << path;
      const auto& image = templates.image(path);
      // The rectangle below is built from the catalogue's size, so it means something only if the
      // loaded picture has that same size. ASSERT ends the test here instead of letting the region
      // checks report misleading positions.
      ASSERT_EQ(image.width(), row->width) << path;
      ASSERT_EQ(image.height(), row->height) << path;
      imaging::Rect r{p.x, p.y, p.x + row->width, p.y + row->height};
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kClientWidth && r.bottom <= kClientHeight) << p.id;
      // A routine may search several regions at different moments (the three
      // second-hero prompts): the placement lies in one of them.
      std::map<std::string, bool> inside_one;
      // A routine's entry starts as false and one containing region turns it true for good:
      // regions that give false, true, false leave true. A routine whose regions all miss still
      // gets its entry, and so is reported below.
      for (const auto& region : row->regions) inside_one[region.routine] |= contains(region, r);
      for (const auto& [routine, ok] : inside_one) EXPECT_TRUE(ok) << p.id << " outside the regions of " << routine;
    }
  }
}

TEST(Layout, PlacementsShownTogetherDoNotOverlap) {
  const auto& templates = *resource_looks().templates;
  auto all = placements();
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const auto &a = all[i], &b = all[j];
      // Only placements of one screen can collide. Two that name the same slot are taken as
      // alternatives for one spot and may overlap; an empty slot is no group, so two placements
      // without a slot are still compared.
      if (a.screen != b.screen || (!a.slot.empty() && a.slot == b.slot)) continue;
      auto ra = rect_of(a, templates), rb = rect_of(b, templates);
      // The comparisons are strict, so pictures that merely touch pass: with one spanning x 100 to
      // 140 and the next starting at 140, 140 < 140 is false and there is no overlap.
      bool overlap = ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom;
      EXPECT_FALSE(overlap) << a.id << " and " << b.id;
    }
}

TEST(Layout, FixedClickPointsLandOnTheirElements) {
  const auto& templates = *resource_looks().templates;
  // Takes the rectangle from the table at each call, so moving a button in the table without its
  // fixed click point fails here.
  auto hits = [&](std::string_view id, Point at) { return inside(rect_of(*find_placement(id), templates), at.x, at.y); };
  // One Yes point has to serve three different confirm buttons and one No point three cancel
  // buttons, so these placements can move only as far as they all still cover the shared point.
  EXPECT_TRUE(hits("button.confirm", kDialogYes));
  EXPECT_TRUE(hits("button.yes", kDialogYes));
  EXPECT_TRUE(hits("button.group_confirm", kDialogYes));
  EXPECT_TRUE(hits("button.cancel", kDialogNo));
  EXPECT_TRUE(hits("button.no", kDialogNo));
  EXPECT_TRUE(hits("button.group_cancel", kDialogNo));
  EXPECT_TRUE(hits("battle.leave", kLeavePoint));
  const auto* banner = find_placement("login.banner");
  // The clicks below are offsets from a found picture to a spot that has no template of its own.
  // The server line, for instance, is reached 20 right of and 120 above the banner's corner, so
  // the banner and the hot spot have to move together.
  EXPECT_TRUE(inside(find_hot_spot("login.server")->area, banner->x + 20, banner->y - 120));
  const auto* box = find_placement("floor.box");
  EXPECT_TRUE(inside(find_hot_spot("floor.input")->area, box->x + 10, box->y - 22));
  EXPECT_TRUE(inside(find_hot_spot("floor.next")->area, box->x, box->y + 35));
  const auto* mall = find_placement("city.mall");
  EXPECT_TRUE(inside(find_hot_spot("city.home")->area, mall->x + 70, mall->y));
  // The assistant's fixed grids: heroes 14 a row from (170, 358), room cells
  // 12 a row from (202, 346), hand slots 95 apart from (220, 570).
  const std::tuple<std::function<Point(int)>, int, Point> grid_points[] = {
      {hero_cell_point, 6, {440, 358}},  {hero_cell_point, 14, {872, 358}}, {hero_cell_point, 15, {170, 430}},
      {hero_cell_point, 25, {710, 430}}, {hero_cell_point, 28, {872, 430}}, {team_cell_point, 12, {818, 346}},
      {team_cell_point, 13, {202, 420}}, {team_cell_point, 16, {370, 420}}, {team_cell_point, 24, {818, 420}},
      {hand_slot_point, 1, {220, 570}},  {hand_slot_point, 3, {410, 570}},  {hand_slot_point, 6, {695, 570}},
  };
  // Cells count from 1. Hero cells are 54 apart and rows 72: cell 25 is index 24, row 1, column
  // 10, which gives (170 + 540, 358 + 72) = (710, 430). Room cells are 56 apart and rows 74: cell
  // 16 is index 15, row 1, column 3, which gives (370, 420).
  for (const auto& [point_of, n, expected] : grid_points) EXPECT_EQ(point_of(n), expected) << n;
  for (int slot = 1; slot <= 6; ++slot) {
    auto r = hand_card_rect(slot);
    EXPECT_TRUE(inside(r, hand_slot_point(slot).x, hand_slot_point(slot).y));
    // The raised-card reset clicks 20 right of and 20 above the marker's hit.
    EXPECT_TRUE(inside(r, r.left + kRaisedOffset.x + 20, r.top + kRaisedOffset.y - 20));
  }
}

// Game states that together show every placement of the table.
struct State {
  // Names the state in failure messages through SCOPED_TRACE.
  const char* name;
  const char* scenario;
  // The frame is taken as soon as the steps return, with no further wait, so the steps themselves
  // must wait until the wanted elements are on the screen.
  std::function<void(Player&)> steps;
};

// Picks cells 5, 6, 7 and so on, a different hero each time, and gives the game 400 ms after each
// pick to move on to its next prompt. A count of 4 clicks cells 5 to 8, which is how the "start
// game" state is reached.
void pick_heroes(Player& p, int count) {
  for (int i = 0; i < count; ++i) {
    p.click_at(hero_cell_point(5 + i).x, hero_cell_point(5 + i).y);
    p.wait(400);
  }
}

// Every state begins with a new Player, so the order of the entries does not matter. A new
// placement needs an entry whose steps stop while it is visible. Shortened delays make that moment
// sure: "arena confirm" sets the match and the choosing to 100 ms each, so its wait of 300 ms ends
// after both.
const std::vector<State>& states() {
  static const std::vector<State> list = {
      {"login", "start login", [](Player&) {}},
      {"login enter", "start login", [](Player& p) { p.click("login.banner", 20, -120); p.wait(2500); }},
      {"city hall with pop-ups", "popup promo 0\npopup invite 0", [](Player& p) { p.wait(10); p.click("city.hall"); }},
      {"city levy done", "count levies 0", [](Player& p) { p.click("city.hall"); }},
      {"city market", "", [](Player& p) { p.click("city.market"); }},
      {"city recruit", "", [](Player& p) { p.click("city.recruit"); }},
      {"city training", "", [](Player& p) { p.click("city.training"); }},
      {"floor box", "start tower_floor", [](Player&) {}},
      {"floor ready", "start tower_floor", [](Player& p) { p.click("floor.box"); }},
      {"floor without ticket", "start tower_floor\ncount tickets 0", [](Player& p) { p.click("floor.box"); }},
      {"main hero", "start tower_floor",
       [](Player& p) { p.click("floor.box"); p.click("floor.challenge"); p.wait(3000); }},
      {"second hero 1", "start tower_floor",
       [](Player& p) { p.click("floor.box"); p.click("floor.challenge"); p.wait(3000); pick_heroes(p, 1); }},
      {"second hero 2", "start tower_floor",
       [](Player& p) { p.click("floor.box"); p.click("floor.challenge"); p.wait(3000); pick_heroes(p, 2); }},
      {"second hero 3", "start tower_floor",
       [](Player& p) { p.click("floor.box"); p.click("floor.challenge"); p.wait(3000); pick_heroes(p, 3); }},
      {"start game", "start tower_floor",
       [](Player& p) { p.click("floor.box"); p.click("floor.challenge"); p.wait(3000); pick_heroes(p, 4); }},
      {"arena confirm", "start arena_match\ndelay match 100\ndelay choosing 100",
       [](Player& p) { p.click("arena.start"); p.wait(300); p.click_at(hero_cell_point(9).x, hero_cell_point(9).y); }},
      {"battle aimed 杀", "start battle\nhand 杀/红桃K",
       [](Player& p) {
         // The play phase has to be open before the card is clicked, and the card has to be raised
         // before the seat, because a seat is chosen as the target of the raised card.
         p.wait(1100);
         p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
         p.click_at(seat_point(3).x, seat_point(3).y);
       }},
      {"battle 药", "start battle\nhp 4\nseat 3 enemy 2\nhand 药/方片5",
       [](Player& p) { p.wait(1100); p.click_at(hand_slot_point(1).x, hand_slot_point(1).y); }},
      {"battle dodge", "start battle\nhand 闪/黑桃3\nat 0 sha 3", [](Player& p) { p.wait(10); }},
      {"battle yes/no", "start battle\nat 0 prompt yesno 是否发动补刀", [](Player& p) { p.wait(10); }},
      {"battle group", "start battle\nat 0 prompt group 是否为友方使用五谷丰登", [](Player& p) { p.wait(10); }},
      {"battle window", "start battle\nat 0 prompt window", [](Player& p) { p.wait(10); }},
      {"battle window picked", "start battle\nat 0 prompt window",
       [](Player& p) { p.wait(10); p.click("window.blank"); }},
      {"battle discard", "start battle\nhp 1\nhand 杀/红桃K 闪/黑桃3 药/方片5",
       [](Player& p) { p.wait(1100); p.click_at(kDialogNo.x, kDialogNo.y); }},
      {"battle auto-play", "start battle\nat 0 auto", [](Player& p) { p.wait(10); }},
      {"battle equipment", "start battle\nhand 玉如意/红桃A",
       [](Player& p) {
         p.wait(1100);
         p.click_at(hand_slot_point(1).x, hand_slot_point(1).y);
         p.click_at(kDialogYes.x, kDialogYes.y);
       }},
      {"battle leave", "start battle\nat 0 grey", [](Player& p) { p.wait(10); p.click_at(kLeavePoint.x, kLeavePoint.y); }},
      {"tower stage exit", "start battle\nreward 天之宝玉 X1\nat 0 win", [](Player& p) { p.wait(2000); }},
      {"team stage exit", "start battle\nmode team\nat 0 win", [](Player& p) { p.wait(2000); }},
      {"team lobby", "start team_lobby", [](Player&) {}},
      {"team host waiting", "start team_lobby", [](Player& p) { p.click("team.quick"); }},
      {"team host ready", "start team_lobby\ndelay host_start 5000",
       [](Player& p) { p.click("team.quick"); p.wait(16500); }},
      {"team guest", "start team_lobby\nteam guest", [](Player& p) { p.click("team.quick"); }},
      {"team guest ready", "start team_lobby\nteam guest",
       [](Player& p) { p.click("team.quick"); p.click("team.ready"); }},
      {"arena", "start arena_match", [](Player&) {}},
      {"arena matching", "start arena_match", [](Player& p) { p.click("arena.start"); }},
      {"arena others choosing", "start arena_match\ndelay match 100", [](Player& p) { p.click("arena.start"); p.wait(200); }},
      {"arena result", "start battle\nmode arena\nat 0 win", [](Player& p) { p.wait(2000); }},
  };
  return list;
}

TEST(Layout, TheComponentFindsEveryShownTemplateAtItsPlacementOnly) {
  const auto& templates = *resource_looks().templates;
  // Gathers the placements met over all states, for the completeness check at the end.
  std::set<std::string_view> seen;
  for (const auto& state : states()) {
    SCOPED_TRACE(state.name);
    Player player(state.scenario);
    state.steps(player);
    player.game().move_to(kClientWidth - 1, kClientHeight - 1, player.now());  // no hover look
    auto frame = player.frame();
    // A click that misses its element draws a warning, so a state whose steps went astray is
    // reported here with its transcript, and not only as a puzzling missing picture further down.
    EXPECT_TRUE(player.game().warnings().empty()) << player.game().transcript_text();
    const imaging::Rect screen{0, 0, kClientWidth, kClientHeight};
    for (const auto& p : placements()) {
      if (p.screen != player.game().screen() || !player.game().visible(p.id)) continue;
      seen.insert(p.id);
      const auto& image = templates.image(p.path);
      const auto* row = resources::catalogue().find(p.path);
      ASSERT_NE(row, nullptr) << p.path;
      // Searching the whole client area also reveals a second match, such as a similar picture
      // elsewhere on the screen. The size is asserted before the first hit is read.
      auto everywhere = search(frame, image, screen, resources::Search::find_pic_ex);
      ASSERT_EQ(everywhere.size(), 1u) << p.id << " is not shown exactly once";
      EXPECT_EQ(everywhere[0].x, p.x) << p.id;
      EXPECT_EQ(everywhere[0].y, p.y) << p.id;
      imaging::Rect r = rect_of(p, templates);
      for (const auto& region : row->regions) {
        // Each region is then searched with its own kind, as the routine would do it. A region
        // that holds the whole placement must give that one hit; one that misses it, even by
        // cutting off an edge, must give none.
        auto hits = search(frame, image, {region.left, region.top, region.right(), region.bottom()}, region.search);
        if (contains(region, r)) {
          ASSERT_EQ(hits.size(), 1u) << p.id << " in the region of " << region.routine;
          EXPECT_EQ(hits[0].x, p.x);
          EXPECT_EQ(hits[0].y, p.y);
        } else {
          EXPECT_TRUE(hits.empty()) << p.id << " found outside its placement by " << region.routine;
        }
      }
    }
  }
  // Keeps the list of states complete: without this, a placement that never becomes visible would
  // pass without having been searched for.
  for (const auto& p : placements()) EXPECT_TRUE(seen.count(p.id)) << p.id << " is shown in no tested state";
}

TEST(Layout, HandCardsSkillsAndMarksAreFoundWhereTheBattleSearchesThem) {
  Player player(
      "start battle\nhand 杀/红桃K 闪/黑桃10 决斗/梅花Q 万箭齐发/方片A 药/方片5 防御马/黑桃7\n"
      "skills 傲剑 侠胆 红颜 三板斧");
  player.wait(1100);
  player.click_at(hand_slot_point(2).x, hand_slot_point(2).y);  // raise the 闪
  player.game().move_to(kClientWidth - 1, kClientHeight - 1, player.now());
  auto frame = player.frame();
  const auto& templates = *resource_looks().templates;
  auto view = player.game().battle_view();
  // Asks only that the expected position is among the hits, not that it is the sole one, because
  // cards share pictures: in this hand cards 4 and 5 are both 方片 and cards 2 and 6 both 黑桃. The
  // ASSERT inside leaves just this lambda, so the remaining pictures are still checked.
  auto expect_at = [&](const std::string& path, int x, int y) {
    const auto* row = resources::catalogue().find(path);
    ASSERT_NE(row, nullptr) << path;
    for (const auto& region : row->regions) {
      auto hits = search(frame, templates.image(path), {region.left, region.top, region.right(), region.bottom()},
                         region.search);
      bool found = false;
      for (const auto& h : hits) found |= h.x == x && h.y == y;
      EXPECT_TRUE(found) << path << " not found at its card in the region of " << region.routine;
    }
  };
  for (std::size_t i = 0; i < view.hand.size(); ++i) {
    const auto& card = view.hand[i];
    auto r = hand_card_rect(static_cast<int>(i) + 1);
    // Index 1 is slot 2, the card clicked above. Only its name has a separate raised template;
    // rank and suit use the same pictures and the same offsets from the slot's rectangle either
    // way.
    bool raised = i == 1;
    expect_at(card_template(card.name, raised), r.left + kNameOffset.x, r.top + kNameOffset.y);
    expect_at(rank_template(card.red(), card.rank), r.left + kRankOffset.x, r.top + kRankOffset.y);
    expect_at(suit_template(suit_name(card.suit)), r.left + kSuitOffset.x, r.top + kSuitOffset.y);
  }
  auto r2 = hand_card_rect(2);
  expect_at("图片\\游戏中\\牌抬起2.bmp", r2.left + kRaisedOffset.x, r2.top + kRaisedOffset.y);
  const char* skills[] = {"傲剑", "侠胆", "红颜", "三板斧"};
  // Skill positions count from 1 and follow the order in which the scenario lists the skills.
  for (int k = 0; k < 4; ++k)
    expect_at(skill_template(skills[k], false), skill_position(k + 1).x, skill_position(k + 1).y);
}

}  // namespace
}  // namespace kethra::sim
