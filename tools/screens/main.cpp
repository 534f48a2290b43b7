// kethra-demo: walks the practice game through every screen and writes the
// frames with an HTML index. Until the assistant plays it, this is the demo.
//
//   kethra-demo [--out DIR] [--scenario FILE [--step MS] [--total MS]]
//
// Without --scenario the built-in tour runs on sim/scenarios/tour.txt.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/text.h"
#include "sim/game.h"

#include "sim/scenario.h"
#include "tools/screens/report.h"
#include "tools/screens/tour.h"

namespace {

// Returns 2 for a bad command line, so main can return the call itself; failures later in the run
// return 1.
int usage() {
  std::fprintf(stderr, "usage: kethra-demo [--out DIR] [--scenario FILE [--step MS] [--total MS]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = "build/demo-out";
  std::filesystem::path scenario_file;
  long long step = 1000, total = 60000;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Each option takes a value, so one that ends the line is refused before its name is looked
    // at.
    if (i + 1 >= argc) return usage();
    std::string value = argv[++i];
    // std::stoll throws on text that is no number and on a number out of range; both end in
    // usage().
    try {
      if (arg == "--out") out = value;
      else if (arg == "--scenario") scenario_file = value;
      else if (arg == "--step") step = std::stoll(value);
      else if (arg == "--total") total = std::stoll(value);
      else return usage();
    } catch (const std::exception&) {
      return usage();
    }
  }
  // A step of 0 would hold run_scenario_steps at t = 0 for ever. A total of 0 is allowed and gives
  // one frame; the defaults give 61, from 0 to 60000 ms.
  if (step <= 0 || total < 0) return usage();
  bool tour = scenario_file.empty();
  if (tour) scenario_file = std::filesystem::path(KETHRA_SCENARIO_DIR) / "tour.txt";
  auto parsed = kethra::sim::load_scenario_file(scenario_file.string());
  if (!parsed.scenario) {
    std::fprintf(stderr, "kethra-demo: %s: %s\n", scenario_file.string().c_str(),
                 kethra::platform::gbk_to_utf8(parsed.error).c_str());
    return 1;
  }
  // A folder that already exists is no error, so ec is tested and not the returned bool.
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "kethra-demo: cannot create %s: %s\n", out.string().c_str(), ec.message().c_str());
    return 1;
  }
  kethra::tools::Report report(out);
  kethra::sim::Game game(*parsed.scenario);
  std::string message;
  bool ok = tour ? kethra::tools::run_tour(game, report, &message)
                 : kethra::tools::run_scenario_steps(game, report, step, total);
  std::string error;
  // Runs even when ok is false, so the frames around a failed step can still be looked at.
  if (!report.finish(game, &error)) {
    std::fprintf(stderr, "kethra-demo: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", std::filesystem::absolute(out / "index.html").string().c_str());
  if (!ok) {
    std::fprintf(stderr, "kethra-demo: the tour stopped: %s\n", kethra::platform::gbk_to_utf8(message).c_str());
    return 1;
  }
  return 0;
}
