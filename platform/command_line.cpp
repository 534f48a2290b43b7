#include <string>

#include "platform/processes.h"

namespace kethra::platform {

CommandLine split_command_line(const std::string& command_line) {
  CommandLine out;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < command_line.size() && blank(command_line[i])) ++i;
  if (i < command_line.size() && command_line[i] == '"') {
    // The quoted program name runs to the next quote. A quote (22) lies
    // below the trail-byte range, so a byte-wise search is safe in GBK.
    std::size_t close = command_line.find('"', i + 1);
    if (close == std::string::npos) close = command_line.size();
    out.program = command_line.substr(i + 1, close - i - 1);
    i = close < command_line.size() ? close + 1 : close;
  } else {
    std::size_t start = i;
    while (i < command_line.size() && !blank(command_line[i])) ++i;
    out.program = command_line.substr(start, i - start);
  }
  while (i < command_line.size() && blank(command_line[i])) ++i;
  out.arguments = command_line.substr(i);
  return out;
}

}  // namespace kethra::platform
