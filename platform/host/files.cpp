// File access on the host: every GBK path goes through host_native_path.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/native_files.h"

namespace kethra::platform {
namespace {

namespace fs = std::filesystem;

// Closes a descriptor on every path out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded.
  bool close() {
    // The member is cleared before closing so the destructor cannot close the same number again,
    // which by then may belong to another file.
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool write_all(int fd, std::string_view data) {
  // One write may take only part of the data, so the loop drops what was written and goes on.
  // Empty data succeeds without a write.
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

namespace native {

bool write_new_file(const std::string& path, std::string_view data) {
  std::string native_path = host_native_path(path);
  // O_EXCL makes the open fail when the name is taken, so the unlink below can only hit a file
  // created here.
  Descriptor fd(::open(native_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) return false;
  // The data is synced before write_file renames the file over its target, so the target name does
  // not come to point at contents still unwritten.
  bool ok = write_all(fd.get(), data) && ::fsync(fd.get()) == 0;
  // close stands first so that it runs even when ok is already false.
  ok = fd.close() && ok;
  if (!ok) ::unlink(native_path.c_str());
  return ok;
}

bool replace_file(const std::string& from, const std::string& to) {
  return ::rename(host_native_path(from).c_str(), host_native_path(to).c_str()) == 0;
}

FileRead read_whole_file(const std::string& path) {
  Descriptor fd(::open(host_native_path(path).c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // Only "no such file" and "no such folder" mean nothing is there.
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? ReadStatus::Missing : ReadStatus::Unreadable, {}};
  }
  struct stat info {};
  // Linux opens a folder for reading without an error, so the type is checked here and a folder
  // counts as unreadable.
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {ReadStatus::Unreadable, {}};
  FileRead read{ReadStatus::Read, {}};
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // An error midway drops the bytes gathered so far; a caller gets the whole contents or none.
    if (n < 0) return {ReadStatus::Unreadable, {}};
    if (n == 0) break;
    read.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return read;
}

std::uint32_t process_id() { return static_cast<std::uint32_t>(::getpid()); }

}  // namespace native

bool file_exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::exists(host_native_path(path), ec);
}

bool directory_exists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(host_native_path(path), ec);
}

bool create_directory(const std::string& path) {
  if (path.empty()) return false;
  std::string native_path = host_native_path(path);
  std::error_code ec;
  fs::create_directories(native_path, ec);
  // create_directories returns false for a folder that was already there, so the check afterwards
  // decides.
  return fs::is_directory(native_path, ec);
}

bool remove_file(const std::string& path) {
  if (path.empty()) return false;
  std::string native_path = host_native_path(path);
  std::error_code ec;
  // fs::remove would delete an empty folder, so folders are refused first.
  if (fs::is_directory(native_path, ec)) return false;
  fs::remove(native_path, ec);
  // symlink_status looks at the link itself, so a dangling link that could not be removed still
  // counts as present.
  return !fs::exists(fs::symlink_status(native_path, ec));
}

}  // namespace kethra::platform
