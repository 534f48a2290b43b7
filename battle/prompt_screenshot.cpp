#include "battle/prompt_screenshot.h"

#include "battle/loop_keys.h"
#include "battle/screenshot_name.h"
#include "play/primitives.h"

namespace kethra::battle {

void TakePromptScreenshot(play::Session& session, std::string_view prompt, std::string_view suffix) {
  const play::TextArea strip = play::Texts(session, keys::kPromptLine);
  play::Capture(session, play::rect_of(strip.region()), ScreenshotPath(session.screenshot_folder, prompt, suffix));
}

}  // namespace kethra::battle
