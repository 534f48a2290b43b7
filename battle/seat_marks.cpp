#include "battle/seat_marks.h"

#include <array>
#include <string>

#include "battle/buttons.h"
#include "battle/pointer.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

// The colours the game fills a choosable seat's mark with.
constexpr const char* kEnemyMarkColour = "370209";
constexpr const char* kFriendMarkColour = "8abc63";

constexpr int kPauseAfterSeat = 300;
constexpr int kPauseAfterFound = 300;
constexpr int kPauseAfterNone = 500;

}  // namespace

void ChooseSeatAndConfirm(play::Session& session, int mode) {
  if (FindSeatMarks(session, mode, 1) > 0) AnswerDialog(session, kYes);
}

int FindSeatMarks(play::Session& session, int mode, int count) {
  // Every colour is read before the first click, so a mark that comes or goes
  // while seats are clicked does not change the choice.
  std::array<std::string, play::kSeatCount> colours;
  for (int seat = 1; seat <= play::kSeatCount; ++seat) {
    colours[seat - 1] = play::GetColor(session, play::seat_point(seat));
  }
  const std::string wanted = mode == kFriendMark ? kFriendMarkColour : kEnemyMarkColour;
  int clicked = 0;
  for (int seat = 1; seat <= play::kSeatCount; ++seat) {
    if (colours[seat - 1] != wanted) continue;
    ClickOnceAt(session, play::seat_point(seat));
    ++clicked;
    play::DelayPumping(session, kPauseAfterSeat);
    if (clicked == count) break;
  }
  if (clicked > 0) {
    play::Log(session, " 【找到】敌/友方\r\n");
    play::DelayPumping(session, kPauseAfterFound);
  } else {
    play::Log(session, " 【未找到】敌/友方\r\n");
    // Undoes the card or skill the caller clicked last: the pointer is still on it.
    ClickOnceHere(session);
    play::DelayPumping(session, kPauseAfterNone);
  }
  return clicked;
}

}  // namespace kethra::battle
