// The forwarding operations: each one is the call frame over the component
// method of its own name, generated from the one list.
#include "bridge/automation_wrapper.h"
#include "bridge/call_frame.h"

namespace kethra::bridge {

#define KETHRA_BRIDGE_DEFINE(name, result, params)                                        \
  KETHRA_BRIDGE_RESULT_##result AutomationWrapper::name(KETHRA_BRIDGE_PARAMS params) {    \
    return KETHRA_BRIDGE_CALL_##result(object().get(), #name, {KETHRA_BRIDGE_ARGS params}); \
  }
KETHRA_FORWARDING_LIST(KETHRA_BRIDGE_DEFINE)
#undef KETHRA_BRIDGE_DEFINE

}  // namespace kethra::bridge
