/*
 * Names and small builders for the battle table: card sets that tell how a card is used, a
 * shorthand for prompts, and the seat wording of the log.
 */
#pragma once
// Small terms of the battle table shared by its rules and its answers.
#include <set>
#include <string>
#include <string_view>

#include "sim/battle.h"

namespace kethra::sim::battle_terms {

inline const std::set<std::string, std::less<>>& aimed_cards() {
  static const std::set<std::string, std::less<>> cards = {"杀", "决斗", "探囊取物", "釜底抽薪", "画地为牢"};
  return cards;
}

inline bool is_equipment(std::string_view name) {
  static const std::set<std::string, std::less<>> cards = {"防御马", "进攻马", "玉如意", "武器"};
  return cards.count(name) > 0;
}

// Fields not passed keep their defaults, so callers set targets, marks, skill or needed
// afterwards.
inline BattlePrompt prompt_of(PromptKind kind, std::string text, int count = 0, int seat = 0) {
  BattlePrompt p;
  p.kind = kind;
  p.text = std::move(text);
  p.count = count;
  p.seat = seat;
  return p;
}

inline std::string seat_label(const BattleSeat& s) {
  return "seat " + std::to_string(s.seat) + (s.name.empty() ? "" : " " + s.name);
}

}  // namespace kethra::sim::battle_terms
