/*
 * Builds the expected path list in two steps: a hand-kept table joins literal names with numbered
 * runs, then a flattening function adds folder, separator and extension to each name. The table is
 * built once and shared, while the path list is a fresh copy that the caller may sort. A picture
 * added to the catalogue needs its name here, and the counts in catalogue_test.cpp and
 * generator_test.cpp must follow.
 */
#pragma once
// The template folders and file names the assistant's flows expect, written
// out here on their own (not taken from the catalogue), so that a catalogue
// or generator mistake cannot hide itself.
#include <string>
#include <vector>

namespace kethra::resources::testing {

struct ExpectedFolder {
  std::string folder;  // GBK, "\" separators
  std::vector<std::string> names;  // base names, ".bmp" left out
};

// Both ends are included: numbered("红", 2, 10) gives the nine names 红2 to 红10. With `to` below
// `from` the list is empty.
inline std::vector<std::string> numbered(const std::string& base, int from, int to) {
  std::vector<std::string> names;
  for (int i = from; i <= to; ++i) names.push_back(base + std::to_string(i));
  return names;
}

// Strings the parts together in the order given and keeps duplicates, so a name written both in a
// literal list and in a numbered run would appear twice and fail the comparison.
inline std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline const std::vector<ExpectedFolder>& expected_folders() {
  // A static local is filled on the first call, so the returned reference stays valid for later
  // callers.
  static const std::vector<ExpectedFolder> folders = {
      {"图片",
       joined({{"4小时1", "4小时2", "主城1", "主城2", "兑宝1", "兑宝2"}, numbered("关闭", 1, 8),
               {"关闭通天塔1", "关闭通天塔2", "商城1", "商城2", "市集1", "市集2", "征二零", "征收1", "征收2", "招募1",
                "招募2", "招贤馆1", "招贤馆2", "推广关闭1", "推广关闭2", "校练场1", "校练场2", "登陆1", "登陆2", "登陆3",
                "确定1", "确定2", "组队1", "组队2", "组队开始1", "组队开始2", "逐鹿台1", "逐鹿台2", "通天关闭1",
                "通天关闭2", "通天塔1", "通天塔2", "通天塔3", "邀请关闭1", "邀请关闭2", "领取1", "领取2"}})},
      {"图片\\游戏中",
       {"出牌1", "出牌2", "友", "友暗", "取消1", "取消2", "取消托管1", "取消托管2", "否1", "否2", "弃牌1", "弃牌2", "敌",
        "敌暗", "敌灰", "是1", "是2", "本轮不出1", "本轮不出2", "游戏标记", "确定1", "确定2", "离开1_1", "离开1_2",
        "离开2_1", "离开2_2", "离开塔2_1", "离开塔2_2", "窗口_确定1", "窗口_确定2", "窗口_确定灰", "结束1", "结束2",
        "群_取消1", "群_取消2", "群_确定1", "群_确定2", "牌抬起1", "牌抬起2"}},
      {"图片\\游戏中\\印", {"玉如意"}},
      {"图片\\游戏中\\技能",
       {"三板斧", "侠胆1", "侠胆2", "傲剑1", "傲剑2", "制霸1", "勇闯1", "奸雄1", "攻心", "梳财1", "治愈1", "烽火1", "疗伤1",
        "神偷1", "红颜1", "绝杀1", "绝杀2", "芦叶枪1", "释权1", "非攻", "驭人1", "魅惑"}},
      {"图片\\游戏中\\武器装备", {"波浪锤", "狼牙棒", "盘龙棍", "芦叶枪", "虎符", "霸王弓", "鱼肠剑", "龙鳞刀"}},
      {"图片\\游戏中\\牌",
       joined({{"万箭齐发1", "万箭齐发2", "五谷丰登1", "五谷丰登2", "休养生息", "借刀杀人1", "借刀杀人2", "决斗1", "决斗2",
                "手捧雷1", "手捧雷2", "探囊取物1", "探囊取物2", "方片", "无中生有1", "无中生有2", "杀1", "杀2", "梅花",
                "武器", "烽火狼烟1", "烽火狼烟2", "玉如意1", "玉如意2", "画地为牢1", "画地为牢2", "空白"},
               numbered("红", 2, 10), {"红A", "红J", "红K", "红Q", "红桃", "药1"}, numbered("进攻马", 1, 4),
               {"釜底抽薪1", "釜底抽薪2", "闪1", "闪2"}, numbered("防御马", 1, 4), numbered("黑", 2, 10),
               {"黑A", "黑J", "黑K", "黑Q", "黑桃"}})},
      {"图片\\组队",
       {"准备游戏1", "准备游戏2", "准备游戏灰", "开始游戏1", "开始游戏2", "开始游戏灰", "快速开始1", "快速开始2",
        "缺少角色", "退出关卡1"}},
      {"图片\\逐鹿台",
       {"再次匹配1", "再次匹配2", "取消匹配1", "取消匹配2", "开始匹配1", "开始匹配2", "群雄逐鹿玩家正在选择英雄"}},
      {"图片\\通天塔",
       {"层1", "层2", "开始挑战1", "开始挑战2", "开始游戏1", "开始游戏2", "请选择主将1", "请选择主将2", "请选择副将1",
        "请选择副将2", "退出关卡1", "退出关卡2", "通天令道具不足"}},
      {"图片\\闯关刷图", {"闯关1", "闯关2"}},
  };
  return folders;
}

// Every expected template path relative to the resource folder, "\" separators.
inline std::vector<std::string> expected_template_paths() {
  std::vector<std::string> paths;
  // Paths have no leading separator, the same form as TemplateRow::path(): folder 图片\游戏中\印 and
  // name 玉如意 give 图片\游戏中\印\玉如意.bmp.
  for (const auto& f : expected_folders())
    for (const auto& n : f.names) paths.push_back(f.folder + "\\" + n + ".bmp");
  return paths;
}

}  // namespace kethra::resources::testing
