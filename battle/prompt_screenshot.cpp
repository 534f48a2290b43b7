/*
 * Captures the prompt strip's rectangle to a bitmap named from the pass's prompt text.
 */
#include "battle/prompt_screenshot.h"

#include "battle/loop_keys.h"
#include "battle/screenshot_name.h"
#include "play/primitives.h"

namespace kethra::battle {

void TakePromptScreenshot(play::Session& session, const BattlePass& pass, std::string_view suffix) {
  // Without this, later passes over a waiting prompt would write the file again.
  if (!pass.prompt_logged) return;
  const play::TextArea strip = play::Texts(session, keys::kPromptLine);
  play::Capture(session, play::rect_of(strip.region()), ScreenshotPath(session.screenshot_folder, pass.prompt, suffix));
}

}  // namespace kethra::battle
