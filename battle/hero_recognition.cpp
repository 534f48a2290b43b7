/*
 * Answers a prompt about using 药 on the hero named between its brackets. The name is looked up in
 * a fixed table, and the outcome decides only whether a screenshot is taken, not which answer is
 * given.
 */
#include "battle/hero_recognition.h"

#include <algorithm>
#include <string>

#include "battle/buttons.h"
#include "battle/prompt_screenshot.h"
#include "battle/text_between.h"
#include "play/primitives.h"

namespace kethra::battle {
namespace {

// The heroes and units the game names in its 药 prompts.
constexpr std::string_view kHeroes[] = {
    "吕雉",   "韩信",   "刘邦",   "虞姬",     "项羽",   "程咬金", "秦琼",   "李师师", "宋江",
    "李世民", "小乔",   "关羽",   "诸葛亮",   "曹操",   "陈胜",   "荆轲",   "商鞅",   "嬴政",
    "时迁",   "武松",   "宇文化及", "祝融",   "孟获",   "妲己",   "商纣",   "吴三桂", "高俅",
    "孝庄",   "鳌拜",   "萧太后", "李逵",     "褒姒",   "李自成", "陈圆圆", "勾践",   "岳飞",
    "杨延昭", "铁木真", "刘彻",   "林冲",     "扁鹊",   "张三丰", "李煜",   "李白",   "罗成",
    "赵雍",   "墨子",   "伯乐",   "张飞",     "赵飞燕", "女娲",   "魏忠贤", "慕容",   "任桓之",
    "澹台名", "赵匡胤", "朱元璋", "狄仁杰",   "赵云",   "西施",   "步兵",   "弓箭兵", "骑兵",
    "车骑兵", "虎贲教头", "刘备", "包拯",     "孔子",   "李清照", "东方朔", "轻车骑兵",
};

}  // namespace

bool IsKnownHero(std::string_view name) {
  return std::find(std::begin(kHeroes), std::end(kHeroes), name) != std::end(kHeroes);
}

void AnswerHeroPrompt(play::Session& session, const BattlePass& pass) {
  if (!contains(pass.prompt, "使用药")) return;
  const std::string name = TextBetween(pass.prompt, "【", "】");
  // Comes before the answer, while the prompt has not yet been clicked away.
  if (!IsKnownHero(name)) TakePromptScreenshot(session, pass, kHeroSuffix);
  // With heal_others off, the confirm button is not even searched for and no is clicked. With it
  // on, no is the fallback for a missing button.
  if (!session.settings.heal_others || !ClickConfirmButton(session)) AnswerDialog(session, kNo);
}

}  // namespace kethra::battle
