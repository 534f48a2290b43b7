#include "control/ui/window.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "control/ui/front_end.h"
#include "control/ui/window_model.h"
#include "platform/message_box.h"
#include "platform/text.h"

namespace kethra::control::ui {

int FrontEnd::message_box(const std::string& text, const std::string& caption, unsigned flags) {
  return platform::message_box(text, caption, flags);
}

struct Window::State {
  WindowModel model;
  std::thread::id window_thread = std::this_thread::get_id();

  std::mutex mutex;  // guards everything below
  std::condition_variable tasks_ready;
  std::deque<std::function<void()>> tasks;
  std::map<std::string, Handler, std::less<>> handlers;
  MessageBoxAnswerer answerer;
  std::unique_ptr<FrontEnd> front_end;
  bool open = false;
  bool closed = false;
  bool first_activated = false;
};

namespace {

const ControlSpec& spec_of(std::string_view name) {
  const ControlSpec* spec = find_control(name);
  if (spec == nullptr) throw std::out_of_range("no control named " + platform::gbk_to_utf8(name));
  return *spec;
}

// The action log is the program's to write; the user only reads it.
bool is_editable(const ControlSpec& spec) { return spec.kind == ControlKind::Edit; }

// Cuts a typed text to the box's limit without splitting a character.
std::string limited(const ControlSpec& spec, std::string text) {
  if (spec.text_limit <= 0 || text.size() <= static_cast<std::size_t>(spec.text_limit)) return text;
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end + platform::gbk_char_length(text, end);
    if (next > static_cast<std::size_t>(spec.text_limit)) break;
    end = next;
  }
  text.resize(end);
  return text;
}

}  // namespace

Window::Window() : state_(std::make_shared<State>()) {}

Window::~Window() {
  std::unique_ptr<FrontEnd> front_end;
  {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->tasks.clear();
    front_end = std::move(state_->front_end);
  }
  front_end.reset();
}

WindowModel& Window::model() { return state_->model; }
const WindowModel& Window::model() const { return state_->model; }

bool Window::is_window_thread() const { return std::this_thread::get_id() == state_->window_thread; }

bool Window::is_open() const {
  std::lock_guard lock(state_->mutex);
  return state_->open && !state_->closed;
}

bool Window::open(Presentation presentation) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->open || state_->closed) return false;
  }
  state_->window_thread = std::this_thread::get_id();
  std::unique_ptr<FrontEnd> front_end = presentation == Presentation::Native ? make_native_front_end(*this)
                                                                             : make_headless_front_end(*this);
  if (!front_end || !front_end->create()) return false;
  {
    std::lock_guard lock(state_->mutex);
    state_->front_end = std::move(front_end);
    state_->open = true;
  }
  raise(nullptr, EventKind::Created);
  state_->front_end->show();
  return true;
}

void Window::activate() {
  if (!is_window_thread()) {
    post([this] { activate(); });
    return;
  }
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->open || state_->closed || state_->first_activated) return;
    state_->first_activated = true;
  }
  raise(nullptr, EventKind::FirstActivated);
}

void Window::post(std::function<void()> task) {
  std::lock_guard lock(state_->mutex);
  if (state_->closed) return;
  // One wake per batch: process_pending() runs until it sees the queue empty,
  // so only a task that finds it empty needs to wake the window thread. A
  // busy worker thus never floods the window's message queue.
  const bool first = state_->tasks.empty();
  state_->tasks.push_back(std::move(task));
  state_->tasks_ready.notify_all();
  if (first && state_->front_end) state_->front_end->wake();
}

void Window::process_pending() {
  if (!is_window_thread()) return;
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(state_->mutex);
      if (state_->tasks.empty()) return;
      task = std::move(state_->tasks.front());
      state_->tasks.pop_front();
    }
    task();
  }
}

int Window::run() {
  FrontEnd* front_end = nullptr;
  {
    std::lock_guard lock(state_->mutex);
    front_end = state_->front_end.get();
  }
  if (front_end != nullptr && front_end->run_loop()) {
    process_pending();
    return 0;
  }
  for (;;) {
    process_pending();
    std::unique_lock lock(state_->mutex);
    if (state_->closed || !state_->open) return 0;
    state_->tasks_ready.wait(lock, [this] { return state_->closed || !state_->tasks.empty(); });
    if (state_->closed) return 0;
  }
}

void Window::close() {
  if (!is_window_thread()) {
    post([this] { close(); });
    return;
  }
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->open || state_->closed) return;
  }
  raise(nullptr, EventKind::Closing);
  // The front end object stays until the Window goes: close() may be called
  // from inside its own window procedure.
  FrontEnd* front_end = nullptr;
  {
    std::lock_guard lock(state_->mutex);
    state_->closed = true;
    state_->tasks.clear();
    state_->tasks_ready.notify_all();
    front_end = state_->front_end.get();
  }
  if (front_end != nullptr) front_end->destroy();
}

void Window::on(std::string_view handler_name, Handler handler) {
  std::lock_guard lock(state_->mutex);
  state_->handlers[std::string(handler_name)] = std::move(handler);
}

bool Window::has_handler(std::string_view handler_name) const {
  std::lock_guard lock(state_->mutex);
  auto it = state_->handlers.find(handler_name);
  return it != state_->handlers.end() && it->second;
}

bool Window::raise(const char* control, EventKind event, const EventArgs& args) {
  const char* name = handler_for(control, event);
  if (name == nullptr) return false;
  Handler handler;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->handlers.find(std::string_view(name));
    if (it == state_->handlers.end() || !it->second) return false;
    handler = it->second;
  }
  if (!is_window_thread()) {
    post([handler, args] { handler(args); });
    return true;
  }
  handler(args);
  return true;
}

// Runs a model change now on the window thread, posted from anywhere else;
// the front end is refreshed from what changed.
void Window::apply(std::function<void()> change) {
  if (is_window_thread()) {
    change();
  } else {
    post(std::move(change));
  }
}

// Hands every change to the front end, outside the model's lock.
void Window::show(const std::vector<Change>& changes) {
  FrontEnd* front_end = nullptr;
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->closed) front_end = state_->front_end.get();
  }
  if (front_end == nullptr) return;
  for (const Change& change : changes) front_end->refresh(change);
}

std::string Window::text(std::string_view control) const { return state_->model.text(spec_of(control)); }
bool Window::checked(std::string_view control) const { return state_->model.checked(spec_of(control)); }
bool Window::disabled(std::string_view control) const { return state_->model.disabled(spec_of(control)); }
int Window::selection(std::string_view control) const { return state_->model.selection(spec_of(control)); }
int Window::current_page() const { return state_->model.page(); }
std::string Window::control_tip(std::string_view control) const { return state_->model.tip(spec_of(control)); }
int Window::listview_item_count(std::string_view control) const {
  return state_->model.row_count(spec_of(control));
}
std::string Window::listview_get_text(std::string_view control, int row, int column) const {
  return state_->model.cell(spec_of(control), row, column);
}
int Window::listview_current_row(std::string_view control) const {
  return state_->model.current_row(spec_of(control));
}

void Window::set_text(std::string_view control, std::string text) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, text = std::move(text)]() mutable { show(state_->model.set_text(*spec, std::move(text))); });
}
void Window::set_checked(std::string_view control, bool checked) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, checked] { show(state_->model.set_checked(*spec, checked)); });
}
void Window::set_disabled(std::string_view control, bool disabled) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, disabled] { show(state_->model.set_disabled(*spec, disabled)); });
}
void Window::set_selection(std::string_view control, int index) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, index] { show(state_->model.set_selection(*spec, index)); });
}
void Window::set_current_page(int page) {
  apply([this, page] { show(state_->model.set_page(page)); });
}
void Window::edit_append_text(std::string_view control, std::string text) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, text = std::move(text)] { show(state_->model.append_text(*spec, text)); });
}
void Window::show_control_tip(std::string_view control, std::string text, int icon) {
  (void)icon;  // the hints are shown without an icon either way
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, text = std::move(text)]() mutable { show(state_->model.set_tip(*spec, std::move(text))); });
}
int Window::listview_insert_item(std::string_view control, int position) {
  const ControlSpec* spec = &spec_of(control);
  if (!is_window_thread()) {
    post([this, spec, position] { show(state_->model.insert_row(*spec, position)); });
    return -1;
  }
  int index = -1;
  show(state_->model.insert_row(*spec, position, &index));
  return index;
}
void Window::listview_append_row(std::string_view control, std::vector<std::string> cells) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, cells = std::move(cells)]() mutable {
    show(state_->model.append_row(*spec, std::move(cells)));
  });
}
void Window::listview_set_text(std::string_view control, int row, int column, std::string text) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, row, column, text = std::move(text)]() mutable {
    show(state_->model.set_cell(*spec, row, column, std::move(text)));
  });
}
void Window::listview_delete_item(std::string_view control, int row) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, row] { show(state_->model.delete_row(*spec, row)); });
}
void Window::listview_clear(std::string_view control) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec] { show(state_->model.clear_rows(*spec)); });
}
void Window::listview_set_current_row(std::string_view control, int row) {
  const ControlSpec* spec = &spec_of(control);
  apply([this, spec, row] { show(state_->model.set_current_row(*spec, row)); });
}

void Window::answer_message_boxes(MessageBoxAnswerer answerer) {
  std::lock_guard lock(state_->mutex);
  state_->answerer = std::move(answerer);
}

int Window::message_box(const std::string& text, const std::string& caption, unsigned flags) {
  const std::string shown_caption = caption.empty() ? std::string(kWindowTitle) : caption;
  FrontEnd* front_end = nullptr;
  MessageBoxAnswerer answerer;
  {
    std::lock_guard lock(state_->mutex);
    front_end = state_->closed ? nullptr : state_->front_end.get();
    answerer = state_->answerer;
  }
  if (answerer) return answerer(text, shown_caption, flags);
  if (front_end != nullptr && is_window_thread()) return front_end->message_box(text, shown_caption, flags);
  return platform::message_box(text, shown_caption, flags);
}

bool Window::click(std::string_view control) {
  const ControlSpec& spec = spec_of(control);
  if (state_->model.disabled(spec)) return false;
  switch (spec.kind) {
    case ControlKind::Button:
      break;
    case ControlKind::CheckBox:
      show(state_->model.set_checked(spec, !state_->model.checked(spec)));
      break;
    case ControlKind::RadioButton:
      show(state_->model.set_checked(spec, true));
      break;
    default:
      return false;
  }
  raise(spec.name, EventKind::Clicked);
  return true;
}

bool Window::type_text(std::string_view control, std::string text) {
  const ControlSpec& spec = spec_of(control);
  if (!is_editable(spec) || state_->model.disabled(spec)) return false;
  show(state_->model.set_text(spec, limited(spec, std::move(text))));
  return true;
}

bool Window::press_key(std::string_view control, int key_code, int modifiers) {
  const ControlSpec& spec = spec_of(control);
  if (state_->model.disabled(spec)) return false;
  raise(spec.name, EventKind::KeyDown, EventArgs{key_code, modifiers});
  return true;
}

bool Window::choose_item(std::string_view control, int index) {
  const ControlSpec& spec = spec_of(control);
  if (spec.kind != ControlKind::DropDownList || state_->model.disabled(spec)) return false;
  if (index < 0 || index >= static_cast<int>(spec.items.size())) return false;
  show(state_->model.set_selection(spec, index));
  return true;
}

bool Window::select_row(std::string_view control, int row) {
  const ControlSpec& spec = spec_of(control);
  if (spec.kind != ControlKind::ListView || state_->model.disabled(spec)) return false;
  if (row < -1 || row >= state_->model.row_count(spec)) return false;
  // "Row selected" is for a row that becomes selected: not for a click that
  // leaves no row selected, nor for the row that already is.
  const bool becomes_selected = row >= 0 && state_->model.current_row(spec) != row;
  show(state_->model.set_current_row(spec, row));
  if (becomes_selected) raise(spec.name, EventKind::RowSelected);
  return true;
}

bool Window::select_page(int page) {
  if (page < 0 || page >= kPageCount) return false;
  show(state_->model.set_page(page));
  return true;
}

std::uintptr_t Window::native_handle() const {
  std::lock_guard lock(state_->mutex);
  return state_->front_end && !state_->closed ? state_->front_end->native_handle() : 0;
}

std::string Window::to_text() const { return state_->model.to_text(); }

bool Window::save_page_pictures(const std::string& path_prefix) {
  FrontEnd* front_end = nullptr;
  {
    std::lock_guard lock(state_->mutex);
    front_end = state_->front_end.get();
  }
  return front_end != nullptr && is_window_thread() && front_end->save_page_pictures(path_prefix);
}

}  // namespace kethra::control::ui
