/*
 * Prepares a scratch folder, runs a rehearsal in it and turns what it left into values a test can
 * compare. Tests work in GBK throughout: the scenario is converted to UTF-8 on its way in, and the
 * transcript and log back to GBK on their way out, while the settings file is written and read
 * unconverted. The file names under root are fixed, so the readers only see what the latest
 * rehearse_scenario call of the same test wrote.
 */
#include "rehearsal_test_support.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/text.h"

namespace kethra::control::host::testing {

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::path gbk_path(const fs::path& folder, const std::string& gbk_name) {
  return folder / platform::gbk_to_utf8(gbk_name);
}

std::vector<std::string> entries(const std::string& transcript_gbk, const std::string& kind) {
  // "       12.300 click   (600,490) button.confirm": time, kind in 8 columns, text.
  constexpr std::size_t kKindColumn = 14;
  // In the sample line the time fills columns 0 to 12, "click" starts at 14 and the text at 22.
  constexpr std::size_t kTextColumn = kKindColumn + 8;
  std::vector<std::string> found;
  std::istringstream lines(transcript_gbk);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The length is tested first because compare throws when its start lies beyond the end of the
    // line. Lines without any text are dropped here too.
    if (line.size() <= kTextColumn || line.compare(kKindColumn, kind.size(), kind) != 0) continue;
    // Keeps a kind from matching a longer one that begins with it. It also means that a kind must
    // be shorter than its 8 columns, or this would look at the first letter of the text.
    if (line[kKindColumn + kind.size()] != ' ') continue;
    found.push_back(line.substr(kTextColumn));
  }
  return found;
}

bool in_order(const std::vector<std::string>& texts, const std::vector<std::string>& wanted) {
  std::size_t next = 0;
  for (const std::string& text : texts) {
    // One entry satisfies at most one wanted part, so the same part listed twice needs two
    // entries. An empty list is always satisfied.
    if (next < wanted.size() && text.find(wanted[next]) != std::string::npos) ++next;
  }
  return next == wanted.size();
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += platform::gbk_to_utf8(text) + "\n";
  return all;
}

void RehearsalTest::SetUp() {
  char pattern[] = "/tmp/kethra-rehearsal-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  root = made;
  folder = root / "game folder";
  fs::create_directories(folder);
}

void RehearsalTest::TearDown() {
  std::error_code ignored;
  fs::remove_all(root, ignored);
}

void RehearsalTest::write_settings(const std::string& gbk_text) { write_bytes(folder / "peizhi.ini", gbk_text); }

std::map<std::string, std::string> settings_items(const std::string& gbk_text) {
  std::map<std::string, std::string> items;
  std::istringstream lines(gbk_text);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      continue;
    }
    // Splits at the first '=', so "3=" gives an empty value and later signs stay in the value. A
    // byte search is enough in GBK: '=' is 0x3D, below 0x40, the lowest second byte of a two-byte
    // character.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    items.try_emplace(section + "/" + line.substr(0, equals), line.substr(equals + 1));
  }
  return items;
}

std::string RehearsalTest::settings_item(const std::string& section, const std::string& key) {
  const auto items = settings_items(read_bytes(folder / "peizhi.ini"));
  const auto found = items.find(section + "/" + key);
  return found == items.end() ? "(missing)" : found->second;
}

RehearsalResult RehearsalTest::rehearse_scenario(const std::string& scenario_gbk, std::int64_t run_ms,
                                                 std::chrono::milliseconds real_time_limit) {
  // Written beside the program's folder, not in it, so the folder holds only what a test or the
  // run puts there.
  write_bytes(root / "scenario.txt", platform::gbk_to_utf8(scenario_gbk));
  RehearsalOptions options;
  options.scenario = (root / "scenario.txt").string();
  options.folder = folder.string();
  options.log = (root / "log.txt").string();
  options.transcript = (root / "transcript.txt").string();
  options.run_ms = run_ms;
  options.real_time_limit = real_time_limit;
  return rehearse(options);
}

// A file that was never written reads as an empty string here, as in log().
std::string RehearsalTest::transcript() { return platform::utf8_to_gbk(read_bytes(root / "transcript.txt")); }
std::string RehearsalTest::log() { return platform::utf8_to_gbk(read_bytes(root / "log.txt")); }

}  // namespace kethra::control::host::testing
