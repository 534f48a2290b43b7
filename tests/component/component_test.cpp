// The component's methods on a host window: binding, pictures, colours,
// dictionaries, input and files, called through the method table.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "component/component.h"
#include "component/imaging/bmp.h"
#include "component/imaging/dictionary.h"
#include "component/key_names.h"
#include "component/native_path.h"
#include "platform/files.h"
#include "tests/component/call.h"
#include "tests/component/fake_window.h"

namespace kethra::component {
namespace {
using testing::call;
using testing::call_with;
using testing::D;
using testing::I;
using testing::O;
using testing::S;
using imaging::Bitmap;
using imaging::Pixel;
using imaging::rgb;

constexpr std::int64_t kWindow = 0x51000;
const Pixel kBackground = rgb(0x404040);

// A picture no other part of the screen repeats.
Bitmap noise_picture(int width, int height, unsigned seed) {
  std::mt19937 random(seed);
  Bitmap b(width, height);
  for (auto& p : b.pixels()) p = rgb(random() & 0xFFFFFF);
  return b;
}

void plant(Bitmap& screen, const Bitmap& picture, int x, int y) {
  for (int dy = 0; dy < picture.height(); ++dy)
    for (int dx = 0; dx < picture.width(); ++dx) screen.at(x + dx, y + dy) = picture.at(dx, dy);
}

class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("kethra-component-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    platform::set_host_drive_root('t', folder_.string());
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  Value bind(std::int64_t window = kWindow) {
    return call(self_, "BindWindow", {I(static_cast<int>(window)), S("normal"), S("windows3"), S("normal"), I(0)});
  }
  int last_error() { return call(self_, "GetLastError").i; }
  void write_picture(const std::string& gbk_path, const Bitmap& picture) {
    ASSERT_TRUE(imaging::write_bmp_file(native_path(gbk_path), picture));
  }

  std::filesystem::path folder_;
  testing::RegisteredWindow window_{kWindow, 1000, 700, kBackground};
  Component self_;
};

TEST_F(ComponentTest, BindWindowTakesOnlyKnownModesAndLiveWindows) {
  struct Case {
    const char* display;
    const char* mouse;
    const char* keypad;
    int mode;
    int expected;
  };
  const Case cases[] = {
      {"normal", "windows3", "normal", 0, 1}, {"NORMAL", "Windows3", "windows", 0, 1},
      {"gdi", "windows3", "normal", 0, 0},    {"normal", "normal", "normal", 0, 0},
      {"normal", "windows3", "dx", 0, 0},     {"normal", "windows3", "normal", 1, 0},
  };
  for (const Case& c : cases) {
    Component fresh;
    EXPECT_EQ(call(fresh, "BindWindow", {I(kWindow), S(c.display), S(c.mouse), S(c.keypad), I(c.mode)}).i,
              c.expected)
        << c.display << " " << c.mouse << " " << c.keypad << " " << c.mode;
    EXPECT_EQ(call(fresh, "IsBind", {I(kWindow)}).i, c.expected);
  }
  EXPECT_EQ(bind(0x7777).i, 0);
  EXPECT_EQ(last_error(), static_cast<int>(Error::WindowGone));
}

TEST_F(ComponentTest, CallsFailCleanlyBeforeBindingAndAfterTheWindowCloses) {
  EXPECT_EQ(call(self_, "GetColor", {I(1), I(1)}).text, "");
  EXPECT_EQ(last_error(), static_cast<int>(Error::NotBound));
  ASSERT_EQ(bind().i, 1);
  EXPECT_EQ(call(self_, "GetColor", {I(1), I(1)}).text, "404040");
  window_.window->open = false;
  EXPECT_EQ(call(self_, "GetColor", {I(1), I(1)}).text, "");
  EXPECT_EQ(last_error(), static_cast<int>(Error::WindowGone));
  EXPECT_EQ(call(self_, "LeftClick").i, 0);
  std::vector<Value> args{I(0), I(0), I(100), I(100), S("T:\\a.bmp"), S("101010"), D(1.0), I(0), O(), O()};
  EXPECT_EQ(call_with(self_, "FindPic", args).i, -1);
  EXPECT_EQ(call(self_, "UnBindWindow").i, 1);
  EXPECT_EQ(call(self_, "UnBindWindow").i, 0);
  EXPECT_EQ(last_error(), static_cast<int>(Error::NotBound));
}

TEST_F(ComponentTest, GetColorAndCmpColorReadClientPixels) {
  window_.window->screen.at(12, 34) = rgb(0xA1B2C3);
  ASSERT_EQ(bind().i, 1);
  EXPECT_EQ(call(self_, "GetColor", {I(12), I(34)}).text, "a1b2c3");
  EXPECT_EQ(call(self_, "GetColorBGR", {I(12), I(34)}).text, "c3b2a1");
  EXPECT_EQ(call(self_, "GetColor", {I(1000), I(0)}).text, "");
  EXPECT_EQ(call(self_, "GetColor", {I(-1), I(0)}).text, "");
  EXPECT_EQ(call(self_, "CmpColor", {I(12), I(34), S("a0b0c0-020303"), D(1.0)}).i, 0);
  EXPECT_EQ(call(self_, "CmpColor", {I(12), I(34), S("a0b0c0-010101"), D(1.0)}).i, 1);
  // A pixel that cannot be read, or a colour spec that cannot be parsed, is no match.
  EXPECT_EQ(call(self_, "CmpColor", {I(5000), I(5), S("404040"), D(1.0)}).i, 1);
  EXPECT_EQ(call(self_, "CmpColor", {I(12), I(34), S("zz"), D(1.0)}).i, 1);
  EXPECT_EQ(last_error(), static_cast<int>(Error::BadArgument));
}

TEST_F(ComponentTest, FindPicReportsTheFirstTemplateFoundInTheRectangle) {
  const Bitmap ticket = noise_picture(12, 10, 1);
  plant(window_.window->screen, ticket, 820, 400);
  ASSERT_TRUE(platform::create_directory("T:\\图片\\通天塔"));
  write_picture("T:\\图片\\通天塔\\开始挑战2.bmp", ticket);
  ASSERT_EQ(bind().i, 1);

  // The tower flow's call: a missing first variant keeps its list position.
  std::vector<Value> args{I(781), I(369), I(871), I(561),
                          S("T:\\图片\\通天塔\\缺少.bmp|T:\\图片\\通天塔\\开始挑战2.bmp"),
                          S("202020"), D(0.9), I(3), O(), O()};
  EXPECT_EQ(call_with(self_, "FindPic", args).i, 1);
  EXPECT_EQ(args[8].i, 820);
  EXPECT_EQ(args[9].i, 400);

  // The template must lie wholly inside the rectangle (right edge outside it).
  std::vector<Value> tight{I(781), I(369), I(831), I(561), S("T:\\图片\\通天塔\\开始挑战2.bmp"),
                           S("202020"), D(0.9), I(3), O(), O()};
  EXPECT_EQ(call_with(self_, "FindPic", tight).i, -1);
  EXPECT_EQ(tight[8].i, -1);
  EXPECT_EQ(tight[9].i, -1);
  tight[2] = I(832);
  EXPECT_EQ(call_with(self_, "FindPic", tight).i, 0);

  std::vector<Value> bad{I(0), I(0), I(1000), I(700), S("T:\\图片\\通天塔\\开始挑战2.bmp"), S("20x020"),
                         D(0.9), I(0), O(), O()};
  EXPECT_EQ(call_with(self_, "FindPic", bad).i, -1);
  EXPECT_EQ(last_error(), static_cast<int>(Error::BadArgument));
}

TEST_F(ComponentTest, FindPicExListsEveryHitInClientCoordinates) {
  const Bitmap a = noise_picture(8, 8, 2), b = noise_picture(9, 7, 3);
  plant(window_.window->screen, a, 100, 50);
  plant(window_.window->screen, a, 300, 50);
  plant(window_.window->screen, b, 200, 200);
  write_picture("T:\\a.bmp", a);
  write_picture("T:\\b.bmp", b);
  ASSERT_EQ(bind().i, 1);
  ASSERT_EQ(call(self_, "SetPath", {S("T:\\")}).i, 1);

  struct Case {
    int left, top, right, bottom, direction;
    const char* expected;
  };
  const Case cases[] = {
      {0, 0, 400, 300, 0, "0,100,50|0,300,50|1,200,200"},
      {0, 0, 400, 300, 2, "0,300,50|0,100,50|1,200,200"},
      {150, 0, 400, 300, 2, "0,300,50|1,200,200"},  // hits keep client coordinates
      {0, 0, 107, 57, 0, ""},                       // one column short of the template
      {400, 300, 0, 0, 0, ""},                      // inverted
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call(self_, "FindPicEx",
                   {I(c.left), I(c.top), I(c.right), I(c.bottom), S("a.bmp|b.bmp"), S("101010"), D(1.0),
                    I(c.direction)})
                  .text,
              c.expected)
        << c.left << "," << c.top << "," << c.right << "," << c.bottom << " dir " << c.direction;
  }
  EXPECT_EQ(call(self_, "FindPicE", {I(0), I(0), I(1000), I(700), S("b.bmp"), S("101010"), D(1.0), I(0)}).text,
            "0|200|200");
  EXPECT_EQ(call(self_, "GetPicSize", {S("b.bmp")}).text, "9,7");
  EXPECT_EQ(call(self_, "GetPicSize", {S("none.bmp")}).text, "");
  EXPECT_EQ(last_error(), static_cast<int>(Error::FileFailed));
}

TEST_F(ComponentTest, MouseAndKeysReachTheWindowInOrder) {
  EXPECT_EQ(call(self_, "MoveTo", {I(1), I(2)}).i, 0);
  EXPECT_EQ(last_error(), static_cast<int>(Error::NotBound));
  ASSERT_EQ(bind().i, 1);
  EXPECT_EQ(call(self_, "MoveTo", {I(10), I(20)}).i, 1);
  EXPECT_EQ(call(self_, "LeftClick").i, 1);
  EXPECT_EQ(call(self_, "MoveR", {I(5), I(-5)}).i, 1);
  EXPECT_EQ(call(self_, "RightClick").i, 1);
  EXPECT_EQ(call(self_, "KeyPress", {I(8)}).i, 1);
  EXPECT_EQ(call(self_, "KeyPress", {I(57)}).i, 1);
  EXPECT_EQ(call(self_, "WheelDown").i, 1);
  const std::vector<std::string> expected{"move 10,20", "down L",      "up L",         "move 15,15",
                                          "down R",     "up R",        "key down 8",   "key up 8",
                                          "key down 57", "key up 57",  "wheel -1"};
  EXPECT_EQ(window_.window->events, expected);

  std::vector<Value> at{O(), O()};
  EXPECT_EQ(call_with(self_, "GetCursorPos", at).i, 1);
  EXPECT_EQ(at[0].i, 15);
  EXPECT_EQ(at[1].i, 15);
  EXPECT_EQ(call(self_, "KeyPress", {I(0)}).i, 0);
  EXPECT_EQ(last_error(), static_cast<int>(Error::BadArgument));
  window_.window->open = false;
  EXPECT_EQ(call(self_, "LeftClick").i, 0);
}

TEST(KeyNames, NamesGiveTheirVirtualKeys) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"a", 'A'},   {"Z", 'Z'},    {"7", '7'},     {"enter", 0x0D}, {"ESC", 0x1B}, {"back", 0x08},
      {"f1", 0x70}, {"F12", 0x7B}, {"f13", std::nullopt}, {"f", 'F'}, {"", std::nullopt},
      {"请", std::nullopt}, {"ctrlx", std::nullopt},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(virtual_key_of(name), key) << name;
}

TEST_F(ComponentTest, NamedKeysAndTheMeanColourOfARectangle) {
  Bitmap& screen = window_.window->screen;
  screen.at(0, 0) = rgb(0x102030);
  screen.at(1, 0) = rgb(0x203041);
  ASSERT_EQ(bind().i, 1);
  EXPECT_EQ(call(self_, "GetAveRGB", {I(0), I(0), I(2), I(1)}).text, "182838");
  EXPECT_EQ(call(self_, "KeyPressChar", {S("Enter")}).i, 1);
  EXPECT_EQ(call(self_, "KeyDownChar", {S("nokey")}).i, 0);
  EXPECT_EQ(last_error(), static_cast<int>(Error::BadArgument));
  const std::vector<std::string> expected{"key down 13", "key up 13"};
  EXPECT_EQ(window_.window->events, expected);
}

TEST_F(ComponentTest, OcrReadsWithTheCurrentDictionary) {
  const Pixel ink = rgb(0xFFD75C);
  imaging::Dictionary prompts;
  for (auto [character, seed] : {std::pair<const char*, unsigned>{"请", 4}, {"出", 5}, {"牌", 6}}) {
    imaging::Glyph g{character, 7, 9, {}};
    std::mt19937 random(seed);
    for (int k = 0; k < 63; ++k) g.bits.push_back(random() & 1);
    g.bits[0] = g.bits[62] = 1;  // ink touches the box's corners
    prompts.glyphs.push_back(g);
  }
  imaging::draw_text(window_.window->screen, prompts, "请出牌", 300, 100, ink);
  // A malformed line among good ones is skipped; the others still load.
  std::string file = imaging::format_dictionary(prompts.glyphs) + "坏\t99x\tzz\r\n";
  ASSERT_TRUE(platform::write_file("T:\\1.txt", file));
  imaging::Dictionary counts{{prompts.glyphs[1]}, 0};
  ASSERT_TRUE(platform::write_file("T:\\3.txt", imaging::format_dictionary(counts.glyphs)));
  ASSERT_EQ(bind().i, 1);

  const std::vector<Value> line{I(250), I(90), I(400), I(120), S("ffd75c-101010"), D(0.9)};
  EXPECT_EQ(call(self_, "Ocr", line).text, "");
  EXPECT_EQ(last_error(), static_cast<int>(Error::NoDictionary));
  EXPECT_EQ(call(self_, "SetDict", {I(0), S("T:\\1.txt")}).i, 1);
  EXPECT_EQ(call(self_, "SetDict", {I(2), S("T:\\3.txt")}).i, 1);
  EXPECT_EQ(call(self_, "SetDict", {I(1), S("T:\\missing.txt")}).i, 0);
  EXPECT_EQ(call(self_, "GetDictCount", {I(0)}).i, 3);
  EXPECT_EQ(call(self_, "Ocr", line).text, "请出牌");
  EXPECT_EQ(call(self_, "UseDict", {I(2)}).i, 1);
  EXPECT_EQ(call(self_, "GetNowDict").i, 2);
  EXPECT_EQ(call(self_, "Ocr", line).text, "出");
  EXPECT_EQ(call(self_, "UseDict", {I(0)}).i, 1);
  EXPECT_EQ(call(self_, "Ocr", {I(250), I(90), I(400), I(120), S("00ff00-101010"), D(0.9)}).text, "");
  EXPECT_EQ(call(self_, "Ocr", {I(250), I(90), I(400), I(120), S("bad"), D(0.9)}).text, "");
  EXPECT_EQ(last_error(), static_cast<int>(Error::BadArgument));

  std::vector<Value> find{I(0), I(0), I(1000), I(700), S("牌出|出牌"), S("ffd75c-101010"), D(0.9), O(), O()};
  EXPECT_EQ(call_with(self_, "FindStr", find).i, 1);
  EXPECT_EQ(find[7].i, 309);  // after the first glyph and its two blank columns
  EXPECT_EQ(find[8].i, 100);
}

TEST_F(ComponentTest, CaptureWritesTheRectangleAsA24BitBmp) {
  Bitmap& screen = window_.window->screen;
  plant(screen, noise_picture(10, 5, 7), 10, 10);
  ASSERT_TRUE(platform::create_directory("T:\\截图"));
  ASSERT_EQ(bind().i, 1);
  EXPECT_EQ(call(self_, "Capture", {I(10), I(10), I(20), I(15), S("T:\\截图\\提示.bmp")}).i, 1);
  auto bytes = platform::read_file("T:\\截图\\提示.bmp");
  ASSERT_TRUE(bytes.has_value());
  ASSERT_GT(bytes->size(), 30u);
  EXPECT_EQ(static_cast<unsigned char>((*bytes)[28]), 24);  // bits per pixel
  auto read = imaging::decode_bmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  ASSERT_TRUE(read.ok()) << read.error;
  ASSERT_EQ(read.bitmap.width(), 10);
  ASSERT_EQ(read.bitmap.height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(read.bitmap.at(x, y), screen.at(10 + x, 10 + y));

  EXPECT_EQ(call(self_, "Capture", {I(0), I(0), I(5), I(5), S("T:\\无此目录\\x.bmp")}).i, 0);
  EXPECT_EQ(last_error(), static_cast<int>(Error::FileFailed));
  EXPECT_EQ(call(self_, "Capture", {I(2000), I(0), I(2005), I(5), S("T:\\截图\\x.bmp")}).i, 0);
}

TEST_F(ComponentTest, ObjectsKeepTheirOwnBindingAndDictionaries) {
  ASSERT_TRUE(platform::write_file("T:\\d.txt", "一\t3x1\te\r\n"));
  Component other;
  ASSERT_EQ(bind().i, 1);
  EXPECT_EQ(call(self_, "SetDict", {I(0), S("T:\\d.txt")}).i, 1);
  EXPECT_EQ(call(other, "IsBind", {I(kWindow)}).i, 0);
  EXPECT_EQ(call(other, "GetDictCount", {I(0)}).i, 0);
  EXPECT_NE(call(other, "GetID").i, call(self_, "GetID").i);
  EXPECT_EQ(call(self_, "GetBindWindow").i, kWindow);
}

TEST_F(ComponentTest, WindowQueriesAndSettingsFiles) {
  std::vector<Value> size{I(kWindow), O(), O()};
  EXPECT_EQ(call_with(self_, "GetClientSize", size).i, 1);
  EXPECT_EQ(size[1].i, 1000);
  EXPECT_EQ(size[2].i, 700);
  std::vector<Value> none{I(0x7777), O(), O()};
  EXPECT_EQ(call_with(self_, "GetClientSize", none).i, 0);

  EXPECT_EQ(call(self_, "SetPath", {S("T:\\no such folder")}).i, 0);
  ASSERT_EQ(call(self_, "SetPath", {S("T:\\")}).i, 1);
  EXPECT_EQ(call(self_, "GetPath").text, "T:\\");
  EXPECT_EQ(call(self_, "WriteIni", {S("通天塔"), S("塔层"), S("12"), S("peizhi.ini")}).i, 1);
  EXPECT_EQ(call(self_, "ReadIni", {S("通天塔"), S("塔层"), S("T:\\peizhi.ini")}).text, "12");
  EXPECT_EQ(call(self_, "ReadIni", {S("通天塔"), S("无"), S("peizhi.ini")}).text, "");
  EXPECT_NE(call(self_, "ReadFile", {S("peizhi.ini")}).text.find("塔层=12"), std::string::npos);
  EXPECT_EQ(call(self_, "DeleteFile", {S("peizhi.ini")}).i, 1);
  EXPECT_EQ(call(self_, "DeleteFile", {S("peizhi.ini")}).i, 0);
  EXPECT_EQ(call(self_, "ReadFile", {S("peizhi.ini")}).text, "");
  EXPECT_EQ(last_error(), static_cast<int>(Error::FileFailed));
}

}  // namespace
}  // namespace kethra::component
