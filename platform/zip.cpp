// Unpacking zip archives with minizip. The archive is read into memory
// through read_file, so the same GBK path handling serves both systems, and
// every file is written through write_file.
#include "platform/zip.h"

#include <unzip.h>

#include <cstring>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace kethra::platform {
namespace {

// ---- An archive held in memory, for minizip's file functions --------------
struct MemoryArchive {
  const std::string* bytes = nullptr;
  ZPOS64_T position = 0;
};

voidpf ZCALLBACK open_memory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK read_memory(voidpf, voidpf stream, void* buf, uLong size) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  ZPOS64_T left = archive->bytes->size() - archive->position;
  uLong n = static_cast<uLong>(std::min<ZPOS64_T>(size, left));
  std::memcpy(buf, archive->bytes->data() + archive->position, n);
  archive->position += n;
  return n;
}

uLong ZCALLBACK write_memory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tell_memory(voidpf, voidpf stream) {
  return static_cast<MemoryArchive*>(stream)->position;
}

long ZCALLBACK seek_memory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  auto* archive = static_cast<MemoryArchive*>(stream);
  ZPOS64_T size = archive->bytes->size();
  ZPOS64_T base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = archive->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = size; break;
    default: return -1;
  }
  if (offset > size - std::min(base, size)) return -1;
  archive->position = base + offset;
  return 0;
}

int ZCALLBACK close_memory(voidpf, voidpf) { return 0; }
int ZCALLBACK error_memory(voidpf, voidpf) { return 0; }

class ArchiveReader {
 public:
  explicit ArchiveReader(const std::string& bytes) {
    memory_.bytes = &bytes;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = open_memory;
    functions.zread_file = read_memory;
    functions.zwrite_file = write_memory;
    functions.ztell64_file = tell_memory;
    functions.zseek64_file = seek_memory;
    functions.zclose_file = close_memory;
    functions.zerror_file = error_memory;
    functions.opaque = &memory_;
    handle_ = unzOpen2_64("", &functions);
  }
  ~ArchiveReader() {
    if (handle_) unzClose(handle_);
  }
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;
  unzFile get() const { return handle_; }

 private:
  MemoryArchive memory_;
  unzFile handle_ = nullptr;
};

// Bit 11 of the general purpose flags: the name is UTF-8, not the local code
// page (GBK for our archives).
constexpr uLong kUtf8NameFlag = 1u << 11;

struct EntryName {
  std::vector<std::string> components;
  bool is_folder = false;
};

// The entry's path below the target folder, or nullopt when it is absolute
// or climbs out of it. Separators are found on character boundaries, so a
// GBK name holding the trail byte 5C is not cut.
std::optional<EntryName> safe_entry_name(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.front() == '/' || name.front() == '\\') return std::nullopt;
  if (name.size() >= 2 && name[1] == ':') return std::nullopt;  // "C:\x", "C:x"
  EntryName entry;
  std::string piece;
  for (std::size_t i = 0; i < name.size();) {
    std::size_t len = gbk_char_length(name, i);
    bool separator = len == 1 && (name[i] == '/' || name[i] == '\\');
    if (!separator) piece.append(name, i, len);
    i += len;
    if (separator || i >= name.size()) {
      if (piece == "..") return std::nullopt;
      if (piece.find(':') != std::string::npos) return std::nullopt;  // streams, drives
      if (!piece.empty() && piece != ".") entry.components.push_back(piece);
      piece.clear();
      entry.is_folder = separator && i >= name.size();
    }
  }
  if (entry.components.empty()) return std::nullopt;
  return entry;
}

std::optional<std::string> read_current_entry(unzFile archive) {
  if (unzOpenCurrentFile(archive) != UNZ_OK) return std::nullopt;
  std::string data;
  char buffer[65536];
  int n = 0;
  while ((n = unzReadCurrentFile(archive, buffer, sizeof buffer)) > 0) {
    data.append(buffer, static_cast<std::size_t>(n));
  }
  // A CRC mismatch shows up in the close.
  bool ok = unzCloseCurrentFile(archive) == UNZ_OK && n == 0;
  if (!ok) return std::nullopt;
  return data;
}

}  // namespace

bool unzip(const std::string& archive_path, const std::string& target_folder) {
  std::optional<std::string> bytes = read_file(archive_path);
  if (!bytes) return false;
  ArchiveReader reader(*bytes);
  unzFile archive = reader.get();
  if (!archive) return false;
  if (!create_directory(target_folder)) return false;

  bool written = true;  // every folder made and every file written
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK;
       status = unzGoToNextFile(archive)) {
    unz_file_info64 info{};
    char raw_name[1024];
    if (unzGetCurrentFileInfo64(archive, &info, raw_name, sizeof raw_name, nullptr, 0, nullptr,
                                0) != UNZ_OK) {
      return false;
    }
    std::string name(raw_name, std::min<std::size_t>(info.size_filename, sizeof raw_name - 1));
    if (info.flag & kUtf8NameFlag) name = utf8_to_gbk(name);
    std::optional<EntryName> entry = safe_entry_name(name);
    if (!entry) continue;  // absolute or climbing out: never written

    std::string path = target_folder;
    for (std::size_t i = 0; i < entry->components.size(); ++i) {
      path = join_path(path, entry->components[i]);
      bool is_last = i + 1 == entry->components.size();
      if ((!is_last || entry->is_folder) && !create_directory(path)) written = false;
    }
    if (entry->is_folder) continue;
    std::optional<std::string> data = read_current_entry(archive);
    if (!data) continue;  // a damaged entry is skipped; the others still unpack
    if (!write_file(path, *data)) written = false;
  }
  return written;
}

}  // namespace kethra::platform
