// The grey screen test: on the practice game's tables, and on scripted
// samples for the exact colours.
#include "battle/grey_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle_test_support.h"

namespace kethra::battle {
namespace {

using testing::ScenarioTable;
using testing::ScriptedComponent;

TEST(GreyScreen, PracticeGameTables) {
  {
    // Each block stages its own table because wait_until only moves game time forward. The grey
    // statement takes effect at 2000 ms, so 1500 samples the table before it and 2100 after it.
    ScenarioTable table("at 2000 grey");
    table.wait_until(1500);
    EXPECT_FALSE(IsScreenGreyed(table.session(), 1)) << "our corner of the table is coloured";
    table.wait_until(2100);
    EXPECT_TRUE(IsScreenGreyed(table.session(), 1));
    // The table is still grey here, so the false answer comes from mode 0 alone.
    EXPECT_FALSE(IsScreenGreyed(table.session(), 0));
  }
  for (const char* shade : {"white", "part"}) {
    // A white table, and one grey in its upper half only, are no grey table.
    ScenarioTable table(std::string("at 2000 shade ") + shade + " 2000\n");
    table.wait_until(2100);
    EXPECT_FALSE(IsScreenGreyed(table.session(), 1)) << shade;
  }
  {
    // The window is gone: no colour is read, and no colour is no grey.
    ScenarioTable table("at 2000 grey");
    table.wait_until(2100);
    // Closed only after the table has turned grey, so the failed reads are what make the answer
    // false, not a coloured table.
    table.close_window();
    EXPECT_FALSE(IsScreenGreyed(table.session(), 1));
  }
}

// Upper pair first, left before right. The position in this array pairs each point with its entry
// in `colours`, and `order` below repeats the same sequence, so the three must change together.
const play::Point kSamples[] = {{50, 520}, {150, 520}, {50, 595}, {150, 595}};

TEST(GreyScreen, SamplesAreReadInOrderUntilTheFirstColouredOne) {
  const struct {
    const char* what;
    std::vector<std::string> colours;  // at the four samples
    bool greyed;
    // GetColor calls expected: a sample that is not grey ends the reading, so a coloured third
    // sample gives 3. White passes as grey on its own, so an all-white table is rejected only
    // after all 4 reads.
    std::size_t reads;
  } cases[] = {
      {"four shades of grey, one white", {"808080", "ffffff", "3a3a3a", "c0c0c0"}, true, 4},
      {"all white: no greyed table", {"ffffff", "ffffff", "ffffff", "ffffff"}, false, 4},
      {"all black", {"000000", "000000", "000000", "000000"}, true, 4},
      {"first sample's blue one off its green", {"808081", "808080", "808080", "808080"}, false, 1},
      {"third sample coloured", {"808080", "909090", "5a3c28", "808080"}, false, 3},
      {"partly grey: the last sample coloured", {"808080", "909090", "a0a0a0", "2a2c24"}, false, 4},
      {"an empty read", {"808080", "", "808080", "808080"}, false, 2},
      {"all reads empty", {"", "", "", ""}, false, 1},
      {"a read too short", {"8080", "808080", "808080", "808080"}, false, 1},
      {"a read that is no colour", {"zzzzzz", "808080", "808080", "808080"}, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedComponent screen;
    for (std::size_t i = 0; i < 4; ++i) screen.set_colour(kSamples[i], c.colours[i]);
    EXPECT_EQ(IsScreenGreyed(screen.session(), 1), c.greyed);
    // Fatal on a mismatch, since the loop below indexes colour_reads() up to c.reads.
    ASSERT_EQ(screen.colour_reads().size(), c.reads);
    const char* order[] = {"50,520", "150,520", "50,595", "150,595"};
    for (std::size_t i = 0; i < c.reads; ++i) EXPECT_EQ(screen.colour_reads()[i], order[i]);
  }
}

TEST(GreyScreen, OnlyModeOneReadsTheScreen) {
  for (int mode : {0, 2, -1}) {
    ScriptedComponent screen;
    // All four samples are grey, which mode 1 would report as greyed, so only the mode can explain
    // the false result.
    for (const auto& sample : kSamples) screen.set_colour(sample, "808080");
    EXPECT_FALSE(IsScreenGreyed(screen.session(), mode)) << mode;
    EXPECT_TRUE(screen.colour_reads().empty()) << mode;
  }
}

}  // namespace
}  // namespace kethra::battle
