// Files and folders. Every path is GBK text with "\" separators, on both
// builds. On Windows paths go to the W functions through code page 936; the
// host build maps them onto the Linux file system with UTF-8 names
// (see "Host path mapping" below), so the same code and tests run on both.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace kethra::platform {

// Whole contents of a file, or nullopt when it is missing or unreadable.
std::optional<std::string> read_file(const std::string& path);

// What a read found at a path, for callers that must not take a file they
// could not read for a missing one (and write over it).
enum class ReadStatus {
  Read,        // `bytes` are the file's contents
  Missing,     // nothing is there, or the folder is missing
  Unreadable,  // something is there and cannot be read: a file without read
               // permission or held open without sharing, a folder in its place
};
struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // empty unless status is Read
};
FileRead read_file_status(const std::string& path);

// Replaces the file with `data`: written to a temporary file next to it and
// renamed over it, under the process-wide file lock. A failure (or a throw of
// the test hook below) leaves the old file whole and removes the temporary
// file. The folder must exist.
bool write_file(const std::string& path, const std::string& data);

// True when a file or folder exists at `path`.
bool file_exists(const std::string& path);
bool directory_exists(const std::string& path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool create_directory(const std::string& path);

// Removes a file; true when it no longer exists afterwards.
bool remove_file(const std::string& path);

// Special folders by the original runtime's numbers, each ending with "\".
inline constexpr int kFolderDesktop = 3;
inline constexpr int kFolderTemporary = 11;
// The folder for `which` (kFolderTemporary or kFolderDesktop); empty for an
// unknown number.
std::string get_special_folder(int which);

// The process's current folder, WITHOUT a trailing "\" (the settings folder
// is this followed by "\").
std::string get_current_directory();
bool set_current_directory(const std::string& path);

// The folder of the running executable, WITHOUT a trailing "\".
std::string get_run_directory();

// Joins a folder and a name with exactly one "\" between them.
std::string join_path(const std::string& folder, const std::string& name);

// The process-wide lock every atomic write takes (write_file,
// write_ini_item); callers doing read-modify-write of one file may hold it
// too (it is recursive).
std::recursive_mutex& file_write_lock();

// Test hook: called with (temporary path, target path) after the temporary
// file is complete and before the rename. A throw aborts the write: the
// temporary file is removed, the target stays as it was, and the exception
// propagates. Pass an empty function to clear it.
using BeforeRenameHook = std::function<void(const std::string& temp_path, const std::string& target_path)>;
void set_before_rename_hook(BeforeRenameHook hook);

// Test hook: asked with the path of every read (read_file, read_file_status)
// of something that exists; true makes that read fail as the read of a file
// without read permission does (ReadStatus::Unreadable). Tests run with
// rights that read every file, so this is how they get a file they cannot
// read. Pass an empty function to clear it.
using ReadRefusalHook = std::function<bool(const std::string& path)>;
void set_read_refusal_hook(ReadRefusalHook hook);

// ---- Host path mapping (host build only) ---------------------------------
// "C:\dir\x.txt"  -> <root of drive C>/dir/x.txt   (drive letters without case)
// "\dir\x.txt"    -> <root of the current directory's drive>/dir/x.txt
// "dir\x.txt"     -> <host current directory>/dir/x.txt
// Names are converted from GBK to UTF-8; "/" is accepted as a separator too.
// Defaults: drive X maps to $TMPDIR/kethra-drive/x/ (created on demand); the
// current directory is "C:\kethra", the run directory "C:\kethra", the
// temporary folder "C:\temp\", the desktop "C:\desktop\".
#if !defined(_WIN32)
void set_host_drive_root(char drive_letter, const std::string& linux_folder_utf8);
// `path` is a GBK Windows-style path such as "C:\work".
void set_host_run_directory(const std::string& path);
void set_host_special_folder(int which, const std::string& path);
// The Linux path (UTF-8) a GBK path maps to.
std::string host_native_path(const std::string& path);
#endif

}  // namespace kethra::platform
