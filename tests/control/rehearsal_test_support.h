// What the rehearsal tests share: a scratch folder per test, the files a
// user puts there (peizhi.ini in GBK, scenarios in UTF-8), a rehearsal of it
// and what the rehearsal left: the game's transcript and the action log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "control/host/rehearsal.h"

namespace kethra::control::host::testing {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path);
void write_bytes(const fs::path& path, const std::string& bytes);
// A path of the folder, from a GBK name ("通天塔任务.txt").
fs::path gbk_path(const fs::path& folder, const std::string& gbk_name);

// The items of a settings file (GBK) by "section/key"; the first of a key wins.
std::map<std::string, std::string> settings_items(const std::string& gbk_text);

// The texts of the transcript's entries of one kind ("click", "answer"), GBK.
std::vector<std::string> entries(const std::string& transcript_gbk, const std::string& kind);
// True when each of `wanted` is part of an entry, in this order (other
// entries may come between).
bool in_order(const std::vector<std::string>& texts, const std::vector<std::string>& wanted);
std::string joined(const std::vector<std::string>& texts);

class RehearsalTest : public ::testing::Test {
 protected:
  fs::path root;    // scratch, removed afterwards
  fs::path folder;  // the program's folder: root / "game folder"

  void SetUp() override;
  void TearDown() override;

  // peizhi.ini of the folder, GBK as the program keeps it.
  void write_settings(const std::string& gbk_text);
  // An item of it afterwards; "(missing)" when it has none.
  std::string settings_item(const std::string& section, const std::string& key);
  // A rehearsal of `scenario_gbk` (written as UTF-8) in the folder for
  // `run_ms`; the transcript and the log land in root.
  RehearsalResult rehearse_scenario(const std::string& scenario_gbk, std::int64_t run_ms,
                                    std::chrono::milliseconds real_time_limit = kRealTimeLimit);
  std::string transcript();  // GBK
  std::string log();         // GBK
};

}  // namespace kethra::control::host::testing
