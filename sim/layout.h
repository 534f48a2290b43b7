#pragma once
// Where everything of the practice game is drawn: one table of every template
// placement and every plain hot spot, by screen. The game draws and hit-tests
// from it, the layout tests check it against the regions the assistant searches.
#include <ostream>
#include <span>
#include <string_view>

#include "component/imaging/bitmap.h"

namespace kethra::sim {

inline constexpr int kClientWidth = 1034;
inline constexpr int kClientHeight = 792;

enum class Screen {
  login,        // the first login screen (server line above the banner)
  login_enter,  // the enter button
  city,         // the main city with its buildings, panels and pop-ups
  tower_floor,  // the tower's floor box, ticket notice and challenge button
  hero_choice,  // hero prompts and the hero grid (tower, grinding, arena)
  battle,       // the battle table
  stage_exit,   // rewards and the stage exit button
  team_lobby,   // quick start
  team_room,    // the room grid, start / ready buttons
  arena_match,  // start / cancel matching
  arena_wait,   // other players choosing heroes
  arena_result, // match again
};
inline constexpr int kScreenCount = 12;
std::string_view screen_name(Screen screen);
// Tests print screens by name.
inline void PrintTo(Screen screen, std::ostream* out) { *out << screen_name(screen); }

// One template drawn on a screen. `id` names the element for the game's rules
// ("city.hall"); `path` is the template's look when idle, `hover_path` (may be
// empty) its look while the pointer is over it. Placements that share a
// non-empty `slot` are alternatives: the game never shows two of them at once.
struct Placement {
  Screen screen;
  std::string_view id;
  std::string_view path;        // "图片\主城1.bmp", relative to the resource folder
  std::string_view hover_path;  // "图片\主城2.bmp" or ""
  int x = 0, y = 0;             // top-left corner: the point a search reports
  std::string_view slot;
};

// A clickable area drawn without a template (a server line, an input box,
// an arrow, a hero cell, a seat). Rectangle right/bottom exclusive.
struct HotSpot {
  Screen screen;
  std::string_view id;
  imaging::Rect area;
  std::string_view caption;  // GBK, drawn inside
};

std::span<const Placement> placements();
std::span<const HotSpot> hot_spots();
const Placement* find_placement(std::string_view id);
const HotSpot* find_hot_spot(std::string_view id);

// Fixed points the assistant clicks without searching.
struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
Point hero_cell_point(int hero);       // 14 a row from (170, 358), pitch 54 x 72
inline constexpr int kMaxHeroes = 56;  // four rows
Point team_cell_point(int cell);       // 12 a row from (202, 346), pitch 56 x 74
Point hand_slot_point(int slot);       // (220 + 95 (i - 1), 570)
inline constexpr int kSeatCount = 13;
Point seat_point(int seat);            // seats 1..13
inline constexpr Point kDialogYes{600, 490};
inline constexpr Point kDialogNo{690, 490};
inline constexpr Point kLeavePoint{1000, 45};
inline constexpr Point kPlayColourPoint{240, 580};
inline constexpr Point kHandCountPoint{239, 602};
inline constexpr Point kGreySamples[4] = {{50, 520}, {150, 520}, {50, 595}, {150, 595}};

// Where our hand lies (the cards and the table under them).
inline constexpr imaging::Rect kHandArea{205, 534, 799, 684};

// Text areas.
inline constexpr imaging::Rect kPromptStrip{255, 437, 805, 481};
inline constexpr imaging::Rect kRewardSlots[3] = {{285, 552, 351, 638}, {350, 552, 416, 638}, {405, 552, 471, 638}};

}  // namespace kethra::sim
