#include "sim/battle.h"

#include <algorithm>
#include <set>

namespace kethra::sim {
namespace {

const std::set<std::string, std::less<>>& aimed_cards() {
  static const std::set<std::string, std::less<>> cards = {"杀", "决斗", "探囊取物", "釜底抽薪", "画地为牢"};
  return cards;
}

bool is_equipment(std::string_view name) {
  static const std::set<std::string, std::less<>> cards = {"防御马", "进攻马", "玉如意", "武器"};
  return cards.count(name) > 0;
}

std::string seat_label(const BattleSeat& s) {
  return "seat " + std::to_string(s.seat) + (s.name.empty() ? "" : " " + s.name);
}

}  // namespace

Battle::Battle(const Scenario& scenario, const TemplateSource& templates, std::int64_t now_ms, Log sink)
    : scenario_(scenario), templates_(templates), log_(std::move(sink)), start_ms_(now_ms), now_ms_(now_ms),
      random_(scenario.seed), hp_(scenario.hp), max_hp_(scenario.hp) {
  for (const auto& s : scenario.seats) seats_.push_back({s.seat, s.enemy, s.hp, s.hp, s.name});
  hand_ = scenario.hand;
  selected_.assign(hand_.size(), false);
  deck_ = scenario.deck;
  skills_ = scenario.skills;
  for (auto e : scenario.events) {
    e.at_ms += start_ms_;
    events_.push_back(e);
  }
  log(EntryKind::event, "battle begins: hp " + std::to_string(hp_) + ", " + std::to_string(seats_.size()) +
                            " other seats, " + std::to_string(hand_.size()) + " cards in hand");
  // Our first turn opens a moment after the table is shown.
  opponents_done_ms_ = start_ms_ + 1000;
}

void Battle::push_prompt(BattlePrompt prompt) {
  prompt.expires_ms = now_ms_ + (prompt.kind == PromptKind::play      ? scenario_.delays.play_timeout
                                 : prompt.kind == PromptKind::notice ? 2000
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

void Battle::start_our_turn() {
  opponents_done_ms_ = -1;
  if (now_ms_ > start_ms_ + 1000) draw_cards(2);
  if (auto_play_) {
    log(EntryKind::event, "our turn played by auto-play");
    run_opponents();
    return;
  }
  push_prompt({PromptKind::play, "请出牌...", 0, 0, 0});
}

void Battle::end_our_play() {
  std::fill(selected_.begin(), selected_.end(), false);
  active_skill_ = -1;
  targets_.clear();
  // The play prompt is the bottom one whenever we are here.
  pop_prompt("turn ended");
  int excess = static_cast<int>(hand_.size()) - hp_;
  if (excess > 0) {
    push_prompt({PromptKind::discard, "请弃置" + std::to_string(excess) + "张手牌", 0, excess, 0});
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
        events_.insert(std::upper_bound(events_.begin(), events_.end(), e,
                                        [](const auto& a, const auto& b) { return a.at_ms < b.at_ms; }),
                       e);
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
        push_prompt({PromptKind::dodge, "请出一张闪", 0, 0, e.seat});
      } else if (e.action == "prompt") {
        PromptKind kind = e.kind == "yesno" ? PromptKind::yesno
                          : e.kind == "group" ? PromptKind::group
                          : e.kind == "window" ? PromptKind::window
                                               : PromptKind::confirm;
        window_picked_ = 0;
        push_prompt({kind, kind == PromptKind::window ? "" : e.text, 0, 0, 0});
      } else if (e.action == "grey") {
        result_ = BattleResult::lost_grey;
        ended_ms_ = now_ms_;
        prompts_.clear();
        log(EntryKind::event, "the table greys");
      } else if (e.action == "win") {
        for (auto& s : seats_)
          if (s.enemy) s.hp = 0;
        check_end();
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
        run_opponents();
      } else if (p.kind == PromptKind::dodge) {
        pop_prompt("time out");
        take_damage(1, "杀 not dodged");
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

bool Battle::seat_marked(const BattleSeat& seat) const {
  const auto* p = prompt();
  if (!p || p->kind != PromptKind::play || !seat.alive()) return false;
  int need = targets_needed();
  if (need == 0 || static_cast<int>(targets_.size()) >= need) return false;
  return seat.enemy || friend_allowed();
}

bool Battle::shows(std::string_view id) const {
  if (id == "battle.leave") return true;
  if (id == "battle.marker") return !greyed();  // greyed with the table
  if (id == "leave.confirm") return leave_asked_;
  if (id == "equip.ruyi") return std::find(equipment_.begin(), equipment_.end(), "玉如意") != equipment_.end();
  if (id == "hand.auto") return auto_play_ && result_ == BattleResult::running;
  const auto* p = prompt();
  if (!p || result_ != BattleResult::running) return false;
  auto has_dodge = std::any_of(hand_.begin(), hand_.end(), [](const Card& c) { return c.name == "闪"; });
  switch (p->kind) {
    case PromptKind::play:
      if (id == "button.confirm") return selection_complete();
      if (id == "button.play") return selection_complete() && targets_needed() == 0;
      return id == "button.cancel" || id == "button.end";
    case PromptKind::discard: return id == "button.discard";
    case PromptKind::dodge: return (id == "button.confirm" && has_dodge) || id == "button.cancel";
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
  return p && shows(id) && inside(rect_of(*p, templates_), x, y);
}

BattleSeat* Battle::seat_at(int x, int y) {
  for (auto& s : seats_) {
    Point c = seat_point(s.seat);
    if (x >= c.x - 22 && x < c.x + 22 && y >= c.y - 14 && y < c.y + 14) return &s;
  }
  return nullptr;
}

void Battle::play_selected(bool via_play_button) {
  std::string card = effective_card();
  std::vector<Card> used;
  for (std::size_t i = 0; i < hand_.size(); ++i)
    if (selected_[i]) used.push_back(hand_[i]);
  std::string skill = active_skill_ >= 0 ? skills_[active_skill_] : "";
  if (card == "闪") {
    push_prompt({PromptKind::notice, "不能主动打出闪", 0, 0, 0});
    return;
  }
  if (card == "药" && hp_ >= max_hp_) {
    push_prompt({PromptKind::notice, "你休力值已达到上限，不能使用药", 0, 0, 0});
    return;
  }
  // The cards leave the hand.
  for (std::size_t i = hand_.size(); i-- > 0;)
    if (selected_[i]) {
      hand_.erase(hand_.begin() + static_cast<std::ptrdiff_t>(i));
      selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  std::string what = card;
  if (!skill.empty() && skill != card) what += " (" + skill + ")";
  for (const auto& c : used) what += " " + format_card(c);
  std::string aimed;
  for (int t : targets_)
    for (auto& s : seats_)
      if (s.seat == t) aimed += (aimed.empty() ? "" : ", ") + seat_label(s);
  log(EntryKind::card, "we play " + what + (aimed.empty() ? "" : " at " + aimed) +
                           (via_play_button ? " [出牌]" : ""));
  auto seat_of = [&](int n) -> BattleSeat* {
    for (auto& s : seats_)
      if (s.seat == n) return &s;
    return nullptr;
  };
  if (card == "杀" || card == "决斗") {
    if (auto* s = seat_of(targets_.front())) damage_seat(*s, 1);
  } else if (card == "红颜") {
    for (int t : targets_)
      if (auto* s = seat_of(t); s && s->enemy) damage_seat(*s, 1);
  } else if (card == "万箭齐发" || card == "烽火狼烟") {
    for (auto& s : seats_)
      if (s.enemy && s.alive()) damage_seat(s, 1);
  } else if (card == "无中生有") {
    draw_cards(2);
  } else if (card == "探囊取物" || card == "五谷丰登") {
    draw_cards(1);
  } else if (card == "药") {
    ++hp_;
    log(EntryKind::event, "we heal 1 hp, hp " + std::to_string(hp_));
  } else if (is_equipment(card)) {
    equipment_.push_back(card);
  }
  active_skill_ = -1;
  targets_.clear();
  check_end();
}

void Battle::answer_yes() {
  auto& p = prompts_.back();
  switch (p.kind) {
    case PromptKind::play: play_selected(false); break;
    case PromptKind::dodge: {
      auto it = std::find_if(hand_.begin(), hand_.end(), [](const Card& c) { return c.name == "闪"; });
      log(EntryKind::card, "we play " + format_card(*it) + " against the 杀");
      selected_.erase(selected_.begin() + (it - hand_.begin()));
      hand_.erase(it);
      pop_prompt("dodged");
      break;
    }
    default: pop_prompt("yes"); break;
  }
}

void Battle::answer_no() {
  auto& p = prompts_.back();
  switch (p.kind) {
    case PromptKind::play:
      if (selected_count() > 0 || active_skill_ >= 0) {
        std::fill(selected_.begin(), selected_.end(), false);
        active_skill_ = -1;
        targets_.clear();
        log(EntryKind::event, "selection cancelled");
      } else {
        end_our_play();
      }
      break;
    case PromptKind::dodge:
      pop_prompt("no");
      take_damage(1, "杀 not dodged");
      break;
    default: pop_prompt("no"); break;
  }
}

std::string Battle::click(int x, int y, std::int64_t now_ms) {
  advance_to(now_ms);
  if (leave_asked_ && in("leave.confirm", x, y)) {
    left_ = true;
    log(EntryKind::event, "we leave the battle");
    return "leave.confirm";
  }
  if (in("battle.leave", x, y)) {
    if (!leave_asked_) log(EntryKind::event, "asked whether to leave");
    leave_asked_ = true;
    return "battle.leave";
  }
  if (result_ != BattleResult::running) return "";
  if (in("hand.auto", x, y)) {
    auto_play_ = false;
    log(EntryKind::event, "auto-play off");
    return "hand.auto";
  }
  for (std::string_view id : {"button.confirm", "button.yes", "button.group_confirm"})
    if (in(id, x, y)) {
      answer_yes();
      return std::string(id);
    }
  for (std::string_view id : {"button.cancel", "button.no", "button.group_cancel"})
    if (in(id, x, y)) {
      answer_no();
      return std::string(id);
    }
  if (in("button.play", x, y)) {
    play_selected(true);
    return "button.play";
  }
  if (in("button.end", x, y)) {
    end_our_play();
    return "button.end";
  }
  if (in("button.discard", x, y)) {
    int want = prompts_.back().count;
    if (selected_count() != want) {
      log(EntryKind::event, "discard refused: " + std::to_string(selected_count()) + " chosen, " +
                                std::to_string(want) + " asked");
      return "button.discard";
    }
    for (std::size_t i = hand_.size(); i-- > 0;)
      if (selected_[i]) {
        log(EntryKind::card, "discarded " + format_card(hand_[i]));
        hand_.erase(hand_.begin() + static_cast<std::ptrdiff_t>(i));
        selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    pop_prompt("discarded");
    run_opponents();
    return "button.discard";
  }
  if (in("window.blank", x, y)) {
    window_picked_ = 1;
    log(EntryKind::event, "pop-up window: card slot picked");
    return "window.blank";
  }
  if (in("window.confirm", x, y)) {
    pop_prompt("window confirmed");
    return "window.confirm";
  }
  if (in("window.confirm_grey", x, y)) return "window.confirm_grey";
  const auto* p = prompt();
  if (auto* seat = seat_at(x, y)) {
    if (!seat_marked(*seat) &&
        std::find(targets_.begin(), targets_.end(), seat->seat) == targets_.end()) {
      log(EntryKind::target, seat_label(*seat) + " is not a valid target now");
      return "seat " + std::to_string(seat->seat);
    }
    if (std::find(targets_.begin(), targets_.end(), seat->seat) == targets_.end()) {
      targets_.push_back(seat->seat);
      log(EntryKind::target, seat_label(*seat) + " chosen");
    }
    return "seat " + std::to_string(seat->seat);
  }
  if (!auto_play_)
    for (std::size_t i = 0; i < hand_.size(); ++i)
      if (inside(hand_card_rect(static_cast<int>(i) + 1), x, y)) {
        std::string name = "card " + std::to_string(i + 1) + " " + format_card(hand_[i]);
        if (!p || (p->kind != PromptKind::play && p->kind != PromptKind::discard &&
                   p->kind != PromptKind::notice)) {
          log(EntryKind::event, "the hand takes no click now");
          return name;
        }
        selected_[i] = !selected_[i];
        if (!selected_[i]) targets_.clear();
        if (p->kind == PromptKind::notice && !selected_[i]) pop_prompt("card lowered");
        log(EntryKind::event, std::string(selected_[i] ? "raised " : "lowered ") + format_card(hand_[i]));
        return name;
      }
  for (std::size_t k = 0; k < skills_.size(); ++k) {
    Point at = skill_position(static_cast<int>(k) + 1);
    const auto& image = templates_.image(skill_template(skills_[k], false));
    if (inside({at.x, at.y, at.x + image.width(), at.y + image.height()}, x, y)) {
      if (p && p->kind == PromptKind::play) {
        active_skill_ = active_skill_ == static_cast<int>(k) ? -1 : static_cast<int>(k);
        targets_.clear();
        log(EntryKind::event, std::string(active_skill_ >= 0 ? "skill " : "skill off ") + skills_[k]);
      }
      return "skill " + skills_[k];
    }
  }
  return "";
}

}  // namespace kethra::sim
