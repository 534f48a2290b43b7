// The operations every screen step of the flows and the battle is built
// from: search and click a template, wait while events go on, test for the
// battle screen's leave button, click a hero cell, click at a point, read a
// text, read a colour, find every hit of a template, capture a rectangle.
//
// Every wait, click loop and component call looks at the session's stop:
// once it is requested they throw platform::StopRequested, which unwinds the
// worker. None of them writes to the action log.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/catalogue_keys.h"
#include "play/geometry.h"
#include "play/session.h"

namespace kethra::play {

// ClickTemplate's region: left and top default to 0; the right edge is
// left + width when a width is given, else 792; the bottom edge top + height
// when a height is given, else 1034.
struct SearchArea {
  std::optional<int> left;
  std::optional<int> top;
  std::optional<int> width;
  std::optional<int> height;
};

// A catalogue region as ClickTemplate's area (left, top, width, height).
SearchArea area_of(const resources::Region& region);

// The pauses of ClickTemplate and ClickHeroCell, in milliseconds.
inline constexpr int kPauseAfterMiss = 300;
inline constexpr int kPauseAfterClick = 300;
inline constexpr int kPauseAfterHeroClick = 800;

// How often, and how far apart, a click the component reports as failed is
// tried again before the click is given up.
inline constexpr int kClickTries = 40;
inline constexpr int kClickRetryPauseMs = 25;

// Searches the area of the bound window for the template path list with
// FindPicEx and ClickTemplate's fixed settings. With find_only 0 it clicks
// the first hit at the hit plus the offsets (that point becomes the last
// click point) and pauses 300 + 300 ms, or pauses 300 ms when nothing is
// found; with find_only 1 it neither clicks nor pauses. Returns the number of
// hits, or 0 when it was to click and the click did not happen (the bound
// window is gone or the component kept refusing it); then the last click
// point stays. A hit entry without x and y counts as no hit.
int ClickTemplate(Session& session, const SearchArea& area, const std::string& path_list,
                  int x_offset = 0, int y_offset = 0, int find_only = 0);

// The same for a catalogue key, searched in its region `region_index`.
int ClickTemplate(Session& session, const TemplateKey& key, int x_offset = 0, int y_offset = 0,
                  int find_only = 0, std::size_t region_index = 0);

// Find-only ClickTemplate of a catalogue key: the number of hits.
int FindTemplate(Session& session, const TemplateKey& key, std::size_t region_index = 0);

// Every hit point of the templates in the area, in the component's order
// (template by template, each in scan order). No click, no pause.
std::vector<Point> FindAllHits(Session& session, const SearchArea& area, const std::string& path_list);
std::vector<Point> FindAllHits(Session& session, const TemplateKey& key, std::size_t region_index = 0);

// Waits `ms` milliseconds on the session's clock, then lets pending events
// run (after_wait). Returns true; throws StopRequested when the stop ends
// the wait.
bool DelayPumping(Session& session, int ms);

// 1 when the battle's leave button shows at the top right and the run is on.
int CheckLeaveButton(Session& session);

// Repeats LeftClick until the component reports success, at most kClickTries
// times kClickRetryPauseMs apart. True when a click went through; false when
// the bound window is gone or every try failed; throws at a stop.
bool ClickUntilDone(Session& session);

// MoveTo the point, then ClickUntilDone. No pause after.
bool ClickAt(Session& session, Point point);

// Clicks hero `hero_number` (1 and up, 14 a row) of the hero choice screen and
// waits 800 ms. A number below 1 has no cell and clicks nothing.
void ClickHeroCell(Session& session, int hero_number);

// The point ClickHeroCell clicks for a hero number of 1 and up.
Point hero_cell_point(int hero_number);

// The hit points of FindPicEx's hit list ("id,x,y|id,x,y"): the second and
// third pieces of each entry; an entry with fewer than three pieces is no hit.
std::vector<Point> parse_hit_list(const std::string& hit_list);

// Sets the dictionaries of the resource folder (1.txt as dictionary 0, 2.txt
// as 1, 3.txt as 2) and puts dictionary 0 in use.
void SetDictionaries(Session& session);

// The component's Ocr of the rectangle with the current dictionary, as it
// comes (blanks included); "" when nothing is read or the window is gone.
std::string Ocr(Session& session, const RectLTRB& rect, const std::string& colours, double similarity);

// Reads region `region_index` of a catalogue text key with its colours and
// similarity. A key of dictionary 1 or 2 switches to it (UseDict) for the
// read and back to 0 after; dictionary 0 reads with the current one.
std::string ReadText(Session& session, const TextKey& key, std::size_t region_index = 0);

// A catalogue region as Ocr's and Capture's rectangle.
RectLTRB rect_of(const resources::Region& region);

// The colour at the point, six lowercase hex digits "rrggbb"; "" when the
// component gives none (no window bound, window gone, point outside).
std::string GetColor(Session& session, Point point);

// True when the colour at the point is exactly `rrggbb`. An empty read is
// never equal.
bool ColorIs(Session& session, Point point, std::string_view rrggbb);

// Saves the rectangle of the bound window as a BMP file (GBK path). True
// when the component wrote it.
bool Capture(Session& session, const RectLTRB& rect, const std::string& file);

// The seats of the battle table (seat 1 to 13): where a seat's mark colour is
// read and where a seat is clicked.
inline constexpr int kSeatCount = 13;
Point seat_point(int seat);

}  // namespace kethra::play
