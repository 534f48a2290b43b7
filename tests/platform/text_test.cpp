#include "platform/text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

namespace kethra::platform {
namespace {

// GBK characters whose trail byte is an ASCII character: 乤 = 81 61 ("a"),
// 丄 = 81 41 ("A"), 乗 = 81 5C ("\").
TEST(GbkLiterals, TrailBytesAreAscii) {
  EXPECT_EQ(std::string("乤"), "\x81\x61");
  EXPECT_EQ(std::string("丄"), "\x81\x41");
  EXPECT_EQ(std::string("乗"), "\x81\x5C");
  EXPECT_EQ(std::string("　"), "\xA1\xA1");
}

struct FindCase {
  const char* text;
  const char* sought;
  int start;
  bool ignore_case;
  int expected;
};

TEST(FindText, StepsOverDoubleByteCharacters) {
  const FindCase cases[] = {
      {"乤a", "a", 1, false, 3},       // the trail byte 61 of 乤 is not an "a"
      {"乤", "a", 1, false, -1},
      {"乤a", "a", 2, false, 3},       // a start on a trail byte moves to the next character
      {"abcabc", "c", 4, false, 6},
      {"abcabc", "abc", 1, false, 1},
      {"abcabc", "c", 7, false, -1},   // start past the end
      {"abc", "c", 0, false, -1},      // start below 1
      {"abc", "", 1, false, -1},
      {"", "a", 1, false, -1},
      {"ABC", "b", 1, true, 2},
      {"ABC", "b", 1, false, -1},
      {"丄b", "a", 1, true, -1},       // the trail byte 41 is not folded to "a"
      {"丄B", "b", 1, true, 3},
      {"我的通天塔", "通天", 1, false, 5},
      {"的的", "的", 2, false, 3},
  };
  for (const FindCase& c : cases) {
    EXPECT_EQ(find_text(c.text, c.sought, c.start, c.ignore_case), c.expected)
        << "find \"" << c.sought << "\" in \"" << c.text << "\" from " << c.start;
  }
}

TEST(TextSlices, CountBytes) {
  EXPECT_EQ(text_length("通天塔a"), 7);
  EXPECT_EQ(text_left("通天塔", 2), "通");
  EXPECT_EQ(text_left("abc", 10), "abc");
  EXPECT_EQ(text_left("abc", -1), "");
  EXPECT_EQ(text_right("1735689012345", 6), "012345");
  EXPECT_EQ(text_right("ab", 6), "ab");
  EXPECT_EQ(text_middle("abcdef", 2, 3), "bcd");
  EXPECT_EQ(text_middle("abcdef", 5, 10), "ef");
  EXPECT_EQ(text_middle("abcdef", 7, 1), "");
  EXPECT_EQ(text_middle("abcdef", 0, 2), "ab");
  EXPECT_EQ(text_middle("abcdef", 2, 0), "");
}

TEST(RemoveAllSpaces, RemovesAsciiAndFullWidthBlanks) {
  EXPECT_EQ(remove_all_spaces(" 杀\t　闪 \r\n"), "杀闪");
  EXPECT_EQ(remove_all_spaces("　　"), "");
  // A1 A1 only counts on a character boundary: "ａ" (A3 E1) followed by
  // A1 A1 keeps its own bytes.
  EXPECT_EQ(remove_all_spaces("ａ　b"), "ａb");
}

struct SplitCase {
  const char* text;
  const char* separator;
  std::vector<std::string> pieces;
};

TEST(SplitText, FollowsTheListFileRules) {
  const SplitCase cases[] = {
      {"", ",", {}},
      {"a", ",", {"a"}},
      {"a,b,", ",", {"a", "b"}},          // no empty last piece
      {"a,,b", ",", {"a", "", "b"}},      // two in a row give an empty piece
      {",", ",", {""}},
      {",,", ",", {"", ""}},
      {"1,2,3,,10\r\n4,5,6,7,11\r\n", "\r\n", {"1,2,3,,10", "4,5,6,7,11"}},
      {"1,2\r\n\r\n3", "\r\n", {"1,2", "", "3"}},
      {"乤a乤", "a", {"乤", "乤"}},       // the trail byte 61 is not a separator
      {"乗\\乗", "\\", {"乗", "乗"}},
      {"a|b", "", {"a|b"}},                // no separator given: ","
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(split_text(c.text, c.separator), c.pieces)
        << "split \"" << c.text << "\" at \"" << c.separator << "\"";
  }
  EXPECT_EQ(split_text("a,b,c", ",", 2), (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceSubtext, MatchesOnCharacterBoundaries) {
  EXPECT_EQ(replace_subtext("乤a", "a", "b"), "乤b");
  EXPECT_EQ(replace_subtext("a-a-a", "a", "xy"), "xy-xy-xy");
  EXPECT_EQ(replace_subtext("a-a-a", "a", "", 2), "a--");
  EXPECT_EQ(replace_subtext("a-a-a", "a", "b", 1, 1), "b-a-a");
  EXPECT_EQ(replace_subtext("A-a", "a", "b", 1, -1, true), "b-b");
  EXPECT_EQ(replace_subtext("abc", "", "x"), "abc");
  EXPECT_EQ(replace_subtext("aaa", "aa", "a"), "aa");
}

TEST(ToInteger, TakesTheLeadingNumberTruncatedTowardZero) {
  const std::pair<const char*, int> cases[] = {
      {"12.9", 12},       {"-3.7", -3},          {"abc", 0},
      {"", 0},            {"  42x", 42},         {"+7", 7},
      {"8", 8},           {"0012", 12},          {"-", 0},
      {".5", 0},          {"真", 0},             {"2147483647", INT_MAX},
      {"99999999999", INT_MAX},                  {"-99999999999", INT_MIN},
      {"-2147483648", INT_MIN},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(to_integer(text), expected) << text;
  EXPECT_EQ(to_integer(2.9), 2);
  EXPECT_EQ(to_integer(-2.9), -2);
  EXPECT_EQ(to_integer(351.0), 351);
  EXPECT_EQ(to_integer(1e300), INT_MAX);
}

TEST(ToText, WritesNumbersFlagsAndTexts) {
  EXPECT_EQ(to_text(42), "42");
  EXPECT_EQ(to_text(-7L), "-7");
  EXPECT_EQ(to_text(static_cast<long long>(1735689012345)), "1735689012345");
  EXPECT_EQ(to_text(1.5), "1.5");
  EXPECT_EQ(to_text(3.0), "3");
  EXPECT_EQ(to_text(true), "真");
  EXPECT_EQ(to_text(false), "假");
  EXPECT_EQ(to_text("通天塔"), "通天塔");
}

TEST(ToLower, ChangesAsciiLettersOnly) {
  EXPECT_EQ(to_lower("Game.EXE"), "game.exe");
  EXPECT_EQ(to_lower("丄B"), "丄b");  // 81 41 stays 81 41
  EXPECT_EQ(to_upper("丄b"), "丄B");
}

TEST(GbkEncoding, ConvertsGbkBothWays) {
  EXPECT_EQ(gbk_to_utf8("通天塔任务.txt"), "\xE9\x80\x9A\xE5\xA4\xA9\xE5\xA1\x94\xE4\xBB\xBB"
                                            "\xE5\x8A\xA1.txt");
  EXPECT_EQ(utf8_to_gbk("\xE9\x80\x9A\xE5\xA4\xA9"), "通天");
  EXPECT_EQ(gbk_to_utf16("乗a"), u"乗a");
  EXPECT_EQ(utf16_to_gbk(u"截图\\1.bmp"), "截图\\1.bmp");
  EXPECT_EQ(gbk_to_utf16(""), u"");
  const std::string every_kind = "a 　杀乤乗丄€";
  EXPECT_EQ(utf16_to_gbk(gbk_to_utf16(every_kind)), every_kind);
  EXPECT_EQ(utf8_to_gbk(gbk_to_utf8(every_kind)), every_kind);
}

TEST(GbkEncoding, ReplacesWhatCannotBeConverted) {
  // A lone lead byte at the end and a character GBK does not have.
  std::u16string lone = gbk_to_utf16("a\x81");
  ASSERT_FALSE(lone.empty());
  EXPECT_EQ(lone.front(), u'a');
  EXPECT_NE(lone.back(), u'a');
  // One "?" per character on the host, one per UTF-16 unit on Windows.
  EXPECT_THAT(utf16_to_gbk(u"x\U0001F600y"), ::testing::MatchesRegex("x\\?\\??y"));
  EXPECT_THAT(utf8_to_gbk("x\xF0\x9F\x98\x80y"), ::testing::MatchesRegex("x\\?\\??y"));
}

}  // namespace
}  // namespace kethra::platform
