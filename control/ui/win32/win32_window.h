// The real main window: Win32 common controls built from the control table
// and refreshed from the model. A window is a class: `this` is bound at
// WM_NCCREATE and each message has its handler.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "control/ui/front_end.h"

namespace kethra::control::ui {

// Window messages of our own.
inline constexpr UINT kWakeMessage = WM_APP + 1;  // run the Window's posted tasks

class Win32Window : public FrontEnd {
 public:
  explicit Win32Window(Window& window);
  ~Win32Window() override;

  bool create() override;
  void show() override;
  void refresh(const Change& change) override;
  void wake() override;
  bool run_loop() override;
  void destroy() override;
  bool save_page_pictures(const std::string& path_prefix) override;
  int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
  std::uintptr_t native_handle() const override { return reinterpret_cast<std::uintptr_t>(hwnd_.load()); }

  // The child window of a control of the table (nullptr for units not shown).
  HWND control_window(const ControlSpec& spec) const;

 private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK key_down_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                        UINT_PTR subclass_id, DWORD_PTR self);
  static LRESULT CALLBACK group_box_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR subclass_id, DWORD_PTR self);
  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
  bool on_create();
  void on_command(int id, int code, HWND control);
  LRESULT on_notify(const NMHDR& header);
  LRESULT on_color_static(HDC dc, HWND control);
  void on_draw_item(const DRAWITEMSTRUCT& item);

  const ControlSpec* spec_of_id(int id) const;
  std::size_t index_of(const ControlSpec& spec) const;
  void refresh_all();
  void show_page(int page);
  void refresh_text(const ControlSpec& spec);
  void refresh_rows(const ControlSpec& spec);
  void refresh_current_row(const ControlSpec& spec);
  void refresh_tip(const ControlSpec& spec);

  Window& window_;
  std::atomic<HWND> hwnd_{nullptr};  // wake() reads it from any thread
  HWND tips_ = nullptr;
  HFONT font_ = nullptr;
  HBRUSH background_ = nullptr;
  std::vector<HWND> controls_;        // by index in all_controls()
  std::vector<bool> tip_attached_;
  int refreshing_ = 0;                // > 0 while the model writes into controls
  bool destroyed_ = false;
  bool activated_ = false;
};

}  // namespace kethra::control::ui
