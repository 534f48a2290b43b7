#include "bridge/forwarding_list.h"

#include "bridge/signature_macros.h"

namespace kethra::bridge {

std::span<const ForwardingOperation> forwarding_operations() {
#define KETHRA_BRIDGE_ENTRY(name, result, params) \
  ForwardingOperation{#name, ResultKind::result, {KETHRA_BRIDGE_TYPES params}},
  static const ForwardingOperation operations[] = {KETHRA_FORWARDING_LIST(KETHRA_BRIDGE_ENTRY)};
#undef KETHRA_BRIDGE_ENTRY
  return operations;
}

}  // namespace kethra::bridge
