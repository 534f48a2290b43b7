#include "sim/layout.h"

#include <array>

namespace kethra::sim {

std::string_view screen_name(Screen screen) {
  static constexpr std::array<std::string_view, kScreenCount> names = {
      "login", "login_enter", "city", "tower_floor", "hero_choice", "battle",
      "stage_exit", "team_lobby", "team_room", "arena_match", "arena_wait", "arena_result"};
  return names[static_cast<int>(screen)];
}

namespace {

using S = Screen;

// Positions were chosen so that every template lies wholly inside each region
// the assistant searches it in (the default region ends at x 792), that the
// fixed click points (offsets from hits, dialog answers, the leave point) land
// on the element meant, and that nothing shown at the same time overlaps.
// Closing buttons that no flow searches are not drawn: a building's panel
// closes when another building opens or the city is left.
constexpr Placement kPlacements[] = {
    // Login: the click 20 right of and 120 above the banner lands on the server line.
    {S::login, "login.banner", "图片\\登陆1.bmp", "", 460, 560, ""},
    {S::login_enter, "login.enter", "图片\\登陆2.bmp", "图片\\登陆3.bmp", 495, 600, ""},

    // City: buildings along the top, the tower entrance at the left, team and
    // mall at the bottom right (searched in their own regions).
    {S::city, "city.tower", "图片\\通天塔1.bmp", "图片\\通天塔2.bmp", 30, 140, ""},
    {S::city, "city.hall", "图片\\主城1.bmp", "图片\\主城2.bmp", 180, 60, ""},
    {S::city, "city.market", "图片\\市集1.bmp", "图片\\市集2.bmp", 260, 60, ""},
    {S::city, "city.recruit", "图片\\招贤馆1.bmp", "图片\\招贤馆2.bmp", 340, 60, ""},
    {S::city, "city.training", "图片\\校练场1.bmp", "图片\\校练场2.bmp", 420, 60, ""},
    {S::city, "city.arena", "图片\\逐鹿台1.bmp", "图片\\逐鹿台2.bmp", 500, 60, ""},
    {S::city, "city.stage", "图片\\闯关刷图\\闯关1.bmp", "图片\\闯关刷图\\闯关2.bmp", 580, 60, ""},
    {S::city, "city.team", "图片\\组队1.bmp", "图片\\组队2.bmp", 770, 660, ""},
    {S::city, "city.mall", "图片\\商城1.bmp", "图片\\商城2.bmp", 872, 660, ""},
    // Building panels: one open at a time, its action button in one place.
    {S::city, "panel.levy", "图片\\征收1.bmp", "图片\\征收2.bmp", 380, 420, "panel.action"},
    {S::city, "panel.levy_done", "图片\\征二零.bmp", "", 380, 300, ""},
    {S::city, "panel.exchange", "图片\\兑宝1.bmp", "图片\\兑宝2.bmp", 380, 420, "panel.action"},
    {S::city, "panel.recruit", "图片\\招募1.bmp", "图片\\招募2.bmp", 380, 420, "panel.action"},
    {S::city, "panel.collect", "图片\\领取1.bmp", "图片\\领取2.bmp", 300, 420, "panel.action"},
    {S::city, "panel.collect4h", "图片\\4小时1.bmp", "图片\\4小时2.bmp", 460, 420, ""},
    {S::city, "popup.promo", "图片\\推广关闭1.bmp", "图片\\推广关闭2.bmp", 640, 160, ""},
    {S::city, "popup.invite", "图片\\邀请关闭1.bmp", "图片\\邀请关闭2.bmp", 640, 240, ""},

    // Tower: the floor box (input above it, next-floor arrow below it).
    {S::tower_floor, "floor.box", "图片\\通天塔\\层1.bmp", "图片\\通天塔\\层2.bmp", 800, 430, ""},
    {S::tower_floor, "floor.no_ticket", "图片\\通天塔\\通天令道具不足.bmp", "", 350, 300, ""},
    {S::tower_floor, "floor.challenge", "图片\\通天塔\\开始挑战1.bmp", "图片\\通天塔\\开始挑战2.bmp", 400, 640, ""},
    {S::tower_floor, "floor.mall", "图片\\商城1.bmp", "图片\\商城2.bmp", 872, 660, ""},

    // Hero choice: prompts in their regions, the start button, the arena's confirm.
    {S::hero_choice, "hero.main", "图片\\通天塔\\请选择主将1.bmp", "", 300, 140, ""},
    {S::hero_choice, "hero.second1", "图片\\通天塔\\请选择副将1.bmp", "", 400, 200, ""},
    {S::hero_choice, "hero.second2", "图片\\通天塔\\请选择副将1.bmp", "", 568, 200, ""},
    {S::hero_choice, "hero.second3", "图片\\通天塔\\请选择副将1.bmp", "", 735, 200, ""},
    {S::hero_choice, "hero.start", "图片\\通天塔\\开始游戏1.bmp", "图片\\通天塔\\开始游戏2.bmp", 740, 600, ""},
    {S::hero_choice, "hero.confirm", "图片\\确定1.bmp", "图片\\确定2.bmp", 400, 560, ""},

    // Battle: leave button, button row (dialog answers at (600, 490) and
    // (690, 490)), pop-up window, cancel auto-play, our equipment mark.
    {S::battle, "battle.marker", "图片\\游戏中\\游戏标记.bmp", "", 10, 10, ""},
    {S::battle, "battle.leave", "图片\\游戏中\\离开1_1.bmp", "图片\\游戏中\\离开1_2.bmp", 972, 32, ""},
    {S::battle, "button.confirm", "图片\\游戏中\\确定1.bmp", "图片\\游戏中\\确定2.bmp", 585, 482, "row.yes"},
    {S::battle, "button.yes", "图片\\游戏中\\是1.bmp", "图片\\游戏中\\是2.bmp", 588, 482, "row.yes"},
    {S::battle, "button.group_confirm", "图片\\游戏中\\群_确定1.bmp", "图片\\游戏中\\群_确定2.bmp", 585, 482, "row.yes"},
    {S::battle, "button.cancel", "图片\\游戏中\\取消1.bmp", "图片\\游戏中\\取消2.bmp", 675, 482, "row.no"},
    {S::battle, "button.no", "图片\\游戏中\\否1.bmp", "图片\\游戏中\\否2.bmp", 678, 482, "row.no"},
    {S::battle, "button.group_cancel", "图片\\游戏中\\群_取消1.bmp", "图片\\游戏中\\群_取消2.bmp", 675, 482, "row.no"},
    {S::battle, "button.play", "图片\\游戏中\\出牌1.bmp", "图片\\游戏中\\出牌2.bmp", 765, 482, "row.play"},
    {S::battle, "button.discard", "图片\\游戏中\\弃牌1.bmp", "图片\\游戏中\\弃牌2.bmp", 765, 482, "row.play"},
    {S::battle, "button.end", "图片\\游戏中\\结束1.bmp", "图片\\游戏中\\结束2.bmp", 830, 482, ""},
    {S::battle, "window.blank", "图片\\游戏中\\牌\\空白.bmp", "", 350, 200, ""},
    {S::battle, "window.confirm", "图片\\游戏中\\窗口_确定1.bmp", "图片\\游戏中\\窗口_确定2.bmp", 480, 380, "window.button"},
    {S::battle, "window.confirm_grey", "图片\\游戏中\\窗口_确定灰.bmp", "", 480, 380, "window.button"},
    {S::battle, "hand.auto", "图片\\游戏中\\取消托管1.bmp", "图片\\游戏中\\取消托管2.bmp", 450, 600, ""},
    {S::battle, "equip.ruyi", "图片\\游戏中\\印\\玉如意.bmp", "", 12, 628, ""},
    {S::battle, "leave.confirm", "图片\\游戏中\\离开塔2_1.bmp", "图片\\游戏中\\离开塔2_2.bmp", 430, 415, ""},

    // Stage exit.
    {S::stage_exit, "exit.tower", "图片\\通天塔\\退出关卡1.bmp", "图片\\通天塔\\退出关卡2.bmp", 520, 650, "exit.button"},
    {S::stage_exit, "exit.team", "图片\\组队\\退出关卡1.bmp", "", 520, 650, "exit.button"},

    // Team play.
    {S::team_lobby, "team.quick", "图片\\组队\\快速开始1.bmp", "图片\\组队\\快速开始2.bmp", 180, 190, ""},
    {S::team_lobby, "team.mall", "图片\\商城1.bmp", "图片\\商城2.bmp", 872, 660, ""},
    {S::team_room, "team.missing", "图片\\组队\\缺少角色.bmp", "", 300, 250, ""},
    {S::team_room, "team.start_grey", "图片\\组队\\开始游戏灰.bmp", "", 600, 700, "team.button"},
    {S::team_room, "team.start", "图片\\组队\\开始游戏1.bmp", "图片\\组队\\开始游戏2.bmp", 600, 700, "team.button"},
    {S::team_room, "team.ready", "图片\\组队\\准备游戏1.bmp", "图片\\组队\\准备游戏2.bmp", 600, 700, "team.button"},
    {S::team_room, "team.ready_grey", "图片\\组队\\准备游戏灰.bmp", "", 600, 700, "team.button"},

    // Arena.
    {S::arena_match, "arena.start", "图片\\逐鹿台\\开始匹配1.bmp", "图片\\逐鹿台\\开始匹配2.bmp", 640, 510, "arena.button"},
    {S::arena_match, "arena.cancel", "图片\\逐鹿台\\取消匹配1.bmp", "图片\\逐鹿台\\取消匹配2.bmp", 640, 510, "arena.button"},
    {S::arena_match, "arena.mall", "图片\\商城1.bmp", "图片\\商城2.bmp", 872, 660, ""},
    {S::arena_wait, "arena.choosing", "图片\\逐鹿台\\群雄逐鹿玩家正在选择英雄.bmp", "", 250, 250, ""},
    {S::arena_result, "arena.again", "图片\\逐鹿台\\再次匹配1.bmp", "图片\\逐鹿台\\再次匹配2.bmp", 400, 500, ""},
};

constexpr HotSpot kHotSpots[] = {
    {S::login, "login.server", {430, 420, 620, 470}, "一区 群雄并起"},
    {S::city, "city.home", {935, 650, 1000, 700}, "回城"},
    {S::tower_floor, "floor.home", {935, 650, 1000, 700}, "回城"},
    {S::team_lobby, "team.home", {935, 650, 1000, 700}, "回城"},
    {S::arena_match, "arena.home", {935, 650, 1000, 700}, "回城"},
    {S::tower_floor, "floor.input", {785, 395, 870, 422}, ""},
    {S::tower_floor, "floor.next", {785, 462, 870, 490}, "下一层"},
};

}  // namespace

std::span<const Placement> placements() { return kPlacements; }
std::span<const HotSpot> hot_spots() { return kHotSpots; }

const Placement* find_placement(std::string_view id) {
  for (const auto& p : kPlacements)
    if (p.id == id) return &p;
  return nullptr;
}

const HotSpot* find_hot_spot(std::string_view id) {
  for (const auto& h : kHotSpots)
    if (h.id == id) return &h;
  return nullptr;
}

Point hero_cell_point(int hero) {
  int column = hero % 14 == 0 ? 14 : hero % 14;
  int row = hero / 14 + (hero % 14 != 0 ? 1 : 0);
  return {170 + 54 * (column - 1), 358 + 72 * (row - 1)};
}

Point team_cell_point(int cell) {
  int column = cell % 12 == 0 ? 12 : cell % 12;
  int row = cell / 12 + (cell % 12 != 0 ? 1 : 0);
  return {202 + 56 * (column - 1), 346 + 74 * (row - 1)};
}

Point hand_slot_point(int slot) { return {220 + 95 * (slot - 1), 570}; }

Point seat_point(int seat) {
  static constexpr Point seats[kSeatCount] = {{870, 202}, {870, 192}, {641, 45}, {586, 45}, {438, 45},
                                              {435, 45},  {322, 45},  {233, 45}, {230, 45}, {25, 45},
                                              {25, 195},  {25, 205},  {25, 273}};
  if (seat < 1 || seat > kSeatCount) return {};
  return seats[seat - 1];
}

}  // namespace kethra::sim
