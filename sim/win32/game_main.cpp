// GAME.EXE: the practice game in a Win32 window titled "GAME" whose client
// area is 1034 x 792, painted from the game's frames and fed by the window's
// mouse and key messages (posted ones included, so a bound component plays
// it without focus). Game time is real time.
//
//   GAME.EXE [--scenario FILE] [--transcript FILE]
//
// The transcript file (GBK text) is rewritten whenever something happens
// and once more when the window closes. At the scenario's quit time the
// window is destroyed and the process exits.
// The game's headers come before <windows.h>, whose `near` and `far` macros
// would otherwise rewrite names in them.
#include "platform/files.h"
#include "platform/text.h"
#include "sim/game.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using kethra::sim::Game;

// Errors go to stderr (seen when started from a console or a test) and to
// a message box for the user.
bool fail(const std::string& gbk_text) {
  std::fprintf(stderr, "GAME: %s\n", kethra::platform::gbk_to_utf8(gbk_text).c_str());
  MessageBoxW(nullptr, kethra::platform::gbk_to_wide(gbk_text).c_str(), L"GAME", MB_OK | MB_ICONERROR);
  return false;
}

// The assistant's window: 390 px wide, opened by the system at the left of
// the desktop. Windows read as black where another window covers them, and
// every edge of the game's screens holds something the assistant reads (seat
// marks and the tower entrance at the left, the leave button at the top
// right, the grey-test points at the bottom left), so the two must not overlap.
constexpr int kAssistantWindowWidth = 390;

// Where the game opens. On a desktop wide enough for both windows side by
// side: against the right edge, the assistant's window free at the left.
// Narrower (1280 px, where both cannot fit): in the top left corner, so that
// the assistant's window, moved into the bottom right corner, covers only the
// game's bottom right corner, the least used part of its screens (the 商城
// button: a way back that a run looks for only when neither the city nor the
// tower's floor screen shows).
POINT window_origin(const RECT& work, int width) {
  if (work.right - work.left >= width + kAssistantWindowWidth) return {work.right - width, work.top};
  return {work.left, work.top};
}

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMs = 40;
const wchar_t kClassName[] = L"KethraPracticeGame";

struct Options {
  std::string scenario_path, transcript_path;  // GBK
  std::string error;
};

Options parse_options() {
  Options o;
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) {
    o.error = "cannot read the command line";
    return o;
  }
  for (int i = 1; i < argc; ++i) {
    std::wstring arg = argv[i];
    if (i + 1 >= argc) {
      o.error = "usage: GAME.EXE [--scenario FILE] [--transcript FILE]";
      break;
    }
    std::string value = kethra::platform::wide_to_gbk(argv[++i]);
    if (arg == L"--scenario") o.scenario_path = value;
    else if (arg == L"--transcript") o.transcript_path = value;
    else {
      o.error = "usage: GAME.EXE [--scenario FILE] [--transcript FILE]";
      break;
    }
  }
  LocalFree(argv);
  return o;
}

class GameWindow {
 public:
  GameWindow(std::unique_ptr<Game> game, std::string transcript_path)
      : game_(std::move(game)), paints_(*game_), transcript_path_(std::move(transcript_path)),
        start_(GetTickCount64()) {}

  bool create(HINSTANCE instance, int show) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &GameWindow::procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) return report("RegisterClassExW");
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT r{0, 0, kethra::sim::kClientWidth, kethra::sim::kClientHeight};
    if (!AdjustWindowRect(&r, style, FALSE)) return report("AdjustWindowRect");
    const int width = r.right - r.left, height = r.bottom - r.top;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const POINT at = window_origin(work, width);
    HWND window = CreateWindowExW(0, kClassName, L"GAME", style, at.x, at.y, width, height, nullptr, nullptr,
                                  instance, this);
    if (!window) return report("CreateWindowExW");
    ShowWindow(window, show);
    UpdateWindow(window);
    return true;
  }

 private:
  static bool report(const char* what) { return fail(std::string(what) + " failed, error " + std::to_string(GetLastError())); }

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<GameWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      self->window_ = window;
    }
    auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wparam, lparam);
    return self->handle(message, wparam, lparam);
  }

  std::int64_t now() const { return static_cast<std::int64_t>(GetTickCount64() - start_); }

  LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) {
    const int x = static_cast<short>(LOWORD(lparam)), y = static_cast<short>(HIWORD(lparam));
    switch (message) {
      case WM_CREATE:
        if (!SetTimer(window_, kTickTimer, kTickMs, nullptr)) report("SetTimer");
        return 0;
      case WM_TIMER:
        game_->advance_to(now());
        if (game_->closed()) {
          // The scenario's quit time: the window goes and the process ends.
          DestroyWindow(window_);
          return 0;
        }
        changed();
        return 0;
      case WM_PAINT: paint(); return 0;
      case WM_ERASEBKGND: return 1;  // every pixel is painted from the frame
      case WM_MOUSEMOVE:
        game_->move_to(x, y, now());
        changed();  // a hover look
        return 0;
      case WM_LBUTTONDOWN:
        game_->move_to(x, y, now());
        game_->button_down(now());
        return 0;
      case WM_LBUTTONUP:
        game_->move_to(x, y, now());
        game_->button_up(now());
        changed();
        return 0;
      case WM_KEYDOWN:
        game_->key(static_cast<int>(wparam), now());
        changed();
        return 0;
      case WM_DESTROY:
        KillTimer(window_, kTickTimer);
        write_transcript();
        PostQuitMessage(0);
        return 0;
      default: return DefWindowProcW(window_, message, wparam, lparam);
    }
  }

  // Repaints when the picture changed and saves the transcript when it grew:
  // an idle game paints nothing and writes nothing.
  void changed() {
    if (paints_.tick(now())) InvalidateRect(window_, nullptr, FALSE);
    if (game_->transcript_size() != written_) write_transcript();
  }

  void write_transcript() {
    if (transcript_path_.empty()) return;
    auto entries = game_->transcript();
    std::string text;
    for (const auto& e : entries) text += kethra::sim::format_entry(e) + "\r\n";
    if (kethra::platform::write_file(transcript_path_, text)) written_ = entries.size();
  }

  void paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window_, &ps);
    if (!dc) return;
    auto frame = game_->frame(now());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = frame.width();
    info.bmiHeader.biHeight = -frame.height();  // top-down, as the frame's rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;  // B, G, R, reserved: the frame's pixel layout
    info.bmiHeader.biCompression = BI_RGB;
    if (!SetDIBitsToDevice(dc, 0, 0, frame.width(), frame.height(), 0, 0, 0, frame.height(), frame.pixels().data(),
                           &info, DIB_RGB_COLORS))
      report("SetDIBitsToDevice");
    EndPaint(window_, &ps);
  }

  std::unique_ptr<Game> game_;
  kethra::sim::PaintSchedule paints_;
  std::string transcript_path_;
  ULONGLONG start_;
  HWND window_ = nullptr;
  std::size_t written_ = 0;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  Options options = parse_options();
  if (!options.error.empty()) {
    fail(options.error);
    return 2;
  }
  kethra::sim::Scenario scenario;
  if (!options.scenario_path.empty()) {
    auto bytes = kethra::platform::read_file(options.scenario_path);
    auto parsed = bytes ? kethra::sim::parse_scenario_file_bytes(*bytes)
                        : kethra::sim::ScenarioParse{std::nullopt, "cannot read " + options.scenario_path};
    if (!parsed.scenario) {
      fail(parsed.error);
      return 2;
    }
    scenario = *parsed.scenario;
  } else {
    scenario = kethra::sim::parse_scenario("").scenario.value();
  }
  GameWindow window(std::make_unique<Game>(scenario), options.transcript_path);
  if (!window.create(instance, show)) return 1;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
