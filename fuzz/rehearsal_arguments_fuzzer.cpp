// The rehearsal's command line: any arguments after "--practice" give either
// the options or one error that names an argument given; the options hold
// exactly the values that followed their names (the last one of each), and
// the run time is the decimal value of the last --run.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "control/host/rehearsal.h"

using kethra::control::host::parse_rehearsal_arguments;
using kethra::control::host::RehearsalOptions;

namespace {

// The arguments: the input split at NUL bytes. A byte 1..4 alone stands for
// one of the option names, so that the fuzzer meets them often.
std::vector<std::string> arguments_of(std::string_view bytes) {
  static constexpr const char* kNames[] = {"--scenario", "--folder", "--log", "--transcript", "--run"};
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    std::string piece(bytes.substr(start, end - start));
    if (piece.size() == 1 && piece[0] >= 1 && piece[0] <= 5) piece = kNames[piece[0] - 1];
    arguments.push_back(std::move(piece));
    start = end + 1;
  }
  if (bytes.empty()) arguments.clear();
  return arguments;
}

// What the options must be, worked out slowly; nullopt where an error is due.
std::optional<RehearsalOptions> expected(const std::vector<std::string>& arguments) {
  RehearsalOptions options;
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return std::nullopt;
    const std::string& value = arguments[i + 1];
    if (name == "--scenario") options.scenario = value;
    else if (name == "--folder") options.folder = value;
    else if (name == "--log") options.log = value;
    else if (name == "--transcript") options.transcript = value;
    else if (name == "--run") {
      if (value.size() > 12 || value.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      options.run_ms = std::stoll(value);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> arguments = arguments_of(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto parsed = parse_rehearsal_arguments(arguments);
  const std::optional<RehearsalOptions> wanted = expected(arguments);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    if (wanted || error->empty()) std::abort();
    bool names_one = false;
    for (const std::string& argument : arguments) names_one = names_one || error->find(argument) != std::string::npos;
    if (!names_one) std::abort();
    return 0;
  }
  const auto& options = std::get<RehearsalOptions>(parsed);
  if (!wanted) std::abort();
  if (options.scenario != wanted->scenario || options.folder != wanted->folder || options.log != wanted->log ||
      options.transcript != wanted->transcript || options.run_ms != wanted->run_ms || options.run_ms < 0)
    std::abort();
  return 0;
}
