// GAME.EXE under Windows (Wine here): it starts, its window is found by the
// title "GAME", GDI reads the same pixels the game draws, posted clicks reach
// the game's transcript, and the window closes cleanly.
#include "sim/game.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kethra::sim {
namespace {

// The build gives the executable's path as the build machine sees it; under
// Wine a Unix path is reached through drive Z:.
std::wstring game_exe() {
  std::string path = KETHRA_GAME_EXE;
  if (!path.empty() && path[0] == '/') {
    path = "Z:" + path;
    for (auto& c : path)
      if (c == '/') c = '\\';
  }
  return std::wstring(path.begin(), path.end());
}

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

TEST(GameExe, StartsIsFoundPaintsTakesPostedClicksAndCloses) {
  SetCursorPos(0, 0);  // keep the real pointer off the game's buttons
  std::wstring transcript = temp_file(L"game-transcript-");
  DeleteFileW(transcript.c_str());
  std::wstring command = L"\"" + game_exe() + L"\" --transcript \"" + transcript + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  Process game;
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &game.info))
      << GetLastError();
  WaitForInputIdle(game.info.hProcess, 10000);
  HWND window = wait_for_window(10000);
  ASSERT_NE(window, nullptr);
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

  ASSERT_TRUE(PostMessageW(window, WM_CLOSE, 0, 0));
  ASSERT_EQ(WaitForSingleObject(game.info.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(game.info.hProcess, &code);
  EXPECT_EQ(code, 0u);
  std::string text = read_all(transcript);
  EXPECT_NE(text.find("(180,60) city.hall"), std::string::npos) << text;
  EXPECT_NE(text.find("opened 主城"), std::string::npos) << text;
  DeleteFileW(transcript.c_str());
}

}  // namespace
}  // namespace kethra::sim
