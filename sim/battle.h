#pragma once
// The battle table: seats with their marks, our hand, skills and equipment,
// the prompt line, the button row, pop-up windows, turns, damage and death,
// the greyed table and the end of the battle. Driven by the game (clicks and
// time); knows nothing of screens beyond its own.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/layout.h"
#include "sim/looks.h"
#include "sim/scenario.h"
#include "sim/transcript.h"

namespace kethra::sim {

enum class BattleResult { running, won, lost_grey };

struct BattleSeat {
  int seat = 1;
  bool enemy = true;
  int hp = 3, max_hp = 3;
  std::string name;
  bool alive() const { return hp > 0; }
};

// What the prompt line asks and how it may be answered.
// dodge: a card is asked of us (闪 against a 杀, 杀 in a duel); target: seats
// to choose; card: one hand card to give; cards: hand cards a skill takes as
// soon as enough are raised.
enum class PromptKind { play, discard, dodge, yesno, confirm, group, window, notice, target, card, cards };

struct BattlePrompt {
  PromptKind kind = PromptKind::play;
  std::string text;  // GBK, drawn on the prompt strip
  std::int64_t expires_ms = 0;
  int count = 0;     // cards to discard
  int seat = 0;      // who played the card we answer
  std::string card, target;  // a trick card aimed at a player: yes answers it with 无懈可击
  std::string needed;        // dodge: the card asked for
  std::string why;           // dodge: what hurts us when it is not given (empty: the 杀 or the duel)
  bool staged = false;       // from the scenario (a staged notice lasts as long as other staged prompts)
  // target: how many seats, and which marks may be chosen.
  int targets = 0;
  bool enemy_marks = true, friend_marks = false;
  std::string skill;  // the skill a follow-up prompt belongs to (博浪锤, 门神, ...)
};

class Battle {
 public:
  // `log` receives transcript lines with the battle time they happened at.
  using Log = std::function<void(std::int64_t time_ms, EntryKind kind, std::string text, bool warning)>;
  // `number` counts the session's battles from 1; `setup` is that battle's.
  Battle(const Scenario& scenario, const BattleSetup& setup, int number, const TemplateSource& templates,
         std::int64_t now_ms, Log log);

  void advance_to(std::int64_t now_ms);
  // A left click at a client point; returns the name of what was under it,
  // empty when nothing was.
  std::string click(int x, int y, std::int64_t now_ms);

  BattleResult result() const { return result_; }
  bool greyed() const { return result_ == BattleResult::lost_grey; }
  bool leave_asked() const { return leave_asked_; }
  bool left() const { return left_; }
  std::int64_t ended_ms() const { return ended_ms_; }

  // What the renderer shows.
  const std::vector<BattleSeat>& seats() const { return seats_; }
  const std::vector<Card>& hand() const { return hand_; }
  const std::vector<bool>& selected() const { return selected_; }
  const std::vector<std::string>& skills() const { return skills_; }
  int active_skill() const { return active_skill_; }
  const std::vector<std::string>& equipment() const { return equipment_; }
  const BattlePrompt* prompt() const { return prompts_.empty() ? nullptr : &prompts_.back(); }
  int hp() const { return hp_; }
  bool auto_play() const { return auto_play_; }
  // "white" or "part" while the table is shaded so (a flash, a half-grey table), else empty.
  const std::string& shade() const { return shade_; }
  std::vector<int> chosen_targets() const { return targets_; }
  // Seats whose mark shows now: enemy or friend, by the card being aimed.
  bool seat_marked(const BattleSeat& seat) const;
  // Which element ids of the layout show now ("button.confirm", ...).
  bool shows(std::string_view id) const;
  int window_blank_picked() const { return window_picked_; }

 private:
  void push_prompt(BattlePrompt prompt);
  void pop_prompt(const std::string& answer);
  void start_our_turn();
  void end_our_play();
  void run_opponents();
  void take_damage(int amount, const std::string& why);
  void damage_seat(BattleSeat& seat, int amount);
  void check_end();
  void resolve_aimed(const BattlePrompt& prompt, bool answer_it);
  void answer_yes();
  void answer_no();
  void confirm_selection();
  void play_selected(bool via_play_button);
  std::optional<int> selected_index() const;
  int selected_count() const;
  int targets_needed() const;
  bool friend_allowed() const;
  bool selection_complete() const;
  int prompt_targets_needed() const;  // seats a target prompt asks for, 0 otherwise
  bool has_card(std::string_view name) const;
  void answer_target_prompt();
  void answer_card_prompt();
  // After yes to a skill's question, the choice the skill asks for.
  void ask_follow_up(const std::string& question);
  void take_cards_for_skill();
  // Whether we could give this card now (杀 also through 傲剑 or 芦叶枪).
  bool can_give(const std::string& needed) const;
  void clear_selection();
  BattleSeat* seat_at(int x, int y);
  void log(EntryKind kind, std::string text, bool warning = false) { log_(now_ms_, kind, std::move(text), warning); }
  bool in(std::string_view id, int x, int y) const;
  std::string effective_card() const;
  void schedule_random_turns();
  void draw_cards(int n);
  // Schedules the `after` events of a trigger (turn, sha, yes, no), timed from now.
  void trigger(std::string_view what);
  void schedule(ScheduledEvent e);

  Scenario scenario_;
  BattleSetup setup_;
  const TemplateSource& templates_;
  std::vector<ScheduledEvent> events_;  // absolute game times, in order
  Log log_;
  std::int64_t start_ms_, now_ms_;
  std::mt19937 random_;
  std::vector<BattleSeat> seats_;
  std::vector<Card> hand_, deck_;
  std::vector<bool> selected_;
  std::vector<std::string> skills_;
  int active_skill_ = -1;
  std::vector<std::string> equipment_;
  std::vector<BattlePrompt> prompts_;  // the last one shows; earlier ones resume
  std::vector<int> targets_;
  int hp_, max_hp_;
  bool auto_play_ = false;
  std::string shade_;
  int window_picked_ = 0;
  BattleResult result_ = BattleResult::running;
  bool leave_asked_ = false, left_ = false;
  std::int64_t ended_ms_ = 0;
  std::int64_t opponents_done_ms_ = -1;  // our next turn starts then
};

}  // namespace kethra::sim
