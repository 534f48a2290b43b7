// The city task block: the daily tasks of the main city the user ticked,
// each a building to open and its action button clicked until it is gone.
#pragma once

#include "control/flows/flow_context.h"

namespace kethra::control::flows {

inline constexpr int kBuildingOpenMs = 1000;
inline constexpr int kAfterLevyMs = 800;
inline constexpr int kAfterExchangeMs = 5000;
inline constexpr int kAfterRecruitMs = 1000;
inline constexpr int kAfterCollectMs = 1000;
inline constexpr int kMostExchanges = 3;

// Runs only the tasks whose settings are on, in the order main city, market,
// recruit hall, training ground. Marks [任务] 主城 "假" when the levy marker
// shows and [任务] 市集 "假" after every market visit.
void RunCityTaskBlock(FlowContext& flow);

}  // namespace kethra::control::flows
