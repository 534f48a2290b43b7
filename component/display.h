#pragma once
// What the component sees of a bound window: its client area as pixels.
// Win32: GDI from the window's DC. Host: the practice game's current frame.
#include <string>
#include <vector>

#include "component/imaging/bitmap.h"

namespace kethra::component {

class Display {
 public:
  virtual ~Display() = default;
  // False once the window is gone; every later call then fails cleanly.
  virtual bool alive() const = 0;
  virtual int client_width() const = 0;
  virtual int client_height() const = 0;
  // Copies the asked client rectangle (clamped to the client area) into out,
  // whose size becomes the clamped rectangle's. False when nothing could be read.
  virtual bool capture(const imaging::Rect& area, imaging::Bitmap& out) = 0;
  // Told after every picture search on this window: the template paths as the
  // caller gave them (GBK, resolved), the client rectangle searched and the
  // number of hits. A window that keeps a record of what was looked for (the
  // practice game's transcript) listens; others ignore it.
  virtual void note_search(const std::vector<std::string>& paths, const imaging::Rect& area, int hits) {
    (void)paths, (void)area, (void)hits;
  }
};

}  // namespace kethra::component
