// dm.dll under Wine: registration, creation by ProgID, late-bound calls with
// by-reference out-arguments, and the bound test window's pixels and clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "component/errors.h"
#include "component/imaging/bmp.h"
#include "component/win32/class_factory.h"
#include "component/win32/registration.h"
#include "tests/component/win32/late_bound.h"
#include "tests/component/win32/test_window.h"

namespace kethra::component {
namespace {
using testing::double_arg;
using testing::int_arg;
using testing::int_ref;
using testing::LateBound;
using testing::TestWindow;
using testing::text_arg;
using testing::variant_ref;

// Client coordinates of the picture's top-left. The 16 x 12 picture covers x 120..135 and y
// 80..91, so it lies inside the 320 x 240 client area but outside the 100 x 100 area of the search
// that must fail.
constexpr int kPictureX = 120, kPictureY = 80;

// The fixed seed gives the same pixels on every run. Noise rather than a flat colour keeps the
// picture from matching the plain background or a shifted copy of itself.
imaging::Bitmap noise_picture(int width, int height) {
  std::mt19937 random(11);
  imaging::Bitmap b(width, height);
  for (auto& p : b.pixels()) p = imaging::rgb(random() & 0xFFFFFF);
  return b;
}

// Runs a command line to its end; its standard output goes to `output` when given.
DWORD run(std::wstring command, const std::wstring& output = L"") {
  // The file handle must be inheritable and CreateProcessW must be told to inherit handles;
  // without either, the child could not write to `output`.
  SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
  HANDLE out = INVALID_HANDLE_VALUE;
  STARTUPINFOW start{};
  start.cb = sizeof(start);
  if (!output.empty()) {
    out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    // With this flag the child takes all three standard handles from `start`, so input is filled
    // in too. Output and errors share one handle, which puts a script's error text in the same
    // file as its results.
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = out;
    start.hStdError = out;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  }
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command-line buffer, hence the by-value string. With no
  // application name given, the program is the first token of that line, so paths containing
  // spaces have to be quoted by the caller.
  BOOL ok = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
  if (out != INVALID_HANDLE_VALUE) CloseHandle(out);
  if (!ok) return 0xFFFFFFFF;
  // The wait is limited to two minutes. If it runs out, the exit code read below is STILL_ACTIVE
  // (259), which still fails a caller that expects 0.
  WaitForSingleObject(process.hProcess, 120000);
  DWORD code = 0xFFFFFFFF;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

// The space and the Chinese characters in the name make each path built on it exercise quoting and
// wide-character handling. The result ends in a backslash, so callers append a file name directly.
// A folder left by an earlier test is simply reused.
std::wstring scratch_folder() {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"kethra dm 测试\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

std::wstring dll_path() { return KETHRA_DM_DLL_PATH; }

// Registration is done once for the suite, while each test gets its own COM apartment, picture
// file and object. The window appears only when a test first asks for it.
class ComServer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_EQ(run(L"regsvr32.exe /s \"" + dll_path() + L"\""), 0u);
  }

  void SetUp() override {
    // A successful CoInitializeEx, S_FALSE included, has to be balanced by the CoUninitialize in
    // TearDown.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    folder_ = scratch_folder();
    picture_path_ = folder_ + L"模板.bmp";
    ASSERT_TRUE(imaging::write_bmp_file(std::filesystem::path(picture_path_), picture_));
    object_ = create();
    ASSERT_NE(object_, nullptr);
    // LateBound takes over the reference that create() returned, so `object_` is only a borrowed
    // pointer from here on and must not be released separately.
    dm_ = std::make_unique<LateBound>(object_);
  }
  // The order matters: the object is released while its window still exists and before COM is shut
  // down on this thread. Releasing an in-process object after CoUninitialize could call into an
  // unloaded DLL.
  void TearDown() override {
    dm_.reset();
    window_.reset();
    CoUninitialize();
  }

  // The caller owns the returned reference. Null stands for both an unknown ProgID and a failed
  // creation.
  static IDispatch* create() {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(L"dm.dmsoft", &clsid))) return nullptr;
    IDispatch* object = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&object))))
      return nullptr;
    return object;
  }

  LateBound& dm() { return *dm_; }
  TestWindow& window() {
    if (!window_) window_ = std::make_unique<TestWindow>(picture_, kPictureX, kPictureY);
    return *window_;
  }
  // Gives 1 on success. If Invoke itself refuses the call, the answer holds no integer and
  // as_int() yields -999999, so a check against 1 also catches that case.
  LONG bind() {
    return dm().call(L"BindWindow", {int_arg(window().handle()), text_arg(L"normal"), text_arg(L"windows3"),
                                    text_arg(L"normal"), int_arg(0)})
        .as_int();
  }

  // One bitmap serves three purposes: it is written to the template file, painted by the window,
  // and compared with the captured pixels.
  imaging::Bitmap picture_ = noise_picture(16, 12);
  std::wstring folder_, picture_path_;
  IDispatch* object_ = nullptr;
  std::unique_ptr<LateBound> dm_;
  std::unique_ptr<TestWindow> window_;
};

TEST_F(ComServer, NamesResolveWithoutLetterCaseAndUnknownOnesAreRefused) {
  DISPID a = 0, b = 0, unknown = 0;
  EXPECT_EQ(dm().id_of(L"FindPic", a), S_OK);
  EXPECT_EQ(dm().id_of(L"findPIC", b), S_OK);
  EXPECT_EQ(a, b);
  EXPECT_EQ(dm().id_of(L"NoSuchMethod", unknown), DISP_E_UNKNOWNNAME);
  // Starts at 7 so that the expected 0 can only come from the call having written it.
  UINT count = 7;
  EXPECT_EQ(object_->GetTypeInfoCount(&count), S_OK);
  EXPECT_EQ(count, 0u);
  auto ver = dm().call(L"Ver");
  EXPECT_EQ(ver.hr, S_OK);
  EXPECT_FALSE(ver.as_text().empty());
}

TEST_F(ComServer, WrongArgumentsAreRefusedByInvoke) {
  EXPECT_EQ(dm().call(L"GetColor", {int_arg(1)}).hr, DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(dm().call(L"GetColor", {text_arg(L"abc"), int_arg(1)}).hr, DISP_E_TYPEMISMATCH);
  // Arguments of another type are converted to the declared ones.
  auto converted = dm().call(L"RGB2BGR", {text_arg(L"112233")});
  // The three byte pairs swap ends: 11 22 33 becomes 33 22 11.
  EXPECT_EQ(converted.as_text(), L"332211");
  // The name resolves and Invoke succeeds, so the refusal shows only in the result 0 and in the
  // error that GetLastError reports. GetLastError has to come straight after, before another call
  // can change that error.
  auto unsupported = dm().call(L"FoobarUpdate", {int_arg(1)});
  EXPECT_EQ(unsupported.hr, S_OK);
  EXPECT_EQ(unsupported.as_int(), 0);
  EXPECT_EQ(dm().call(L"GetLastError").as_int(), -1);
}

TEST_F(ComServer, BoundWindowIsReadSearchedAndClicked) {
  ASSERT_EQ(bind(), 1);
  // (5, 5) lies outside the picture, so the answer is TestWindow::kBackground, 0x204060, as
  // hexadecimal text.
  EXPECT_EQ(dm().call(L"GetColor", {int_arg(5), int_arg(5)}).as_text(), L"204060");

  // -7 is neither a hit nor the -1 of a failed search, so an out-argument that was never written
  // shows up.
  LONG x = -7, y = -7;
  auto found = dm().call(L"FindPic", {int_arg(0), int_arg(0), int_arg(TestWindow::kWidth),
                                       int_arg(TestWindow::kHeight), text_arg(picture_path_), text_arg(L"101010"),
                                       double_arg(1.0), int_arg(0), int_ref(&x), int_ref(&y)});
  EXPECT_EQ(found.hr, S_OK);
  EXPECT_EQ(found.as_int(), 0);
  EXPECT_EQ(x, kPictureX);
  EXPECT_EQ(y, kPictureY);

  // Script clients pass VARIANTs by reference; what they held before is replaced.
  VARIANT vx = text_arg(L"earlier text"), vy;
  // The two variants start in different states, one holding a BSTR and the other empty; both must
  // end as plain integers.
  VariantInit(&vy);
  // The area ends at 100 while the picture starts at x = 120, so nothing can match and both
  // coordinates become -1. LateBound::call leaves by-reference arguments uncleared, which is why
  // the results can be read afterwards.
  auto again = dm().call(L"FindPic", {int_arg(0), int_arg(0), int_arg(100), int_arg(100), text_arg(picture_path_),
                                       text_arg(L"101010"), double_arg(1.0), int_arg(0), variant_ref(&vx),
                                       variant_ref(&vy)});
  EXPECT_EQ(again.as_int(), -1);
  EXPECT_EQ(V_VT(&vx), VT_I4);
  EXPECT_EQ(V_I4(&vx), -1);
  EXPECT_EQ(V_I4(&vy), -1);

  auto hits = dm().call(L"FindPicEx", {int_arg(0), int_arg(0), int_arg(TestWindow::kWidth),
                                        int_arg(TestWindow::kHeight), text_arg(picture_path_), text_arg(L"101010"),
                                        double_arg(1.0), int_arg(2)});
  // A hit is written as index,x,y: picture 0 at (120, 80).
  EXPECT_EQ(hits.as_text(), L"0,120,80");

  // `x` and `y` still hold the first search's hit, as the failed one wrote to the variants
  // instead. The target is therefore (123, 84), and the window must receive exactly these client
  // coordinates.
  EXPECT_EQ(dm().call(L"MoveTo", {int_arg(x + 3), int_arg(y + 4)}).as_int(), 1);
  EXPECT_EQ(dm().call(L"LeftClick").as_int(), 1);
  // The window handles its messages on another thread, so the test waits for the button release,
  // the last message of a click, before it reads the other counters.
  ASSERT_TRUE(TestWindow::wait_for(window().ups, 1));
  EXPECT_EQ(window().downs.load(), 1);
  // Only a lower bound, because the system may send mouse moves of its own.
  EXPECT_GE(window().moves.load(), 1);
  EXPECT_EQ(window().last_x.load(), kPictureX + 3);
  EXPECT_EQ(window().last_y.load(), kPictureY + 4);
  EXPECT_TRUE(window().down_flags.load() & MK_LBUTTON);

  const std::wstring shot = folder_ + L"截图.bmp";
  // The right and bottom edges are exclusive: 136 - 120 = 16 columns and 92 - 80 = 12 rows, the
  // size of the picture, so the file can be compared pixel for pixel.
  EXPECT_EQ(dm().call(L"Capture", {int_arg(kPictureX), int_arg(kPictureY), int_arg(kPictureX + 16),
                                    int_arg(kPictureY + 12), text_arg(shot)})
                .as_int(),
            1);
  auto read = imaging::read_bmp_file(std::filesystem::path(shot));
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.bitmap.pixels(), picture_.pixels());
}

// Keypad "windows" posts the key messages; "normal" sends real key input to
// the window after bringing it forward.
TEST_F(ComServer, KeysReachTheWindowInBothKeypadModes) {
  for (const wchar_t* keypad : {L"windows", L"normal"}) {
    SCOPED_TRACE(::testing::Message() << keypad);
    // Both passes use the same window, whose counters keep the first pass's messages, so
    // expectations are relative to these values.
    const int keys_before = window().keys.load(), chars_before = window().chars.load();
    ASSERT_EQ(dm().call(L"BindWindow", {int_arg(window().handle()), text_arg(L"normal"), text_arg(L"windows3"),
                                        text_arg(keypad), int_arg(0)})
                  .as_int(),
              1);
    EXPECT_EQ(dm().call(L"KeyPress", {int_arg(49)}).as_int(), 1);
    // WM_CHAR is made from WM_KEYDOWN by the window's message loop, so once the character has
    // arrived the key press has been counted too.
    ASSERT_TRUE(TestWindow::wait_for(window().chars, chars_before + 1));
    EXPECT_EQ(window().keys.load(), keys_before + 1);
  }
}

TEST_F(ComServer, WindowQueriesAndChanges) {
  const int handle = window().handle();
  EXPECT_EQ(dm().call(L"FindWindow", {text_arg(L"KethraComponentTestWindow"), text_arg(L"")}).as_int(), handle);
  EXPECT_EQ(dm().call(L"GetWindowTitle", {int_arg(handle)}).as_text(), L"组件测试");
  EXPECT_EQ(dm().call(L"SetWindowText", {int_arg(handle), text_arg(L"游戏")}).as_int(), 1);
  EXPECT_EQ(dm().call(L"GetWindowTitle", {int_arg(handle)}).as_text(), L"游戏");
  EXPECT_EQ(dm().call(L"SetClientSize", {int_arg(handle), int_arg(300), int_arg(200)}).as_int(), 1);
  LONG width = 0, height = 0;
  EXPECT_EQ(dm().call(L"GetClientSize", {int_arg(handle), int_ref(&width), int_ref(&height)}).as_int(), 1);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 200);
  LONG left = 0, top = 0, right = 0, bottom = 0;
  // The rectangle is in screen coordinates, which lets its corner serve below as the origin for
  // ClientToScreen.
  EXPECT_EQ(dm().call(L"GetClientRect", {int_arg(handle), int_ref(&left), int_ref(&top), int_ref(&right),
                                          int_ref(&bottom)})
                .as_int(),
            1);
  EXPECT_EQ(right - left, 300);
  // These are in-out arguments: the client point (10, 20) goes in and the screen point (left + 10,
  // top + 20) replaces it.
  LONG x = 10, y = 20;
  EXPECT_EQ(dm().call(L"ClientToScreen", {int_arg(handle), int_ref(&x), int_ref(&y)}).as_int(), 1);
  EXPECT_EQ(x, left + 10);
  EXPECT_EQ(y, top + 20);
  EXPECT_EQ(dm().call(L"GetClientSize", {int_arg(0x7ffff0), int_ref(&width), int_ref(&height)}).as_int(), 0);
}

TEST_F(ComServer, AnObjectIsCalledFromAnotherThreadAndFailsCleanlyOnceItsWindowCloses) {
  ASSERT_EQ(bind(), 1);
  std::wstring colour;
  std::thread worker([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // The interface pointer made on the test's apartment thread is used here directly, without
    // marshalling. The main thread is blocked in join() and pumps no messages, so a call that
    // depended on it would hang. The point at x = 119 is one pixel left of the picture and thus
    // background.
    colour = dm().call(L"GetColor", {int_arg(kPictureX - 1), int_arg(kPictureY)}).as_text();
    CoUninitialize();
  });
  worker.join();
  EXPECT_EQ(colour, L"204060");

  // A second object has its own binding.
  LateBound other(create());
  ASSERT_NE(other.get(), nullptr);
  EXPECT_EQ(other.call(L"GetColor", {int_arg(5), int_arg(5)}).as_text(), L"");

  // close() waits for the window to disappear, so the calls below meet a handle that is no longer
  // valid.
  window().close();
  EXPECT_EQ(dm().call(L"GetColor", {int_arg(5), int_arg(5)}).as_text(), L"");
  EXPECT_EQ(dm().call(L"GetLastError").as_int(), static_cast<int>(Error::WindowGone));
  EXPECT_EQ(dm().call(L"LeftClick").as_int(), 0);
}

// A script client: VBScript under cscript creates the object by its ProgID
// and passes its own variables for the out-arguments.
TEST_F(ComServer, AVbScriptClientBindsReadsFindsAndClicks) {
  const std::wstring script = folder_ + L"client.vbs";
  {
    // The inner block closes the stream, and so flushes the script to disk, before cscript opens
    // it. Binary mode keeps the line ends as written.
    std::ofstream file(std::filesystem::path(script), std::ios::binary);
    file << "Set dm = CreateObject(\"dm.dmsoft\")\r\n"
            "WScript.Echo \"ver=\" & dm.Ver()\r\n"
            "hwnd = CLng(WScript.Arguments(0))\r\n"
            "WScript.Echo \"bind=\" & dm.BindWindow(hwnd, \"normal\", \"windows3\", \"normal\", 0)\r\n"
            "WScript.Echo \"color=\" & dm.GetColor(5, 5)\r\n"
            "Dim x, y\r\n"
            "r = dm.FindPic(0, 0, 320, 240, WScript.Arguments(1), \"101010\", 1.0, 0, x, y)\r\n"
            "WScript.Echo \"pic=\" & r & \",\" & x & \",\" & y\r\n"
            "dm.MoveTo x + 1, y + 1\r\n"
            "WScript.Echo \"click=\" & dm.LeftClick()\r\n";
  }
  const std::wstring output = folder_ + L"client.txt";
  // Argument 0 is the window handle and argument 1 the picture path. While this thread waits for
  // the script, the window goes on answering it from its own thread.
  const DWORD code = run(L"cscript.exe //nologo \"" + script + L"\" " + std::to_wstring(window().handle()) + L" \"" +
                             picture_path_ + L"\"",
                         output);
  std::ifstream in(std::filesystem::path(output), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(code, 0u) << text;
  EXPECT_NE(text.find("ver=kethra"), std::string::npos) << text;
  EXPECT_NE(text.find("bind=1"), std::string::npos) << text;
  EXPECT_NE(text.find("color=204060"), std::string::npos) << text;
  EXPECT_NE(text.find("pic=0,120,80"), std::string::npos) << text;
  EXPECT_NE(text.find("click=1"), std::string::npos) << text;
  // The window is new in this test, so the single release counted must be the script's click. It
  // lands one pixel right of and below the picture's corner, which shows that x and y reached the
  // script as usable numbers.
  ASSERT_TRUE(TestWindow::wait_for(window().ups, 1));
  EXPECT_EQ(window().last_x.load(), kPictureX + 1);
  EXPECT_EQ(window().last_y.load(), kPictureY + 1);
}

TEST_F(ComServer, UnregistrationEndsCreationByProgIdAndRegistrationRestoresIt) {
  CLSID clsid;
  ASSERT_EQ(run(L"regsvr32.exe /u /s \"" + dll_path() + L"\""), 0u);
  EXPECT_FALSE(SUCCEEDED(CLSIDFromProgID(L"dm.dmsoft", &clsid)));
  // Registering again is more than a check: the suite registers the DLL only once, so tests that
  // run after this one depend on it.
  ASSERT_EQ(run(L"regsvr32.exe /s \"" + dll_path() + L"\""), 0u);
  EXPECT_TRUE(SUCCEEDED(CLSIDFromProgID(L"dm.dmsoft", &clsid)));
  EXPECT_TRUE(IsEqualCLSID(clsid, win32::kClsidDmsoft));
  LateBound again(create());
  EXPECT_NE(again.get(), nullptr);
}

TEST(Registration, RemovalTakesOutExactlyWhatInstallWrote) {
  const wchar_t* kRoot = L"Software\\KethraComponentTest";
  // Clears what an interrupted earlier run may have left. The test works under its own key in
  // HKEY_CURRENT_USER, apart from the registration the other tests use.
  RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
  HKEY classes = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &classes, nullptr),
            ERROR_SUCCESS);
  const std::wstring dll = L"C:\\某处\\dm.dll";
  ASSERT_EQ(win32::apply_registration(classes, dll, win32::Registration::Install), S_OK);

  wchar_t clsid[64] = {};
  StringFromGUID2(win32::kClsidDmsoft, clsid, 64);
  // A null `name` reads the key's default value. A missing key, a missing value and a value that
  // is not a string all give "<missing>". `size` counts bytes and is set anew on each call,
  // because RegGetValueW overwrites it.
  auto read = [&](const std::wstring& key, const wchar_t* name) {
    wchar_t buffer[512] = {};
    DWORD size = sizeof(buffer);
    if (RegGetValueW(classes, key.c_str(), name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
      return std::wstring(L"<missing>");
    return std::wstring(buffer);
  };
  const std::wstring server = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
  EXPECT_EQ(read(server, nullptr), dll);
  EXPECT_EQ(read(server, L"ThreadingModel"), L"Both");
  EXPECT_EQ(read(L"dm.dmsoft\\CLSID", nullptr), clsid);
  EXPECT_EQ(read(L"dm.dmsoft.1\\CLSID", nullptr), clsid);
  EXPECT_EQ(read(std::wstring(L"CLSID\\") + clsid + L"\\VersionIndependentProgID", nullptr), L"dm.dmsoft");

  // Something another program keeps under one of our keys survives removal.
  HKEY progid = nullptr;
  ASSERT_EQ(RegOpenKeyExW(classes, L"dm.dmsoft", 0, KEY_SET_VALUE, &progid), ERROR_SUCCESS);
  const wchar_t keep[] = L"kept";
  // The size is in bytes and includes the terminating null, as REG_SZ data requires: 5 characters
  // of 2 bytes make 10.
  RegSetValueExW(progid, L"Other", 0, REG_SZ, reinterpret_cast<const BYTE*>(keep), sizeof(keep));
  RegCloseKey(progid);

  ASSERT_EQ(win32::apply_registration(classes, dll, win32::Registration::Remove), S_OK);
  EXPECT_EQ(read(server, nullptr), L"<missing>");
  EXPECT_EQ(read(L"dm.dmsoft\\CLSID", nullptr), L"<missing>");
  // The foreign value keeps the dm.dmsoft key alive although its CLSID subkey is gone, whereas
  // dm.dmsoft.1, where nothing foreign was added, must vanish entirely.
  EXPECT_EQ(read(L"dm.dmsoft", L"Other"), L"kept");
  HKEY gone = nullptr;
  EXPECT_NE(RegOpenKeyExW(classes, (std::wstring(L"CLSID\\") + clsid).c_str(), 0, KEY_READ, &gone), ERROR_SUCCESS);
  EXPECT_NE(RegOpenKeyExW(classes, L"dm.dmsoft.1", 0, KEY_READ, &gone), ERROR_SUCCESS);
  HKEY shared = nullptr;
  EXPECT_EQ(RegOpenKeyExW(classes, L"CLSID", 0, KEY_READ, &shared), ERROR_SUCCESS);  // never ours to delete
  if (shared) RegCloseKey(shared);
  RegCloseKey(classes);
  RegDeleteTreeW(HKEY_CURRENT_USER, kRoot);
}

}  // namespace
}  // namespace kethra::component
