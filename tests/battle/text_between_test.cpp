/*
 * Runs TextBetween over a table of strings and compares the piece it cuts out with the expected
 * one. Absent markers, markers in the wrong order and markers side by side all give an empty
 * string, so the result alone can't tell these cases apart.
 */
#include "battle/text_between.h"

#include <gtest/gtest.h>

#include <string>

namespace kethra::battle {
namespace {

struct Case {
  const char* what;
  // A marker written #引号 matches a double quote in the text. With that marker on both sides, the
  // right one has to be sought after the left, which gives hello.
  std::string text, left, right;
  // Moves where the left marker is sought: from 3, the first 【 is already passed and 刘邦 is cut
  // instead of 韩信.
  int start;
  bool ignore_case;
  std::string expected;
};

TEST(TextBetween, CutsThePieceBetweenTheMarkers) {
  const Case cases[] = {
      {"one name", "【吕雉】濒死，是否对其使用药", "【", "】", 0, false, "吕雉"},
      {"brackets side by side", "是否【】使用", "【", "】", 0, false, ""},
      {"right marker only before the left", "】名字【之后", "【", "】", 0, false, ""},
      {"no left marker", "名字】濒死", "【", "】", 0, false, ""},
      {"no right marker", "【名字濒死", "【", "】", 0, false, ""},
      {"two names: the first", "【韩信】和【刘邦】", "【", "】", 0, false, "韩信"},
      {"quote placeholders", "say \"hello\" and \"bye\"", "#引号", "#引号", 0, false, "hello"},
      {"capitals match lower case", "xxABCnameDEFyy", "abc", "def", 0, true, "name"},
      {"case kept without the flag", "xxABCnameDEFyy", "abc", "def", 0, false, ""},
      {"start past the first pair", "【韩信】和【刘邦】", "【", "】", 3, false, "刘邦"},
      {"negative start searches from the beginning", "【韩信】", "【", "】", -5, false, "韩信"},
      // The trail byte of 【 (A1 BE) followed by the lead of 】 (A1 BF) never
      // forms a marker in the middle of characters.
      {"markers on character boundaries only", "\xa1\xa1\xbe\xa1\xbf", "\xbe\xa1", "\xbf", 0,
       false, ""},
  };
  // EXPECT_EQ lets the later rows run after a mismatch, and the row's name tells which one failed.
  for (const auto& c : cases) {
    EXPECT_EQ(TextBetween(c.text, c.left, c.right, c.start, c.ignore_case), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace kethra::battle
