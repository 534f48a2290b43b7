#include "sim/battle.h"

#include "sim/battle_terms.h"

#include <algorithm>
#include <set>

namespace kethra::sim {

using namespace battle_terms;

Battle::Battle(const Scenario& scenario, const BattleSetup& setup, int number, const TemplateSource& templates,
               std::int64_t now_ms, Log sink)
    : scenario_(scenario), setup_(setup), templates_(templates), log_(std::move(sink)), start_ms_(now_ms),
      now_ms_(now_ms), random_(scenario.seed), hp_(setup.hp), max_hp_(setup.hp) {
  for (const auto& s : setup.seats) seats_.push_back({s.seat, s.enemy, s.hp, s.hp, s.name});
  hand_ = setup.hand;
  selected_.assign(hand_.size(), false);
  deck_ = setup.deck;
  skills_ = setup.skills;
  for (auto e : setup.events) {
    e.at_ms += start_ms_;
    events_.push_back(e);
  }
  log(EntryKind::event, "battle " + std::to_string(number) + " begins: hp " + std::to_string(hp_) + ", " +
                            std::to_string(seats_.size()) + " other seats, " + std::to_string(hand_.size()) +
                            " cards in hand");
  // Our first turn opens a moment after the table is shown.
  opponents_done_ms_ = start_ms_ + 1000;
}

void Battle::push_prompt(BattlePrompt prompt) {
  prompt.expires_ms = now_ms_ + (prompt.kind == PromptKind::play      ? scenario_.delays.play_timeout
                                 : prompt.kind == PromptKind::notice && !prompt.staged ? 2000
                                                                      : scenario_.delays.prompt_timeout);
  log(EntryKind::prompt, prompt.text.empty() ? "(pop-up window)" : prompt.text);
  prompts_.push_back(std::move(prompt));
}

void Battle::pop_prompt(const std::string& answer) {
  if (prompts_.empty()) return;
  const auto& p = prompts_.back();
  log(EntryKind::answer, (p.text.empty() ? std::string("(pop-up window)") : p.text) + " -> " + answer);
  prompts_.pop_back();
  targets_.clear();
}

void Battle::draw_cards(int n) {
  for (int i = 0; i < n && !deck_.empty() && hand_.size() < 6; ++i) {
    hand_.push_back(deck_.front());
    selected_.push_back(false);
    deck_.erase(deck_.begin());
    log(EntryKind::card, "drawn " + format_card(hand_.back()));
  }
}

void Battle::schedule(ScheduledEvent e) {
  events_.insert(std::upper_bound(events_.begin(), events_.end(), e,
                                  [](const auto& a, const auto& b) { return a.at_ms < b.at_ms; }),
                 std::move(e));
}

void Battle::trigger(std::string_view what) {
  for (auto e : setup_.reactions) {
    if (e.trigger != what) continue;
    e.at_ms += now_ms_;
    schedule(std::move(e));
  }
}

void Battle::start_our_turn() {
  opponents_done_ms_ = -1;
  trigger("turn");
  if (now_ms_ > start_ms_ + 1000) draw_cards(2);
  if (auto_play_) {
    log(EntryKind::event, "our turn played by auto-play");
    run_opponents();
    return;
  }
  push_prompt(prompt_of(PromptKind::play, "请出牌...", 0, 0));
}

void Battle::end_our_play() {
  std::fill(selected_.begin(), selected_.end(), false);
  active_skill_ = -1;
  targets_.clear();
  // The play prompt is the bottom one whenever we are here.
  pop_prompt("turn ended");
  int excess = static_cast<int>(hand_.size()) - hp_;
  if (excess > 0) {
    push_prompt(prompt_of(PromptKind::discard, "请弃置" + std::to_string(excess) + "张手牌", excess, 0));
    return;
  }
  run_opponents();
}

void Battle::run_opponents() {
  int alive = 0;
  for (const auto& s : seats_)
    if (s.alive()) ++alive;
  std::int64_t t = now_ms_;
  if (scenario_.random_opponent) {
    for (const auto& s : seats_) {
      t += scenario_.delays.turn;
      if (!s.alive() || !s.enemy) continue;
      if (std::uniform_int_distribution<int>(0, 1)(random_) == 1) {
        ScheduledEvent e;
        e.at_ms = t - scenario_.delays.turn / 2;
        e.action = "sha";
        e.seat = s.seat;
        schedule(e);
      }
    }
  } else {
    t += scenario_.delays.turn * alive;
  }
  opponents_done_ms_ = t + 1;
}

void Battle::take_damage(int amount, const std::string& why) {
  hp_ -= amount;
  log(EntryKind::event, "we lose " + std::to_string(amount) + " hp (" + why + "), hp " + std::to_string(hp_));
  if (hp_ <= 0) {
    result_ = BattleResult::lost_grey;
    ended_ms_ = now_ms_;
    prompts_.clear();
    log(EntryKind::event, "we are out: the table greys");
  }
}

void Battle::damage_seat(BattleSeat& seat, int amount) {
  seat.hp = std::max(0, seat.hp - amount);
  log(EntryKind::event, seat_label(seat) + " loses " + std::to_string(amount) + " hp, hp " + std::to_string(seat.hp));
  if (!seat.alive()) log(EntryKind::event, seat_label(seat) + " dies");
}

void Battle::check_end() {
  if (result_ != BattleResult::running) return;
  bool enemy_left = std::any_of(seats_.begin(), seats_.end(), [](const auto& s) { return s.enemy && s.alive(); });
  if (!enemy_left) {
    result_ = BattleResult::won;
    ended_ms_ = now_ms_;
    prompts_.clear();
    log(EntryKind::event, "battle won");
  }
}

void Battle::advance_to(std::int64_t now_ms) {
  while (result_ == BattleResult::running) {
    // The next thing due: a scheduled event, a prompt expiring, or our turn.
    std::int64_t due = now_ms + 1;
    if (!events_.empty()) due = std::min(due, events_.front().at_ms);
    if (!prompts_.empty()) due = std::min(due, prompts_.back().expires_ms);
    if (prompts_.empty() && opponents_done_ms_ >= 0) due = std::min(due, opponents_done_ms_);
    if (due > now_ms) break;
    now_ms_ = std::max(now_ms_, due);
    if (!events_.empty() && events_.front().at_ms == due) {
      auto e = events_.front();
      events_.erase(events_.begin());
      if (e.action == "sha") {
        auto it = std::find_if(seats_.begin(), seats_.end(), [&](const auto& s) { return s.seat == e.seat; });
        if (it == seats_.end() || !it->alive()) continue;
        log(EntryKind::card, seat_label(*it) + " plays 杀 at us");
        auto dodge = prompt_of(PromptKind::dodge, "请出一张闪", 0, e.seat);
        dodge.needed = "闪";
        push_prompt(dodge);
      } else if (e.action == "duel") {
        auto it = std::find_if(seats_.begin(), seats_.end(), [&](const auto& s) { return s.seat == e.seat; });
        if (it == seats_.end() || !it->alive()) continue;
        log(EntryKind::card, seat_label(*it) + " duels us");
        auto duel = prompt_of(PromptKind::dodge, "请出一张杀", 0, e.seat);
        duel.needed = "杀";
        push_prompt(duel);
      } else if (e.action == "prompt") {
        PromptKind kind = e.kind == "yesno"    ? PromptKind::yesno
                          : e.kind == "group"  ? PromptKind::group
                          : e.kind == "window" ? PromptKind::window
                          : e.kind == "target" ? PromptKind::target
                          : e.kind == "card"   ? PromptKind::card
                          : e.kind == "notice" ? PromptKind::notice
                          : e.kind == "discard" ? PromptKind::discard
                                               : PromptKind::confirm;
        window_picked_ = 0;
        auto staged = prompt_of(kind, kind == PromptKind::window ? "" : e.text, e.count);
        staged.staged = true;
        if (kind == PromptKind::target) {
          // Two seats when the text says 2名; a point duel may be fought with a friend.
          staged.targets = e.text.find("2名") != std::string::npos ? 2 : 1;
          staged.friend_marks = e.text.find("拼点") != std::string::npos;
        }
        push_prompt(staged);
      } else if (e.action == "aim") {
        auto it = std::find_if(seats_.begin(), seats_.end(), [&](const auto& s) { return s.seat == e.seat; });
        if (it == seats_.end() || !it->alive()) continue;
        log(EntryKind::card, seat_label(*it) + " plays " + e.text + " at " + e.kind);
        static const std::set<std::string, std::less<>> group = {"五谷丰登", "休养生息", "烽火狼烟", "万箭齐发"};
        BattlePrompt prompt = prompt_of(group.count(e.text) ? PromptKind::group : PromptKind::yesno,
                                        "是否为" + e.kind + "受到的" + e.text + "使用无懈可击", 0, e.seat);
        prompt.card = e.text;
        prompt.target = e.kind;
        push_prompt(prompt);
      } else if (e.action == "grey") {
        result_ = BattleResult::lost_grey;
        ended_ms_ = now_ms_;
        prompts_.clear();
        log(EntryKind::event, "the table greys");
      } else if (e.action == "win") {
        for (auto& s : seats_)
          if (s.enemy) s.hp = 0;
        check_end();
      } else if (e.action == "shade") {
        shade_ = e.kind;
        log(EntryKind::event, e.kind == "white" ? "the table shows white" : "the table shows partly grey");
        ScheduledEvent back;
        back.at_ms = now_ms_ + e.for_ms;
        back.action = "unshade";
        schedule(back);
      } else if (e.action == "unshade") {
        shade_.clear();
        log(EntryKind::event, "the table shows normally again");
      } else if (e.action == "auto") {
        auto_play_ = true;
        log(EntryKind::event, "auto-play on");
      }
      continue;
    }
    if (!prompts_.empty() && prompts_.back().expires_ms == due) {
      auto p = prompts_.back();
      if (p.kind == PromptKind::play) {
        log(EntryKind::event, "play time is up");
        end_our_play();
      } else if (p.kind == PromptKind::discard) {
        pop_prompt("time out: the game discards");
        for (int i = 0; i < p.count && !hand_.empty(); ++i) {
          log(EntryKind::card, "discarded " + format_card(hand_.back()));
          hand_.pop_back();
          selected_.pop_back();
        }
        std::fill(selected_.begin(), selected_.end(), false);
        if (!p.staged) run_opponents();
      } else if (p.kind == PromptKind::dodge) {
        pop_prompt("time out");
        clear_selection();
        take_damage(1, p.why.empty() ? (p.needed == "闪" ? "杀 not dodged" : "duel lost") : p.why);
      } else if (!p.card.empty()) {
        pop_prompt("time out");
        resolve_aimed(p, false);
      } else {
        pop_prompt("time out");
      }
      continue;
    }
    if (prompts_.empty() && opponents_done_ms_ >= 0 && opponents_done_ms_ <= due) {
      start_our_turn();
      continue;
    }
    break;
  }
  now_ms_ = std::max(now_ms_, now_ms);
}

std::optional<int> Battle::selected_index() const {
  for (std::size_t i = 0; i < selected_.size(); ++i)
    if (selected_[i]) return static_cast<int>(i);
  return std::nullopt;
}

int Battle::selected_count() const { return static_cast<int>(std::count(selected_.begin(), selected_.end(), true)); }

std::string Battle::effective_card() const {
  std::string skill = active_skill_ >= 0 ? skills_[active_skill_] : "";
  if (skill == "红颜") return "红颜";
  if (skill == "芦叶枪") return selected_count() == 2 ? "杀" : "";
  auto i = selected_index();
  if (!i || selected_count() != 1) return "";
  if (skill == "傲剑") return hand_[*i].red() ? "杀" : "";
  return hand_[*i].name;
}

int Battle::targets_needed() const {
  auto card = effective_card();
  if (card == "红颜") return 2;
  return aimed_cards().count(card) ? 1 : 0;
}

bool Battle::friend_allowed() const { return effective_card() == "红颜"; }

bool Battle::selection_complete() const {
  auto card = effective_card();
  if (card.empty()) return false;
  return static_cast<int>(targets_.size()) == targets_needed();
}

int Battle::prompt_targets_needed() const {
  const auto* p = prompt();
  if (!p || p->kind != PromptKind::target) return 0;
  return p->targets;
}

bool Battle::can_give(const std::string& needed) const {
  if (has_card(needed)) return true;
  if (needed != "杀") return false;
  auto has_skill = [&](std::string_view name) { return std::find(skills_.begin(), skills_.end(), name) != skills_.end(); };
  bool red = std::any_of(hand_.begin(), hand_.end(), [](const Card& c) { return c.red(); });
  return (has_skill("傲剑") && red) || (has_skill("芦叶枪") && hand_.size() >= 2);
}

void Battle::clear_selection() {
  std::fill(selected_.begin(), selected_.end(), false);
  active_skill_ = -1;
  targets_.clear();
}

bool Battle::has_card(std::string_view name) const {
  return std::any_of(hand_.begin(), hand_.end(), [&](const Card& c) { return c.name == name; });
}

bool Battle::seat_marked(const BattleSeat& seat) const {
  const auto* p = prompt();
  if (!p || !seat.alive()) return false;
  if (p->kind == PromptKind::target)
    return static_cast<int>(targets_.size()) < prompt_targets_needed() &&
           (seat.enemy ? p->enemy_marks : p->friend_marks);
  if (p->kind != PromptKind::play) return false;
  int need = targets_needed();
  if (need == 0 || static_cast<int>(targets_.size()) >= need) return false;
  return seat.enemy || friend_allowed();
}

bool Battle::shows(std::string_view id) const {
  if (auto forced = scenario_.forced(id)) return *forced;
  if (id == "battle.leave") return true;
  if (id == "battle.marker") return !greyed();  // greyed with the table
  if (id == "leave.confirm") return leave_asked_;
  if (id == "equip.ruyi") return std::find(equipment_.begin(), equipment_.end(), "玉如意") != equipment_.end();
  if (id == "hand.auto") return auto_play_ && result_ == BattleResult::running;
  const auto* p = prompt();
  if (!p || result_ != BattleResult::running) return false;
  switch (p->kind) {
    case PromptKind::play:
      if (id == "button.confirm") return selection_complete();
      if (id == "button.play") return selection_complete() && targets_needed() == 0;
      return id == "button.cancel" || id == "button.end";
    case PromptKind::discard: return id == "button.discard";
    case PromptKind::dodge: {
      // The game gives the asked card itself when nothing is chosen; a
      // chosen card, or a skill with its cards, must make the asked card.
      bool chosen = selected_count() > 0 || active_skill_ >= 0;
      bool ready = chosen ? effective_card() == p->needed : has_card(p->needed);
      return (id == "button.confirm" && ready) || id == "button.cancel";
    }
    case PromptKind::cards: return id == "button.yes" || id == "button.no";
    case PromptKind::target: {
      bool complete = static_cast<int>(targets_.size()) == prompt_targets_needed();
      return ((id == "button.confirm" || id == "button.play") && complete) || id == "button.cancel";
    }
    case PromptKind::card: return (id == "button.confirm" && selected_count() == 1) || id == "button.cancel";
    case PromptKind::yesno: return id == "button.yes" || id == "button.no";
    case PromptKind::confirm: return id == "button.confirm" || id == "button.cancel";
    case PromptKind::group: return id == "button.group_confirm" || id == "button.group_cancel";
    case PromptKind::window:
      if (id == "window.blank" || id == "window.confirm_grey") return window_picked_ == 0;
      return id == "window.confirm" && window_picked_ != 0;
    case PromptKind::notice: return false;
  }
  return false;
}

bool Battle::in(std::string_view id, int x, int y) const {
  const auto* p = find_placement(id);
  if (!p || !shows(id)) return false;
  const auto& image = templates_.image(scenario_.path_of(*p));
  return inside({p->x, p->y, p->x + image.width(), p->y + image.height()}, x, y);
}

BattleSeat* Battle::seat_at(int x, int y) {
  // Some seat points lie only a few pixels apart (seats 5 and 6, 8 and 9) and
  // their panels overlap: a click goes to the seat whose point is nearest, so
  // a click on a seat point always chooses that seat.
  BattleSeat* nearest = nullptr;
  int best = 0;
  for (auto& s : seats_) {
    Point c = seat_point(s.seat);
    if (x < c.x - 22 || x >= c.x + 22 || y < c.y - 14 || y >= c.y + 14) continue;
    int distance = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
    if (!nearest || distance < best) {
      nearest = &s;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace kethra::sim
