#include "control/settings.h"

#include <atomic>
#include <stdexcept>

#include "control/modes.h"
#include "control/tower_list.h"
#include "control/ui/window.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace kethra::control {

namespace {

// The check boxes whose truth lands in a settings flag, in the order
// LoadSettings reads them.
struct FlagControl {
  const char* control;
  SettingsFlag flag;
};
constexpr FlagControl kFlagControls[] = {
    {ui::kAutoLoginBox, AutoLogin},
    {ui::kCloseWindowBox, CloseWindow},
    {ui::kDailyTasksBox, DailyTasks},
    {ui::kCityTaskBoxes[0], TaskMainCity},
    {ui::kCityTaskBoxes[1], TaskMarket},
    {ui::kCityTaskBoxes[2], TaskRecruitHall},
    {ui::kCityTaskBoxes[3], TaskFurnace},
    {ui::kCityTaskBoxes[4], TaskTrainingGround},
    {ui::kCityTaskBoxes[5], TaskArena},
};

const char* truth_text(bool value) { return value ? kTrueText : kFalseText; }
bool is_true(const std::string& value) { return value == kTrueText; }

// The table row of a control that feeds the settings file. Naming one that
// feeds none is a programming error.
const ui::ControlSpec& feeding_control(const char* name) {
  const ui::ControlSpec* spec = ui::find_control(name);
  if (spec == nullptr || spec->section == nullptr || spec->key == nullptr) {
    throw std::logic_error(std::string("no settings item for control ") + name);
  }
  return *spec;
}

// A control's value as the file holds it, by the control's kind.
std::string saved_value(const ui::Window& window, const ui::ControlSpec& spec) {
  switch (spec.kind) {
    case ui::ControlKind::CheckBox:
    case ui::ControlKind::RadioButton:
      return truth_text(window.checked(spec.name));
    case ui::ControlKind::DropDownList:
      return platform::to_text(window.selection(spec.name));
    default:
      return window.text(spec.name);
  }
}

std::string stored_value(const RunContext& context, const char* control) {
  const ui::ControlSpec& spec = feeding_control(control);
  return read_setting(context, spec.section, spec.key);
}

// The save goes item by item into a working copy of the file, which then
// replaces the file in one atomic write. A file that is there and cannot be
// read is not saved at all: started from nothing, the copy would replace
// everything the file holds with the window's items.
class SettingsWriter {
 public:
  SettingsWriter(const RunContext& context, const ui::Window& window)
      : target_(context.settings_file()), work_(target_ + ".saving"), window_(window) {
    const platform::FileRead old = platform::read_file_status(target_);
    switch (old.status) {
      case platform::ReadStatus::Read:
        refused_ = !platform::write_file(work_, old.bytes);
        break;
      case platform::ReadStatus::Missing:
        refused_ = !platform::remove_file(work_);
        break;
      case platform::ReadStatus::Unreadable:
        note_unreadable(context, target_);
        refused_ = true;
        break;
    }
  }
  ~SettingsWriter() { platform::remove_file(work_); }
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // The control's item, with the value the control holds now.
  void save(const char* control) {
    const ui::ControlSpec& spec = feeding_control(control);
    item(spec, saved_value(window_, spec));
  }
  void item(const ui::ControlSpec& spec, const std::string& value) {
    if (!refused_) platform::write_ini_item(work_, spec.section, spec.key, value);
  }
  void commit() {
    if (refused_) return;
    const std::optional<std::string> new_bytes = platform::read_file(work_);
    if (new_bytes) platform::write_file(target_, *new_bytes);
  }

 private:
  std::string target_;
  std::string work_;
  const ui::Window& window_;
  bool refused_ = false;
};

// All mode items when one mode is checked ("真" for the first checked, "假"
// for the others); none when no mode is checked.
void save_mode_choice(SettingsWriter& file, const ui::Window& window) {
  for (const ModeRow& chosen : mode_table()) {
    if (!window.checked(chosen.radio_button)) continue;
    for (const ModeRow& mode : mode_table()) {
      file.item(feeding_control(mode.radio_button), truth_text(&mode == &chosen));
    }
    return;
  }
}

}  // namespace

std::string unreadable_file_note(const std::string& file_name) {
  return "【提示】无法读取 " + file_name + "，此文件保持原样，不会被改写。\r\n";
}

void note_unreadable(const RunContext& context, const std::string& path) {
  const bool tower_file = path == context.tower_file();
  std::atomic<bool>& said = tower_file ? context.tower_file_unreadable_said : context.settings_file_unreadable_said;
  if (said.exchange(true)) return;
  context.window.edit_append_text(ui::kActionLog,
                                  unreadable_file_note(tower_file ? kTowerFileName : kSettingsFileName));
}

bool readable_or_missing(const RunContext& context, const std::string& path) {
  if (platform::read_file_status(path).status != platform::ReadStatus::Unreadable) return true;
  note_unreadable(context, path);
  return false;
}

bool write_setting(RunContext& context, const std::string& section, const std::string& key,
                   const std::string& value) {
  std::lock_guard lock(context.settings_files);
  const std::string path = context.settings_file();
  // The profile writer itself leaves a file it cannot read alone; only a
  // refused write needs the look that tells whether to say so.
  if (platform::write_ini_item(path, section, key, value)) return true;
  readable_or_missing(context, path);
  return false;
}

std::string read_setting(const RunContext& context, const std::string& section, const std::string& key) {
  const std::string path = context.settings_file();
  std::string value = platform::read_ini_item(path, section, key);
  // An empty value may be a file that could not be read: say so once.
  if (value.empty()) readable_or_missing(context, path);
  return value;
}

void SaveSettings(RunContext& context) {
  std::lock_guard lock(context.settings_files);
  const ui::Window& window = context.window;
  SettingsWriter file(context, window);

  file.save(ui::kAutoLoginBox);
  file.save(ui::kDailyTasksBox);
  save_mode_choice(file, window);
  file.save(ui::kCloseWindowBox);
  for (const char* box : ui::kCityTaskBoxes) file.save(box);
  for (int slot = 0; slot < ui::kTowerHeroBoxCount; ++slot) file.save(ui::kTowerEntryBoxes[slot]);
  for (int slot = 1; slot <= ui::kHeroSlots; ++slot) {
    for (int rank = 1; rank <= ui::kHeroRanks; ++rank) file.save(ui::hero_box(slot, rank));
  }
  file.save(ui::kOrderForward);
  write_tower_list_file(context);
  file.save(ui::kXiadanList);
  file.save(ui::kHealOthersRadio);
  file.save(ui::kFinishingBlowRadio);
  file.commit();
}

void LoadSettings(RunContext& context) {
  RunSettings& settings = context.settings;
  const auto flag_of = [&](const char* control) { return is_true(stored_value(context, control)); };

  for (const FlagControl& item : kFlagControls) settings.flags[item.flag] = flag_of(item.control);

  for (const ModeRow& chosen : mode_table()) {
    if (!flag_of(chosen.radio_button)) continue;
    for (const ModeRow& mode : mode_table()) settings.flags[mode.flag] = (&mode == &chosen);
    break;
  }

  settings.tower_in_order = flag_of(ui::kOrderForward);

  for (int slot = 1; slot <= ui::kHeroSlots; ++slot) {
    for (int rank = 1; rank <= ui::kHeroRanks; ++rank) {
      const char* box = ui::hero_box(slot, rank);
      int hero = platform::to_integer(stored_value(context, box));
      if (hero == 0) hero = platform::to_integer(context.window.text(box));
      settings.backup_heroes[slot - 1][rank - 1] = hero;
    }
  }

  settings.tower_tasks = read_tower_task_table(context);

  // A stored "0" is the choice "K" that SaveSettings wrote; only a missing or
  // empty item means no choice was ever saved.
  const std::string xiadan = stored_value(context, ui::kXiadanList);
  settings.xiadan_threshold = xiadan.empty() ? kDefaultXiadanThreshold : platform::to_integer(xiadan);

  settings.heal_others = flag_of(ui::kHealOthersRadio);
  settings.use_finishing_blow = flag_of(ui::kFinishingBlowRadio);
}

}  // namespace kethra::control
