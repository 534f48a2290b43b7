// Profile files as Windows reads and writes them, over read_file/write_file.
#include "platform/profile.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace kethra::platform {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && to_lower(a) == to_lower(b);
}

// One line of the file: its bytes without the line end, and where the next
// line starts.
struct Line {
  std::size_t begin = 0;    // first byte of the line
  std::size_t end = 0;      // one past the last byte before "\r\n" / "\n"
  std::size_t next = 0;     // first byte of the following line
};

std::vector<Line> lines_of(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    Line line;
    line.begin = pos;
    line.next = nl == std::string_view::npos ? text.size() : nl + 1;
    line.end = nl == std::string_view::npos ? text.size() : nl;
    if (line.end > line.begin && text[line.end - 1] == '\r') --line.end;
    lines.push_back(line);
    pos = line.next;
  }
  return lines;
}

// The section name of a "[name]" line, or nullopt for other lines. The name
// runs to the last "]" of the line, so "[x]y]" names "x]y"; a line without a
// closing bracket opens no section. This is how the system's profile reader
// reads hand-edited files.
std::optional<std::string_view> section_name(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  // "]" (5D) can be the trail byte of a double-byte character: look for it
  // on character boundaries.
  std::optional<std::size_t> close;
  for (std::size_t i = 1; i < line.size(); i += gbk_char_length(line, i)) {
    if (line[i] == ']' && gbk_char_length(line, i) == 1) close = i;
  }
  if (!close) return std::nullopt;
  return trim(line.substr(1, *close - 1));
}

struct KeyLine {
  std::string_view key;
  std::string_view value;
};

std::optional<KeyLine> key_line(std::string_view line) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

// Where the key of a section was found, or where a new one goes.
struct Location {
  bool section_found = false;
  std::optional<std::size_t> key_line;   // index into lines
  std::size_t insert_at = 0;             // byte offset for a new key line
};

Location locate(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                std::string_view key) {
  Location where;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    if (auto name = section_name(line)) {
      if (inside) return where;  // the first matching section ends here
      inside = same_name(*name, section);
      if (inside) {
        where.section_found = true;
        where.insert_at = lines[i].next;
      }
      continue;
    }
    if (!inside) continue;
    if (auto item = key_line(line)) {
      if (same_name(item->key, key)) {
        where.key_line = i;
        return where;
      }
    }
    if (!trim(line).empty()) where.insert_at = lines[i].next;
  }
  return where;
}

std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Cuts to at most `limit` bytes without splitting a double-byte character.
std::string cut_to(std::string_view value, std::size_t limit) {
  if (value.size() <= limit) return std::string(value);
  std::size_t end = 0;
  while (end < value.size()) {
    std::size_t len = gbk_char_length(value, end);
    if (end + len > limit) break;
    end += len;
  }
  return std::string(value.substr(0, end));
}

// Names and values that a profile line cannot hold without changing the
// file's structure: a line break would start a new line (a forged key or
// section), "=" ends a key and "]" ends a section name.
// True when the text ends with a lone GBK lead byte: written out, it would
// swallow the "]" or "=" that follows it when the file is read back.
bool ends_inside_character(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x81 && c <= 0xFE && i + 1 == s.size()) return true;
    i += gbk_char_length(s, i);
  }
  return false;
}

bool storable(std::string_view section, std::string_view key, std::string_view value) {
  // Line breaks would start new lines; a NUL cannot pass the Windows profile
  // functions, which take C strings.
  auto has_break = [](std::string_view s) { return s.find_first_of(std::string_view("\r\n\0", 3)) != s.npos; };
  if (trim(section).empty() || trim(key).empty()) return false;
  if (has_break(section) || has_break(key) || has_break(value)) return false;
  // Names are stored trimmed: what must not end inside a character is the trimmed name.
  if (ends_inside_character(trim(section)) || ends_inside_character(trim(key))) return false;
  // The reader splits a key line at its first "=" byte, trail byte or not.
  if (find_text(section, "]") != -1 || key.find('=') != key.npos) return false;
  return key.front() != '[' && !is_blank(key.front());
}

}  // namespace

std::string read_ini_item(const std::string& path, const std::string& section,
                          const std::string& key, const std::string& default_value) {
  std::optional<std::string> text = read_file(path);
  if (!text) return default_value;
  std::vector<Line> lines = lines_of(*text);
  Location where = locate(*text, lines, trim(section), trim(key));
  if (!where.key_line) return default_value;
  const Line& line = lines[*where.key_line];
  auto item = key_line(std::string_view(*text).substr(line.begin, line.end - line.begin));
  return cut_to(unquote(item->value), kIniValueLimit);
}

bool write_ini_item(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
  if (!storable(section, key, value)) return false;
  std::lock_guard guard(file_write_lock());
  // As the Windows profile functions do, a file that is there and cannot be
  // read is left alone: written from nothing, it would lose all it holds.
  FileRead current = read_file_status(path);
  if (current.status == ReadStatus::Unreadable) return false;
  std::string text = std::move(current.bytes);
  std::vector<Line> lines = lines_of(text);
  std::string_view wanted_section = trim(section);
  std::string_view wanted_key = trim(key);
  Location where = locate(text, lines, wanted_section, wanted_key);
  std::string item(wanted_key);
  item += '=';
  item += value;

  // Built with append: GCC 12 at -O3 warns falsely (-Wrestrict) on chains of
  // std::string operator+.
  std::string updated;
  if (where.key_line) {
    // The key keeps the spelling it has in the file, as Windows keeps it.
    const Line& line = lines[*where.key_line];
    auto existing = key_line(std::string_view(text).substr(line.begin, line.end - line.begin));
    updated.append(text, 0, line.begin).append(existing->key).append("=").append(value);
    updated.append(text, line.end);
  } else if (where.section_found) {
    updated.append(text, 0, where.insert_at);
    // A last line without its line end gets one before the new line.
    if (!updated.empty() && updated.back() != '\n') updated += "\r\n";
    updated.append(item).append("\r\n").append(text, where.insert_at);
  } else {
    updated = text;
    if (!updated.empty() && updated.back() != '\n') updated += "\r\n";
    updated.append("[").append(wanted_section).append("]\r\n").append(item).append("\r\n");
  }
  return write_file(path, updated);
}

}  // namespace kethra::platform
