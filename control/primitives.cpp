/*
 * Turns template searches and hero numbers into mouse moves, clicks and pauses. A search yields a
 * text list that parse_hit_list turns into points, of which ClickTemplate clicks the first;
 * ClickHeroCell computes its point from the grid instead. Both then go through ClickUntilDone and
 * DelayPumping, where a stop request surfaces as an exception, so callers have no stop result to
 * test.
 */
#include "control/primitives.h"

#include <vector>

#include "bridge/automation_wrapper.h"
#include "control/ui/window.h"
#include "platform/clock.h"
#include "platform/processes.h"
#include "platform/text.h"

namespace kethra::control {

namespace {

bool bound_window_gone(const RunContext& context) {
  // A handle of 0 counts as gone, so without a binding ClickUntilDone gives up after its first
  // failed click.
  const platform::WindowHandle window = context.bound_window.load();
  return window == 0 || !platform::is_window(window);
}

}  // namespace

std::vector<Point> parse_hit_list(const std::string& hit_list) {
  std::vector<Point> hits;
  for (const std::string& entry : platform::split_text(hit_list, "|")) {
    const std::vector<std::string> pieces = platform::split_text(entry, ",");
    // "0,120,45|1,300" gives the single point (120, 45); the second entry has two pieces and is
    // dropped.
    if (pieces.size() < 3) continue;
    hits.push_back({platform::to_integer(pieces[1]), platform::to_integer(pieces[2])});
  }
  return hits;
}

bool DelayPumping(RunContext& context, int ms) {
  const std::stop_token stop = current_stop_token(context);
  if (!platform::current_clock().wait_ms(ms, stop)) throw platform::StopRequested();
  if (context.window.is_window_thread()) {
    context.window.process_pending();
    platform::process_events();
  }
  // The events just handled may themselves have requested the stop, so it is tested again after
  // them.
  platform::throw_if_stopped(stop);
  return true;
}

bool ClickUntilDone(RunContext& context) {
  for (;;) {
    const int clicked = context.automation->LeftClick();
    // Tested before the result, so a stop wins even over a click that succeeded.
    check_stop(context);
    if (clicked != 0) return true;
    if (bound_window_gone(context)) return false;
  }
}

int ClickTemplate(RunContext& context, const SearchArea& area, const std::string& path_list,
                  int x_offset, int y_offset, int find_only) {
  const int left = area.left.value_or(0);
  const int top = area.top.value_or(0);
  // Without a width the right edge is the absolute 792, whatever left is. CheckLeaveButton passes
  // left 958 and width 67, which gives 1025.
  const int right = area.width ? left + *area.width : kDefaultSearchRight;
  const int bottom = area.height ? top + *area.height : kDefaultSearchBottom;
  const bool clicking = find_only != 1;

  const std::string found =
      context.automation->FindPicEx(left, top, right, bottom, path_list, kClickTemplateTolerance,
                                    kClickTemplateSimilarity, kClickTemplateDirection);
  check_stop(context);
  const std::vector<Point> hits = parse_hit_list(found);
  if (hits.empty()) {
    if (clicking) DelayPumping(context, kPauseAfterMiss);
    return 0;
  }
  const int count = static_cast<int>(hits.size());
  if (!clicking) return count;

  const Point point{hits.front().x + x_offset, hits.front().y + y_offset};
  context.automation->MoveTo(point.x, point.y);
  check_stop(context);
  ClickUntilDone(context);
  DelayPumping(context, kPauseAfterClick);
  // A stop during the first pause throws before this, leaving the previous point in place.
  context.last_click = point;
  DelayPumping(context, kPauseAfterClick);
  return count;
}

int CheckLeaveButton(RunContext& context) {
  const std::string leave_button =
      template_list(context, {"\\图片\\游戏中\\离开1_1.bmp", "\\图片\\游戏中\\离开1_2.bmp"});
  const int hits = ClickTemplate(context, {958, 25, 67, 41}, leave_button, 0, 0, 1);
  return hits > 0 && context.running.load() ? 1 : 0;
}

Point hero_cell_point(int hero_number) {
  constexpr int kCellsPerRow = 14;
  int column = hero_number % kCellsPerRow;
  // The last cell of a row has remainder 0: hero 14 becomes column 14, row 1, at (872, 358), while
  // hero 15 starts row 2 at (170, 430).
  if (column == 0) column = kCellsPerRow;
  int row = hero_number / kCellsPerRow;
  if (hero_number % kCellsPerRow != 0) row += 1;
  // A hero number typed into a box or the task file may be far beyond the
  // grid; its row is then worked out without overflowing and the point is
  // kept in range (it lies outside the window).
  const double y = 358.0 + 72.0 * (row - 1);
  return {170 + 54 * (column - 1), platform::to_integer(y)};
}

void ClickHeroCell(RunContext& context, int hero_number) {
  if (hero_number < 1) return;
  const Point point = hero_cell_point(hero_number);
  context.automation->MoveTo(point.x, point.y);
  check_stop(context);
  ClickUntilDone(context);
  DelayPumping(context, kPauseAfterHeroClick);
}

std::string template_list(const RunContext& context, std::initializer_list<const char*> paths) {
  std::string list;
  for (const char* path : paths) {
    if (!list.empty()) list += "|";
    list += context.resource_folder;
    list += path;
  }
  return list;
}

}  // namespace kethra::control
