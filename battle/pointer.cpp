/*
 * Sends moves and clicks through the session's automation, with a stop check after each, also
 * between move and click.
 */
#include "battle/pointer.h"

#include "bridge/automation_wrapper.h"

namespace kethra::battle {

void ClickOnceAt(play::Session& session, play::Point point) {
  session.automation.MoveTo(point.x, point.y);
  play::CheckStop(session);
  ClickOnceHere(session);
}

void ClickOnceHere(play::Session& session) {
  session.automation.LeftClick();
  play::CheckStop(session);
}

}  // namespace kethra::battle
