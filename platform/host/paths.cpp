// The host's picture of a Windows file system: GBK paths with drive letters
// and "\" separators mapped onto Linux folders with UTF-8 names, and the
// process's current, run and special folders. The one place that knows how.
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace kethra::platform {
namespace {

namespace fs = std::filesystem;

// The mutex guards every field. The current and run folders are kept absolute without a closing
// "\" unless they are a drive's root; the temporary and desktop folders always end with one.
struct HostFolders {
  std::mutex mutex;
  std::map<char, std::string> drive_roots;  // lower-case letter -> Linux folder
  std::string current = "C:\\kethra";
  std::string run = "C:\\kethra";
  std::string temporary = "C:\\temp\\";
  std::string desktop = "C:\\desktop\\";
};

HostFolders& folders() {
  static HostFolders state;
  return state;
}

std::string default_drive_root(char letter) {
  const char* tmp = std::getenv("TMPDIR");
  std::string base = (tmp && *tmp) ? tmp : "/tmp";
  return base + "/kethra-drive/" + std::string(1, letter);
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Splits at "\" and "/" characters, never at a trail byte 5C of a
// double-byte character.
std::vector<std::string> split_components(std::string_view path) {
  // "a\\b" with a doubled separator gives a, an empty piece and b, and an empty path gives one
  // empty piece; resolve drops the empty ones.
  std::vector<std::string> parts;
  std::string piece;
  for (std::size_t i = 0; i < path.size();) {
    std::size_t len = gbk_char_length(path, i);
    if (len == 1 && is_separator(path[i])) {
      parts.push_back(piece);
      piece.clear();
    } else {
      piece.append(path.substr(i, len));
    }
    i += len;
  }
  parts.push_back(piece);
  return parts;
}

bool has_drive(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// "C:\a\..\b\.\c" -> drive 'C' and components {b, c}; relative paths are
// resolved against `current` (itself absolute).
struct AbsolutePath {
  char drive = 'C';
  std::vector<std::string> components;
};

// With the current folder "D:\work", "x.txt" gives drive D and {work, x.txt}, while "\x.txt" gives
// D and {x.txt}. A path with a drive never looks at the current folder, so "D:x.txt" starts at the
// root of D.
AbsolutePath resolve(std::string_view path, const std::string& current) {
  AbsolutePath out;
  std::string_view rest = path;
  if (has_drive(path)) {
    out.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
    rest = path.substr(2);
  } else {
    // The current folder is resolved against an empty string, so the recursion ends after one
    // level.
    AbsolutePath base = current.empty() || current == std::string_view(path)
                            ? AbsolutePath{}
                            : resolve(current, std::string());
    out.drive = base.drive;
    if (rest.empty() || !is_separator(rest.front())) out.components = base.components;
  }
  for (std::string& part : split_components(rest)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // At the root ".." is dropped: "C:\..\..\etc" gives {etc}, so no run of ".." climbs above
      // the drive's folder.
      if (!out.components.empty()) out.components.pop_back();
      continue;
    }
    out.components.push_back(std::move(part));
  }
  return out;
}

std::string to_windows_text(const AbsolutePath& path) {
  std::string out(1, path.drive);
  out += ":";
  if (path.components.empty()) return out + "\\";
  for (const std::string& part : path.components) out += "\\" + part;
  return out;
}

// The caller must hold the folders mutex, since the map is read and filled here without locking. A
// default root is created on its first use only and then remembered, even if creating it failed.
std::string drive_root(char drive) {
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive)));
  auto& state = folders();
  auto it = state.drive_roots.find(letter);
  if (it != state.drive_roots.end()) return it->second;
  std::string root = default_drive_root(letter);
  std::error_code ignored;
  fs::create_directories(root, ignored);
  state.drive_roots[letter] = root;
  return root;
}

std::string native_of(const AbsolutePath& path) {
  std::string out = drive_root(path.drive);
  for (const std::string& part : path.components) out += "/" + gbk_to_utf8(part);
  return out;
}

// Makes sure a folder the process is told about exists, as on Windows.
void ensure_folder(const std::string& windows_path) {
  std::error_code ignored;
  // host_native_path takes the folders mutex, which is not recursive, so callers must have
  // released it before coming here.
  fs::create_directories(host_native_path(windows_path), ignored);
}

std::string with_trailing_separator(std::string path) {
  AbsolutePath abs;
  {
    std::lock_guard guard(folders().mutex);
    abs = resolve(path, folders().current);
  }
  std::string text = to_windows_text(abs);
  // The last byte alone does not settle it: a folder name may end in a double-byte character whose
  // trail byte is 5C. Only a bare root such as "C:\" already has its separator; every path with
  // components gets one.
  if (text.back() != '\\' || !abs.components.empty()) text += "\\";
  return text;
}

}  // namespace

void set_host_drive_root(char drive_letter, const std::string& linux_folder_utf8) {
  std::lock_guard guard(folders().mutex);
  char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(drive_letter)));
  // Closing slashes are trimmed because native_of puts "/" before each component; "/" alone is
  // kept. Unlike a default root, this folder is not created.
  std::string root = linux_folder_utf8;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  folders().drive_roots[letter] = root;
}

std::string host_native_path(const std::string& path) {
  std::lock_guard guard(folders().mutex);
  return native_of(resolve(path, folders().current));
}

std::string get_current_directory() {
  std::string current;
  {
    std::lock_guard guard(folders().mutex);
    current = folders().current;
  }
  ensure_folder(current);
  return current;
}

bool set_current_directory(const std::string& path) {
  if (path.empty()) return false;
  std::string absolute;
  {
    std::lock_guard guard(folders().mutex);
    absolute = to_windows_text(resolve(path, folders().current));
  }
  // directory_exists locks the folders mutex itself, hence the two separate locked steps. When the
  // folder is missing the current one stays as it was.
  if (!directory_exists(absolute)) return false;
  std::lock_guard guard(folders().mutex);
  folders().current = absolute;
  return true;
}

std::string get_run_directory() {
  std::string run;
  {
    std::lock_guard guard(folders().mutex);
    run = folders().run;
  }
  ensure_folder(run);
  return run;
}

void set_host_run_directory(const std::string& path) {
  std::lock_guard guard(folders().mutex);
  // A relative path is resolved now, so a later change of the current folder does not move the run
  // folder.
  folders().run = to_windows_text(resolve(path, folders().current));
}

void set_host_special_folder(int which, const std::string& path) {
  // This call takes the mutex too, so it must come before the guard.
  std::string folder = with_trailing_separator(path);
  std::lock_guard guard(folders().mutex);
  if (which == kFolderTemporary) folders().temporary = folder;
  if (which == kFolderDesktop) folders().desktop = folder;
}

std::string get_special_folder(int which) {
  std::string folder;
  {
    std::lock_guard guard(folders().mutex);
    if (which == kFolderTemporary) folder = folders().temporary;
    if (which == kFolderDesktop) folder = folders().desktop;
  }
  // An unknown number leaves the text empty, and without this check the empty path would resolve
  // to the current folder and create that.
  if (!folder.empty()) ensure_folder(folder);
  return folder;
}

}  // namespace kethra::platform
