// kethra-battle-demo [--out DIR] [--scenario FILE]
//
// The assistant's battle loop plays one battle of the practice game, in
// virtual time, through the host component. Every click is saved as a
// picture of the screen the click landed on, the point ringed; DIR (default
// build/battle-demo) gets the pictures, index.html with the clicks and the
// game's transcript beside them, and action-log.txt. The action log is also
// printed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_loop.h"
#include "bridge/automation_wrapper.h"
#include "bridge/host/component_object.h"
#include "component/host/window_backends.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "play/action_log.h"
#include "play/session.h"
#include "resources/catalogue.h"
#include "resources/unpack.h"
#include "sim/game.h"
#include "sim/host/game_window.h"
#include "tools/html_text.h"
#include "sim/png_writer.h"
#include "sim/scenario.h"

namespace {

using namespace kethra;
namespace fs = std::filesystem;

// A path on the game's C: drive, which main maps to a temporary folder before the first use. The
// trailing backslash is part of the value because file names are appended directly, as in the
// "1.txt" given to SetDict.
constexpr const char* kResourceFolder = "C:\\temp\\";
// Bounds the disk space and the length of the index. Presses beyond the 400th saved picture still
// reach the game; they are just not drawn.
constexpr int kMaxPictures = 400;

// A ring around the point, so the picture shows where the click went.
void ring(imaging::Bitmap& frame, int cx, int cy) {
  // The square of 25 by 25 pixels is the smallest that holds the outer radius of 12.
  for (int y = cy - 12; y <= cy + 12; ++y)
    for (int x = cx - 12; x <= cx + 12; ++x) {
      // Squared distance, so no root is needed: 81 to 144 keeps radii 9 to 12. A pixel 10 to the
      // right gives 100 and is painted, while one 9 right and 9 down gives 162 and is not. The
      // middle stays clear so the clicked thing can be seen, and the contains test drops the part
      // of a ring beyond the screen's edge.
      const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
      if (d >= 81 && d <= 144 && frame.contains(x, y)) frame.at(x, y) = imaging::rgb(0xFF2020);
    }
}

// The game's input, with a picture of the screen at every press.
class PicturedInput final : public component::Input {
 public:
  // Shares ownership of the wrapped input but holds the window by reference, so the window must
  // outlive every use of button_down. In main the window is declared first in its block and so is
  // destroyed last.
  PicturedInput(std::shared_ptr<component::Input> inner, sim::GameWindow& window, fs::path folder)
      : inner_(std::move(inner)), window_(window), folder_(std::move(folder)) {}
  bool alive() const override { return inner_->alive(); }
  bool move_to(int x, int y) override {
    // A press carries no coordinates, so the last requested position is kept here for button_down
    // to ring. Before the first move it is (0,0).
    x_ = x, y_ = y;
    return inner_->move_to(x, y);
  }
  bool button_down(component::MouseButton button) override {
    if (pictures.size() < kMaxPictures) {
      // The frame is taken before the press is passed on. After it, the game could already have
      // reacted and the picture would show the next screen.
      imaging::Bitmap frame = window_.game().frame(window_.now());
      ring(frame, x_, y_);
      char name[32];
      std::snprintf(name, sizeof name, "click-%03zu.png", pictures.size() + 1);
      // The list grows just when the file was written, so the index links to no missing picture,
      // and a failed number is used again by the next press. The transcript's size is also read
      // before the press, which makes it the index of the first entry the click can cause.
      if (sim::write_png(folder_ / name, frame)) pictures.push_back({name, x_, y_, window_.game().transcript().size()});
    }
    return inner_->button_down(button);
  }
  bool button_up(component::MouseButton button) override { return inner_->button_up(button); }
  bool wheel(int clicks) override { return inner_->wheel(clicks); }
  bool key_down(int key) override { return inner_->key_down(key); }
  bool key_up(int key) override { return inner_->key_up(key); }

  struct Picture {
    std::string file;
    int x, y;
    std::size_t transcript_at;  // entries before the click
  };
  std::vector<Picture> pictures;

 private:
  std::shared_ptr<component::Input> inner_;
  sim::GameWindow& window_;
  fs::path folder_;
  int x_ = 0, y_ = 0;
};

bool write_index(const fs::path& folder, const std::vector<PicturedInput::Picture>& pictures,
                 const std::vector<sim::Entry>& transcript, const std::string& log) {
  std::ofstream html(folder / "index.html", std::ios::binary);
  html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>One battle</title>\n"
          "<style>body{font-family:sans-serif}section{display:flex;gap:1em;margin:1em 0}"
          "img{width:517px}pre{font-size:12px}</style></head><body>\n<h1>One battle of the practice game</h1>\n"
          "<h2>Action log</h2><pre>"
       << tools::escape_html(platform::gbk_to_utf8(log)) << "</pre>\n<h2>Every click</h2>\n";
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Each section runs from the previous click to the next one, so it shows both what led to the
    // click and what followed, and neighbouring sections overlap. With counts 5, 9 and 14, the
    // second picture lists entries 5 to 13. The first section starts at entry 0 and the last runs
    // to the end of the transcript.
    const std::size_t from = i == 0 ? 0 : pictures[i - 1].transcript_at;
    const std::size_t to = i + 1 < pictures.size() ? pictures[i + 1].transcript_at : transcript.size();
    std::string lines;
    for (std::size_t e = from; e < to && e < transcript.size(); ++e)
      if (transcript[e].kind != sim::EntryKind::capture && transcript[e].kind != sim::EntryKind::search)
        lines += platform::gbk_to_utf8(sim::format_entry(transcript[e])) + "\n";
    html << "<section><a href=\"" << pictures[i].file << "\"><img src=\"" << pictures[i].file << "\"></a><div><h3>"
         << pictures[i].file << ": click at (" << pictures[i].x << "," << pictures[i].y << ")</h3><pre>"
         << tools::escape_html(lines) << "</pre></div></section>\n";
  }
  html << "</body></html>\n";
  // A stream's failure state sticks, so this one test stands for the opening and the insertions
  // above.
  return static_cast<bool>(html);
}

std::string read_file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out = "build/battle-demo";
  std::string scenario_file = KETHRA_BATTLE_DEMO_SCENARIO;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--out") out = argv[i + 1];
    else if (arg == "--scenario") scenario_file = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: kethra-battle-demo [--out DIR] [--scenario FILE]\n");
      return 2;
    }
  }
  // The fixed first line puts the game into a battle, so a scenario file holds just what follows
  // it. The file is UTF-8 and the parser takes GBK; its error text goes back to UTF-8 for the
  // terminal.
  const sim::ScenarioParse parsed = sim::parse_scenario("start battle\n" + platform::utf8_to_gbk(read_file_text(scenario_file)));
  if (!parsed.scenario) {
    std::fprintf(stderr, "%s: %s\n", scenario_file.c_str(), platform::gbk_to_utf8(parsed.error).c_str());
    return 1;
  }
  std::error_code error;
  fs::create_directories(out, error);
  // A run with fewer clicks than the last would otherwise leave old pictures among the new ones.
  // The text and HTML files need no removal, as they are overwritten.
  for (const auto& file : fs::directory_iterator(out, error))
    if (file.path().extension() == ".png") fs::remove(file.path(), error);

  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/kethra-battle-demo-XXXXXX";
  const std::string root = mkdtemp(pattern);
  // Must come before anything touches a "C:\" path: the folders, the unpacked resources and the
  // session's files all land under this root.
  platform::set_host_drive_root('C', root);
  for (const char* folder : {"C:\\temp", "C:\\desktop", "C:\\desktop\\截图"}) platform::create_directory(folder);
  // Virtual time: waits and the game's looks at the screen move it on.
  auto clock = std::make_shared<platform::VirtualClock>();
  platform::set_current_clock(clock);
  resources::unpack_resource_pack(kResourceFolder);

  // These outlive the block below, which ends with the window, the input and the session
  // destroyed. What the report needs is copied into them before that.
  std::string log;
  std::vector<PicturedInput::Picture> pictures;
  std::vector<sim::Entry> transcript;
  {
    sim::GameWindow window(std::make_shared<sim::Game>(*parsed.scenario), *clock);
    const component::host::WindowBackend backend = component::host::find_window_backend(window.window());
    auto input = std::make_shared<PicturedInput>(backend.input, window, out);
    // Keeps the window's own display and puts the picturing input in front of its own input. This
    // is done before BindWindow, so the window is already wrapped when the automation attaches to
    // it.
    component::host::register_window_backend(window.window(), {backend.display, input});

    bridge::AutomationWrapper automation;
    automation.AttachObject(std::make_shared<bridge::host::ComponentObject>());
    automation.BindWindow(static_cast<int>(window.window()), "normal", "windows3", "normal", 0);
    automation.SetDict(0, std::string(kResourceFolder) + "1.txt");
    automation.UseDict(0);
    play::MemoryActionLog action_log;
    play::RunSettings settings;
    settings.xiadan_threshold = play::kDefaultXiadanThreshold;
    settings.heal_others = true;
    // Nothing here requests a stop, so the battle goes on until PlayBattle returns by itself.
    std::stop_source stop;
    std::atomic<platform::WindowHandle> bound{window.window()};
    std::atomic<bool> running{true};
    play::Session session{automation, *clock, stop.get_token(), action_log, settings, resources::catalogue(),
                          kResourceFolder, "C:\\desktop\\截图\\", bound, running};
    battle::BattleMemory memory;
    const battle::BattleOutcome outcome = battle::PlayBattle(session, memory);
    log = action_log.text();
    if (outcome.grey_screen) log += "(the table turned grey)\r\n";
    pictures = input->pictures;
    transcript = window.game().transcript();
    automation.UnBindWindow();
  }
  platform::set_current_clock(nullptr);
  // The action log was kept in memory and copied out, so the whole temporary drive can go.
  fs::remove_all(root, error);

  // The terminal gets plain line feeds, while action-log.txt keeps the log's "\r\n".
  std::printf("%s", platform::gbk_to_utf8(platform::replace_subtext(log, "\r\n", "\n")).c_str());
  std::ofstream(out / "action-log.txt", std::ios::binary) << platform::gbk_to_utf8(log);
  if (!write_index(out, pictures, transcript, log)) {
    std::fprintf(stderr, "cannot write %s\n", (out / "index.html").string().c_str());
    return 1;
  }
  std::printf("%zu clicks pictured: %s\n", pictures.size(), (out / "index.html").string().c_str());
  // Success means the report was written. How the battle ended does not change the exit code; a
  // grey table is noted in the log.
  return 0;
}
