#include "control/settings.h"

#include <stdexcept>

#include "control/tower_list.h"
#include "control/ui/window.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace kethra::control {

namespace {

constexpr ModeChoice kModeChoices[] = {
    {ui::kModeTowerRadio, ModeTower},
    {ui::kModeTeamRadio, ModeTeam},
    {ui::kModeArenaRadio, ModeArena},
    {ui::kModeInstantBattleRadio, ModeInstantBattle},
    {ui::kModeGrindingRadio, ModeGrinding},
};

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
// replaces the file in one atomic write.
class SettingsWriter {
 public:
  SettingsWriter(const std::string& target, const ui::Window& window)
      : target_(target), work_(target + ".saving"), window_(window) {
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

  // The control's item, with the value the control holds now.
  void save(const char* control) {
    const ui::ControlSpec& spec = feeding_control(control);
    item(spec, saved_value(window_, spec));
  }
  void item(const ui::ControlSpec& spec, const std::string& value) {
    platform::write_ini_item(work_, spec.section, spec.key, value);
  }
  void commit() {
    const std::optional<std::string> new_bytes = platform::read_file(work_);
    if (new_bytes) platform::write_file(target_, *new_bytes);
  }

 private:
  std::string target_;
  std::string work_;
  const ui::Window& window_;
};

// All mode items when one mode is checked ("真" for the first checked, "假"
// for the others); none when no mode is checked.
void save_mode_choice(SettingsWriter& file, const ui::Window& window) {
  for (const ModeChoice& chosen : kModeChoices) {
    if (!window.checked(chosen.radio_button)) continue;
    for (const ModeChoice& mode : kModeChoices) {
      file.item(feeding_control(mode.radio_button), truth_text(&mode == &chosen));
    }
    return;
  }
}

}  // namespace

std::span<const ModeChoice> mode_choices() { return kModeChoices; }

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
  SettingsWriter file(context.settings_file(), window);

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

  for (const ModeChoice& chosen : kModeChoices) {
    if (!flag_of(chosen.radio_button)) continue;
    for (const ModeChoice& mode : kModeChoices) settings.flags[mode.flag] = (&mode == &chosen);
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
