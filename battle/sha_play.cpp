#include "battle/sha_play.h"

#include <string_view>

#include "battle/leaf_keys.h"
#include "battle/pointer.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

// The hand's colour at the count sample for each number of cards the game
// shows; any other colour counts as a full hand.
constexpr play::Point kHandCountSample{239, 602};
struct HandColour {
  std::string_view colour;
  int count;
};
constexpr HandColour kHandColours[] = {
    {"20221a", 0}, {"1c1d1a", 2}, {"1c1e16", 3}, {"191b13", 4}, {"1f2119", 5}};
constexpr int kFullHand = 6;

// Hand card slot i (from 1) is clicked at (220 + 95 (i - 1), 570).
constexpr play::Point kFirstHandSlot{220, 570};
constexpr int kHandSlotPitch = 95;
constexpr int kPauseAfterHandCard = 100;

bool found(play::Session& session, const play::TemplateKey& key) { return play::FindTemplate(session, key) > 0; }
bool clicked(play::Session& session, const play::TemplateKey& key) { return play::ClickTemplate(session, key) > 0; }

}  // namespace

bool CanPlaySha(play::Session& session) {
  const auto& sources = keys::kCanPlaySha;
  if (found(session, sources.card)) return true;
  // With 傲剑 on the bar only a red card decides; 芦叶枪 is not tried then.
  if (found(session, sources.aojian)) return found(session, sources.red_card);
  if (found(session, sources.luyeqiang)) return CountHandCards(session) >= 2;
  return false;
}

bool PlaySha(play::Session& session) {
  const auto& sources = keys::kPlaySha;
  if (clicked(session, sources.card)) {
    play::Log(session, "出牌——【杀】\r\n");
    session.last_sha = session.last_click;
    return true;
  }
  if (clicked(session, sources.aojian)) {
    if (!clicked(session, sources.red_card)) return false;  // the skill stays clicked
    play::Log(session, "技能——【傲剑】\r\n");
    return true;
  }
  if (clicked(session, sources.luyeqiang)) {
    play::Log(session, "技能——【芦叶枪】\r\n");
    SelectHandCards(session, 2);
    return true;
  }
  return false;
}

int CountHandCards(play::Session& session) {
  const std::string colour = play::GetColor(session, kHandCountSample);
  for (const HandColour& row : kHandColours) {
    if (colour == row.colour) return row.count;
  }
  return kFullHand;
}

void SelectHandCards(play::Session& session, int n) {
  for (int i = 1; i <= n; ++i) {
    ClickOnceAt(session, {kFirstHandSlot.x + kHandSlotPitch * (i - 1), kFirstHandSlot.y});
    play::DelayPumping(session, kPauseAfterHandCard);
  }
}

}  // namespace kethra::battle
