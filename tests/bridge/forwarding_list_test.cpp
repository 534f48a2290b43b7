// The wrapper's forwarding list and the component's method table must agree
// on every name, its letter case, its order, argument types and result kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/forwarding_list.h"
#include "component/methods/method.h"

namespace kethra::bridge {
namespace {

ArgType as_arg_type(component::Type type) {
  switch (type) {
    case component::Type::Int: return ArgType::Int;
    case component::Type::OutInt: return ArgType::OutInt;
    case component::Type::Text: return ArgType::Text;
    case component::Type::Double: return ArgType::Double;
    case component::Type::Float: return ArgType::Float;
  }
  return ArgType::Int;
}

ResultKind as_result_kind(component::Type type) {
  switch (type) {
    case component::Type::Text: return ResultKind::Text;
    case component::Type::Double: return ResultKind::Double;
    default: return ResultKind::Int;
  }
}

TEST(ForwardingList, AgreesWithTheComponentsMethodTable) {
  std::vector<const ForwardingOperation*> forwarded;
  for (const ForwardingOperation& operation : forwarding_operations())
    if (operation.name != kReservedOperationName) forwarded.push_back(&operation);
  const auto table = component::methods();
  ASSERT_EQ(forwarded.size(), table.size());

  for (std::size_t k = 0; k < table.size(); ++k) {
    const ForwardingOperation& operation = *forwarded[k];
    const component::Method& method = table[k];
    SCOPED_TRACE(std::string(operation.name));
    ASSERT_EQ(operation.name, method.name) << "at position " << k;
    EXPECT_EQ(operation.result, as_result_kind(method.result));
    std::vector<ArgType> params;
    for (component::Type type : method.params) params.push_back(as_arg_type(type));
    EXPECT_EQ(operation.params, params);
  }
}

TEST(ForwardingList, ReservedSlotSitsBetweenSetSimModeAndSendPasteAndNamesNoMethod) {
  const auto operations = forwarding_operations();
  std::size_t slot = 0;
  while (slot < operations.size() && operations[slot].name != kReservedOperationName) ++slot;
  ASSERT_LT(slot, operations.size());
  ASSERT_GT(slot, 0u);
  ASSERT_LT(slot + 1, operations.size());
  EXPECT_EQ(operations[slot - 1].name, "SetSimMode");
  EXPECT_EQ(operations[slot + 1].name, "SendPaste");
  EXPECT_EQ(operations[slot].result, ResultKind::Int);
  EXPECT_EQ(operations[slot].params, std::vector<ArgType>{ArgType::Int});
  EXPECT_EQ(component::find_method(kReservedOperationName), nullptr);
}

}  // namespace
}  // namespace kethra::bridge
