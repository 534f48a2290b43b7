/*
 * Turns a key name into a Windows virtual-key code by three tests in turn: a single character by
 * arithmetic, a longer name through a fixed table, then f1 to f12 by parsing the number. The name
 * is lowercased once at the start, so the table must hold lowercase names only; an entry with a
 * capital would never match.
 */
#include "component/key_names.h"

#include <string>

#include "platform/text.h"

namespace kethra::component {
namespace {

struct NamedKey {
  std::string_view name;
  int virtual_key;
};

constexpr NamedKey kNamedKeys[] = {
    {"back", 0x08},    {"backspace", 0x08}, {"tab", 0x09},    {"enter", 0x0D},  {"return", 0x0D},
    {"shift", 0x10},   {"ctrl", 0x11},      {"alt", 0x12},    {"pause", 0x13},  {"cap", 0x14},
    {"capslock", 0x14}, {"esc", 0x1B},      {"escape", 0x1B}, {"space", 0x20},  {"pgup", 0x21},
    {"pageup", 0x21},  {"pgdn", 0x22},      {"pagedown", 0x22}, {"end", 0x23},  {"home", 0x24},
    {"left", 0x25},    {"up", 0x26},        {"right", 0x27},  {"down", 0x28},   {"insert", 0x2D},
    {"ins", 0x2D},     {"delete", 0x2E},    {"del", 0x2E},    {"win", 0x5B},
};

}  // namespace

std::optional<int> virtual_key_of(std::string_view name) {
  const std::string key = platform::to_lower(name);
  if (key.size() == 1) {
    const char c = key[0];
    // Letter keys have the codes of the uppercase ASCII letters: 'c' gives 'A' + 2 = 0x43.
    if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
    if (c >= '0' && c <= '9') return c;
    if (c == ' ') return 0x20;
    return std::nullopt;
  }
  for (const NamedKey& k : kNamedKeys)
    if (k.name == key) return k.virtual_key;
  if (key.size() <= 3 && key[0] == 'f') {  // f1 .. f12
    int n = 0;
    for (std::size_t i = 1; i < key.size(); ++i) {
      if (key[i] < '0' || key[i] > '9') return std::nullopt;
      n = n * 10 + (key[i] - '0');
    }
    // "f5" gives 0x70 + 5 - 1 = 0x74. A lone "f" leaves n at 0, and it ends as nullopt just as
    // "f13" does.
    if (n >= 1 && n <= 12) return 0x70 + n - 1;
  }
  return std::nullopt;
}

}  // namespace kethra::component
