// Answering the prompts that begin with 请 (play a card, choose targets, a
// point duel, discard), 你需要 and 本回合, and every prompt no other routine
// claims (the raised-card reset, else a prompt screenshot "_03.bmp"). The
// play phase prompt "请出牌..." goes on to PlayOwnTurn.
#pragma once

#include <string_view>

#include "battle/battle_pass.h"
#include "battle/session_fwd.h"

namespace kethra::battle {

// Answers the pass's prompt; a discard request sets the pass's discard count.
void AnswerPrompt(play::Session& session, BattlePass& pass);

// The point duel (a prompt asking for the 拼点对象): the highest rank in the
// hand decides whether a friend (a strong card, by the 侠胆 setting, while a 杀
// can be played) or an enemy is chosen; it always ends with 确定.
void AnswerPointDuel(play::Session& session);

// The number a discard request asks for: the first of the digits 1 to 6 the
// prompt contains, tried from 1 up; `previous` when it holds none of them.
int DiscardCountOf(std::string_view prompt, int previous);

}  // namespace kethra::battle
