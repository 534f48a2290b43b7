#include "control/host/folder_settings.h"

#include <optional>

#include "control/modes.h"
#include "control/settings.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace kethra::control::host {

namespace {

// What read_ini_item gives for an item the file lacks; no value of a
// settings file holds these bytes.
constexpr const char* kMissingItem = "\x01\x02";

// A user's action on a control, also on one the window keeps disabled: the
// control is enabled for the action and greyed again afterwards.
template <typename Action>
void act(ui::Window& window, const char* control, Action action) {
  const bool greyed = window.disabled(control);
  if (greyed) window.set_disabled(control, false);
  action();
  if (greyed) window.set_disabled(control, true);
}

bool is_mode_button(const char* name) {
  for (const ModeRow& mode : mode_table()) {
    if (std::string_view(mode.radio_button) == name) return true;
  }
  return false;
}

// The one radio button of the group that feeds no item ("逆序" beside "顺序"):
// the file's "假" for its partner means that one is checked.
const char* unstored_partner(const ui::ControlSpec& spec) {
  const char* partner = nullptr;
  for (const ui::ControlSpec& other : ui::all_controls()) {
    if (other.radio_group != spec.radio_group || other.key != nullptr) continue;
    if (partner != nullptr) return nullptr;
    partner = other.name;
  }
  return partner;
}

std::optional<int> item_index(const ui::ControlSpec& spec, const std::string& value) {
  if (value.empty() || value.size() > 3) return std::nullopt;
  int index = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + (c - '0');
  }
  if (index >= static_cast<int>(spec.items.size())) return std::nullopt;
  return index;
}

// Sets one control to the file's value; false when the value does not fit it.
bool set_control(ui::Window& window, const ui::ControlSpec& spec, const std::string& value) {
  const char* name = spec.name;
  switch (spec.kind) {
    case ui::ControlKind::CheckBox:
      if (window.checked(name) != (value == kTrueText)) act(window, name, [&] { window.click(name); });
      return true;
    case ui::ControlKind::RadioButton: {
      if (value == kTrueText) {
        if (!window.checked(name)) act(window, name, [&] { window.click(name); });
        return true;
      }
      const char* partner = unstored_partner(spec);
      if (partner != nullptr && window.checked(name)) act(window, partner, [&] { window.click(partner); });
      return true;
    }
    case ui::ControlKind::DropDownList: {
      const std::optional<int> index = item_index(spec, value);
      if (!index) return false;
      act(window, name, [&] { window.choose_item(name, *index); });
      return true;
    }
    case ui::ControlKind::Edit:
      act(window, name, [&] { window.type_text(name, value); });
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<std::string> set_controls_from_settings(ui::Window& window, const std::string& settings_file) {
  std::vector<std::string> not_set;
  const auto stored = [&](const ui::ControlSpec& spec) -> std::optional<std::string> {
    std::string value = platform::read_ini_item(settings_file, spec.section, spec.key, kMissingItem);
    if (value == kMissingItem) return std::nullopt;
    return value;
  };

  for (const ui::ControlSpec& spec : ui::all_controls()) {
    if (spec.section == nullptr || spec.key == nullptr || is_mode_button(spec.name)) continue;
    const std::optional<std::string> value = stored(spec);
    if (value && !set_control(window, spec, *value)) {
      not_set.push_back(std::string(spec.section) + "/" + spec.key + "=" + *value);
    }
  }
  // The mode as LoadSettings reads it: the first "真" in the mode table's order.
  for (const ModeRow& mode : mode_table()) {
    const ui::ControlSpec* spec = ui::find_control(mode.radio_button);
    if (spec == nullptr || stored(*spec) != std::optional<std::string>(kTrueText)) continue;
    set_control(window, *spec, kTrueText);
    break;
  }
  return not_set;
}

}  // namespace kethra::control::host
