// The main window as the handlers see it.
//
// Truth lives in the model: every control property is held here under one
// lock, and the visible Win32 controls are refreshed from it, never the other
// way round. The only writes that start in a control are the user's own edits
// (typing, ticking, choosing a page, an item or a row); the front end copies
// them into the model on the window thread before the event's handler runs.
//
// Threads:
//  - Reads (text, checked, ..., listview_get_text) are allowed on any thread;
//    they see the model as it stands.
//  - Writes on the window thread (the thread that opens the Window) apply at
//    once. Writes from any other thread (the worker, the initialisation
//    thread) are posted to the window thread in order and never wait for it;
//    they land when the window thread next runs its pending tasks: run(),
//    process_pending(), the real window's messages (any message loop,
//    a pumping wait included) or, on the host, platform::process_events().
//  - Handlers run on the window thread, one at a time; a handler that pumps
//    messages while it waits lets other events run meanwhile.
//
// Names are the controls' names of controls.h; an unknown name is a
// programming error and throws std::out_of_range at the call.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control/ui/controls.h"

namespace kethra::control::ui {

class WindowModel;
class FrontEnd;
struct Change;

struct EventArgs {
  int key_code = 0;   // KeyDown: the virtual key code (13 = Enter)
  int modifiers = 0;  // KeyDown: 1 Ctrl, 2 Shift, 4 Alt
};
using Handler = std::function<void(const EventArgs&)>;

enum class Presentation {
  Headless,  // the model only (native tests, the demo, portable tests under Wine)
  Native,    // Windows: the real window; host: same as Headless
};

class Window {
 public:
  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // ---- Life cycle (window thread) ----
  // Builds the controls as controls.h gives them, fires "created" and shows
  // the window. False when the real window cannot be made.
  bool open(Presentation presentation = Presentation::Native);
  // Fires "first activated" once. The Win32 window calls it on its first
  // activation; headless callers call it themselves.
  void activate();
  // Runs the message loop until the window is closed; returns 0.
  int run();
  // Runs every task posted so far (window thread only; elsewhere nothing).
  void process_pending();
  // Any thread. Fires "closing" on the window thread, then the window is gone
  // and run() returns. A second close does nothing.
  void close();
  bool is_open() const;
  bool is_window_thread() const;
  // Any thread: run `task` on the window thread; never waits. Tasks posted
  // after the window is gone are dropped.
  void post(std::function<void()> task);

  // ---- Handlers ----
  // Registers the callback for a handler name of the event table
  // ("StartStopToggle"). A later registration replaces an earlier one.
  void on(std::string_view handler_name, Handler handler);
  // True when a callback is registered under that handler name.
  bool has_handler(std::string_view handler_name) const;
  // Runs the handler the event table binds to the event, if one is registered
  // (window thread). True when a handler ran.
  bool raise(const char* control, EventKind event, const EventArgs& args = {});

  // ---- Properties ----
  // Text of edit boxes and labels, caption of buttons, check boxes, radio
  // buttons and group boxes: one property.
  std::string text(std::string_view control) const;
  void set_text(std::string_view control, std::string text);
  std::string caption(std::string_view control) const { return text(control); }
  void set_caption(std::string_view control, std::string text) { set_text(control, std::move(text)); }
  // Check boxes and radio buttons. Checking a radio button unchecks the others
  // of its group; unchecking one leaves its group without a checked button.
  bool checked(std::string_view control) const;
  void set_checked(std::string_view control, bool checked);
  bool disabled(std::string_view control) const;
  void set_disabled(std::string_view control, bool disabled);
  // Drop-down list: the selected item's index, kNoSelection for none. An index
  // outside the items selects none.
  int selection(std::string_view control) const;
  void set_selection(std::string_view control, int index);
  // Tab control 选择夹1: the page shown (0..3). Other values are ignored.
  int current_page() const;
  void set_current_page(int page);
  // The action log: moves the caret to the end and inserts `text` there.
  void edit_append_text(std::string_view control, std::string text);
  // Attaches a hover hint to a control through 气球提示框1. `icon` -1: none.
  void show_control_tip(std::string_view control, std::string text, int icon = -1);
  std::string control_tip(std::string_view control) const;

  // ---- List view (超级列表框1) ----
  int listview_item_count(std::string_view control) const;
  // The text of a cell; empty for a row or column that does not exist.
  std::string listview_get_text(std::string_view control, int row, int column) const;
  // The current (selected) row, -1 when none.
  int listview_current_row(std::string_view control) const;
  // Inserts an empty row before `position` (-1 or past the end: at the end)
  // and returns its index on the window thread; from another thread the row
  // is posted and -1 returned: use listview_append_row there.
  int listview_insert_item(std::string_view control, int position = -1);
  // Appends a whole row at once (cells past the columns are dropped), so a
  // row another thread adds at the same moment is never written over.
  void listview_append_row(std::string_view control, std::vector<std::string> cells);
  // Writes a cell; a row or column that does not exist is ignored.
  void listview_set_text(std::string_view control, int row, int column, std::string text);
  // Deletes a row; -1 or a row that does not exist: nothing happens.
  void listview_delete_item(std::string_view control, int row);
  void listview_clear(std::string_view control);
  // Makes a row current without raising "row selected" (-1: none).
  void listview_set_current_row(std::string_view control, int row);

  // ---- Message box through the platform, owned by the window ----
  // An empty caption shows the window's title. Flags and answers are those
  // of platform/message_box.h.
  int message_box(const std::string& text, const std::string& caption = "", unsigned flags = 0);
  // Answers every later box instead of showing it (tests on either build,
  // where a real box would wait for a user); an empty function shows them again.
  using MessageBoxAnswerer = std::function<int(const std::string& text, const std::string& caption, unsigned flags)>;
  void answer_message_boxes(MessageBoxAnswerer answerer);

  // ---- The user's actions (window thread) ----
  // What the front ends call for a user action, and what tests call to act as
  // the user: the model changes as the control would change, then the event
  // table's handler runs. A disabled control takes no action: false.
  // Click: buttons, check boxes (toggle), radio buttons (check).
  bool click(std::string_view control);
  bool type_text(std::string_view control, std::string text);   // edit boxes
  bool press_key(std::string_view control, int key_code, int modifiers = 0);
  bool choose_item(std::string_view control, int index);         // drop-down list
  // List view: makes `row` current (-1: none); "row selected" is raised only
  // when a row becomes selected, as the real list view reports it.
  bool select_row(std::string_view control, int row);
  bool select_page(int page);                                    // tab control

  // The window as text, UTF-8, one line per control, page by page.
  std::string to_text() const;
  // Windows, real window only: saves a picture of each page as a 24-bit BMP
  // named `prefix` + page index + ".bmp". False when any picture fails.
  bool save_page_pictures(const std::string& path_prefix);

  // The real window's handle (HWND) for tests and pictures; 0 when headless.
  std::uintptr_t native_handle() const;

  WindowModel& model();
  const WindowModel& model() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  void apply(std::function<void()> change);
  void show(const std::vector<Change>& changes);
};

// Registers the five mode radio button handlers (OnModeTowerClicked, ...):
// each writes the disabled state of 单选框_顺序 and then of 单选框_逆序, false
// for 通天塔 and true for the four others, and changes nothing else.
void register_mode_handlers(Window& window);

}  // namespace kethra::control::ui
