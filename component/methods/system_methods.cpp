// The object itself, its folder, settings files, time and waits.
#include <stop_token>

#include "component/methods/arguments.h"
#include "component/methods/handlers.h"
#include "component/system_info.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/random.h"

namespace kethra::component::handlers {
namespace {
constexpr char kVersion[] = "kethra-dm 1.0";

bool wait(int ms) {
  if (ms < 0) return false;
  platform::current_clock().wait_ms(ms, std::stop_token{});
  return true;
}
}  // namespace

Value ver(Component&, std::span<Value>) { return text_result(kVersion); }
Value get_id(Component& self, std::span<Value>) { return int_result(self.id()); }
Value get_dm_count(Component&, std::span<Value>) { return int_result(Component::live_count()); }
Value get_last_error(Component& self, std::span<Value>) { return int_result(static_cast<int>(self.last_error())); }

// The folder is kept only when it exists.
Value set_path(Component& self, std::span<Value> args) {
  if (!args[0].text.empty() && !platform::directory_exists(args[0].text)) return ok_result(self.fail(Error::FileFailed));
  self.base_path = args[0].text;
  return ok_result(true);
}

Value get_path(Component& self, std::span<Value>) { return text_result(self.base_path); }
Value get_base_path(Component&, std::span<Value>) { return text_result(component_folder()); }

Value read_ini(Component& self, std::span<Value> args) {
  return text_result(platform::read_ini_item(self.resolve(args[2].text), args[0].text, args[1].text));
}

Value write_ini(Component& self, std::span<Value> args) {
  if (!platform::write_ini_item(self.resolve(args[3].text), args[0].text, args[1].text, args[2].text))
    return ok_result(self.fail(Error::FileFailed));
  return ok_result(true);
}

// The whole file as text (GBK bytes as stored).
Value read_file(Component& self, std::span<Value> args) {
  auto content = platform::read_file(self.resolve(args[0].text));
  if (!content) {
    self.fail(Error::FileFailed);
    return text_result("");
  }
  return text_result(std::move(*content));
}

Value delete_file(Component& self, std::span<Value> args) {
  const std::string path = self.resolve(args[0].text);
  if (args[0].text.empty() || !platform::file_exists(path) || !platform::remove_file(path))
    return ok_result(self.fail(Error::FileFailed));
  return ok_result(true);
}

Value delay(Component& self, std::span<Value> args) {
  return ok_result(wait(args[0].i) || self.fail(Error::BadArgument));
}

Value delays(Component& self, std::span<Value> args) {
  if (args[0].i < 0 || args[1].i < args[0].i) return ok_result(self.fail(Error::BadArgument));
  return ok_result(wait(platform::random_int(args[0].i, args[1].i)));
}

Value get_time(Component&, std::span<Value>) { return int_result(static_cast<std::int32_t>(platform::tick_count())); }
Value is64_bit(Component&, std::span<Value>) { return ok_result(sizeof(void*) == 8); }

// This component never shows a message box; 0 (off) is what it does already.
Value set_show_error_msg(Component& self, std::span<Value> args) {
  return ok_result(args[0].i == 0 || self.fail(Error::NotSupported));
}

}  // namespace kethra::component::handlers
