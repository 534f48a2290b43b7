// GAME.EXE under Windows (Wine here): it starts, its window is found by the
// title "GAME", GDI reads the same pixels the game draws, posted clicks reach
// the game's transcript, and the window closes cleanly.
#include "component/imaging/bmp.h"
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
  Process process;
  HWND window = nullptr;

  bool start() {
    SetCursorPos(0, 0);  // keep the real pointer off the game's buttons
    DeleteFileW(transcript.c_str());
    std::wstring command = L"\"" + game_exe() + L"\" --transcript \"" + transcript + L"\"";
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
