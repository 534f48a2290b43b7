// Stand-ins for the flows and the battle play that are not built yet: each
// says so in the action log once per run and waits a second, so a mode loop
// idles until the run is stopped instead of spinning.
#include <string>

#include "control/mode_routines.h"
#include "control/primitives.h"
#include "control/ui/window.h"

namespace kethra::control {

namespace {

constexpr int kIdlePauseMs = 1000;

void not_built_yet(RunContext& context, const char* what) {
  // Each run has a worker thread of its own, so the notes of this thread
  // are the notes of this run.
  static thread_local std::uint64_t reported_for = 0;
  static thread_local std::string reported;
  if (reported_for != context.instance_id) {
    reported_for = context.instance_id;
    reported.clear();
  }
  const std::string marker = std::string("|") + what + "|";
  if (reported.find(marker) == std::string::npos) {
    reported += marker;
    context.window.edit_append_text(ui::kActionLog, std::string("【") + what + "】尚未完成，本次跳过\r\n");
  }
  DelayPumping(context, kIdlePauseMs);
}

}  // namespace

void RunLogin(RunContext& context) { not_built_yet(context, "登陆"); }
void RunCityTaskBlock(RunContext& context) { not_built_yet(context, "日常任务"); }
void RunTower(RunContext& context) { not_built_yet(context, "通天塔"); }
void PlayTeamRound(RunContext& context) { not_built_yet(context, "组队"); }
void PlayArenaRound(RunContext& context) { not_built_yet(context, "逐鹿台"); }
void PlayGrindingRound(RunContext& context) { not_built_yet(context, "刷图"); }
void PlayBattle(RunContext& context) { not_built_yet(context, "即时战斗"); }

}  // namespace kethra::control
