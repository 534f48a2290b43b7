// Atomic writes, the write lock and path joining: the same on every system.
#include <atomic>
#include <string>

#include "platform/files.h"
#include "platform/native_files.h"
#include "platform/text.h"

namespace kethra::platform {
namespace {

std::mutex& hook_mutex() {
  static std::mutex mutex;
  return mutex;
}

BeforeRenameHook& before_rename_hook() {
  static BeforeRenameHook hook;
  return hook;
}

ReadRefusalHook& read_refusal_hook() {
  static ReadRefusalHook hook;
  return hook;
}

// True when the test hook refuses the read of what exists at `path`.
bool read_refused(const std::string& path) {
  ReadRefusalHook hook;
  {
    std::lock_guard guard(hook_mutex());
    hook = read_refusal_hook();
  }
  return hook && file_exists(path) && hook(path);
}

// A name next to the target that no other writer of this or another process
// picks: the target's name, the process id and a counter.
std::string temporary_name_for(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  return target + ".~" + std::to_string(native::process_id()) + "-" +
         std::to_string(counter.fetch_add(1)) + ".tmp";
}

// True when `path` ends with a "\" or "/" that is a character of its own, not
// the trail byte of a double-byte character such as "乗" (81 5C).
bool ends_with_separator(const std::string& path) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < path.size(); i += gbk_char_length(path, i)) last = i;
  return !path.empty() && gbk_char_length(path, last) == 1 &&
         (path[last] == '\\' || path[last] == '/');
}

}  // namespace

std::recursive_mutex& file_write_lock() {
  static std::recursive_mutex lock;
  return lock;
}

void set_before_rename_hook(BeforeRenameHook hook) {
  std::lock_guard guard(hook_mutex());
  before_rename_hook() = std::move(hook);
}

void set_read_refusal_hook(ReadRefusalHook hook) {
  std::lock_guard guard(hook_mutex());
  read_refusal_hook() = std::move(hook);
}

FileRead read_file_status(const std::string& path) {
  if (path.empty()) return {};
  if (read_refused(path)) return {ReadStatus::Unreadable, {}};
  return native::read_whole_file(path);
}

std::optional<std::string> read_file(const std::string& path) {
  FileRead read = read_file_status(path);
  if (read.status != ReadStatus::Read) return std::nullopt;
  return std::move(read.bytes);
}

bool write_file(const std::string& path, const std::string& data) {
  if (path.empty()) return false;
  std::lock_guard guard(file_write_lock());
  std::string temp = temporary_name_for(path);
  if (!native::write_new_file(temp, data)) return false;
  BeforeRenameHook hook;
  {
    std::lock_guard hook_guard(hook_mutex());
    hook = before_rename_hook();
  }
  if (hook) {
    try {
      hook(temp, path);
    } catch (...) {
      remove_file(temp);
      throw;
    }
  }
  if (!native::replace_file(temp, path)) {
    remove_file(temp);
    return false;
  }
  return true;
}

std::string join_path(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  std::string base = folder;
  while (ends_with_separator(base)) base.pop_back();
  std::size_t skip = 0;
  while (skip < name.size() && (name[skip] == '\\' || name[skip] == '/')) ++skip;
  return base + "\\" + name.substr(skip);
}

}  // namespace kethra::platform
