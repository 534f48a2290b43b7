/*
 * Turns a recorded transcript into plain strings that tests can compare and cuts log text into
 * lines, with click_of alone deciding what clicks_of counts as a click.
 */
#include "tests/practice/transcript_reading.h"

namespace kethra::testing {

std::vector<std::string> entries_of(const std::vector<sim::Entry>& transcript, sim::EntryKind kind,
                                    std::size_t from) {
  std::vector<std::string> texts;
  // A `from` at or past the end gives an empty list.
  for (std::size_t i = from; i < transcript.size(); ++i) {
    if (transcript[i].kind == kind) texts.push_back(transcript[i].text);
  }
  return texts;
}

std::optional<std::string> click_of(const sim::Entry& entry) {
  if (entry.kind == sim::EntryKind::click) return entry.text;
  if (entry.kind == sim::EntryKind::table) return entry.text + " table";
  return std::nullopt;
}

std::vector<std::string> clicks_of(const std::vector<sim::Entry>& transcript, std::size_t from) {
  std::vector<std::string> clicks;
  for (std::size_t i = from; i < transcript.size(); ++i) {
    if (auto click = click_of(transcript[i])) clicks.push_back(*click);
  }
  return clicks;
}

std::vector<std::string> log_lines(const std::string& log) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find("\r\n", start);
    // The step of 2 takes the line end along; with no line end left, the rest becomes the last
    // line. "a\r\nb" gives "a\r\n" and "b".
    end = end == std::string::npos ? log.size() : end + 2;
    lines.push_back(log.substr(start, end - start));
    start = end;
  }
  return lines;
}

}  // namespace kethra::testing
