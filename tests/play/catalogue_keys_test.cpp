/*
 * Checks how a routine together with a caption, a template name or a dictionary number becomes
 * what a screen search needs: a path list or colours, and regions. One test runs the keys listed
 * here against the real catalogue. The lookup tests parse a small catalogue from a string instead,
 * so an expected path or rectangle can be read off its rows. The last test pins chosen values of
 * the real catalogue. A key that cannot be resolved raises CatalogueError, which the tests expect
 * or turn into a test failure.
 */
#include "play/catalogue_keys.h"

#include <gtest/gtest.h>

#include <span>

#include "play/keys.h"

namespace kethra::play {
namespace {

// Every key list of the code, one line per module: a key whose routine,
// caption or template name has no catalogue row fails here.
struct KeyList {
  const char* module;
  std::span<const TemplateKey> templates;
  std::span<const TextKey> texts;
};

// The test below sees only what is listed here, so the keys of a further module go unchecked until
// it gets a row.
const KeyList kKeyLists[] = {
    {"play", keys::kTemplateKeys, {}},
};

TEST(CatalogueKeys, EveryKeyTheCodeUsesHasItsCatalogueRows) {
  const resources::Catalogue& catalogue = resources::catalogue();
  for (const KeyList& list : kKeyLists) {
    for (const TemplateKey& key : list.templates) {
      SCOPED_TRACE(std::string(list.module) + " " + describe(key));
      // Caught per key, so that a missing row is reported with its own message and the loop goes
      // on with the keys after it.
      try {
        const TemplateSearch search = find_templates(catalogue, "C:\\temp\\", key);
        EXPECT_FALSE(search.regions.empty());
      } catch (const CatalogueError& error) {
        ADD_FAILURE() << error.what();
      }
    }
    for (const TextKey& key : list.texts) {
      SCOPED_TRACE(std::string(list.module) + " " + describe(key));
      EXPECT_NO_THROW(find_text_area(catalogue, key));
    }
  }
}

// A small catalogue that shows each rule of the lookup.
constexpr std::string_view kSmallCatalogue = R"([templates]
图片\游戏中 | 杀1 | card | 杀 | normal | 28x22 | 205,534,594,150 PlaySha; 1,2,3,4 Other
图片\游戏中 | 杀2 | card | 杀 | highlighted | 28x22 | 205,534,594,150 PlaySha
图片\游戏中 | 闪1 | card | 闪 | normal | 28x22 | 205,534,594,150 PlaySha
图片\游戏中 | 傲剑1 | skill | 傲剑 | normal | 44x24 | 172,674,543,53 PlaySha
图片\通天塔 | 副1 | banner | 副 | normal | 88x20 | 386,172,136,88 Choose; 554,172,136,88 Choose
图片\通天塔 | 副2 | banner | 副 | highlighted | 88x20 | 386,172,136,88 Choose; 554,172,136,88 Choose
图片 | 主城1 | icon | 主城 | normal | 40x22 | default Locate
[texts]
请出牌... | 0 | ffd75c-101010|ff3030-000000 | 0.9 | 255,437,550,44 Prompt
请出一张闪 | 0 | ffd75c-101010|ff3030-000000 | 0.9 | 255,437,550,44 Prompt
天之宝玉 | 1 | b3ad74 | 0.9 | 285,552,66,86 Exit; 350,552,66,86 Exit
X1 | 2 | fafa96 | 0.9 | 285,552,66,86 Exit; 350,552,66,86 Exit
X2 | 2 | fafa97 | 0.9 | 285,552,66,86 Exit; 350,552,66,86 Exit
)";

// Parsed on the first call and then shared. A parse error is thrown with the parser's message, so
// a typo in the rows does not pass for a wrong lookup.
const resources::Catalogue& small_catalogue() {
  static const resources::Catalogue catalogue = [] {
    resources::ParseResult parsed = resources::parse_catalogue(kSmallCatalogue);
    if (!parsed.catalogue) throw std::runtime_error(parsed.error);
    return *parsed.catalogue;
  }();
  return catalogue;
}

struct FoundCase {
  const char* name;
  TemplateKey key;
  const char* paths;  // under "R\", joined by "|"
  std::vector<std::array<int, 4>> regions;
};

class TemplateLookup : public ::testing::TestWithParam<FoundCase> {};

TEST_P(TemplateLookup, GivesThePathListAndTheRegions) {
  const TemplateSearch search = find_templates(small_catalogue(), "R\\", GetParam().key);
  // The folder passed in ends with a backslash and the join adds another, so the expected paths
  // have two at the seam: R\\图片\游戏中\杀1.bmp.
  EXPECT_EQ(search.path_list, GetParam().paths);
  std::vector<std::array<int, 4>> regions;
  for (const resources::Region& r : search.regions) regions.push_back({r.left, r.top, r.width, r.height});
  EXPECT_EQ(regions, GetParam().regions);
}

// Both 杀 rows have the same PlaySha rectangle, and it is expected once, not once per template. 闪1
// leads in the third case because the key names 闪 first, although its row stands below the 杀 rows.
// An empty caption takes the templates with a region for the routine, here only 杀1.
INSTANTIATE_TEST_SUITE_P(
    Keys, TemplateLookup,
    ::testing::Values(
        FoundCase{"ACaptionGivesItsVariantsInCatalogueOrder", {"PlaySha", "杀"},
                  "R\\\\图片\\游戏中\\杀1.bmp|R\\\\图片\\游戏中\\杀2.bmp", {{205, 534, 594, 150}}},
        FoundCase{"ANameGivesThatTemplateOnly", {"PlaySha", "杀2"}, "R\\\\图片\\游戏中\\杀2.bmp",
                  {{205, 534, 594, 150}}},
        FoundCase{"PiecesKeepTheCallersOrder", {"PlaySha", "闪|杀"},
                  "R\\\\图片\\游戏中\\闪1.bmp|R\\\\图片\\游戏中\\杀1.bmp|R\\\\图片\\游戏中\\杀2.bmp",
                  {{205, 534, 594, 150}}},
        FoundCase{"ARegionOfAnotherRoutineIsNotTaken", {"Other", ""}, "R\\\\图片\\游戏中\\杀1.bmp", {{1, 2, 3, 4}}},
        FoundCase{"EveryRegionOfTheRoutine", {"Choose", "副"},
                  "R\\\\图片\\通天塔\\副1.bmp|R\\\\图片\\通天塔\\副2.bmp",
                  {{386, 172, 136, 88}, {554, 172, 136, 88}}},
        FoundCase{"TheDefaultRegion", {"Locate", "主城"}, "R\\\\图片\\主城1.bmp", {{0, 0, 792, 1034}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MissingCase {
  const char* name;
  TemplateKey key;
};

class TemplateLookupFails : public ::testing::TestWithParam<MissingCase> {};

TEST_P(TemplateLookupFails, WithAnErrorNamingTheKey) {
  try {
    find_templates(small_catalogue(), "R\\", GetParam().key);
    ADD_FAILURE() << "no error";
  } catch (const CatalogueError& error) {
    EXPECT_NE(std::string(error.what()).find(std::string(GetParam().key.routine)), std::string::npos)
        << error.what();
  }
}

// One bad piece fails the whole key: 杀 alone would be found, but 杀|桃 gives an error and no partial
// list. The last case fails because one search has one set of regions for all its paths, and
// PlaySha looks for 杀 at 205,534,594,150 but for 傲剑 at 172,674,543,53.
INSTANTIATE_TEST_SUITE_P(Keys, TemplateLookupFails,
                         ::testing::Values(MissingCase{"MisspeltRoutine", {"PlayShaa", "杀"}},
                                           MissingCase{"CaptionNotSearchedByTheRoutine", {"PlaySha", "副"}},
                                           MissingCase{"OnePieceMissing", {"PlaySha", "杀|桃"}},
                                           MissingCase{"TemplatesInDifferentRegions", {"PlaySha", "杀|傲剑"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemplateLookup, ARegionBeyondTheRoutinesIsAnError) {
  // Region indices count from 0, so with two regions 1 is the last valid one.
  const TemplateSearch search = find_templates(small_catalogue(), "R\\", {"Choose", "副"});
  EXPECT_EQ(search.region(1).left, 554);
  EXPECT_THROW(search.region(2), CatalogueError);
}

TEST(TextLookup, TheTextsOfARoutineAndDictionaryShareTheirReading) {
  // The two Prompt rows agree in colours, similarity and area, so they merge into one reading. Its
  // right edge is 255 + 550 = 805 and its bottom 437 + 44 = 481.
  const TextArea prompt = find_text_area(small_catalogue(), {"Prompt", 0});
  EXPECT_EQ(prompt.colours, "ffd75c-101010|ff3030-000000");
  EXPECT_DOUBLE_EQ(prompt.similarity, 0.9);
  ASSERT_EQ(prompt.regions.size(), 1u);
  EXPECT_EQ(prompt.region().right(), 805);
  EXPECT_EQ(prompt.region().bottom(), 481);

  const TextArea items = find_text_area(small_catalogue(), {"Exit", 1});
  EXPECT_EQ(items.dictionary, 1);
  EXPECT_EQ(items.colours, "b3ad74");
  EXPECT_EQ(items.regions.size(), 2u);
  EXPECT_THROW(items.region(2), CatalogueError);

  EXPECT_THROW(find_text_area(small_catalogue(), {"Prompt", 1}), CatalogueError);  // no such dictionary there
  EXPECT_THROW(find_text_area(small_catalogue(), {"Exit", 2}), CatalogueError);    // two colour specs
}

// What the game's catalogue gives the routines whose tables used to be
// written in code.
TEST(GameCatalogue, GivesTheLeaveButtonCardRanksSecondHeroAndRewardRegions) {
  // These values come from the real catalogue, so an edit of its rows can fail this test while the
  // lookup still works.
  const resources::Catalogue& catalogue = resources::catalogue();
  const TemplateSearch leave = find_templates(catalogue, "C:\\temp\\", keys::kLeaveButton);
  EXPECT_EQ(leave.path_list, "C:\\temp\\\\图片\\游戏中\\离开1_1.bmp|C:\\temp\\\\图片\\游戏中\\离开1_2.bmp");
  EXPECT_EQ(leave.region().right(), 958 + 67);

  const TemplateSearch king = find_templates(catalogue, "C:\\temp\\", {"AnswerPointDuel", "红K|黑K"});
  EXPECT_EQ(king.path_list, "C:\\temp\\\\图片\\游戏中\\牌\\红K.bmp|C:\\temp\\\\图片\\游戏中\\牌\\黑K.bmp");

  const TemplateSearch second = find_templates(catalogue, "C:\\temp\\", {"ChooseHeroes", "请选择副将"});
  ASSERT_EQ(second.regions.size(), 3u);
  EXPECT_EQ(second.region(2).left, 721);

  const TextArea rewards = find_text_area(catalogue, {"ExitTowerStage", 1});
  ASSERT_EQ(rewards.regions.size(), 3u);
  EXPECT_EQ(rewards.region(1).left, 350);
  EXPECT_EQ(rewards.region(2).right(), 471);
}

}  // namespace
}  // namespace kethra::play
