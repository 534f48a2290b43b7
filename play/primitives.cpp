/*
 * Turns the session's automation object into the steps that play code is built from: finding and
 * clicking templates, waiting, reading text and colours, and capturing. Keys are resolved through
 * Templates and Texts, and every picture search goes through find_pictures, whose hit string
 * parse_hit_list turns into points. CheckStop follows the automation calls before their results
 * are used, and a wait cut short throws StopRequested instead of returning false. SetDictionaries
 * leaves dictionary 0 in use, the state ReadText relies on and restores.
 */
#include "play/primitives.h"

#include "bridge/automation_wrapper.h"
#include "platform/clock.h"
#include "platform/text.h"
#include "platform/threads.h"
#include "play/keys.h"

namespace kethra::play {

namespace {

// ClickTemplate's fixed search settings and its default edges.
const resources::SearchSettings& click_template_settings() {
  static const resources::SearchSettings settings = resources::settings_of(resources::Search::find_pic_ex);
  return settings;
}

struct Edges {
  int left, top, right, bottom;
};

// Each missing value falls back to the default region on its own. A width counts from the left
// edge actually used: left 100 with width 50 gives right 150, while left 100 without a width
// reaches the default right edge.
Edges edges_of(const SearchArea& area) {
  static const resources::Region whole = resources::default_region("");
  const int left = area.left.value_or(whole.left);
  const int top = area.top.value_or(whole.top);
  const int right = area.width ? left + *area.width : whole.right();
  const int bottom = area.height ? top + *area.height : whole.bottom();
  return {left, top, right, bottom};
}

std::string find_pictures(Session& session, const SearchArea& area, const std::string& path_list) {
  const Edges edges = edges_of(area);
  const resources::SearchSettings& settings = click_template_settings();
  std::string found = session.automation.FindPicEx(edges.left, edges.top, edges.right, edges.bottom, path_list,
                                                   settings.tolerance, settings.similarity, settings.direction);
  CheckStop(session);
  return found;
}

}  // namespace

SearchArea area_of(const resources::Region& region) {
  return {region.left, region.top, region.width, region.height};
}

RectLTRB rect_of(const resources::Region& region) {
  return {region.left, region.top, region.right(), region.bottom()};
}

// Entries are separated by "|" and their fields by ",", with x and y in the second and third:
// "0,100,200|1,300,40" gives (100, 200) and (300, 40). An entry with fewer than three fields is
// dropped.
std::vector<Point> parse_hit_list(const std::string& hit_list) {
  std::vector<Point> hits;
  for (const std::string& entry : platform::split_text(hit_list, "|")) {
    const std::vector<std::string> pieces = platform::split_text(entry, ",");
    if (pieces.size() < 3) continue;
    hits.push_back({platform::to_integer(pieces[1]), platform::to_integer(pieces[2])});
  }
  return hits;
}

// The result is always true; a stop during the wait leaves by exception. after_wait, when set,
// runs only after a wait that ran its full time.
bool DelayPumping(Session& session, int ms) {
  if (!session.clock.wait_ms(ms, session.stop)) throw platform::StopRequested();
  if (session.after_wait) session.after_wait();
  CheckStop(session);
  return true;
}

bool ClickUntilDone(Session& session) {
  for (int attempt = 1;; ++attempt) {
    const int clicked = session.automation.LeftClick();
    CheckStop(session);
    if (clicked != 0) return true;
    // Checked before the pause, so the last failed try, or a window that has gone, returns at once
    // without another wait.
    if (attempt >= kClickTries || BoundWindowGone(session)) return false;
    if (!session.clock.wait_ms(kClickRetryPauseMs, session.stop)) throw platform::StopRequested();
  }
}

bool ClickAt(Session& session, Point point) {
  // LeftClick takes no position, so the pointer has to be moved first; the retries then click at
  // that same place.
  session.automation.MoveTo(point.x, point.y);
  CheckStop(session);
  return ClickUntilDone(session);
}

int ClickTemplate(Session& session, const SearchArea& area, const std::string& path_list, int x_offset,
                  int y_offset, int find_only) {
  // Only the value 1 means looking without clicking; any other value clicks. A look moves nothing
  // and adds no pause, even on a miss.
  const bool clicking = find_only != 1;
  const std::vector<Point> hits = parse_hit_list(find_pictures(session, area, path_list));
  if (hits.empty()) {
    if (clicking) DelayPumping(session, kPauseAfterMiss);
    return 0;
  }
  const int count = static_cast<int>(hits.size());
  if (!clicking) return count;

  // Only the first hit is clicked, shifted by the offsets, although the return value counts all
  // hits.
  const Point point{hits.front().x + x_offset, hits.front().y + y_offset};
  if (!ClickAt(session, point)) {
    // Nothing was clicked: the step is a miss.
    DelayPumping(session, kPauseAfterMiss);
    return 0;
  }
  DelayPumping(session, kPauseAfterClick);
  // Set between the two pauses: a stop during the first one leaves the previous last_click in
  // place.
  session.last_click = point;
  DelayPumping(session, kPauseAfterClick);
  return count;
}

int ClickTemplate(Session& session, const TemplateKey& key, int x_offset, int y_offset, int find_only,
                  std::size_t region_index) {
  // The key is looked up again on each call, and a missing template or region index throws
  // CatalogueError before the screen is searched.
  const TemplateSearch search = Templates(session, key);
  return ClickTemplate(session, area_of(search.region(region_index)), search.path_list, x_offset, y_offset,
                       find_only);
}

int FindTemplate(Session& session, const TemplateKey& key, std::size_t region_index) {
  return ClickTemplate(session, key, 0, 0, 1, region_index);
}

std::vector<Point> FindAllHits(Session& session, const SearchArea& area, const std::string& path_list) {
  return parse_hit_list(find_pictures(session, area, path_list));
}

std::vector<Point> FindAllHits(Session& session, const TemplateKey& key, std::size_t region_index) {
  const TemplateSearch search = Templates(session, key);
  return FindAllHits(session, area_of(search.region(region_index)), search.path_list);
}

int CheckLeaveButton(Session& session) {
  const int hits = FindTemplate(session, keys::kLeaveButton);
  // The search runs in either case; a visible button still gives 0 once running is false.
  return hits > 0 && session.running.load() ? 1 : 0;
}

// Hero numbers start at 1 and fill rows of 14. Number 14 has remainder 0, so it becomes column 14
// of row 1, at (872, 358); number 15 opens row 2 at (170, 430).
Point hero_cell_point(int hero_number) {
  constexpr int kCellsPerRow = 14;
  int column = hero_number % kCellsPerRow;
  if (column == 0) column = kCellsPerRow;
  int row = hero_number / kCellsPerRow;
  if (hero_number % kCellsPerRow != 0) row += 1;
  // A hero number typed into a box or the task file may be far beyond the
  // grid; its row is then worked out without overflowing and the point is
  // kept in range (it lies outside the window).
  const double y = 358.0 + 72.0 * (row - 1);
  return {170 + 54 * (column - 1), platform::to_integer(y)};
}

void ClickHeroCell(Session& session, int hero_number) {
  // Numbers below 1 mean no click and no pause. For the rest the pause follows whether or not the
  // click succeeded.
  if (hero_number < 1) return;
  ClickAt(session, hero_cell_point(hero_number));
  DelayPumping(session, kPauseAfterHeroClick);
}

void SetDictionaries(Session& session) {
  session.automation.SetDict(0, session.resource_folder + "1.txt");
  session.automation.SetDict(1, session.resource_folder + "2.txt");
  session.automation.SetDict(2, session.resource_folder + "3.txt");
  session.automation.UseDict(0);
  CheckStop(session);
}

std::string Ocr(Session& session, const RectLTRB& rect, const std::string& colours, double similarity) {
  std::string text = session.automation.Ocr(rect.left, rect.top, rect.right, rect.bottom, colours, similarity);
  CheckStop(session);
  return text;
}

std::string ReadText(Session& session, const TextKey& key, std::size_t region_index) {
  const TextArea area = Texts(session, key);
  const RectLTRB rect = rect_of(area.region(region_index));
  // Dictionary 0 is read without being selected, which works only while every other read puts it
  // back, as the lines below do.
  if (area.dictionary == 0) return Ocr(session, rect, area.colours, area.similarity);
  session.automation.UseDict(area.dictionary);
  CheckStop(session);
  std::string text = Ocr(session, rect, area.colours, area.similarity);
  session.automation.UseDict(0);
  CheckStop(session);
  return text;
}

std::string GetColor(Session& session, Point point) {
  std::string colour = session.automation.GetColor(point.x, point.y);
  CheckStop(session);
  return colour;
}

bool ColorIs(Session& session, Point point, std::string_view rrggbb) {
  const std::string colour = GetColor(session, point);
  // An empty colour never matches, even against an empty rrggbb. The comparison is exact,
  // including the case of the hex letters.
  return !colour.empty() && colour == rrggbb;
}

bool Capture(Session& session, const RectLTRB& rect, const std::string& file) {
  const int written = session.automation.Capture(rect.left, rect.top, rect.right, rect.bottom, file);
  CheckStop(session);
  return written != 0;
}

Point seat_point(int seat) {
  static constexpr Point kSeats[kSeatCount] = {{870, 202}, {870, 192}, {641, 45}, {586, 45}, {438, 45},
                                               {435, 45},  {322, 45},  {233, 45}, {230, 45}, {25, 45},
                                               {25, 195},  {25, 205},  {25, 273}};
  // Seats count from 1, so seat 1 is the first table entry, (870, 202). A number outside the range
  // gives the default point (0, 0).
  if (seat < 1 || seat > kSeatCount) return {};
  return kSeats[seat - 1];
}

}  // namespace kethra::play
