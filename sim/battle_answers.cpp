// Our answers at the battle table: cards played, questions answered, and
// what a click on the table hits.
#include <algorithm>
#include <map>
#include <set>

#include "sim/battle.h"
#include "sim/battle_terms.h"

namespace kethra::sim {

using namespace battle_terms;

// Refusals come first, while nothing has changed: they return with the cards still raised and the
// targets kept. After that the cards leave the hand, the play is logged, the effect is applied and
// the aim is reset. For 杀 and 决斗 the code reads targets_.front(), so at least one target must be
// chosen before the call.
void Battle::play_selected(bool via_play_button) {
  std::string card = effective_card();
  // Copies, since the log line below names these cards after they have been erased from hand_.
  std::vector<Card> used;
  for (std::size_t i = 0; i < hand_.size(); ++i)
    if (selected_[i]) used.push_back(hand_[i]);
  std::string skill = active_skill_ >= 0 ? skills_[active_skill_] : "";
  if (card == "闪") {
    push_prompt(prompt_of(PromptKind::notice, "不能主动打出闪", 0, 0));
    return;
  }
  // With hp 3 of 3 the card is refused and stays in hand; with 2 of 3 it is played and hp becomes
  // 3.
  if (card == "药" && hp_ >= max_hp_) {
    push_prompt(prompt_of(PromptKind::notice, "你休力值已达到上限，不能使用药", 0, 0));
    return;
  }
  // The cards leave the hand.
  for (std::size_t i = hand_.size(); i-- > 0;)
    if (selected_[i]) {
      // hand_ and selected_ run in parallel, so each erase is done on both. Going from the back
      // keeps the indexes still to visit valid: with cards 1 and 3 raised, erasing 3 leaves 1
      // where it was.
      hand_.erase(hand_.begin() + static_cast<std::ptrdiff_t>(i));
      selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  std::string what = card;
  // 杀 made through 傲剑 is logged as "杀 (傲剑)" followed by the real cards; a skill named like its
  // card is not written twice.
  if (!skill.empty() && skill != card) what += " (" + skill + ")";
  for (const auto& c : used) what += " " + format_card(c);
  std::string aimed;
  for (int t : targets_)
    for (auto& s : seats_)
      if (s.seat == t) aimed += (aimed.empty() ? "" : ", ") + seat_label(s);
  log(EntryKind::card, "we play " + what + (aimed.empty() ? "" : " at " + aimed) +
                           (via_play_button ? " [出牌]" : ""));
  // Seats are found by their number, which need not be their index in seats_. The result is null
  // when no seat has that number, so callers test it.
  auto seat_of = [&](int n) -> BattleSeat* {
    for (auto& s : seats_)
      if (s.seat == n) return &s;
    return nullptr;
  };
  if (card == "杀" || card == "决斗") {
    // Only the first chosen seat is hit, even if targets_ holds more.
    if (auto* s = seat_of(targets_.front())) damage_seat(*s, 1);
  } else if (card == "红颜") {
    for (int t : targets_)
      if (auto* s = seat_of(t); s && s->enemy) damage_seat(*s, 1);
  } else if (card == "万箭齐发" || card == "烽火狼烟") {
    // The chosen targets play no part here: each living enemy loses one hit point.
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
  // Reached only by a card that was really played, so the next one starts without a skill or a
  // target.
  active_skill_ = -1;
  targets_.clear();
  check_end();
  // Tests the effective name, so a 杀 made through a skill sets off the scenario's events too.
  if (card == "杀") trigger("sha");
}

// Answering takes a 无懈可击 from the hand; without one the card goes through.
// A card aimed at us that calls for a 闪 or a 杀 then asks for it when we
// could give one; the hit point is lost only when we do not.
void Battle::resolve_aimed(const BattlePrompt& prompt, bool answer_it) {
  if (answer_it) {
    auto it = std::find_if(hand_.begin(), hand_.end(), [](const Card& c) { return c.name == "无懈可击"; });
    if (it != hand_.end()) {
      log(EntryKind::card, "we play " + format_card(*it) + " against the " + prompt.card);
      // The flag goes first: its position is worked out from `it`, which erasing from hand_ makes
      // invalid.
      selected_.erase(selected_.begin() + (it - hand_.begin()));
      hand_.erase(it);
      return;
    }
    log(EntryKind::event, "no 无懈可击 in hand");
  }
  log(EntryKind::event, prompt.card + " at " + prompt.target + " takes effect");
  static const std::map<std::string, std::string, std::less<>> answered_with = {
      {"决斗", "杀"}, {"烽火狼烟", "杀"}, {"万箭齐发", "闪"}};
  auto it = answered_with.find(prompt.card);
  // Tricks at other players, and tricks not in the table, end with the log line above.
  if (prompt.target != "自己" || it == answered_with.end()) return;
  // Take 万箭齐发 aimed at 自己. If no 闪 can be given, one hit point is lost at once. Otherwise a dodge
  // prompt goes up with needed 闪 and why 万箭齐发, and answer_no takes the hit point if it is
  // declined.
  if (!can_give(it->second)) {
    take_damage(1, prompt.card);
    return;
  }
  auto ask = prompt_of(PromptKind::dodge, "请出一张" + it->second, 0, prompt.seat);
  ask.needed = it->second;
  ask.why = prompt.card;
  push_prompt(ask);
}

// Recognises the skill by the wording of the question: it must begin with 是否发动 and contain one of
// the names below. The first match wins, and other questions lead to nothing more. Changing a
// question's text in a scenario can therefore switch its follow-up off.
void Battle::ask_follow_up(const std::string& question) {
  if (!question.starts_with("是否发动")) return;
  // Either enemy or friend marks may be chosen, never both.
  auto target = [&](const char* skill, std::string text, int seats, bool enemies) {
    auto p = prompt_of(PromptKind::target, std::move(text));
    p.targets = seats;
    p.enemy_marks = enemies;
    p.friend_marks = !enemies;
    p.skill = skill;
    push_prompt(p);
  };
  if (question.find("博浪锤") != std::string::npos) {
    // The count of 2 is what click compares with the raised cards; the second one raised completes
    // the choice without a button.
    auto p = prompt_of(PromptKind::cards, "请选择2张手牌", 2);
    p.skill = "博浪锤";
    push_prompt(p);
  } else if (question.find("门神") != std::string::npos) {
    target("门神", "请选择一名友方角色", 1, false);
  } else if (question.find("起义") != std::string::npos) {
    target("起义", "请选择2名敌方角色", 2, true);
  } else if (question.find("沉鱼") != std::string::npos) {
    target("沉鱼", "请选择一名敌方角色", 1, true);
  }
}

// Called by click once exactly the asked number of cards is raised. The walk goes backwards for
// erasing, so each card is put in front of `taken`: with cards 1 and 3 raised it holds card 3,
// then card 1 before card 3, which is hand order.
void Battle::take_cards_for_skill() {
  const auto p = prompts_.back();
  std::string taken;
  for (std::size_t i = hand_.size(); i-- > 0;)
    if (selected_[i]) {
      taken = " " + format_card(hand_[i]) + taken;
      hand_.erase(hand_.begin() + static_cast<std::ptrdiff_t>(i));
      selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  log(EntryKind::card, "we discard" + taken + " for " + p.skill);
  pop_prompt("cards taken");
}

// Needs an open prompt. A prompt that names a trick card is handled before its kind is looked at,
// because yes then means 无懈可击 whatever the kind.
void Battle::answer_yes() {
  auto& p = prompts_.back();
  if (p.kind != PromptKind::play) trigger("yes");
  if (!p.card.empty()) {
    // p refers into prompts_, so the prompt is copied before it is popped. The pop comes first
    // because resolve_aimed may push a new prompt, which must stay on top.
    auto aimed = p;
    pop_prompt("yes");
    resolve_aimed(aimed, true);
    return;
  }
  switch (p.kind) {
    case PromptKind::play: play_selected(false); break;
    case PromptKind::dodge: {
      // Both strings are built before the pop, while p still refers to the open prompt.
      const std::string needed = p.needed;
      const std::string against = !p.why.empty() ? " against the " + p.why
                                  : needed == "闪"  ? " against the 杀"
                                                    : " in the duel";
      std::string given;
      if (selected_count() > 0 || active_skill_ >= 0) {
        // The chosen card, or the skill with its cards.
        if (active_skill_ >= 0) given = needed + " (" + skills_[active_skill_] + ")";
        // Two passes: forwards to name the cards in hand order, then backwards to erase them
        // without shifting the ones still to come.
        for (std::size_t i = 0; i < hand_.size(); ++i)
          if (selected_[i]) given += (given.empty() ? "" : " ") + format_card(hand_[i]);
        for (std::size_t i = hand_.size(); i-- > 0;)
          if (selected_[i]) {
            hand_.erase(hand_.begin() + static_cast<std::ptrdiff_t>(i));
            selected_.erase(selected_.begin() + static_cast<std::ptrdiff_t>(i));
          }
      } else {
        // With nothing raised and no skill chosen, the first card of the needed name is given.
        // This branch relies on the hand holding one.
        auto it = std::find_if(hand_.begin(), hand_.end(), [&](const Card& c) { return c.name == needed; });
        given = format_card(*it);
        selected_.erase(selected_.begin() + (it - hand_.begin()));
        hand_.erase(it);
      }
      active_skill_ = -1;
      log(EntryKind::card, "we play " + given + against);
      pop_prompt(needed == "闪" ? "dodged" : p.why.empty() ? "answered the duel" : "answered");
      // A 杀 given in answer sets off the same events as one played on our turn; a 闪 does not.
      if (needed == "杀") trigger("sha");
      break;
    }
    case PromptKind::target: answer_target_prompt(); break;
    case PromptKind::card: answer_card_prompt(); break;
    // Yes takes no cards here and leaves the prompt open: they are taken in click, when the last
    // one is raised.
    case PromptKind::cards:
      log(EntryKind::event, p.skill + " takes " + std::to_string(p.count) + " raised cards");
      break;
    default: {
      // Kept before the pop, as the follow-up is chosen by this text. Popping after ask_follow_up
      // would hit the new prompt and leave the old one.
      const std::string question = p.text;
      pop_prompt("yes");
      ask_follow_up(question);
      break;
    }
  }
}

// Declining costs something only for a dodge prompt (one hit point) and for an aimed card, which
// then takes effect. On our own turn it ends the play phase, and that is not counted as a "no" for
// the scenario's events.
void Battle::answer_no() {
  auto& p = prompts_.back();
  if (p.kind != PromptKind::play) trigger("no");
  if (!p.card.empty()) {
    auto aimed = p;
    pop_prompt("no");
    resolve_aimed(aimed, false);
    return;
  }
  switch (p.kind) {
    case PromptKind::play:
      // 取消 ends our play phase, also with cards raised or a skill chosen:
      // they drop back into the hand.
      end_our_play();
      break;
    case PromptKind::dodge: {
      const std::string why = !p.why.empty() ? p.why : p.needed == "闪" ? "杀 not dodged" : "duel lost";
      pop_prompt("no");
      clear_selection();
      take_damage(1, why);
      break;
    }
    default:
      clear_selection();
      pop_prompt("no");
      break;
  }
}

void Battle::answer_target_prompt() {
  std::string chosen;
  for (int t : targets_)
    for (const auto& s : seats_)
      if (s.seat == t) chosen += (chosen.empty() ? "" : ", ") + seat_label(s);
  // A point duel is fought with the raised card, if any.
  if (auto i = selected_index()) chosen += " with " + format_card(hand_[*i]);
  // The cards are only lowered: one raised for a point duel is named in the log but stays in the
  // hand.
  std::fill(selected_.begin(), selected_.end(), false);
  pop_prompt("targets " + chosen);
}

// Needs a raised card, since the index is read without a test.
void Battle::answer_card_prompt() {
  auto i = *selected_index();
  // The demand for a black card exists only in the prompt's wording. A red card is then refused
  // with the prompt still open and the card still raised, so another can be tried.
  const bool black_asked = prompts_.back().text.find("黑色") != std::string::npos;
  if (black_asked && hand_[i].red()) {
    log(EntryKind::event, format_card(hand_[i]) + " is not black: refused");
    return;
  }
  log(EntryKind::card, "we give " + format_card(hand_[i]));
  hand_.erase(hand_.begin() + i);
  selected_.erase(selected_.begin() + i);
  pop_prompt("card given");
}

// Tests run from the top and the first hit wins, so their order decides what a click means where
// areas overlap. Time is advanced first, so that the click meets the table as it stands at now_ms.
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
  // Once the battle has ended only the two leave buttons above still answer.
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
    // The same button confirms the seats of a target prompt and plays a card otherwise.
    if (prompts_.back().kind == PromptKind::target) {
      answer_target_prompt();
    } else {
      play_selected(true);
    }
    return "button.play";
  }
  if (in("button.end", x, y)) {
    end_our_play();
    return "button.end";
  }
  if (in("button.discard", x, y)) {
    int want = prompts_.back().count;
    // The number must match exactly: with 2 asked and 3 raised nothing is discarded and the prompt
    // stays.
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
    // Read before the pop, which uncovers another prompt or none.
    const bool staged = prompts_.back().staged;
    pop_prompt("discarded");
    if (!staged) run_opponents();  // the discard at the end of our turn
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
  // The greyed button takes the click and is reported by name, but changes nothing.
  if (in("window.confirm_grey", x, y)) return "window.confirm_grey";
  const auto* p = prompt();
  if (auto* seat = seat_at(x, y)) {
    // A seat already chosen is accepted even if it is no longer marked. Clicking it again neither
    // adds it twice nor removes it.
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
        // Built before the click acts, because taking cards for a skill may remove this card from
        // the hand.
        std::string name = "card " + std::to_string(i + 1) + " " + format_card(hand_[i]);
        // During a yes/no, confirm, group or window prompt, or with no prompt, the card is
        // reported but does not move.
        if (!p || (p->kind != PromptKind::play && p->kind != PromptKind::discard &&
                   p->kind != PromptKind::notice && p->kind != PromptKind::target &&
                   p->kind != PromptKind::card && p->kind != PromptKind::dodge &&
                   p->kind != PromptKind::cards)) {
          log(EntryKind::event, "the hand takes no click now");
          return name;
        }
        if (p->kind == PromptKind::notice) {
          // A click on the hand closes a notice; it lowers a raised card and raises none.
          if (selected_[i]) {
            selected_[i] = false;
            targets_.clear();
            log(EntryKind::event, "lowered " + format_card(hand_[i]));
          }
          pop_prompt("closed by a click on the hand");
          return name;
        }
        selected_[i] = !selected_[i];
        // Lowering a card drops the chosen seats, even if other cards stay raised.
        if (!selected_[i]) targets_.clear();
        log(EntryKind::event, std::string(selected_[i] ? "raised " : "lowered ") + format_card(hand_[i]));
        if (p->kind == PromptKind::cards && selected_count() == p->count) {
          take_cards_for_skill();
        } else if (p->kind == PromptKind::play && selected_[i] && active_skill_ < 0 && hand_[i].name == "无懈可击") {
          // 无懈可击 answers a card; it cannot be played on our turn.
          push_prompt(prompt_of(PromptKind::notice, "选择卡牌不可打出...", 0, 0));
        }
        return name;
      }
  if (p && p->kind == PromptKind::notice && inside(kHandArea, x, y)) {
    // The hand's empty part: a click there closes a notice too.
    pop_prompt("closed by a click on the hand");
    return "hand";
  }
  for (std::size_t k = 0; k < skills_.size(); ++k) {
    Point at = skill_position(static_cast<int>(k) + 1);
    const auto& image = templates_.image(skill_template(skills_[k], false));
    if (inside({at.x, at.y, at.x + image.width(), at.y + image.height()}, x, y)) {
      // Skills are used on our turn and, to make a 杀, when one is asked of us.
      if (p && (p->kind == PromptKind::play || (p->kind == PromptKind::dodge && p->needed == "杀"))) {
        // Clicking the active skill turns it off (-1), and clicking another switches to it. Either
        // way the seats are chosen afresh.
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
