#pragma once
// A folder of numbered frames with an index.html that shows them in order,
// each with its caption and the transcript lines written since the one before.
#include <filesystem>
#include <string>
#include <vector>

#include "sim/game.h"

namespace kethra::tools {

class Report {
 public:
  explicit Report(std::filesystem::path folder);
  // Renders the game now and keeps the caption (UTF-8) and new transcript lines.
  bool shot(sim::Game& game, std::int64_t now_ms, const std::string& caption);
  // Writes index.html and transcript.txt; false with the reason on failure.
  bool finish(const sim::Game& game, std::string* error);
  const std::filesystem::path& folder() const { return folder_; }
  int warnings() const { return warnings_; }

 private:
  struct Shot {
    std::string file, caption, lines;
  };
  std::filesystem::path folder_;
  std::vector<Shot> shots_;
  std::size_t seen_ = 0;
  int warnings_ = 0;
};

}  // namespace kethra::tools
