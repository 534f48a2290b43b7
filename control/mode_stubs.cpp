// Stand-ins for the flows and the battle play that are not built yet: each
// says so in the action log once per run and waits a second, so a mode loop
// idles until the run is stopped instead of spinning.
#include <string>

#include "control/mode_routines.h"
#include "play/primitives.h"

namespace kethra::control {

namespace {

constexpr int kIdlePauseMs = 1000;

void not_built_yet(RunContext& context, play::Session& session, const char* what) {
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
    play::Log(session, std::string("【") + what + "】尚未完成，本次跳过\r\n");
  }
  play::DelayPumping(session, kIdlePauseMs);
}

}  // namespace

void RunLogin(RunContext& context, play::Session& session) { not_built_yet(context, session, "登陆"); }
void RunCityTaskBlock(RunContext& context, play::Session& session) { not_built_yet(context, session, "日常任务"); }
void RunTower(RunContext& context, play::Session& session) { not_built_yet(context, session, "通天塔"); }
void PlayTeamRound(RunContext& context, play::Session& session) { not_built_yet(context, session, "组队"); }
void PlayArenaRound(RunContext& context, play::Session& session) { not_built_yet(context, session, "逐鹿台"); }
void PlayGrindingRound(RunContext& context, play::Session& session) { not_built_yet(context, session, "刷图"); }
void PlayBattle(RunContext& context, play::Session& session) { not_built_yet(context, session, "即时战斗"); }

}  // namespace kethra::control
