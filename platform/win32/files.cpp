// File access on Windows through the W functions; GBK paths are turned into
// UTF-16 with code page 936.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/native_files.h"
#include "platform/text.h"

namespace kethra::platform {
namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() { close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool close() {
    HANDLE h = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return h == INVALID_HANDLE_VALUE || CloseHandle(h) != 0;
  }

 private:
  HANDLE handle_;
};

DWORD attributes_of(const std::string& path) {
  if (path.empty()) return INVALID_FILE_ATTRIBUTES;
  return GetFileAttributesW(gbk_to_wide(path).c_str());
}

std::string with_trailing_backslash(const std::string& path) {
  return path.empty() ? path : join_path(path, "");
}

std::string without_trailing_backslash(const std::string& path) {
  // A root such as "C:\" keeps its backslash, as Windows reports it.
  if (path.empty()) return path;
  std::string joined = join_path(path, "");
  joined.pop_back();
  if (joined.size() == 2 && joined[1] == ':') return joined + "\\";
  return joined;
}

}  // namespace

namespace native {

bool write_new_file(const std::string& path, std::string_view data) {
  std::wstring wide = gbk_to_wide(path);
  FileHandle file(CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return false;
  bool ok = true;
  while (ok && !data.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    DWORD written = 0;
    ok = WriteFile(file.get(), data.data(), chunk, &written, nullptr) != 0 && written > 0;
    data.remove_prefix(written);
  }
  ok = ok && FlushFileBuffers(file.get()) != 0;
  ok = file.close() && ok;
  if (!ok) DeleteFileW(wide.c_str());
  return ok;
}

bool replace_file(const std::string& from, const std::string& to) {
  return MoveFileExW(gbk_to_wide(from).c_str(), gbk_to_wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

FileRead read_whole_file(const std::string& path) {
  FileHandle file(CreateFileW(gbk_to_wide(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) {
    // Only "no such file" and "no such folder" mean nothing is there; a file
    // held open without sharing, one without read rights and a folder (which
    // CreateFileW refuses as access denied) exist.
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
  }
  FileRead read{ReadStatus::Read, {}};
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return {ReadStatus::Unreadable, {}};
    if (got == 0) break;
    read.bytes.append(buffer, got);
  }
  return read;
}

std::uint32_t process_id() { return GetCurrentProcessId(); }

}  // namespace native

bool file_exists(const std::string& path) { return attributes_of(path) != INVALID_FILE_ATTRIBUTES; }

bool directory_exists(const std::string& path) {
  DWORD attributes = attributes_of(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool create_directory(const std::string& path) {
  if (path.empty()) return false;
  if (directory_exists(path)) return true;
  // Create each missing folder from the top down; the separators are found
  // on character boundaries (a trail byte 5C is not one).
  std::vector<std::size_t> cuts;
  for (std::size_t i = 0; i < path.size(); i += gbk_char_length(path, i)) {
    if (gbk_char_length(path, i) == 1 && (path[i] == '\\' || path[i] == '/') && i > 0) {
      cuts.push_back(i);
    }
  }
  cuts.push_back(path.size());
  for (std::size_t cut : cuts) {
    std::string prefix = path.substr(0, cut);
    if (prefix.empty() || prefix.back() == ':' || directory_exists(prefix)) continue;
    CreateDirectoryW(gbk_to_wide(prefix).c_str(), nullptr);
  }
  return directory_exists(path);
}

bool remove_file(const std::string& path) {
  if (path.empty()) return false;
  DWORD attributes = attributes_of(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  return DeleteFileW(gbk_to_wide(path).c_str()) != 0;
}

std::string get_special_folder(int which) {
  wchar_t buffer[MAX_PATH + 1] = {};
  if (which == kFolderTemporary) {
    DWORD n = GetTempPathW(MAX_PATH + 1, buffer);
    if (n == 0 || n > MAX_PATH) return {};
    return with_trailing_backslash(wide_to_gbk(std::wstring_view(buffer, n)));
  }
  if (which == kFolderDesktop) {
    if (!SHGetSpecialFolderPathW(nullptr, buffer, CSIDL_DESKTOPDIRECTORY, FALSE)) return {};
    return with_trailing_backslash(wide_to_gbk(buffer));
  }
  return {};
}

std::string get_current_directory() {
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return {};
  std::wstring buffer(n, L'\0');
  n = GetCurrentDirectoryW(n, buffer.data());
  buffer.resize(n);
  return without_trailing_backslash(wide_to_gbk(buffer));
}

bool set_current_directory(const std::string& path) {
  return !path.empty() && SetCurrentDirectoryW(gbk_to_wide(path).c_str()) != 0;
}

std::string get_run_directory() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  std::size_t slash = buffer.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return {};
  return without_trailing_backslash(wide_to_gbk(buffer.substr(0, slash + 1)));
}

}  // namespace kethra::platform
