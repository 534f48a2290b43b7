// The real main window under Windows (Wine in our runs): every control of the
// table exists with its id, class, caption, place and state; the user's input
// arrives by posted messages and reaches the model and the handlers; writes
// from another thread reach the controls; the pages can be pictured; the
// window closes cleanly.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "component/imaging/bmp.h"
#include "control/ui/win32/control_builder.h"
#include "control/ui/window.h"
#include "control/ui/window_model.h"
#include "platform/text.h"

namespace kethra::control::ui {
namespace {

using platform::gbk_to_wide;

// Runs the window's messages until `done` holds; a bound on the rounds keeps
// a broken window from hanging the run.
bool pump_until(const std::function<bool()>& done, int rounds = 500) {
  // Each round empties the queue, asks `done`, then waits up to 10 ms, so 500 rounds last about
  // five seconds when no message arrives.
  for (int round = 0; round < rounds; ++round) {
    MSG msg;
    // The null handle takes messages for any window of this thread, so the controls and the
    // balloon tip are served along with the main window.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Asked after the queue is drained: a `done` that is true at once still handles everything
    // pending, while one that stays false runs through all the rounds.
    if (done()) return true;
    // Wakes early when input arrives; the time limit lets `done` be asked again even if a change
    // comes without a message.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return done();
}

std::wstring text_of(HWND hwnd) {
  // Holds 1023 characters and the final zero; longer text is cut. Within the same process
  // GetWindowTextW sends WM_GETTEXT, so this reads the contents of edit boxes as well as captions.
  wchar_t buffer[1024] = {};
  GetWindowTextW(hwnd, buffer, 1024);
  return buffer;
}

std::wstring class_of(HWND hwnd) {
  wchar_t buffer[64] = {};
  GetClassNameW(hwnd, buffer, 64);
  return buffer;
}

const wchar_t* class_for(ControlKind kind) {
  // Buttons, check boxes, radio buttons and group boxes share one window class and differ only in
  // style, so a match here does not prove the kind. Kinds that have no control window get the
  // empty name.
  switch (kind) {
    case ControlKind::TabControl: return L"SysTabControl32";
    case ControlKind::Label:
    case ControlKind::StatusLabel:
    case ControlKind::PictureBox: return L"Static";
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox: return L"Button";
    case ControlKind::Edit:
    case ControlKind::ActionLog: return L"Edit";
    case ControlKind::DropDownList: return L"ComboBox";
    case ControlKind::ListView: return L"SysListView32";
    default: return L"";
  }
}

// The balloon tip window the main window owns.
HWND tips_of(HWND main) {
  // A tooltip is a popup window and no child of the main window, so GetDlgItem cannot find it; the
  // thread's top-level windows are searched instead.
  struct Search {
    HWND owner;
    HWND found;
  } search{main, nullptr};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM data) -> BOOL {
        // The callback must convert to a plain function pointer and so can capture nothing; the
        // search's state reaches it through the LPARAM.
        auto* s = reinterpret_cast<Search*>(data);
        // The owner is compared too, because the thread may have a tooltip that belongs to another
        // window.
        if (_wcsicmp(class_of(hwnd).c_str(), TOOLTIPS_CLASSW) == 0 && GetWindow(hwnd, GW_OWNER) == s->owner) {
          s->found = hwnd;
          // FALSE ends the enumeration at the first match.
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.open(Presentation::Native));
    main = reinterpret_cast<HWND>(window.native_handle());
    ASSERT_NE(main, nullptr);
    // Handles what opening left in the queue, so that each test starts with a settled window.
    pump_until([] { return true; });
  }
  void TearDown() override {
    // A test may have ended with the window already closed, as the one that closes it by WM_CLOSE
    // does.
    if (window.is_open()) {
      window.close();
      pump_until([] { return true; });
    }
  }
  // GetDlgItem looks only among direct children, so every shown control must be a child of the
  // main window itself, even one that the table puts inside a group box.
  HWND control(const char* name) { return GetDlgItem(main, find_control(name)->id); }

  Window window;
  HWND main = nullptr;
};

TEST_F(RealWindow, EveryControlStandsAsTheTableSays) {
  EXPECT_EQ(text_of(main), gbk_to_wide(kWindowTitle));
  RECT outer;
  ASSERT_TRUE(GetWindowRect(main, &outer));
  // GetWindowRect measures the whole window, so the two constants include the frame and the title
  // bar.
  EXPECT_EQ(outer.right - outer.left, kWindowWidth);
  EXPECT_EQ(outer.bottom - outer.top, kWindowHeight);
  EXPECT_NE(GetClassLongPtrW(main, GCLP_HICON), 0);

  const WindowModel& model = window.model();
  for (const ControlSpec& spec : all_controls()) {
    SCOPED_TRACE(platform::gbk_to_utf8(spec.name));
    HWND hwnd = GetDlgItem(main, spec.id);
    if (!spec.visible) {
      EXPECT_EQ(hwnd, nullptr);
      continue;
    }
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(_wcsicmp(class_of(hwnd).c_str(), class_for(spec.kind)), 0);
    RECT r;
    GetWindowRect(hwnd, &r);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points brings both
    // corners into the main window's client area, where client_geometry counts.
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    const Geometry g = client_geometry(spec);
    EXPECT_EQ(r.left, g.left);
    EXPECT_EQ(r.top, g.top);
    EXPECT_EQ(r.right - r.left, g.width);
    // A combo box sets its closed height itself and takes the height it is given for the
    // dropped-down list, so only its place and width can be compared.
    if (spec.kind != ControlKind::DropDownList) {
      EXPECT_EQ(r.bottom - r.top, g.height);
    }
    EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, !spec.disabled);
    // At first only the basic page and the controls outside the pages are seen. IsWindowVisible
    // also looks at the parents, so this fails as well if the main window is hidden.
    EXPECT_EQ(IsWindowVisible(hwnd) != FALSE, spec.page == kNoPage || spec.page == kPageBasic);
    switch (spec.kind) {
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
        EXPECT_EQ(SendMessageW(hwnd, BM_GETCHECK, 0, 0), spec.checked ? BST_CHECKED : BST_UNCHECKED);
        // Check boxes and radio buttons have a caption too, which the shared text comparison below
        // covers.
        [[fallthrough]];
      case ControlKind::Label:
      case ControlKind::StatusLabel:
      case ControlKind::Button:
      case ControlKind::GroupBox:
      case ControlKind::Edit:
        // The model keeps GBK bytes and the control UTF-16, so the model's side is converted
        // before comparing.
        EXPECT_EQ(text_of(hwnd), gbk_to_wide(model.text(spec)));
        break;
      case ControlKind::TabControl:
        EXPECT_EQ(SendMessageW(hwnd, TCM_GETITEMCOUNT, 0, 0), kPageCount);
        EXPECT_EQ(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0), kPageBasic);
        break;
      case ControlKind::DropDownList:
        EXPECT_EQ(SendMessageW(hwnd, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(spec.items.size()));
        EXPECT_EQ(SendMessageW(hwnd, CB_GETCURSEL, 0, 0), spec.selection);
        break;
      case ControlKind::ListView: {
        // The number of columns is asked of the list view's header, a window of its own.
        HWND header = reinterpret_cast<HWND>(SendMessageW(hwnd, LVM_GETHEADER, 0, 0));
        ASSERT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(spec.columns.size()));
        for (std::size_t c = 0; c < spec.columns.size(); ++c) {
          EXPECT_EQ(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, c, 0), spec.columns[c].width);
          wchar_t caption[32] = {};
          LVCOLUMNW column{};
          // The mask says which fields are wanted, and the caption is written to a buffer that the
          // caller provides along with its size.
          column.mask = LVCF_TEXT;
          column.pszText = caption;
          column.cchTextMax = 32;
          SendMessageW(hwnd, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
          EXPECT_EQ(std::wstring(caption), gbk_to_wide(spec.columns[c].caption));
        }
        EXPECT_EQ(SendMessageW(hwnd, LVM_GETITEMCOUNT, 0, 0), 0);
        break;
      }
      default:
        break;
    }
  }
}

TEST_F(RealWindow, PostedClicksAndKeysReachTheModelAndTheHandlers) {
  // The flag's effect shows in the checks below: after 刷图, registered with false, the order
  // buttons are disabled; after 通天塔, registered with true, they are enabled again.
  register_mode_handler(window, "单选框_通天塔", true);
  register_mode_handler(window, "单选框_刷图", false);
  int floor_key = 0;
  window.on("OnFloorBoxKeyDown", [&](const EventArgs& args) { floor_key = args.key_code; });

  // Posted and not sent, so the click waits in the queue and goes through the message loop.
  PostMessageW(control("单选框_刷图"), BM_CLICK, 0, 0);
  ASSERT_TRUE(pump_until([&] { return window.checked("单选框_刷图"); }));
  EXPECT_FALSE(window.checked("单选框_通天塔"));
  // The model and the control are asked separately, since either could be right while the other
  // still holds the old state.
  EXPECT_EQ(SendMessageW(control("单选框_通天塔"), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_TRUE(window.disabled("单选框_顺序"));
  EXPECT_FALSE(IsWindowEnabled(control("单选框_顺序")));
  EXPECT_FALSE(IsWindowEnabled(control("单选框_逆序")));
  // Disabling the order buttons does not touch their choice: 顺序 stays checked and still holds when
  // the tower mode comes back.
  EXPECT_EQ(SendMessageW(control("单选框_顺序"), BM_GETCHECK, 0, 0), BST_CHECKED);

  PostMessageW(control("单选框_通天塔"), BM_CLICK, 0, 0);
  ASSERT_TRUE(pump_until([&] { return !window.disabled("单选框_顺序"); }));
  EXPECT_TRUE(IsWindowEnabled(control("单选框_逆序")));

  // A disabled check box ignores the click; an enabled one ticks.
  PostMessageW(control("选择框_主城"), BM_CLICK, 0, 0);
  // The expected outcome is that nothing changes, so there is no event to wait for. The false
  // predicate runs all 20 rounds, up to about 200 ms, to give a wrong tick time to appear.
  pump_until([] { return false; }, 20);
  EXPECT_FALSE(window.checked("选择框_主城"));
  window.set_disabled("选择框_主城", false);
  PostMessageW(control("选择框_主城"), BM_CLICK, 0, 0);
  ASSERT_TRUE(pump_until([&] { return window.checked("选择框_主城"); }));
  EXPECT_EQ(SendMessageW(control("选择框_主城"), BM_GETCHECK, 0, 0), BST_CHECKED);

  // Typing into a box is the user's edit: it goes into the model.
  SetWindowTextW(control("编辑框6"), L"25");
  // No pumping is needed: the text is set by a sent message, and the edit box notifies its parent
  // before SetWindowTextW returns.
  EXPECT_EQ(window.text("编辑框6"), "25");
  PostMessageW(control("编辑框6"), WM_KEYDOWN, VK_RETURN, 1);
  ASSERT_TRUE(pump_until([&] { return floor_key == VK_RETURN; }));

  // The user picks a page and an item.
  HWND tab = control("选择夹1");
  SendMessageW(tab, TCM_SETCURSEL, kPageTower, 0);
  // TCM_SETCURSEL moves the tab without notifying the parent, so the notification that a user's
  // click would cause is made by hand. It is sent and not posted because `change` lives on this
  // stack.
  NMHDR change{tab, static_cast<UINT_PTR>(find_control("选择夹1")->id), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageW(main, WM_NOTIFY, change.idFrom, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(window.current_page(), kPageTower);
  EXPECT_TRUE(IsWindowVisible(control("超级列表框1")));
  EXPECT_FALSE(IsWindowVisible(control("编辑框_动作记录")));
  HWND combo = control("组合框1");
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  // CB_SETCURSEL is silent in the same way. The message carries the control's id in the low word
  // and the notification code in the high word.
  SendMessageW(main, WM_COMMAND, MAKEWPARAM(find_control("组合框1")->id, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
  EXPECT_EQ(window.selection("组合框1"), 0);
}

TEST_F(RealWindow, WritesFromAWorkerReachTheControls) {
  // Starts at a value that no row has, so the 1 awaited below can come only from the handler.
  int selected_row = -2;
  window.on("OnTowerRowSelected",
            [&](const EventArgs&) { selected_row = window.listview_current_row("超级列表框1"); });
  std::thread worker([this] {
    window.set_text("标签_提示", "初始化完毕！请打开游戏窗口！");
    window.edit_append_text("编辑框_动作记录", "======进入战斗======\r\n");
    window.edit_append_text("编辑框_动作记录", "出牌——【杀】\r\n");
    window.listview_append_row("超级列表框1", {"10", "11", "12", "", "30"});
    window.listview_append_row("超级列表框1", {"13", "14", "15", "16", "31"});
    window.set_disabled("按钮_打开游戏", false);
    window.show_control_tip("单选框3", "选择此项，不使用补刀技能！");
  });
  // Nothing is pumped until the worker has ended, so its writes must not wait for this thread: one
  // that did would hang the test here.
  worker.join();
  HWND list = control("超级列表框1");
  ASSERT_TRUE(pump_until([&] { return SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 2; }));
  EXPECT_EQ(text_of(control("标签_提示")), gbk_to_wide("初始化完毕！请打开游戏窗口！"));
  EXPECT_EQ(text_of(control("编辑框_动作记录")), gbk_to_wide("======进入战斗======\r\n出牌——【杀】\r\n"));
  EXPECT_TRUE(IsWindowEnabled(control("按钮_打开游戏")));
  HWND tips = tips_of(main);
  ASSERT_NE(tips, nullptr);
  EXPECT_NE(GetWindowLongW(tips, GWL_STYLE) & TTS_BALLOON, 0);
  EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), 1);
  wchar_t hint[128] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = main;
  // The tooltip finds a tool by its window and id together, and here the id is the control's own
  // handle; a different pair would not find the hint.
  tool.uId = reinterpret_cast<UINT_PTR>(control("单选框3"));
  tool.lpszText = hint;
  SendMessageW(tips, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(std::wstring(hint), gbk_to_wide("选择此项，不使用补刀技能！"));
  wchar_t cell[16] = {};
  LVITEMW item{};
  // The row travels in the message's wParam and the column here, both from zero: row 1, column 4
  // is the second row's 塔层 cell.
  item.iSubItem = 4;
  item.pszText = cell;
  item.cchTextMax = 16;
  SendMessageW(list, LVM_GETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(std::wstring(cell), L"31");

  // The user selects the second row.
  LVITEMW select{};
  // The mask names the bits to change and the state gives their new values; the 1 sent as wParam
  // limits the change to the second row.
  select.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  select.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&select));
  ASSERT_TRUE(pump_until([&] { return selected_row == 1; }));

  // Clearing the log while a worker writes: later lines follow on the empty log.
  window.set_text("编辑框_动作记录", "");
  std::thread later([this] { window.edit_append_text("编辑框_动作记录", "出牌——【闪】\r\n"); });
  later.join();
  ASSERT_TRUE(pump_until([&] { return !text_of(control("编辑框_动作记录")).empty(); }));
  // An exact comparison, so it also shows that the two lines written before the clearing are gone.
  EXPECT_EQ(text_of(control("编辑框_动作记录")), gbk_to_wide("出牌——【闪】\r\n"));
}

// Wine's caption font has no Chinese glyphs, where a Chinese desktop's has:
// while the pages are pictured, the desktop's caption font takes the face of
// the controls' font, and the old one comes back afterwards.
class CaptionFace {
 public:
  explicit CaptionFace(HWND window) : window_(window) {
    // The size must be filled in before the call, as Windows uses it to tell which form of the
    // structure it is given.
    saved_.cbSize = sizeof saved_;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved_, &saved_, 0)) return;
    HFONT ui_font = create_ui_font();
    LOGFONTW face{};
    const bool have_face = GetObjectW(ui_font, sizeof face, &face) != 0;
    // The face has been copied out by now, so the font is freed ahead of the check and no path
    // leaves it behind.
    DeleteObject(ui_font);
    if (!have_face) return;
    // The change is made on a copy; saved_ keeps the old metrics for the destructor.
    NONCLIENTMETRICSW changed = saved_;
    wcsncpy(changed.lfCaptionFont.lfFaceName, face.lfFaceName, LF_FACESIZE - 1);
    changed.lfCaptionFont.lfCharSet = face.lfCharSet;
    changed.lfCaptionFont.lfHeight = face.lfHeight;
    // The setting belongs to the whole desktop, hence the need to put it back. The final 0 neither
    // stores it in the user's profile nor announces it to other windows, so this window's frame is
    // redrawn explicitly.
    active_ = SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof changed, &changed, 0) != FALSE;
    repaint_frame();
  }
  ~CaptionFace() {
    // active_ becomes true only once the metrics were really changed, so after an early return
    // there is nothing to restore.
    if (!active_) return;
    SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved_, &saved_, 0);
    repaint_frame();
  }
  // A copy's destructor would put the old metrics back while the first object still needs the
  // changed ones.
  CaptionFace(const CaptionFace&) = delete;
  CaptionFace& operator=(const CaptionFace&) = delete;

 private:
  void repaint_frame() const {
    // Place, size and order stay the same; SWP_FRAMECHANGED alone makes the window work out its
    // frame anew, and RedrawWindow then paints it at once instead of leaving it for the loop.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RedrawWindow(window_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  }
  HWND window_;
  NONCLIENTMETRICSW saved_{};
  bool active_ = false;
};

TEST_F(RealWindow, PicturesOfEveryPage) {
  // Lives until the end of the test body, so it covers all the pictures and restores the font
  // before TearDown closes the window it redraws.
  const CaptionFace readable_title(main);
  const char* folder_env = std::getenv("KETHRA_UI_PICTURES");
  const std::string folder = folder_env != nullptr ? folder_env : "ui-pictures";
  // The result is not used, since a folder left by an earlier run serves as well.
  CreateDirectoryW(gbk_to_wide(folder).c_str(), nullptr);
  window.set_text("标签_提示", "可以开始挂机了o(*￣▽￣*)ブ");
  window.edit_append_text("编辑框_动作记录", "======进入战斗======\r\n出牌——【杀】\r\n");
  window.listview_append_row("超级列表框1", {"10", "11", "12", "", "30"});
  ASSERT_TRUE(window.save_page_pictures(folder + "\\page"));
  for (int page = 0; page < kPageCount; ++page) {
    SCOPED_TRACE(page);
    // The pictures are named by the given prefix and the page's number, so page 2 is page2.bmp;
    // reading each one back shows that it was written as a whole bitmap.
    const imaging::BmpRead read = imaging::read_bmp_file(
        std::filesystem::path(gbk_to_wide(folder + "\\page" + std::to_string(page) + ".bmp")));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.bitmap.width(), kWindowWidth);
    EXPECT_EQ(read.bitmap.height(), kWindowHeight);
  }
  EXPECT_EQ(window.current_page(), kPageBasic);  // the page shown before
}

TEST(RealWindowLifeCycle, CreatedThenFirstActivatedFromTheLoop) {
  // Opens a window of its own because the fixture opens one in SetUp, before a test could register
  // a handler for the created event.
  Window window;
  std::vector<std::string> ran;
  window.on("OnWindowCreated", [&](const EventArgs&) {
    ran.push_back("created");
    EXPECT_FALSE(IsWindowVisible(reinterpret_cast<HWND>(window.native_handle())));  // not shown yet
  });
  window.on("OnWindowFirstActivated", [&](const EventArgs&) { ran.push_back("activated"); });
  ASSERT_TRUE(window.open(Presentation::Native));
  EXPECT_EQ(ran, std::vector<std::string>{"created"});  // activation waits for the loop
  HWND main = reinterpret_cast<HWND>(window.native_handle());
  // Other tests' windows may hold the foreground; activating within our own
  // thread is enough for the window to see its first activation.
  SetActiveWindow(main);
  ASSERT_TRUE(pump_until([&] { return ran.size() == 2; }));
  // Sends the window through a second deactivation and activation; the ten rounds after it give a
  // repeated first-activation event time to show itself.
  SendMessageW(main, WM_ACTIVATE, WA_INACTIVE, 0);
  SendMessageW(main, WM_ACTIVATE, WA_ACTIVE, 0);
  pump_until([] { return false; }, 10);
  EXPECT_EQ(ran, (std::vector<std::string>{"created", "activated"}));  // once only
  window.close();
  // Nothing is pumped in between, so close() must have destroyed the window by the time it
  // returns.
  EXPECT_FALSE(IsWindow(main));
}

TEST_F(RealWindow, ClosingByTheUserRunsClosingAndEndsTheLoop) {
  bool closing = false;
  window.on("OnWindowClosing", [&](const EventArgs&) { closing = IsWindow(main) != FALSE; });
  // Posted before run() starts, so the loop finds the message waiting; run() holds this thread
  // until the loop ends, and nothing after it could still ask the window to close.
  PostMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(window.run(), 0);
  EXPECT_TRUE(closing);  // "closing" runs while the window still stands
  EXPECT_FALSE(window.is_open());
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
}  // namespace kethra::control::ui
