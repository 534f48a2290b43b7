/*
 * Works through the ticked city tasks one after another: open the building, then click its action
 * button. Finished tasks are recorded through write_setting, while the flags tested come from the
 * session's settings. No step reports a miss to its caller; a button that is not found simply ends
 * that task's clicking.
 */
#include "control/flows/city_tasks.h"

#include "control/flows/keys.h"
#include "play/primitives.h"

namespace kethra::control::flows {

namespace {

constexpr const char* kTasksSection = "任务";
constexpr const char* kDoneText = "假";

// Waits for the building to open only after a hit; on a miss the caller goes on to its button
// search at once.
void open_building(FlowContext& flow, const play::TemplateKey& building) {
  if (play::ClickTemplate(flow.session, building) > 0) play::DelayPumping(flow.session, kBuildingOpenMs);
}

// Clicks the button again and again (waiting `pause_ms` after each hit)
// until a search misses or `most` clicks were made (0: no limit).
void click_while_shown(FlowContext& flow, const play::TemplateKey& button, int pause_ms, int most = 0) {
  // With `most` 3 the passes run for clicks 0, 1 and 2, so a fourth click is never made even if
  // the button still shows. With 0 only a miss, or an exception from Pace, ends the loop.
  for (int clicks = 0; most == 0 || clicks < most; ++clicks) {
    Pace(flow);
    if (play::ClickTemplate(flow.session, button) == 0) return;
    play::DelayPumping(flow.session, pause_ms);
  }
}

}  // namespace

void RunCityTaskBlock(FlowContext& flow) {
  const play::RunSettings& settings = flow.session.settings;
  if (settings.flag(play::TaskMainCity)) {
    open_building(flow, keys::kMainCity);
    // The marker means there is nothing left to click, so the task is only recorded. The levy
    // branch writes nothing; a later call that finds the marker does.
    if (play::FindTemplate(flow.session, keys::kLevyMarker) > 0) {
      flow.write_setting(kTasksSection, "主城", kDoneText);
    } else {
      click_while_shown(flow, keys::kLevy, kAfterLevyMs);
    }
  }
  if (settings.flag(play::TaskMarket)) {
    open_building(flow, keys::kMarket);
    click_while_shown(flow, keys::kExchange, kAfterExchangeMs, kMostExchanges);
    flow.write_setting(kTasksSection, "市集", kDoneText);
  }
  if (settings.flag(play::TaskRecruitHall)) {
    open_building(flow, keys::kRecruitHall);
    click_while_shown(flow, keys::kRecruit, kAfterRecruitMs);
  }
  if (settings.flag(play::TaskTrainingGround)) {
    open_building(flow, keys::kTrainingGround);
    click_while_shown(flow, keys::kCollect, kAfterCollectMs);
  }
}

}  // namespace kethra::control::flows
