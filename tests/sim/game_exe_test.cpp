// GAME.EXE under Windows (Wine here): it starts, its window is found by the
// title "GAME", GDI reads the same pixels the game draws, posted clicks reach
// the game's transcript, and the window closes cleanly.
#include "component/imaging/bmp.h"
#include "platform/text.h"
#include "resources/catalogue.h"
#include "resources/resource_files.h"
#include "sim/game.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kethra::sim {
namespace {

// The build gives paths as the build machine sees them; under Wine a Unix
// path is reached through drive Z:.
std::wstring windows_path(std::string path) {
  if (!path.empty() && path[0] == '/') {
    path = "Z:" + path;
    for (auto& c : path)
      if (c == '/') c = '\\';
  }
  return std::wstring(path.begin(), path.end());
}

std::wstring game_exe() { return windows_path(KETHRA_GAME_EXE); }

std::wstring temp_file(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  DWORD n = GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder, n) + name + std::to_wstring(GetCurrentProcessId()) + L".txt";
}

std::string read_all(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Process {
  PROCESS_INFORMATION info{};
  ~Process() {
    if (info.hProcess) {
      if (WaitForSingleObject(info.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info.hProcess, 1);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
  }
};

HWND wait_for_window(DWORD ms) {
  for (DWORD waited = 0; waited < ms; waited += 100) {
    if (HWND w = FindWindowW(nullptr, L"GAME")) return w;
    Sleep(100);
  }
  return nullptr;
}

// The client area as GDI reads it from the window's DC.
imaging::Bitmap grab(HWND window) {
  imaging::Bitmap out(kClientWidth, kClientHeight);
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kClientWidth;
  info.bmiHeader.biHeight = -kClientHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, section);
  BitBlt(memory, 0, 0, kClientWidth, kClientHeight, dc, 0, 0, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const imaging::Pixel*>(bits);
  for (int i = 0; i < kClientWidth * kClientHeight; ++i) {
    out.pixels()[static_cast<std::size_t>(i)] = pixels[i];
    out.pixels()[static_cast<std::size_t>(i)].a = 255;
  }
  SelectObject(memory, old);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return out;
}

int differing_pixels(const imaging::Bitmap& a, const imaging::Bitmap& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.pixels().size(); ++i) n += !(a.pixels()[i] == b.pixels()[i]);
  return n;
}

// Waits until the window shows the expected frame (it paints on its timer).
int settle(HWND window, const imaging::Bitmap& expected) {
  int differ = -1;
  for (int tries = 0; tries < 50; ++tries) {
    differ = differing_pixels(grab(window), expected);
    if (differ == 0) break;
    Sleep(100);
  }
  return differ;
}

// GAME.EXE started with a transcript file; closed (and checked to close
// cleanly) by close().
struct StartedGame {
  std::wstring transcript = temp_file(L"game-transcript-");
  std::wstring scenario_file = temp_file(L"game-scenario-");
  Process process;
  HWND window = nullptr;

  ~StartedGame() { DeleteFileW(scenario_file.c_str()); }

  // `scenario`: GBK text (as the source literals are), written as the UTF-8
  // file GAME.EXE reads; empty: no scenario.
  bool start(const std::string& scenario = "") {
    SetCursorPos(0, 0);  // keep the real pointer off the game's buttons
    DeleteFileW(transcript.c_str());
    std::wstring command = L"\"" + game_exe() + L"\" --transcript \"" + transcript + L"\"";
    if (!scenario.empty()) {
      std::ofstream out(scenario_file.c_str(), std::ios::binary);
      out << platform::gbk_to_utf8(scenario);
      out.close();
      command += L" --scenario \"" + scenario_file + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process.info))
      return false;
    WaitForInputIdle(process.info.hProcess, 10000);
    window = wait_for_window(10000);
    return window != nullptr;
  }
  // Closes the window; the transcript afterwards, empty when it did not end cleanly.
  std::string close() {
    if (!PostMessageW(window, WM_CLOSE, 0, 0)) return "";
    if (WaitForSingleObject(process.info.hProcess, 10000) != WAIT_OBJECT_0) return "";
    DWORD code = 1;
    GetExitCodeProcess(process.info.hProcess, &code);
    if (code != 0) return "";
    std::string text = read_all(transcript);
    DeleteFileW(transcript.c_str());
    return text;
  }
};

TEST(GameExe, StartsIsFoundPaintsTakesPostedClicksAndCloses) {
  StartedGame game;
  ASSERT_TRUE(game.start()) << GetLastError();
  HWND window = game.window;
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right - client.left, kClientWidth);
  EXPECT_EQ(client.bottom - client.top, kClientHeight);
  // It opens against the right edge of the work area, leaving the left free.
  RECT work, frame;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  ASSERT_TRUE(GetWindowRect(window, &frame));
  EXPECT_EQ(frame.top, work.top);
  if (work.right - work.left >= frame.right - frame.left) {
    EXPECT_EQ(frame.right, work.right);
  } else {
    EXPECT_EQ(frame.left, work.left);
  }

  // The same game in this process draws what the window must show.
  Game expected(parse_scenario("").scenario.value());
  expected.move_to(kClientWidth - 1, kClientHeight - 1, 0);
  EXPECT_EQ(settle(window, expected.frame(0)), 0);
  EXPECT_EQ(GetPixel(GetDC(window), 100, 700) & 0xFFFFFF,
            static_cast<COLORREF>(RGB(expected.frame(0).at(100, 700).r, expected.frame(0).at(100, 700).g,
                                      expected.frame(0).at(100, 700).b)));

  // A posted click, as the component's "windows3" mouse sends it.
  const auto* hall = find_placement("city.hall");
  LPARAM at = MAKELPARAM(hall->x, hall->y);
  ASSERT_TRUE(PostMessageW(window, WM_MOUSEMOVE, 0, at));
  ASSERT_TRUE(PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at));
  ASSERT_TRUE(PostMessageW(window, WM_LBUTTONUP, 0, at));
  expected.click(hall->x, hall->y, 0);
  ASSERT_TRUE(PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(kClientWidth - 1, kClientHeight - 1)));
  expected.move_to(kClientWidth - 1, kClientHeight - 1, 0);
  EXPECT_EQ(settle(window, expected.frame(0)), 0);

  std::string text = game.close();
  EXPECT_NE(text.find("(180,60) city.hall"), std::string::npos) << text;
  EXPECT_NE(text.find("opened 主城"), std::string::npos) << text;
}

TEST(GameExe, TheQuitTimeDestroysTheWindowAndEndsTheProcess) {
  StartedGame game;
  ASSERT_TRUE(game.start("start city\nquit 1500"));
  ASSERT_EQ(WaitForSingleObject(game.process.info.hProcess, 15000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(game.process.info.hProcess, &code);
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(IsWindow(game.window));
  std::string text = read_all(game.transcript);
  EXPECT_NE(text.find("event   the game window closes"), std::string::npos) << text;
  DeleteFileW(game.transcript.c_str());
}

#ifdef KETHRA_DM_DLL
// A late-bound call on the component object, arguments in call order.
struct Dispatch {
  IDispatch* object = nullptr;
  ~Dispatch() {
    if (object) object->Release();
  }
  VARIANT call(const wchar_t* name, std::vector<VARIANT> args) {
    VARIANT result;
    VariantInit(&result);
    DISPID id = DISPID_UNKNOWN;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return result;
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    for (auto& a : args) VariantClear(&a);
    return result;
  }
};

VARIANT int_arg(LONG v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_I4;
  V_I4(&x) = v;
  return x;
}
VARIANT double_arg(double v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_R8;
  V_R8(&x) = v;
  return x;
}
VARIANT text_arg(const std::wstring& v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_BSTR;
  V_BSTR(&x) = SysAllocString(v.c_str());
  return x;
}
std::wstring text_of(VARIANT v) {
  std::wstring out = V_VT(&v) == VT_BSTR && V_BSTR(&v) ? V_BSTR(&v) : L"<not text>";
  VariantClear(&v);
  return out;
}
LONG int_of(VARIANT v) { return V_VT(&v) == VT_I4 ? V_I4(&v) : -1; }

DWORD run(std::wstring command) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  Process p;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &p.info))
    return GetLastError();
  WaitForSingleObject(p.info.hProcess, 30000);
  DWORD code = 1;
  GetExitCodeProcess(p.info.hProcess, &code);
  return code;
}

// The component registered and created, as the assistant does on 打开游戏.
class GameExeComponent : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run(L"regsvr32.exe /s \"" + windows_path(KETHRA_DM_DLL) + L"\""), 0u);
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    initialised_ = true;
    CLSID clsid;
    ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID(L"dm.dmsoft", &clsid)));
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                           reinterpret_cast<void**>(&dm_.object))));
  }
  void TearDown() override {
    if (dm_.object) dm_.object->Release();
    dm_.object = nullptr;
    if (initialised_) CoUninitialize();
  }
  void bind(HWND window, const wchar_t* keyboard) {
    ASSERT_EQ(int_of(dm_.call(L"BindWindow", {int_arg(static_cast<LONG>(reinterpret_cast<INT_PTR>(window))),
                                              text_arg(L"normal"), text_arg(L"windows3"), text_arg(keyboard),
                                              int_arg(0)})),
              1);
  }
  void click(int x, int y) {
    dm_.call(L"MoveTo", {int_arg(x), int_arg(y)});
    EXPECT_NE(int_of(dm_.call(L"LeftClick", {})), 0);
    Sleep(300);
  }

  Dispatch dm_;
  bool initialised_ = false;
};

// As the tower flow types a floor: the game in the foreground, a click on
// the input above the floor box, three backspaces, the digits, the box.
TEST_F(GameExeComponent, KeyPressReachesTheFloorBoxOfTheForegroundGame) {
  StartedGame game;
  ASSERT_TRUE(game.start("start tower_floor\nfloor 7"));
  Game expected(parse_scenario("start tower_floor\nfloor 7").scenario.value());
  expected.move_to(kClientWidth - 1, kClientHeight - 1, 0);
  ASSERT_EQ(settle(game.window, expected.frame(0)), 0);
  bind(game.window, L"normal");
  BringWindowToTop(game.window);
  SetForegroundWindow(game.window);
  const auto* box = find_placement("floor.box");
  click(box->x + 10, box->y - 22);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(int_of(dm_.call(L"KeyPress", {int_arg(kKeyBackspace)})), 0);
    Sleep(300);
  }
  for (int key : {kKeyDigit0 + 2, kKeyDigit0 + 5}) {
    EXPECT_NE(int_of(dm_.call(L"KeyPress", {int_arg(key)})), 0);
    Sleep(300);
  }
  click(box->x, box->y);
  dm_.call(L"UnBindWindow", {});
  std::string text = game.close();
  EXPECT_NE(text.find("key     backspace -> floor box \"\""), std::string::npos) << text;
  EXPECT_NE(text.find("key     5 -> floor box \"25\""), std::string::npos) << text;
  EXPECT_NE(text.find("event   floor 25 chosen"), std::string::npos) << text;
  EXPECT_EQ(text.find("WARNING"), std::string::npos) << text;
}

// The battle loop's read of the prompt strip: the component's Ocr through
// GDI with the prompt dictionary, colours, similarity and strip of the
// catalogue's text rows.
TEST_F(GameExeComponent, OcrReadsThePromptStripWithThePromptColours) {
  const resources::OcrText* row = nullptr;
  for (const auto& t : resources::catalogue().texts)
    if (t.text == "是否发动补刀") row = &t;
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->regions.empty());
  const auto& strip = row->regions.front();
  StartedGame game;
  ASSERT_TRUE(game.start("start battle\nat 0 prompt yesno " + row->text + "\ndelay prompt_timeout 60000"));
  std::wstring dictionary = temp_file(L"prompts-");
  {
    const auto* file = resources::find_resource_file("1.txt");
    ASSERT_NE(file, nullptr);
    std::ofstream out(dictionary.c_str(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(file->bytes.data()), static_cast<std::streamsize>(file->bytes.size()));
  }
  bind(game.window, L"windows");
  EXPECT_EQ(int_of(dm_.call(L"SetDict", {int_arg(row->dictionary), text_arg(dictionary)})), 1);
  EXPECT_EQ(int_of(dm_.call(L"UseDict", {int_arg(row->dictionary)})), 1);
  std::wstring read;
  for (int tries = 0; tries < 50 && read != platform::gbk_to_wide(row->text); ++tries) {
    read = text_of(dm_.call(L"Ocr", {int_arg(strip.left), int_arg(strip.top), int_arg(strip.right()),
                                     int_arg(strip.bottom()), text_arg(platform::gbk_to_wide(row->colours)),
                                     double_arg(row->similarity)}));
    if (read != platform::gbk_to_wide(row->text)) Sleep(100);
  }
  EXPECT_EQ(read, platform::gbk_to_wide(row->text));
  dm_.call(L"UnBindWindow", {});
  game.close();
  DeleteFileW(dictionary.c_str());
}

TEST(GameExe, IsPlayedThroughTheComponentLikeTheRealGame) {
  ASSERT_EQ(run(L"regsvr32.exe /s \"" + windows_path(KETHRA_DM_DLL) + L"\""), 0u);
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  {
    CLSID clsid;
    ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID(L"dm.dmsoft", &clsid)));
    Dispatch dm;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                           reinterpret_cast<void**>(&dm.object))));
    StartedGame game;
    ASSERT_TRUE(game.start());
    Game expected(parse_scenario("").scenario.value());
    expected.move_to(kClientWidth - 1, kClientHeight - 1, 0);
    auto frame = expected.frame(0);
    ASSERT_EQ(settle(game.window, frame), 0);
    ASSERT_EQ(int_of(dm.call(L"BindWindow", {int_arg(static_cast<LONG>(reinterpret_cast<INT_PTR>(game.window))),
                                            text_arg(L"normal"), text_arg(L"windows3"), text_arg(L"normal"),
                                            int_arg(0)})),
              1);
    // The template the assistant would search, written where it unpacks them.
    const auto& image = resource_looks().templates->image("图片\\主城1.bmp");
    std::wstring bmp = temp_file(L"main-city-");
    bmp.replace(bmp.size() - 4, 4, L".bmp");
    {
      std::ofstream out(bmp.c_str(), std::ios::binary);
      auto bytes = imaging::encode_bmp(image);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(text_of(dm.call(L"FindPicEx", {int_arg(0), int_arg(0), int_arg(792), int_arg(1034), text_arg(bmp),
                                            text_arg(L"101010"), double_arg(1.0), int_arg(2)})),
              L"0,180,60");
    for (Point at : {Point{100, 700}, Point{185, 65}, Point{30, 140}}) {
      wchar_t want[8];
      const auto& p = frame.at(at.x, at.y);
      swprintf(want, 8, L"%02x%02x%02x", p.r, p.g, p.b);
      EXPECT_EQ(text_of(dm.call(L"GetColor", {int_arg(at.x), int_arg(at.y)})), want);
    }
    dm.call(L"MoveTo", {int_arg(180), int_arg(60)});
    EXPECT_NE(int_of(dm.call(L"LeftClick", {})), 0);
    Sleep(500);
    dm.call(L"UnBindWindow", {});
    std::string text = game.close();
    EXPECT_NE(text.find("(180,60) city.hall"), std::string::npos) << text;
    DeleteFileW(bmp.c_str());
  }
  CoUninitialize();
}
#endif

}  // namespace
}  // namespace kethra::sim
