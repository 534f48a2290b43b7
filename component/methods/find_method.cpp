/*
 * Looks up entries of the method table by name, with a linear scan, or by dispatch id, which is
 * computed from the entry's position.
 */
#include <cctype>

#include "component/methods/method.h"

namespace kethra::component {
namespace {
bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    // Bytes from 0x80 up must match exactly; only ASCII goes through tolower.
    if (x < 0x80 && y < 0x80 ? std::tolower(x) != std::tolower(y) : x != y) return false;
  }
  return true;
}
}  // namespace

const Method* find_method(std::string_view name) {
  for (const Method& method : methods())
    if (same_ignoring_ascii_case(method.name, name)) return &method;
  return nullptr;
}

std::int32_t dispatch_id(const Method& method) {
  // Pointer arithmetic: the reference must be to the table's own entry, never to a copy.
  return static_cast<std::int32_t>(&method - methods().data()) + 1;
}

const Method* method_of_dispatch_id(std::int32_t id) {
  const auto table = methods();
  // Testing id < 1 first keeps a negative id from becoming a huge index.
  if (id < 1 || static_cast<std::size_t>(id) > table.size()) return nullptr;
  return &table[static_cast<std::size_t>(id) - 1];
}

}  // namespace kethra::component
