// Reading what the practice game recorded and what the action log says, the
// same way in every test that plays against the game.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "sim/transcript.h"

namespace kethra::testing {

// The text of each entry of one kind, in order, from entry `from` on.
std::vector<std::string> entries_of(const std::vector<sim::Entry>& transcript, sim::EntryKind kind,
                                    std::size_t from = 0);
// A click as the game saw it: "(600,490) button.yes" on an element,
// "(690,490) table" on the bare table; nothing for other entries.
std::optional<std::string> click_of(const sim::Entry& entry);
// The clicks among the entries from `from` on, in order.
std::vector<std::string> clicks_of(const std::vector<sim::Entry>& transcript, std::size_t from = 0);
// Splits GBK log text into lines, each keeping its "\r\n" (a last line
// without one is kept as it is).
std::vector<std::string> log_lines(const std::string& log);

}  // namespace kethra::testing
