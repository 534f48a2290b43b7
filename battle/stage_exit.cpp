#include "battle/stage_exit.h"

#include <string>
#include <string_view>

#include "battle/leaf_keys.h"
#include "battle/pointer.h"
#include "battle/screenshot_name.h"
#include "platform/text.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

// The battle screen's leave button, inside the region where CheckLeaveButton
// looks for it.
constexpr play::Point kLeaveButton{1000, 45};

constexpr int kWaitBeforeLeaving = 20000;
constexpr int kWaitForLeaveConfirmation = 2000;
constexpr int kWaitAfterLeaving = 5000;
constexpr int kWaitAfterStageExit = 5000;

// The rewards the stage exit is known to give, besides every 普通 and 高级
// item of two more characters.
constexpr std::string_view kKnownRewards[] = {
    "天之宝玉",         "地之宝玉",         "强化转移符",         "中体力药剂",         "初级征兵令",
    "成长加速符文(4局)", "手牌上限符文(4局)", "体力旺盛符文(1小时)", "体力充沛符文(1小时)", "贪之手I碎片",
    "医心I碎片",        "秦琼(1星碎片)",    "小丑钥匙碎片"};

constexpr int kCountBytes = 2;     // "X" and one digit
constexpr int kGradedItemBytes = 8;  // 普通 or 高级 and two more characters

bool known_reward(std::string_view name) {
  for (std::string_view known : kKnownRewards) {
    if (name == known) return true;
  }
  return false;
}

// The screenshot suffix of a reading that is not recognised, or "" when it is.
std::string_view unrecognised_suffix(const std::string& name, const std::string& count) {
  if (platform::text_length(count) != kCountBytes) return "_11.bmp";
  const std::string head = platform::text_left(name, 4);
  if (head == "普通" || head == "高级") {
    return platform::text_length(name) == kGradedItemBytes ? "" : "_12.bmp";
  }
  return known_reward(name) ? "" : "_13.bmp";
}

void log_reward_slot(play::Session& session, std::size_t slot) {
  const std::string name = platform::remove_all_spaces(play::ReadText(session, keys::kRewardName, slot));
  const std::string count = platform::remove_all_spaces(play::ReadText(session, keys::kRewardCount, slot));
  if (name.empty() && count.empty()) return;
  const std::string_view suffix = unrecognised_suffix(name, count);
  if (!suffix.empty()) {
    const play::RectLTRB rect = play::rect_of(play::Texts(session, keys::kRewardName).region(slot));
    play::Capture(session, rect, ScreenshotPath(session.screenshot_folder, name, suffix));
  }
  play::Log(session, name + " " + count + "\r\n");
}

}  // namespace

int LeaveTower(play::Session& session, bool grey_screen) {
  play::DelayPumping(session, kWaitBeforeLeaving);
  if (!grey_screen) return 0;
  if (!play::ClickAt(session, kLeaveButton)) return 0;  // the window is gone: nothing to confirm
  play::DelayPumping(session, kWaitForLeaveConfirmation);
  if (play::ClickTemplate(session, keys::kLeaveTowerConfirm) == 0) return 0;
  play::DelayPumping(session, kWaitAfterLeaving);
  return 1;
}

int ExitTowerStage(play::Session& session) {
  if (play::FindTemplate(session, keys::kStageExitButton) == 0) return 0;
  for (std::size_t slot = 0; slot < keys::kRewardSlots; ++slot) log_reward_slot(session, slot);
  if (play::ClickTemplate(session, keys::kStageExitButton) == 0) return 0;
  play::Log(session, "【退出关卡】\r\n");
  play::DelayPumping(session, kWaitAfterStageExit);
  return 1;
}

bool ExitTowerStageUntilDone(play::Session& session, int retry_ms) {
  while (ExitTowerStage(session) != 1) {
    if (play::BoundWindowGone(session) || !session.running.load()) return false;
    play::DelayPumping(session, retry_ms);
  }
  return true;
}

}  // namespace kethra::battle
