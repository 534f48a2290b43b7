#pragma once
// Everything that happened in the game, in order, with game time: clicks (the
// point and what was under it), keys, screen changes, cards played, targets,
// prompts shown and answered, rewards, and the searches the assistant made.
// Entries flagged as warnings are what a scenario test must not see: a click
// on nothing off the battle table, a key nothing takes, or a search that
// missed a template shown outside its region. Every kind and its line format
// are described in sim/scenarios/README.md; tools outside read them.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kethra::sim {

// `table`: a click on the bare battle table (made on purpose: a dialog
// answer where no dialog shows, a click in place).
enum class EntryKind { click, key, screen, card, target, prompt, answer, reward, search, capture, event, table };

struct Entry {
  std::int64_t time_ms = 0;
  EntryKind kind = EntryKind::event;
  std::string text;  // GBK
  bool warning = false;
};

std::string_view kind_name(EntryKind kind);
// "  12.300 click    (600,490) button.confirm" with " WARNING" appended when flagged.
std::string format_entry(const Entry& entry);

// Not locked: the game that owns it guards it with its own lock.
class Transcript {
 public:
  void add(std::int64_t time_ms, EntryKind kind, std::string text, bool warning = false);
  // Puts an entry before the one at `index` (at the end when past it).
  void insert(std::size_t index, Entry entry);
  // Adds the entry, or when the last entry has the same kind and text (with
  // or without a count), counts it there as " xN" instead.
  void add_or_count(std::int64_t time_ms, EntryKind kind, const std::string& text);
  const std::vector<Entry>& entries() const { return entries_; }
  std::vector<Entry> warnings() const;
  // One formatted line per entry, each ending "\n".
  std::string text() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace kethra::sim
