// Drawing the game's frame: backgrounds and labels in plain colours, every
// template pixel-exact from the layout table, texts glyph by glyph.
#include <algorithm>

#include "resources/text_layout.h"
#include "sim/game.h"

namespace kethra::sim {
namespace {

using imaging::Pixel;
using imaging::Rect;
using imaging::rgb;

// Colours. None comes within the searched tolerances of the prompt, reward
// or mark colours, so reading a text or a mark never picks up the scenery.
const Pixel kCityGround = rgb(0x2f4a2c);
const Pixel kDarkGround = rgb(0x1c2436);
const Pixel kTable = rgb(0x4a3422);
const Pixel kTableEdge = rgb(0x5a3c28);  // our corner of the table: coloured, never grey
const Pixel kPanel = rgb(0x283a5a);
const Pixel kFrame = rgb(0x0c0c10);
const Pixel kLabelInk = rgb(0xe6eaf0);
const Pixel kStrip = rgb(0x141414);
const Pixel kCardFace = rgb(0xd8c8a0);
const Pixel kSeatPanel = rgb(0x3a4a68);
const Pixel kChosen = rgb(0xc04040);
const Pixel kPromptInk = rgb(0xffd75c);
const Pixel kItemInk = rgb(0xb3ad74);
const Pixel kCountInk = rgb(0xfafa96);
const Pixel kEnemyMark = rgb(0x370209);
const Pixel kFriendMark = rgb(0x8abc63);
const Pixel kHandTray = rgb(0x23251d);  // the table under our hand, seen where a card slot is empty

// The shades lie close together, so the exact values matter: 2 cards (0x1c1d1a) and 3 cards
// (0x1c1e16) differ by one level in one channel and four in another.
Pixel hand_count_colour(std::size_t count) {
  switch (count) {
    case 0: return rgb(0x20221a);
    case 2: return rgb(0x1c1d1a);
    case 3: return rgb(0x1c1e16);
    case 4: return rgb(0x191b13);
    case 5: return rgb(0x1f2119);
    default: return rgb(0x2a2c24);  // 1, or 6 and more
  }
}

// Draws a border one pixel wide inside the rectangle, whose right and bottom are exclusive: for
// {200, 250, 760, 470} the last column is x 759 and the last row y 469.
void frame_rect(imaging::Bitmap& image, const Rect& r, Pixel colour) {
  fill(image, {r.left, r.top, r.right, r.top + 1}, colour);
  fill(image, {r.left, r.bottom - 1, r.right, r.bottom}, colour);
  fill(image, {r.left, r.top, r.left + 1, r.bottom}, colour);
  fill(image, {r.right - 1, r.top, r.right, r.bottom}, colour);
}

// Measures by drawing: the pen starts at x 0, so the position draw_text returns is the width once
// the gap after the last glyph is taken off. The scratch image is only there because draw_text
// needs a target.
int text_width(const imaging::Dictionary& font, std::string_view line) {
  imaging::Bitmap scratch(1, 1);
  return imaging::draw_text(scratch, font, line, 0, 0, Pixel{}, resources::kGlyphGap) - resources::kGlyphGap;
}

// The weights add up to 100, so a neutral pixel keeps its level up to the cap: 128 stays 128, 255
// becomes 200.
Pixel grey_of(Pixel p) {
  // Neutral grey, kept below pure white.
  auto v = static_cast<std::uint8_t>(std::min(200, (p.r * 30 + p.g * 59 + p.b * 11) / 100));
  return Pixel{v, v, v, 255};
}

}  // namespace

// Wraps the text 4 px narrower than the box and centres it by its first line; the other lines
// start at the same x. In a box 274 wide, a first line of 34 starts 120 px in. The minimum margins
// of 2 and 1 keep a text too large for the box starting inside it, with the excess at the right or
// bottom. An empty text still gets its box and border.
void Game::draw_label(imaging::Bitmap& image, const Rect& area, std::string_view text, Pixel back,
                      Pixel ink) const {
  fill(image, area, back);
  frame_rect(image, area, kFrame);
  const auto& font = *looks_.labels;
  auto lines = resources::wrap_text(font, text, area.width() - 4);
  int width = lines.empty() ? 0 : text_width(font, lines.front());
  int height = static_cast<int>(lines.size()) * (resources::line_height(font) + resources::kLineGap);
  int x = area.left + std::max(2, (area.width() - width) / 2);
  int y = area.top + std::max(1, (area.height() - height) / 2);
  resources::draw_lines(image, font, lines, x, y, ink);
}

void Game::draw_element(imaging::Bitmap& image, const Placement& p) const {
  std::string_view path = scenario_.path_of(p);
  std::string_view hover = scenario_.hover_path_of(p);
  // The pointer's place alone picks the hover picture, with no button involved, so moving the
  // pointer can change the frame. An element without a hover picture keeps its normal one.
  if (!hover.empty() && inside(element_rect(p), pointer_x_, pointer_y_)) path = hover;
  blit(image, templates_->image(path), p.x, p.y);
}

// Paints from back to front: ground, title, the screen's own panels, hot spots, and the templates
// last, so that no plain colour covers a template's pixels.
void Game::draw(imaging::Bitmap& image) const {
  // Indexed by the Screen value, so the order must follow the enum; the three arena screens share
  // one title.
  static constexpr std::string_view titles[kScreenCount] = {
      "登陆", "进入游戏", "主城", "通天塔", "选择武将", "战斗", "关卡结算", "组队", "组队房间", "逐鹿台", "逐鹿台", "逐鹿台"};
  fill(image, {0, 0, kClientWidth, kClientHeight},
       screen_ == Screen::city ? kCityGround : screen_ == Screen::battle ? kTable : kDarkGround);
  // The battle paints its own placements. Going on from here would draw them a second time, over
  // the greying and shade that draw_battle applies.
  if (screen_ == Screen::battle) {
    draw_battle(image);
    return;
  }
  draw_label(image, {380, 4, 654, 30}, titles[static_cast<int>(screen_)], kPanel, kLabelInk);

  switch (screen_) {
    case Screen::city:
      // Streets between the buildings.
      for (int y = 110; y < 640; y += 90) fill(image, {160, y, 780, y + 6}, rgb(0x3c5a36));
      if (panel_ != Panel::none) {
        static constexpr std::string_view names[] = {"", "主城", "市集", "招贤馆", "校练场"};
        fill(image, {200, 250, 760, 470}, kPanel);
        frame_rect(image, {200, 250, 760, 470}, kFrame);
        draw_label(image, {210, 258, 330, 282}, names[static_cast<int>(panel_)], kPanel, kLabelInk);
      }
      // The boxes of both pop-ups enclose their closing pictures from the layout table, at (640,
      // 160) and (640, 240), which are drawn on top later.
      if (promo_shown_) draw_label(image, {420, 150, 710, 200}, "推广活动", kPanel, kLabelInk);
      if (invite_shown_) draw_label(image, {420, 230, 710, 280}, "好友邀请", kPanel, kLabelInk);
      break;
    case Screen::tower_floor: {
      fill(image, {760, 360, 900, 570}, kPanel);
      frame_rect(image, {760, 360, 900, 570}, kFrame);
      // The result is used without a null check, so this id must stay in the hot spot table. The
      // box is drawn here and skipped in the loop below because its text changes: the digits typed
      // so far while it has the focus (possibly none), else the current floor.
      const auto* input = find_hot_spot("floor.input");
      std::string shown = input_focus_ ? typed_ : std::to_string(floor_);
      draw_label(image, input->area, shown, input_focus_ ? rgb(0x404858) : rgb(0x303848), kLabelInk);
      draw_label(image, {40, 600, 300, 640}, "通天令 " + std::to_string(tickets_), kPanel, kLabelInk);
      break;
    }
    case Screen::hero_choice:
      for (int hero = 1; hero <= scenario_.heroes; ++hero) {
        // Heroes count from 1, in rows of 14: hero 15 opens the second row at (170, 430). Boxes of
        // 50 by 64 on a 54 by 72 grid leave gaps of 4 and 8 px.
        Point c = hero_cell_point(hero);
        bool chosen = std::find(chosen_.begin(), chosen_.end(), hero) != chosen_.end() ||
                      (mode_ == Mode::arena && arena_picked_ && arena_pick_ == hero);
        draw_label(image, {c.x - 25, c.y - 32, c.x + 25, c.y + 32}, std::to_string(hero),
                   chosen ? kChosen : kSeatPanel, kLabelInk);
      }
      break;
    case Screen::team_room:
      for (int cell = 1; cell <= 24; ++cell) {
        Point c = team_cell_point(cell);
        draw_label(image, {c.x - 24, c.y - 30, c.x + 24, c.y + 30}, std::to_string(cell), kSeatPanel, kLabelInk);
      }
      break;
    case Screen::stage_exit:
      fill(image, {270, 500, 760, 720}, kPanel);
      frame_rect(image, {270, 500, 760, 720}, kFrame);
      // A team's stage exit shows the panel without rewards; in the other modes rewards after the
      // third are not drawn.
      if (mode_ != Mode::team)
        for (std::size_t i = 0; i < last_setup().rewards.size() && i < 3; ++i) {
          // The name's lines first, the count on the line below, kept to the
          // part of the slot that no neighbouring slot reads.
          const Rect& slot = kRewardSlots[i];
          int x = resources::reward_text_left(slot.left);
          auto name = resources::wrap_text(*looks_.items, last_setup().rewards[i].item, resources::kRewardLineWidth);
          // draw_lines returns where the next line goes, so a name wrapped onto two lines pushes
          // the count further down.
          int y = resources::draw_lines(image, *looks_.items, name, x, slot.top + 4, kItemInk);
          auto count = resources::wrap_text(*looks_.counts, last_setup().rewards[i].count, resources::kRewardLineWidth);
          resources::draw_lines(image, *looks_.counts, count, x, y + resources::kLineGap, kCountInk);
        }
      break;
    default: break;
  }
  for (const auto& h : hot_spots())
    if (h.screen == screen_ && h.id != "floor.input") draw_label(image, h.area, h.caption, kSeatPanel, kLabelInk);
  // Several placements share one position, such as exit.tower and exit.team at (520, 650); shows()
  // decides which of them appears.
  for (const auto& p : placements())
    if (p.screen == screen_ && shows(p.id)) draw_element(image, p);
}

// Needs a battle in battle_, which it dereferences at once. The order of the steps matters down to
// the end: what is drawn before the greying turns grey with the table, what comes after keeps its
// colours.
void Game::draw_battle(imaging::Bitmap& image) const {
  const Battle& b = *battle_;
  // Our corner, holding the grey-test sample points.
  fill(image, {0, 500, 200, 620}, kTableEdge);
  draw_label(image, {8, 500, 190, 516}, "体力 " + std::to_string(b.hp()), kTableEdge, kLabelInk);
  // Other seats. Panels of neighbouring seats overlap (seats 5 and 6 lie 3 px
  // apart), so the marks are drawn after every panel: no panel covers the
  // mark at another seat's point.
  auto chosen = b.chosen_targets();
  for (const auto& s : b.seats()) {
    Point c = seat_point(s.seat);
    Rect panel{c.x - 22, c.y - 14, c.x + 22, c.y + 14};
    bool is_chosen = std::find(chosen.begin(), chosen.end(), s.seat) != chosen.end();
    fill(image, panel, is_chosen ? kChosen : kSeatPanel);
    frame_rect(image, panel, kFrame);
    imaging::draw_text(image, *looks_.labels, std::to_string(s.hp), c.x - 18, c.y - 6, kLabelInk);
    // Builds the template's file name. A living seat that is not marked gets the dark picture; a
    // dead enemy has a grey one of its own, while a dead friend shares the dark one with a living,
    // unmarked friend.
    std::string mark = s.enemy ? "敌" : "友";
    if (!s.alive()) {
      mark = s.enemy ? "敌灰" : "友暗";
    } else if (!b.seat_marked(s)) {
      mark += "暗";
    }
    blit(image, templates_->image("图片\\游戏中\\" + mark + ".bmp"), c.x + 4, c.y - 8);
  }
  for (const auto& s : b.seats()) {
    Point c = seat_point(s.seat);
    // A 3 by 3 spot centred on the seat point; dead or unmarked seats get none, so their point
    // shows no mark colour of their own.
    if (s.alive() && b.seat_marked(s))
      fill(image, {c.x - 1, c.y - 1, c.x + 2, c.y + 2}, s.enemy ? kEnemyMark : kFriendMark);
  }
  // Prompt strip.
  fill(image, {kPromptStrip.left, kPromptStrip.top, kPromptStrip.right, kPromptStrip.bottom}, kStrip);
  if (const auto* p = b.prompt()) imaging::draw_text(image, *looks_.prompts, p->text, 265, 450, kPromptInk);
  // Hand.
  fill(image, kHandArea, kHandTray);
  // Under auto-play the label takes the place of the cards, and the button that cancels it, at
  // (450, 600), lands on this label later.
  if (b.auto_play()) {
    draw_label(image, {205, 540, 799, 682}, "托管中", kPanel, kLabelInk);
  } else {
    // Cards after the sixth stay in the hand but are not drawn. Slots count from 1, the hand and
    // selected() from 0.
    for (std::size_t i = 0; i < b.hand().size() && i < 6; ++i) {
      const Card& card = b.hand()[i];
      Rect r = hand_card_rect(static_cast<int>(i) + 1);
      bool raised = b.selected()[i];
      fill(image, r, kCardFace);
      frame_rect(image, r, kFrame);
      blit(image, templates_->image(rank_template(card.red(), card.rank)), r.left + kRankOffset.x,
           r.top + kRankOffset.y);
      blit(image, templates_->image(suit_template(suit_name(card.suit))), r.left + kSuitOffset.x,
           r.top + kSuitOffset.y);
      blit(image, templates_->image(card_template(card.name, raised)), r.left + kNameOffset.x,
           r.top + kNameOffset.y);
      // A raised card stays in its slot; only its name picture and this extra one tell. Slots 1, 3
      // and 5 take picture "1", slots 2, 4 and 6 picture "2".
      if (raised)
        blit(image, templates_->image(std::string("图片\\游戏中\\牌抬起") + (i % 2 ? "2" : "1") + ".bmp"),
             r.left + kRaisedOffset.x, r.top + kRaisedOffset.y);
    }
  }
  const auto* p = b.prompt();
  // Drawn after the hand because the auto-play label covers this spot; the hand's size thus shows
  // in both cases.
  fill(image, {235, 598, 244, 607}, hand_count_colour(b.hand().size()));
  // Skill bar and equipment.
  fill(image, {172, 686, 715, 722}, rgb(0x2c2018));
  // active_skill() counts from 0 like k, while skill_position() counts from 1.
  for (std::size_t k = 0; k < b.skills().size(); ++k) {
    Point at = skill_position(static_cast<int>(k) + 1);
    blit(image, templates_->image(skill_template(b.skills()[k], b.active_skill() == static_cast<int>(k))), at.x,
         at.y);
  }
  for (const auto& e : b.equipment())
    if (e == "武器") blit(image, templates_->image("图片\\游戏中\\武器装备\\龙鳞刀.bmp"), 60, 626);
  // Pop-up window.
  if (p && p->kind == PromptKind::window) {
    // Painted before the placements, so that the window's pictures and its button come out on top
    // of it.
    fill(image, {300, 100, 730, 430}, kPanel);
    frame_rect(image, {300, 100, 730, 430}, kFrame);
  }
  if (shows("leave.confirm")) draw_label(image, {380, 360, 660, 470}, "是否离开", kPanel, kLabelInk);
  // The two leave elements are held back here and drawn at the very end.
  for (const auto& pl : placements())
    if (pl.screen == Screen::battle && shows(pl.id) && pl.id != "battle.leave" && pl.id != "leave.confirm")
      draw_element(image, pl);
  if (b.greyed()) {
    for (auto& px : image.pixels()) px = grey_of(px);
  }
  // Comes after the greying, which would turn this pure white into level 200.
  if (b.shade() == "white") {
    fill(image, {0, 0, kClientWidth, kClientHeight}, rgb(0xffffff));
  } else if (b.shade() == "part") {
    // The upper half of our corner greys: two grey-test points grey, two coloured.
    fill(image, {0, 500, 200, 560}, rgb(0x808080));
  }
  // The leave button and its confirmation keep their colours on a grey table.
  for (const char* id : {"battle.leave", "leave.confirm"})
    if (shows(id)) draw_element(image, *find_placement(id));
}

}  // namespace kethra::sim
