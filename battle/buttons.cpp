/*
 * Finds a battle button by its template, or clicks one of two fixed dialog points, and logs what
 * happened. The six button functions differ only in the key and log lines they hand to one shared
 * helper, whose result says whether the button was there. Dialog answers do no search, which lets
 * callers use them as the fallback after a button function returns false.
 */
#include "battle/buttons.h"

#include <string>

#include "battle/leaf_keys.h"
#include "battle/pointer.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

constexpr int kPauseAfterButton = 500;

// The dialog's answer points: the game shows its confirm/yes and cancel/no
// buttons there.
constexpr play::Point kDialogYes{600, 490};
constexpr play::Point kDialogNo{690, 490};

// Holds the key by reference, so a Button must not outlive it; the functions below pass
// namespace-scope keys.
struct Button {
  const play::TemplateKey& key;
  const char* found_line;
  const char* missing_line;
};

bool click_button(play::Session& session, const Button& button, int find_only) {
  if (play::ClickTemplate(session, button.key, 0, 0, find_only) > 0) {
    play::Log(session, button.found_line);
    play::DelayPumping(session, kPauseAfterButton);
    return true;
  }
  // No pause on this path: nothing was clicked, and the caller can go straight to its fallback.
  play::Log(session, button.missing_line);
  return false;
}

}  // namespace

bool ClickConfirmButton(play::Session& session, int find_only) {
  return click_button(session, {keys::kConfirmButton, " 【确定】\r\n", " 未找到【确定】按钮！\r\n"}, find_only);
}

bool ClickPlayButton(play::Session& session, int find_only) {
  return click_button(session, {keys::kPlayButton, " 【出牌】\r\n", " 未找到【出牌】按钮！\r\n"}, find_only);
}

bool ClickDiscardButton(play::Session& session, int find_only) {
  return click_button(session, {keys::kDiscardButton, " 【弃牌】\r\n", " 未找到【弃牌】按钮！\r\n"}, find_only);
}

bool ClickYesButton(play::Session& session, int find_only) {
  return click_button(session, {keys::kYesButton, " 【是】\r\n", " 未找到【是】按钮！\r\n"}, find_only);
}

bool ClickGroupConfirmButton(play::Session& session, int find_only) {
  return click_button(session, {keys::kGroupConfirmButton, "群【确定】\r\n", " 未找到【确定】按钮！\r\n"},
                      find_only);
}

bool ClickGroupCancelButton(play::Session& session, int find_only) {
  return click_button(session, {keys::kGroupCancelButton, " 群【取消】\r\n", " 未找到【取消】按钮！\r\n"},
                      find_only);
}

void AnswerDialog(play::Session& session, int answer) {
  if (answer == 1) {
    ClickOnceAt(session, kDialogYes);
    play::Log(session, "【确定】【是】\r\n");
  } else {
    ClickOnceAt(session, kDialogNo);
    play::Log(session, "【取消】【否】\r\n");
  }
  play::DelayPumping(session, kPauseAfterButton);
}

}  // namespace kethra::battle
