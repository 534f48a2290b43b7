// The rules of the screens outside the battle: what each shows in each
// state, and what a click on each element does.
#include <algorithm>

#include "sim/game.h"

namespace kethra::sim {

// The size comes from the template the scenario draws the element with, so a changed look also
// changes the area that press() accepts clicks in.
imaging::Rect Game::element_rect(const Placement& p) const {
  const auto& image = templates_->image(scenario_.path_of(p));
  return {p.x, p.y, p.x + image.width(), p.y + image.height()};
}

// An id of another screen is refused first, so a scenario's `show` cannot bring an element up
// outside its own screen. After that the scenario's word wins over the rule.
bool Game::shows(std::string_view id) const {
  const Placement* p = find_placement(id);
  if (!p || p->screen != screen_) return false;
  if (screen_ == Screen::battle) return battle_ && battle_->shows(id);  // the battle keeps the scenario's word itself
  if (auto forced = scenario_.forced(id)) return *forced;
  return shows_by_rule(id);
}

// Relies on shows() having matched the id to the current screen: the screens that return true
// outright have no state that hides an element.
bool Game::shows_by_rule(std::string_view id) const {
  switch (screen_) {
    case Screen::login:
    case Screen::login_enter:
    case Screen::team_lobby:
    case Screen::arena_wait:
    case Screen::arena_result: return true;
    case Screen::city:
      if (id.starts_with("city.")) return true;
      // By rule a panel button needs its own panel open and something left to collect. With
      // levies_ at 1, one click takes it to 0 and panel.levy gives way to panel.levy_done.
      if (id == "panel.levy") return panel_ == Panel::hall && levies_ > 0;
      if (id == "panel.levy_done") return panel_ == Panel::hall && levies_ == 0;
      if (id == "panel.exchange") return panel_ == Panel::market && exchanges_ > 0;
      if (id == "panel.recruit") return panel_ == Panel::recruit && recruits_ > 0;
      if (id == "panel.collect") return panel_ == Panel::training && collects_ > 0;
      if (id == "panel.collect4h") return panel_ == Panel::training && four_hours_ > 0;
      if (id == "popup.promo") return promo_shown_;
      if (id == "popup.invite") return invite_shown_;
      return false;
    case Screen::tower_floor:
      // While the state is choosing, neither the challenge button nor the ticket notice shows;
      // select_floor() settles which of them appears.
      if (id == "floor.no_ticket") return floor_state_ == FloorState::no_ticket;
      if (id == "floor.challenge") return floor_state_ == FloorState::ready;
      return true;
    case Screen::hero_choice:
      // Stage 0 means no prompt is up, 1 asks for the main hero, 2 to 4 for the second heroes, and
      // 5 means all four are picked. The arena leaves the stage at 0 and goes by arena_picked_
      // instead.
      if (id == "hero.main") return hero_stage_ == 1;
      if (id == "hero.second1") return hero_stage_ == 2;
      if (id == "hero.second2") return hero_stage_ == 3;
      if (id == "hero.second3") return hero_stage_ == 4;
      if (id == "hero.start") return hero_stage_ == 5 && mode_ != Mode::arena && !loading_;
      if (id == "hero.confirm") return mode_ == Mode::arena && arena_picked_;
      return false;
    case Screen::battle: return battle_ && battle_->shows(id);
    case Screen::stage_exit:
      if (exit_button_gone_) return false;
      if (id == "exit.team") return mode_ == Mode::team;
      return mode_ != Mode::team;
    case Screen::team_room: {
      // The comparison is strict: a room entered at 10000 with the default 16000 ms is short of
      // players up to 25999, and at 26000 the host's grey button gives way to the live one.
      bool missing = now_ms_ < missing_until_;
      if (id == "team.missing") return scenario_.team_host && missing;
      if (id == "team.start_grey") return scenario_.team_host && missing;
      if (id == "team.start") return scenario_.team_host && !missing;
      if (id == "team.ready") return !scenario_.team_host && !ready_clicked_;
      if (id == "team.ready_grey") return !scenario_.team_host && ready_clicked_;
      return false;
    }
    case Screen::arena_match:
      if (id == "arena.start") return !matching_;
      if (id == "arena.cancel") return matching_;
      return true;
  }
  return false;
}

// Resets the picks of any earlier choice. Outside the arena, stage 0 holds until the hero_prompt
// delay has passed, and press_dynamic() takes no hero before that.
void Game::enter_hero_choice(Mode mode) {
  mode_ = mode;
  go(Screen::hero_choice, mode == Mode::arena ? "arena" : mode == Mode::stage ? "stage" : "tower");
  chosen_.clear();
  arena_picked_ = false;
  arena_pick_ = 0;
  hero_stage_ = 0;
  if (mode == Mode::arena) return;
  after(scenario_.delays.hero_prompt, [this] {
    hero_stage_ = 1;
    log(EntryKind::prompt, "请选择主将");
  });
}

void Game::start_battle() {
  if (screen_ != Screen::battle) go(Screen::battle, "");
  battle_finishing_ = false;
  // Counted up before battle_setup() is asked, because sections are numbered from 1: the session's
  // first battle reads section 1. press_dynamic() looks up the same number as battles_ + 1 while
  // heroes are still being chosen.
  ++battles_;
  battle_ = std::make_unique<Battle>(scenario_, scenario_.battle_setup(battles_), battles_, *templates_, now_ms_,
                                     [this](std::int64_t time_ms, EntryKind kind, std::string text, bool warning) {
                                       ++changes_;
                                       transcript_.add(time_ms, kind, std::move(text), warning);
                                     });
}

void Game::finish_battle() {
  if (!battle_) return;
  // Read before the reset below destroys the battle. A battle that was left skips the arena
  // result, the stage exit and the rewards logged there.
  bool grey_leave = battle_->left();
  battle_.reset();
  battle_finishing_ = false;
  if (grey_leave) {
    if (mode_ == Mode::tower) {
      floor_state_ = FloorState::choosing;
      go(Screen::tower_floor, "left the tower battle");
    } else {
      panel_ = Panel::none;
      go(Screen::city, "left the battle");
    }
    return;
  }
  if (mode_ == Mode::arena) {
    go(Screen::arena_result, "");
    return;
  }
  go(Screen::stage_exit, "");
  enter_stage_exit();
}

// Works out the exit for the mode just played. In team mode no rewards are logged and the screen
// closes by itself after exit_return; in the other modes it stays until a click leaves it.
void Game::enter_stage_exit() {
  exit_button_gone_ = false;
  // Both times count from the moment the exit shows: with 2000 and 5000 the button is there at
  // first, gone at 2000 and back at 5000. shows_by_rule() hides either exit button meanwhile.
  if (const auto& gone = last_setup().exit_hidden) {
    after(gone->first, [this] {
      exit_button_gone_ = true;
      log(EntryKind::event, "the stage exit button is gone");
    });
    after(gone->second, [this] {
      exit_button_gone_ = false;
      log(EntryKind::event, "the stage exit button is back");
    });
  }
  if (mode_ != Mode::team)
    for (const auto& r : last_setup().rewards) log(EntryKind::reward, r.item + " " + r.count);
  if (mode_ == Mode::team)
    after(scenario_.delays.exit_return, [this] {
      panel_ = Panel::none;
      go(Screen::city, "team stage closed");
    });
}

void Game::enter_team_room() {
  ready_clicked_ = false;
  missing_until_ = now_ms_ + scenario_.delays.team_missing;
  after(scenario_.delays.team_missing, [this] { log(EntryKind::event, "the room is full"); });
  // A host's battle starts without a click, by default 16000 + 4000 = 20000 ms after entering. A
  // guest gets no timer here; its battle is scheduled by the click on team.ready.
  if (scenario_.team_host) {
    after(scenario_.delays.team_missing + scenario_.delays.host_start, [this] { start_battle(); });
  }
}

// Keeps the floor within 1 to 999, so 0 becomes 1 and 1200 becomes 999. Choosing a floor only
// checks for a ticket; floor.challenge is what spends one.
void Game::select_floor(int floor) {
  floor_ = std::clamp(floor, 1, 999);
  input_focus_ = false;
  floor_state_ = tickets_ > 0 ? FloorState::ready : FloorState::no_ticket;
  log(EntryKind::event, "floor " + std::to_string(floor_) + " chosen" +
                            (tickets_ > 0 ? "" : ": no tower ticket"));
}

// Carries out the click and hands the id back as the name of what was hit. It does not check that
// the element shows: press() does that for placements, and an id without a branch changes nothing.
std::string Game::press_element(std::string_view id) {
  std::string name(id);
  auto open = [&](Panel panel, const char* what) {
    panel_ = panel;
    log(EntryKind::event, std::string("opened ") + what);
  };
  auto home = [&] {
    panel_ = Panel::none;
    go(Screen::city, "back to the city");
  };
  if (id == "login.server") {
    // press() ignores clicks while this is set, so a second click during the load cannot schedule
    // a second screen change.
    loading_ = true;
    after(scenario_.delays.login_load, [this] { go(Screen::login_enter, "server chosen"); });
  } else if (id == "login.enter") {
    loading_ = true;
    after(scenario_.delays.login_load, [this] {
      panel_ = Panel::none;
      go(Screen::city, "logged in");
    });
  } else if (id == "city.hall") {
    open(Panel::hall, "主城");
  } else if (id == "city.market") {
    open(Panel::market, "市集");
  } else if (id == "city.recruit") {
    open(Panel::recruit, "招贤馆");
  } else if (id == "city.training") {
    open(Panel::training, "校练场");
  } else if (id == "city.tower") {
    floor_state_ = FloorState::choosing;
    go(Screen::tower_floor, "");
  } else if (id == "city.arena") {
    matching_ = false;
    go(Screen::arena_match, "");
  } else if (id == "city.stage") {
    enter_hero_choice(Mode::stage);
  } else if (id == "city.team") {
    mode_ = Mode::team;
    go(Screen::team_lobby, "");
  } else if (id == "city.mall" || id == "floor.mall" || id == "team.mall" || id == "arena.mall") {
    log(EntryKind::event, "the mall has nothing for sale");
  } else if (id.ends_with(".home")) {
    home();
  } else if (id == "panel.levy") {
    // The count drops inside the log call, so the line gives what is left after this click: 3
    // levies log "2 left".
    log(EntryKind::reward, "levy collected, " + std::to_string(--levies_) + " left");
  } else if (id == "panel.exchange") {
    log(EntryKind::reward, "treasure exchanged, " + std::to_string(--exchanges_) + " left");
  } else if (id == "panel.recruit") {
    log(EntryKind::reward, "recruited, " + std::to_string(--recruits_) + " left");
  } else if (id == "panel.collect") {
    log(EntryKind::reward, "training reward collected, " + std::to_string(--collects_) + " left");
  } else if (id == "panel.collect4h") {
    log(EntryKind::reward, "4-hour reward collected, " + std::to_string(--four_hours_) + " left");
  } else if (id == "popup.promo" || id == "popup.invite") {
    (id == "popup.promo" ? promo_shown_ : invite_shown_) = false;
    log(EntryKind::event, "pop-up closed");
  } else if (id == "floor.input") {
    // The box starts from the current floor, and going back to choosing takes the challenge button
    // away until a floor is confirmed.
    input_focus_ = true;
    typed_ = std::to_string(floor_);
    floor_state_ = FloorState::choosing;
    log(EntryKind::event, "floor box focused");
  } else if (id == "floor.box") {
    // typed_ must hold digits only: "12" gives 1, then 1 * 10 + 2 = 12. An empty box, a 0 or a box
    // without focus keeps the current floor.
    int typed = 0;
    for (char c : typed_) typed = typed * 10 + (c - '0');
    select_floor(input_focus_ && typed > 0 ? typed : floor_);
  } else if (id == "floor.next") {
    select_floor(floor_ + 1);
  } else if (id == "floor.challenge") {
    --tickets_;
    log(EntryKind::event, "challenge floor " + std::to_string(floor_) + ", " + std::to_string(tickets_) +
                              " tickets left");
    enter_hero_choice(Mode::tower);
  } else if (id == "hero.start") {
    loading_ = true;
    after(scenario_.delays.battle_start, [this] { start_battle(); });
  } else if (id == "hero.confirm") {
    if (arena_pick_ == 0) {
      // Confirmed before any pick: the game gives the first hero.
      arena_pick_ = 1;
      log(EntryKind::event, "confirmed without a pick: the game takes hero 1");
    }
    chosen_.push_back(arena_pick_);
    log(EntryKind::event, "arena hero " + std::to_string(arena_pick_) + " confirmed");
    go(Screen::arena_wait, "others still choosing");
    // With the default 12000 the battle starts 6001 ms after the confirmation.
    after(scenario_.delays.choosing / 2 + 1, [this] { start_battle(); });
  } else if (id == "exit.tower") {
    // This button also serves stage mode, which returns to the city instead of the tower.
    if (mode_ == Mode::tower) {
      floor_state_ = FloorState::choosing;
      go(Screen::tower_floor, "stage left");
    } else {
      home();
    }
  } else if (id == "exit.team") {
    home();
  } else if (id == "team.quick") {
    go(Screen::team_room, scenario_.team_host ? "host" : "guest");
    enter_team_room();
  } else if (id == "team.start") {
    start_battle();
  } else if (id == "team.ready") {
    // Swaps the ready button for its grey look by rule, so the battle is not scheduled again by
    // another click.
    ready_clicked_ = true;
    log(EntryKind::event, "ready, waiting for the host");
    after(scenario_.delays.guest_start, [this] { start_battle(); });
  } else if (id == "arena.start") {
    begin_matching();
  } else if (id == "arena.cancel") {
    matching_ = false;
    log(EntryKind::event, "matching cancelled");
  } else if (id == "arena.again") {
    matching_ = false;
    go(Screen::arena_match, "");
  }
  return name;
}

void Game::begin_matching() {
  matching_ = true;
  // Cancelling leaves the timer running, so each attempt remembers its own number. Start at 0,
  // cancel at 3000, start again at 5000: at 8000 the first timer finds matching_ true but an older
  // number and does nothing, and the second one fires at 13000.
  std::uint64_t attempt = ++match_epoch_;
  log(EntryKind::event, "matching");
  after(scenario_.delays.match, [this, attempt] {
    if (!matching_ || attempt != match_epoch_) return;
    matching_ = false;
    go(Screen::arena_wait, "match found");
    after(scenario_.delays.choosing, [this] { enter_hero_choice(Mode::arena); });
  });
}

// Tests the cells that are computed rather than placed in the layout. An empty result means that
// no cell was hit.
std::string Game::press_dynamic(int x, int y) {
  if (screen_ == Screen::hero_choice) {
    for (int hero = 1; hero <= scenario_.heroes; ++hero) {
      Point c = hero_cell_point(hero);
      if (!inside({c.x - 25, c.y - 32, c.x + 25, c.y + 32}, x, y)) continue;
      std::string name = "hero " + std::to_string(hero);
      // The hero choice comes before the session's next battle.
      const auto& refusals = scenario_.battle_setup(battles_ + 1).refused_heroes;
      bool refused = std::find(refusals.begin(), refusals.end(), hero) != refusals.end() ||
                     std::find(chosen_.begin(), chosen_.end(), hero) != chosen_.end();
      if (mode_ == Mode::arena) {
        // A pick can be replaced until it is confirmed. A refused hero is still remembered here,
        // but clearing arena_picked_ takes the confirm button away by rule.
        arena_pick_ = hero;
        arena_picked_ = !refused;
        log(EntryKind::event, name + (refused ? " refused" : " picked"));
        return name;
      }
      if (hero_stage_ < 1 || hero_stage_ > 4 || refused) {
        log(EntryKind::event, name + " not taken");
        return name;
      }
      chosen_.push_back(hero);
      // Kept for the timer, because hero_stage_ drops to 0 to block picks until this one is
      // accepted. After stage 1 the timer sets 2 and asks for second hero 1; after stage 4 it sets
      // 5, which has no prompt and brings the start button.
      int stage = hero_stage_;
      log(EntryKind::answer, std::string(stage == 1 ? "main" : "second") + " hero " + std::to_string(hero));
      hero_stage_ = 0;
      after(scenario_.delays.hero_accept, [this, stage] {
        hero_stage_ = stage + 1;
        ++changes_;  // the next prompt, or the start button
        if (hero_stage_ <= 4) log(EntryKind::prompt, "请选择副将 " + std::to_string(hero_stage_ - 1));
      });
      return name;
    }
  }
  if (screen_ == Screen::team_room) {
    for (int cell = 1; cell <= 24; ++cell) {
      Point c = team_cell_point(cell);
      if (!inside({c.x - 24, c.y - 30, c.x + 24, c.y + 30}, x, y)) continue;
      log(EntryKind::event, "room cell " + std::to_string(cell) + " looked at");
      return "room cell " + std::to_string(cell);
    }
  }
  return "";
}

// The battle takes every click on its screen. Elsewhere the first match wins: shown elements, then
// hot spots, then cells. Hot spots do not go through shows(), so a scenario's `hide` has no effect
// on them.
std::string Game::press(int x, int y) {
  if (loading_) return "";
  if (screen_ == Screen::battle) return battle_ ? battle_->click(x, y, now_ms_) : "";
  for (const auto& p : placements())
    if (p.screen == screen_ && shows(p.id) && inside(element_rect(p), x, y)) return press_element(p.id);
  for (const auto& h : hot_spots())
    if (h.screen == screen_ && inside(h.area, x, y)) return press_element(h.id);
  return press_dynamic(x, y);
}

}  // namespace kethra::sim
