#pragma once
// One component object's state: the bound window, the dictionaries, the
// picture folder, the template cache, the pointer and the last error. The COM
// object and the host's in-process object each own one; every method handler
// acts on it. Calls are serialised by the object's own lock, so it may be
// created on one thread and called from another.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "component/binding.h"
#include "component/errors.h"
#include "component/imaging/bitmap.h"
#include "component/imaging/dictionary.h"
#include "component/imaging/template_cache.h"

namespace kethra::component {

class Component {
 public:
  Component();
  ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  std::mutex& call_lock() { return call_lock_; }

  // The error code of the last call; fail() sets it and returns false so a
  // handler can `return fail(...)`-style.
  Error last_error() const { return last_error_; }
  void clear_error() { last_error_ = Error::None; }
  bool fail(Error why) {
    last_error_ = why;
    return false;
  }

  // Binding. display() and input() give the bound window's backends while the
  // window is alive, else nullptr with the error set (NotBound or WindowGone).
  void bind(Binding binding);
  void unbind();
  bool bound() const { return binding_.has_value(); }
  std::int64_t bound_window() const { return binding_ ? binding_->window : 0; }
  Display* display();
  Input* input();

  // Reads the client rectangle (left, top inclusive; right, bottom exclusive),
  // clamped to the client area. nullopt with the error set when nothing is bound,
  // the window is gone, or the rectangle misses the client area.
  struct Grab {
    imaging::Bitmap pixels;
    int left = 0, top = 0;  // client position of pixels (0, 0)
  };
  std::optional<Grab> grab(imaging::Rect area);

  // Where the pointer was last moved to, in client coordinates.
  int pointer_x = 0, pointer_y = 0;
  int mouse_delay_ms = 0;   // between a button's press and release
  int keypad_delay_ms = 0;  // between a key's press and release

  // SetPath's folder; relative picture, dictionary and ini paths start there.
  std::string base_path;
  std::string resolve(const std::string& path) const;

  imaging::DictionarySet dictionaries;
  imaging::TemplateCache& templates() { return templates_; }

  int id() const { return id_; }
  // Objects alive in this process.
  static int live_count();

 private:
  std::mutex call_lock_;
  Error last_error_ = Error::None;
  std::optional<Binding> binding_;
  imaging::TemplateCache templates_;
  int id_;
};

}  // namespace kethra::component
