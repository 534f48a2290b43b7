#include "control/settings.h"

#include "control/tower_list.h"
#include "control/ui/window.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace kethra::control {

const ModeChoice kModeChoices[5] = {
    {"单选框_通天塔", "通天塔", ModeTower},   {"单选框_组队", "组队", ModeTeam},
    {"单选框_逐鹿台", "逐鹿台", ModeArena},   {"单选框_即时战斗", "即时战斗", ModeInstantBattle},
    {"单选框_刷图", "刷图", ModeGrinding},
};

namespace {

constexpr const char* kBasic = "基本";
constexpr const char* kTasks = "任务";
constexpr const char* kHeroes = "角色";
constexpr const char* kTower = "通天塔";
constexpr const char* kGame = "游戏";
constexpr const char* kXiadanBox = "组合框1";

struct FlagItem {
  const char* section;
  const char* key;
  const char* control;
  SettingsFlag flag;
};

// Items 8 to 14 of the save, in the order written.
constexpr FlagItem kCloseAndTaskItems[] = {
    {kBasic, "关闭窗口", "选择框_关闭窗口", CloseWindow},
    {kTasks, "主城", "选择框_主城", TaskMainCity},
    {kTasks, "市集", "选择框_市集", TaskMarket},
    {kTasks, "招贤馆", "选择框_招贤馆", TaskRecruitHall},
    {kTasks, "熔炼炉", "选择框_熔炼炉", TaskFurnace},
    {kTasks, "校练场", "选择框_校练场", TaskTrainingGround},
    {kTasks, "逐鹿台", "选择框_逐鹿台1", TaskArena},
};

const char* truth_text(bool value) { return value ? kTrueText : kFalseText; }

std::string digit_key(int slot, int rank) { return std::to_string(slot) + std::to_string(rank); }
std::string hero_box(int slot, int rank) { return "编辑框_" + digit_key(slot, rank); }

// The save goes item by item into a working copy of the file, which then
// replaces the file in one atomic write.
class SettingsWriter {
 public:
  explicit SettingsWriter(const std::string& target) : target_(target), work_(target + ".saving") {
    const std::optional<std::string> old_bytes = platform::read_file(target_);
    if (old_bytes) {
      platform::write_file(work_, *old_bytes);
    } else {
      platform::remove_file(work_);
    }
  }
  ~SettingsWriter() { platform::remove_file(work_); }
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  void item(const std::string& section, const std::string& key, const std::string& value) {
    platform::write_ini_item(work_, section, key, value);
  }
  void commit() {
    const std::optional<std::string> new_bytes = platform::read_file(work_);
    if (new_bytes) platform::write_file(target_, *new_bytes);
  }

 private:
  std::string target_;
  std::string work_;
};

bool is_true(const std::string& value) { return value == kTrueText; }

}  // namespace

bool write_setting(RunContext& context, const std::string& section, const std::string& key,
                   const std::string& value) {
  std::lock_guard lock(context.settings_files);
  return platform::write_ini_item(context.settings_file(), section, key, value);
}

std::string read_setting(const RunContext& context, const std::string& section, const std::string& key) {
  return platform::read_ini_item(context.settings_file(), section, key);
}

void SaveSettings(RunContext& context) {
  std::lock_guard lock(context.settings_files);
  const ui::Window& window = context.window;
  SettingsWriter file(context.settings_file());

  file.item(kBasic, "自动登陆", truth_text(window.checked("选择框_登陆")));
  file.item(kBasic, "自动任务", truth_text(window.checked("选择框_任务")));
  for (const ModeChoice& chosen : kModeChoices) {
    if (!window.checked(chosen.radio_button)) continue;
    for (const ModeChoice& mode : kModeChoices) file.item(kBasic, mode.key, truth_text(&mode == &chosen));
    break;
  }
  for (const FlagItem& item : kCloseAndTaskItems) {
    file.item(item.section, item.key, truth_text(window.checked(item.control)));
  }
  for (int slot = 1; slot <= 4; ++slot) {
    file.item(kHeroes, std::to_string(slot), window.text("编辑框" + std::to_string(slot)));
  }
  for (int slot = 1; slot <= 4; ++slot) {
    for (int rank = 1; rank <= 5; ++rank) {
      file.item(kHeroes, digit_key(slot, rank), window.text(hero_box(slot, rank)));
    }
  }
  file.item(kTower, "顺序", truth_text(window.checked("单选框_顺序")));
  write_tower_list_file(context);
  file.item(kGame, "侠胆", platform::to_text(window.selection(kXiadanBox)));
  file.item(kGame, "药", truth_text(window.checked("单选框1")));
  file.item(kGame, "补刀", truth_text(window.checked("单选框4")));
  file.commit();
}

void LoadSettings(RunContext& context) {
  RunSettings& settings = context.settings;
  const auto flag_of = [&](const char* section, const char* key) {
    return is_true(read_setting(context, section, key));
  };

  settings.flags[AutoLogin] = flag_of(kBasic, "自动登陆");
  settings.flags[CloseWindow] = flag_of(kBasic, "关闭窗口");
  settings.flags[DailyTasks] = flag_of(kBasic, "自动任务");
  for (const FlagItem& item : kCloseAndTaskItems) {
    if (item.flag == CloseWindow) continue;
    settings.flags[item.flag] = flag_of(item.section, item.key);
  }

  for (const ModeChoice& chosen : kModeChoices) {
    if (!flag_of(kBasic, chosen.key)) continue;
    for (const ModeChoice& mode : kModeChoices) settings.flags[mode.flag] = (&mode == &chosen);
    break;
  }

  settings.tower_in_order = flag_of(kTower, "顺序");

  for (int slot = 1; slot <= 4; ++slot) {
    for (int rank = 1; rank <= 5; ++rank) {
      int hero = platform::to_integer(read_setting(context, kHeroes, digit_key(slot, rank)));
      if (hero == 0) hero = platform::to_integer(context.window.text(hero_box(slot, rank)));
      settings.backup_heroes[slot - 1][rank - 1] = hero;
    }
  }

  settings.tower_tasks = read_tower_task_table(context);

  // A stored "0" is the choice "K" that SaveSettings wrote; only a missing or
  // empty item means no choice was ever saved.
  const std::string xiadan = read_setting(context, kGame, "侠胆");
  settings.xiadan_threshold = xiadan.empty() ? kDefaultXiadanThreshold : platform::to_integer(xiadan);

  settings.heal_others = flag_of(kGame, "药");
  settings.use_finishing_blow = flag_of(kGame, "补刀");
}

}  // namespace kethra::control
