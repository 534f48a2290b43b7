/*
 * Checks the catalogue from two sides: the shared one returned by catalogue() against values
 * written out by hand, and parse_catalogue on short texts made in the last test. Paths, regions
 * and texts are compared by exact value, so changing one of the pinned names or numbers in the
 * catalogue means changing it here too. The tests only read the shared catalogue and do not depend
 * on one another's order.
 */
#include "resources/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/resources/expected_templates.h"

namespace kethra::resources {
namespace {

TEST(CatalogueTest, ListsExactlyTheTemplatesTheFlowsExpect) {
  const Catalogue& c = catalogue();
  std::vector<std::string> listed;
  for (const TemplateRow& row : c.templates) listed.push_back(row.path());
  std::vector<std::string> expected = testing::expected_template_paths();
  // Sorting both sides makes the order of rows irrelevant, while a missing, extra or repeated path
  // still makes the lists differ.
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);

  const std::pair<const char*, std::size_t> sizes[] = {
      {"图片", 51}, {"图片\\游戏中", 39}, {"图片\\游戏中\\印", 1}, {"图片\\游戏中\\技能", 22}, {"图片\\游戏中\\武器装备", 8},
      {"图片\\游戏中\\牌", 68}, {"图片\\组队", 10}, {"图片\\逐鹿台", 7}, {"图片\\通天塔", 13}, {"图片\\闯关刷图", 2}};
  // The folder must match in full, so the 51 of 图片 leave out its subfolders. The ten counts add up
  // to 221, the number of pictures generator_test.cpp expects, so a new template changes both.
  for (auto [folder, count] : sizes)
    EXPECT_EQ(std::count_if(c.templates.begin(), c.templates.end(), [&](const TemplateRow& r) { return r.folder == folder; }),
              static_cast<long>(count))
        << folder;
  EXPECT_EQ(c.folders().size(), 10u);
}

TEST(CatalogueTest, RecordsTheSearchRegionsOfTheRoutines) {
  struct Case {
    const char* path;
    const char* routine;
    Region region;
  };
  // The region's own routine field stays empty because the routine has its own column and is
  // compared from there. The four numbers are left, top, width and height.
  const Case cases[] = {
      {"\\图片\\游戏中\\离开1_1.bmp", "CheckLeaveButton", {958, 25, 67, 41, "", Search::find_pic_ex}},
      {"\\图片\\通天塔\\层1.bmp", "SelectTowerFloor", {781, 369, 90, 192, "", Search::find_pic}},
      {"\\图片\\通天塔\\层2.bmp", "IsFloorSelectScreen", {781, 369, 871, 561, "", Search::find_pic_ex}},
      {"\\图片\\通天塔\\开始挑战1.bmp", "ClickStartChallenge", {0, 0, 792, 1034, "", Search::find_pic_ex}},
      {"\\图片\\通天塔\\请选择副将2.bmp", "ChooseHeroes", {721, 172, 136, 88, "", Search::find_pic_ex}},
      {"\\图片\\游戏中\\确定1.bmp", "ClickConfirmButton", {510, 464, 373, 54, "", Search::find_pic_ex}},
      {"\\图片\\游戏中\\牌\\黑桃.bmp", "AnswerBlackCard", {206, 531, 559, 51, "", Search::find_pic_ex}},
      {"\\图片\\游戏中\\牌抬起2.bmp", "PlayBattle", {199, 648, 605, 35, "", Search::find_pic_ex}},
      {"\\图片\\游戏中\\印\\玉如意.bmp", "AnswerTrickPrompt", {7, 621, 117, 38, "", Search::find_pic_ex}},
      {"\\图片\\通天塔3.bmp", "ClickStageChallenge", {0, 0, 792, 1034, "", Search::find_pic_ex}},
      {"\\图片\\商城2.bmp", "LocateScreen", {862, 642, 75, 85, "", Search::find_pic_ex}},
  };
  for (const Case& c : cases) {
    const TemplateRow* row = catalogue().find(c.path);
    // ASSERT ends the test on an unknown path, since the next statement reads through the pointer.
    ASSERT_NE(row, nullptr) << c.path;
    // One template can have several regions, so it is enough that one of them agrees in all six
    // fields.
    bool found = std::any_of(row->regions.begin(), row->regions.end(), [&](const Region& r) {
      return r.routine == c.routine && r.left == c.region.left && r.top == c.region.top &&
             r.width == c.region.width && r.height == c.region.height && r.search == c.region.search;
    });
    EXPECT_TRUE(found) << c.path << " " << c.routine;
  }
  EXPECT_EQ(catalogue().find("\\图片\\通天塔\\请选择副将1.bmp")->regions.size(), 3u);
}

TEST(CatalogueTest, TextsCoverThePromptsHeroesTriggersAndRewards) {
  const Catalogue& c = catalogue();
  // The dictionary number must match as well, so a text filed under the wrong dictionary counts as
  // missing.
  auto has = [&](const std::string& text, int dictionary) {
    return std::any_of(c.texts.begin(), c.texts.end(),
                       [&](const OcrText& t) { return t.text == text && t.dictionary == dictionary; });
  };
  for (const char* t : {"请出牌...", "选择卡牌不可打出...", "不能主动打出闪", "你休力值已达到上限，不能使用药",
                        "【李白】濒死，是否对其使用药", "是否发动霸王弓", "是否为友方受到的决斗使用无懈可击"})
    EXPECT_TRUE(has(t, 0)) << t;
  for (const char* t : {"体力旺盛符文(1小时)", "贪之手I碎片", "秦琼(1星碎片)"}) EXPECT_TRUE(has(t, 1)) << t;
  for (const char* t : {"X1", "X2", "X3", "X4", "X8"}) EXPECT_TRUE(has(t, 2)) << t;

  // Taking front() pins the order too: another text placed first in its dictionary would be
  // compared with these values.
  const OcrText* prompt = c.texts_of(0).front();
  EXPECT_EQ(prompt->colours, "ffd75c-101010|ff3030-000000|7edf1f-000000");
  // ink() is the bare main colour: of the three alternatives split by "|" it gives the first,
  // without the part after "-".
  EXPECT_EQ(prompt->ink(), "ffd75c");
  EXPECT_DOUBLE_EQ(prompt->similarity, 0.9);
  ASSERT_EQ(prompt->regions.size(), 1u);
  EXPECT_EQ(prompt->regions[0].left, 255);
  EXPECT_EQ(prompt->regions[0].right(), 805);
  EXPECT_EQ(prompt->regions[0].bottom(), 481);
  EXPECT_EQ(c.texts_of(1).front()->colours, "b3ad74");
  EXPECT_EQ(c.texts_of(2).front()->colours, "fafa96");
}

TEST(CatalogueTest, FindsByPathWithOrWithoutTheLeadingSeparator) {
  const TemplateRow* a = catalogue().find("图片\\通天塔\\开始挑战1.bmp");
  ASSERT_NE(a, nullptr);
  // Equal pointers show that both spellings lead to the same row, not to two equal copies.
  EXPECT_EQ(a, catalogue().find("\\图片\\通天塔\\开始挑战1.bmp"));
  EXPECT_EQ(a->path(), "图片\\通天塔\\开始挑战1.bmp");
  EXPECT_EQ(catalogue().find("图片\\通天塔\\开始挑战3.bmp"), nullptr);
  // A path that lacks the 图片 folder is not completed by the search; it finds nothing.
  EXPECT_EQ(catalogue().find("通天塔\\开始挑战1.bmp"), nullptr);
}

TEST(CatalogueTest, ParsesRowsAndReportsTheLineOfABadOne) {
  // The two template rows cover the special forms: ";" separates regions, "-" is an empty caption
  // and "none" means no regions. The "#" line and the blank line must be passed over.
  const std::string good =
      "# comment\n[templates]\n图片 | 确定1 | button | 确定 | normal | 48x24 | default ClickX; 1,2,30,40 Y pic\n"
      "图片 | 空 | blank | - | dark | 4x6 | none\n\n[texts]\nX1 | 2 | fafa96 | 0.9 | 1,2,3,4 R\n";
  ParseResult ok = parse_catalogue(good);
  ASSERT_TRUE(ok.catalogue) << ok.error;
  const Catalogue& c = *ok.catalogue;
  ASSERT_EQ(c.templates.size(), 2u);
  EXPECT_EQ(c.templates[0].regions.size(), 2u);
  EXPECT_EQ(c.templates[0].regions[0].right(), 792);
  EXPECT_EQ(c.templates[0].regions[1].search, Search::find_pic);
  EXPECT_EQ(c.templates[1].caption, "");
  EXPECT_EQ(c.templates[1].look, Look::dark);
  EXPECT_TRUE(c.templates[1].regions.empty());
  ASSERT_EQ(c.texts.size(), 1u);
  EXPECT_EQ(c.texts[0].dictionary, 2);

  const std::string head = "[templates]\n";
  const std::pair<std::string, std::string> bad[] = {
      {"图片 | a | button | x | normal | 4x4 | none\n", "line 1: row before"},
      {head + "图片 | a | button | x | normal | 4x4\n", "line 2: a template row has 7"},
      {head + "图片 | a | knob | x | normal | 4x4 | none\n", "unknown kind"},
      {head + "图片 | a | button | x | shiny | 4x4 | none\n", "unknown look"},
      {head + "图片 | a | button | x | normal | 4by4 | none\n", "bad size"},
      {head + "图片 | a | button | x | normal | 0x4 | none\n", "bad size"},
      {head + "其他 | a | button | x | normal | 4x4 | none\n", "not under 图片"},
      {head + "图片 | a | button | x | normal | 4x4 | 1,2,3 R\n", "four numbers"},
      {head + "图片 | a | button | x | normal | 4x4 | 1,2,0,4 R\n", "empty region"},
      {head + "图片 | a | button | x | normal | 4x4 | 1,2,3,4 R fast\n", "unknown search word"},
      {head + "图片 | a | button | x | normal | 4x4 | default\n", "a region is"},
      {head + "图片 | a | button | x | normal | 4x4 | none\n图片 | a | card | y | dark | 5x5 | none\n",
       "line 3: template 图片\\a.bmp listed twice"},
      {"[texts]\nX1 | 3 | fafa96 | 0.9 | 1,2,3,4 R\n", "dictionary must be"},
      {"[texts]\nX1 | 2 | fafa96 | 1.5 | 1,2,3,4 R\n", "similarity"},
      {"[texts]\nX1 | 2 | fafa96 | 0.9 | none\n", "a region is"},
  };
  for (const auto& [text, reason] : bad) {
    ParseResult r = parse_catalogue(text);
    // A single bad row must leave no catalogue at all, not one with that row left out.
    EXPECT_FALSE(r.catalogue) << text;
    EXPECT_NE(r.error.find(reason), std::string::npos) << text << " gave: " << r.error;
  }
}

}  // namespace
}  // namespace kethra::resources
