#include "battle/trick_answers.h"

#include <string_view>

#include "battle/buttons.h"
#include "battle/leaf_keys.h"
#include "battle/sha_play.h"
#include "platform/text.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

enum class Answer {
  not_tested,     // the row's keyword is not looked for in this column
  yes,            // dialog yes: answer the card with 无懈可击
  no,             // dialog no
  ally_duel_yes,  // a note that an ally is duelled, then yes
  group_confirm,
  group_cancel,
  sha_test,   // 烽火狼烟 at us: cancel when we can answer it with a 杀
  shan_test,  // 万箭齐发 at us: cancel when 玉如意 or a 闪 answers it
};

struct Row {
  std::string_view keyword;
  Answer self, ally, enemy;  // the columns 自己, 友方, 敌方
};

using enum Answer;
constexpr Row kRows[] = {
    {"画地为牢", yes, yes, no},
    {"决斗", yes, ally_duel_yes, no},
    {"无中生有", not_tested, no, yes},
    {"探囊取物", yes, yes, no},
    {"釜底抽薪", yes, yes, no},
    {"借刀杀人", yes, yes, no},
    {"五谷丰登", not_tested, group_cancel, group_confirm},
    {"休养生息", not_tested, group_cancel, group_confirm},
    {"烽火狼烟", sha_test, group_confirm, group_cancel},
    {"万箭齐发", shan_test, group_confirm, group_cancel},
    {"无懈可击使用无懈可击", no, no, yes},
};

enum class Column { self, ally, enemy };

bool contains(std::string_view prompt, std::string_view keyword) {
  return platform::find_text(prompt, keyword) != -1;
}

Answer cell(const Row& row, Column column) {
  switch (column) {
    case Column::self: return row.self;
    case Column::ally: return row.ally;
    case Column::enemy: return row.enemy;
  }
  return not_tested;
}

bool answered_by_ourselves_against_arrows(play::Session& session) {
  if (play::FindTemplate(session, keys::kRuyiMark) > 0) return true;  // the hand is not searched
  return play::FindTemplate(session, keys::kShanCard) > 0;
}

void perform(play::Session& session, Answer answer) {
  switch (answer) {
    case not_tested: return;
    case yes: AnswerDialog(session, 1); return;
    case no: AnswerDialog(session, 0); return;
    case ally_duel_yes:
      play::Log(session, "是否为友方受到的决斗？\r\n");
      AnswerDialog(session, 1);
      return;
    case group_confirm: ClickGroupConfirmButton(session); return;
    case group_cancel: ClickGroupCancelButton(session); return;
    case sha_test: perform(session, CanPlaySha(session) ? group_cancel : group_confirm); return;
    case shan_test:
      perform(session, answered_by_ourselves_against_arrows(session) ? group_cancel : group_confirm);
      return;
  }
}

}  // namespace

void AnswerTrickPrompt(play::Session& session, std::string_view current_prompt) {
  Column column;
  if (contains(current_prompt, "自己")) {
    column = Column::self;
  } else if (contains(current_prompt, "友方")) {
    column = Column::ally;
  } else if (contains(current_prompt, "敌方")) {
    column = Column::enemy;
  } else {
    return;
  }
  for (const Row& row : kRows) {
    const Answer answer = cell(row, column);
    if (answer == not_tested || !contains(current_prompt, row.keyword)) continue;
    perform(session, answer);
    return;
  }
}

}  // namespace kethra::battle
