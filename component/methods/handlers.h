/*
 * Declares the functions behind the method table, all with the one Handler signature that the
 * guarded template takes. A handler may index args up to its declared arity without a check,
 * because guarded has compared the count before calling it. The handlers work together through the
 * Component: a bind decides which window later grabs and input act on, and failures are recorded
 * there with self.fail while the return value reports them as well. Called without guarded, a
 * handler would have neither the lock nor the barrier against exceptions.
 */
#pragma once
// Handlers of the methods this component does, one per method. Each runs under
// the object's lock with the arguments already converted to the declared types
// and counted (methods/guard.h); out-integers are written into args[k].i.
#include <span>

#include "component/component.h"
#include "component/methods/method.h"

namespace kethra::component::handlers {

Value ver(Component& self, std::span<Value> args);
Value set_path(Component& self, std::span<Value> args);
Value ocr(Component& self, std::span<Value> args);
Value find_str(Component& self, std::span<Value> args);
Value get_client_rect(Component& self, std::span<Value> args);
Value use_dict(Component& self, std::span<Value> args);
Value get_base_path(Component& self, std::span<Value> args);
// args[4] names the file and is resolved through the component's path; an empty name is
// BadArgument, a failed write FileFailed.
Value capture(Component& self, std::span<Value> args);
// Takes a virtual-key code from 1 to 0xFE; key_press_char takes a name instead.
Value key_press(Component& self, std::span<Value> args);
Value key_down(Component& self, std::span<Value> args);
Value key_up(Component& self, std::span<Value> args);
Value left_click(Component& self, std::span<Value> args);
Value right_click(Component& self, std::span<Value> args);
Value middle_click(Component& self, std::span<Value> args);
Value left_double_click(Component& self, std::span<Value> args);
// Does not release the button. A drag is left_down, move_to, then left_up.
Value left_down(Component& self, std::span<Value> args);
Value left_up(Component& self, std::span<Value> args);
Value right_down(Component& self, std::span<Value> args);
Value right_up(Component& self, std::span<Value> args);
Value move_to(Component& self, std::span<Value> args);
// Moves relative to the last point the component stored, not to the system pointer.
Value move_r(Component& self, std::span<Value> args);
Value get_color(Component& self, std::span<Value> args);
Value get_color_bgr(Component& self, std::span<Value> args);
// Works on the text alone, so it needs no bound window.
Value rgb_to_bgr(Component& self, std::span<Value> args);
Value bgr_to_rgb(Component& self, std::span<Value> args);
Value un_bind_window(Component& self, std::span<Value> args);
// Here 0 means a match, the reverse of the handlers that return 1 for success.
Value cmp_color(Component& self, std::span<Value> args);
Value client_to_screen(Component& self, std::span<Value> args);
Value screen_to_client(Component& self, std::span<Value> args);
// Arguments: rectangle in 0 to 3, colour spec in 4, similarity in 5, direction in 6, and the hit's
// x and y written to 7 and 8.
Value find_color(Component& self, std::span<Value> args);
Value find_color_ex(Component& self, std::span<Value> args);
Value set_show_error_msg(Component& self, std::span<Value> args);
Value get_client_size(Component& self, std::span<Value> args);
Value move_window(Component& self, std::span<Value> args);
Value get_ave_rgb(Component& self, std::span<Value> args);
Value get_foreground_window(Component& self, std::span<Value> args);
Value get_window_state(Component& self, std::span<Value> args);
Value set_window_text(Component& self, std::span<Value> args);
Value set_window_size(Component& self, std::span<Value> args);
Value get_window_rect(Component& self, std::span<Value> args);
Value get_window_title(Component& self, std::span<Value> args);
Value get_window_class(Component& self, std::span<Value> args);
// Gives 0 if even one path of the list cannot be read.
Value load_pic(Component& self, std::span<Value> args);
// Empties the whole picture cache, whatever file is named.
Value free_pic(Component& self, std::span<Value> args);
Value wheel_up(Component& self, std::span<Value> args);
Value wheel_down(Component& self, std::span<Value> args);
Value set_mouse_delay(Component& self, std::span<Value> args);
Value set_keypad_delay(Component& self, std::span<Value> args);
Value get_path(Component& self, std::span<Value> args);
Value set_dict(Component& self, std::span<Value> args);
// Returns the list position of the picture found, so 0 is a hit and -1 the miss. Testing the
// result for nonzero would get both wrong.
Value find_pic(Component& self, std::span<Value> args);
Value find_pic_ex(Component& self, std::span<Value> args);
Value set_client_size(Component& self, std::span<Value> args);
Value find_multi_color(Component& self, std::span<Value> args);
Value find_multi_color_ex(Component& self, std::span<Value> args);
Value find_color_e(Component& self, std::span<Value> args);
Value find_pic_e(Component& self, std::span<Value> args);
Value get_time(Component& self, std::span<Value> args);
Value get_screen_width(Component& self, std::span<Value> args);
Value get_screen_height(Component& self, std::span<Value> args);
// Writes to args[0] and args[1] only when there is an input; otherwise they keep what the caller
// passed.
Value get_cursor_pos(Component& self, std::span<Value> args);
Value bind_window(Component& self, std::span<Value> args);
Value find_window(Component& self, std::span<Value> args);
Value get_screen_depth(Component& self, std::span<Value> args);
Value find_window_ex(Component& self, std::span<Value> args);
Value get_window_process_id(Component& self, std::span<Value> args);
Value get_pic_size(Component& self, std::span<Value> args);
Value get_id(Component& self, std::span<Value> args);
Value get_now_dict(Component& self, std::span<Value> args);
Value is64_bit(Component& self, std::span<Value> args);
Value get_color_num(Component& self, std::span<Value> args);
Value get_dict_count(Component& self, std::span<Value> args);
Value get_last_error(Component& self, std::span<Value> args);
Value read_ini(Component& self, std::span<Value> args);
Value write_ini(Component& self, std::span<Value> args);
Value delay(Component& self, std::span<Value> args);
// Unlike un_bind_window, needs the handle of the window that is bound.
Value force_un_bind_window(Component& self, std::span<Value> args);
Value read_file(Component& self, std::span<Value> args);
Value key_down_char(Component& self, std::span<Value> args);
Value key_up_char(Component& self, std::span<Value> args);
Value key_press_char(Component& self, std::span<Value> args);
Value is_bind(Component& self, std::span<Value> args);
Value get_dm_count(Component& self, std::span<Value> args);
Value clear_dict(Component& self, std::span<Value> args);
Value get_dict(Component& self, std::span<Value> args);
Value delete_file(Component& self, std::span<Value> args);
Value get_bind_window(Component& self, std::span<Value> args);
Value delays(Component& self, std::span<Value> args);

}  // namespace kethra::component::handlers
