// The four operations every screen step is built from: search and click a
// template, wait while events keep running, test for the battle screen's
// leave button, click a hero cell of the hero choice screen.
//
// Every wait and every click loop honours the calling thread's stop token
// (current_stop_token): once it is set they throw platform::StopRequested,
// which unwinds the worker to WorkerMain (or a window handler to its wrapper).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "control/run_context.h"

namespace kethra::control {

// ClickTemplate's region: left and top default to 0; the right edge is
// left + width when a width is given, else 792; the bottom edge top + height
// when a height is given, else 1034.
struct SearchArea {
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
};
inline constexpr int kDefaultSearchRight = 792;
inline constexpr int kDefaultSearchBottom = 1034;

// The fixed image search settings of ClickTemplate.
inline constexpr const char* kClickTemplateTolerance = "101010";
inline constexpr double kClickTemplateSimilarity = 1.0;
inline constexpr int kClickTemplateDirection = 2;

// The pauses of ClickTemplate and ClickHeroCell, in milliseconds.
inline constexpr int kPauseAfterMiss = 300;
inline constexpr int kPauseAfterClick = 300;
inline constexpr int kPauseAfterHeroClick = 800;

// Searches the area of the bound window for the template path list. With
// find_only 0 it clicks the first hit at the hit plus the offsets (that point
// becomes the last click point) and pauses 300 + 300 ms, or pauses 300 ms
// when nothing is found; with find_only 1 it neither clicks nor pauses.
// Returns the number of hits. A hit entry without x and y counts as no hit.
int ClickTemplate(RunContext& context, const SearchArea& area, const std::string& path_list,
                  int x_offset = 0, int y_offset = 0, int find_only = 0);

// Waits `ms` milliseconds on the current clock while the window's events go
// on being handled (on the window thread they run after the wait). Returns
// true; throws StopRequested when the calling thread's stop ends the wait.
bool DelayPumping(RunContext& context, int ms);

// 1 when the battle's leave button shows at the top right and the run is on.
int CheckLeaveButton(RunContext& context);

// Clicks hero `hero_number` (1 and up, 14 a row) of the hero choice screen and
// waits 800 ms. A number below 1 has no cell and clicks nothing.
void ClickHeroCell(RunContext& context, int hero_number);

// The point ClickHeroCell clicks for a hero number of 1 and up.
Point hero_cell_point(int hero_number);

// Repeats LeftClick until the component reports success; ends early when the
// stop is requested (throws) or the bound window is gone (returns false).
bool ClickUntilDone(RunContext& context);

// The hit points of FindPicEx's hit list ("id,x,y|id,x,y"): the second and
// third pieces of each entry; an entry with fewer than three pieces is no hit.
std::vector<Point> parse_hit_list(const std::string& hit_list);

// A template path list of paths under the resource folder ("\图片\..." each),
// joined by "|".
std::string template_list(const RunContext& context, std::initializer_list<const char*> paths);

}  // namespace kethra::control
