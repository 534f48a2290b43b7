// The mode radio buttons only switch the order buttons on or off: usable for
// the tower, greyed for every other mode. Their checked states stay, so a
// greyed order choice is still saved and read.
#include "control/ui/window.h"

namespace kethra::control::ui {

namespace {

struct ModeHandler {
  const char* name;
  bool order_disabled;
};

constexpr ModeHandler kModeHandlers[] = {
    {"OnModeTowerClicked", false},
    {"OnModeTeamClicked", true},
    {"OnModeArenaClicked", true},
    {"OnModeInstantBattleClicked", true},
    {"OnModeGrindingClicked", true},
};

}  // namespace

void register_mode_handlers(Window& window) {
  for (const ModeHandler& mode : kModeHandlers) {
    window.on(mode.name, [&window, disabled = mode.order_disabled](const EventArgs&) {
      window.set_disabled(kOrderForward, disabled);
      window.set_disabled(kOrderReverse, disabled);
    });
  }
}

}  // namespace kethra::control::ui
