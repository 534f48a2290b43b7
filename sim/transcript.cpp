/*
 * Collects entries in memory and turns them into fixed-column text lines. Entries keep the order
 * they were added or inserted in; nothing sorts them by time. format_entry() builds each line, and
 * text() joins those lines for the whole list.
 */
#include "sim/transcript.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace kethra::sim {

std::string_view kind_name(EntryKind kind) {
  static constexpr std::array<std::string_view, 12> names = {
      "click", "key", "screen", "card", "target", "prompt", "answer", "reward", "search", "capture", "event", "table"};
  // The names are looked up by position, so they must stay in the order of EntryKind.
  return names[static_cast<int>(kind)];
}

std::string format_entry(const Entry& entry) {
  char time[32];
  std::snprintf(time, sizeof time, "%9lld.%03lld ", static_cast<long long>(entry.time_ms / 1000),
                static_cast<long long>(entry.time_ms % 1000));
  std::string line = time;
  std::string kind(kind_name(entry.kind));
  // Pads the name to a column of 8; a longer name would be cut.
  kind.resize(8, ' ');
  line += kind + entry.text;
  if (entry.warning) line += " WARNING";
  return line;
}

void Transcript::add(std::int64_t time_ms, EntryKind kind, std::string text, bool warning) {
  entries_.push_back({time_ms, kind, std::move(text), warning});
}

void Transcript::insert(std::size_t index, Entry entry) {
  index = std::min(index, entries_.size());
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

void Transcript::add_or_count(std::int64_t time_ms, EntryKind kind, const std::string& text) {
  if (!entries_.empty() && entries_.back().kind == kind) {
    auto& last = entries_.back().text;
    // Repeats keep the first entry's time: "a" becomes "a x2", then "a x3". Only digits after " x"
    // count as a counter, so "a xyz" followed by "a" adds a new entry.
    if (last == text) {
      last = text + " x2";
      return;
    }
    const std::string counted = text + " x";
    if (last.starts_with(counted) && last.size() > counted.size() &&
        last.find_first_not_of("0123456789", counted.size()) == std::string::npos) {
      last = counted + std::to_string(std::stoll(last.substr(counted.size())) + 1);
      return;
    }
  }
  add(time_ms, kind, text);
}

std::vector<Entry> Transcript::warnings() const {
  std::vector<Entry> out;
  for (const auto& e : entries_)
    if (e.warning) out.push_back(e);
  return out;
}

std::string Transcript::text() const {
  std::string out;
  for (const auto& e : entries_) out += format_entry(e) + "\n";
  return out;
}

}  // namespace kethra::sim
