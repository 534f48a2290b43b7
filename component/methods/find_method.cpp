#include <cctype>

#include "component/methods/method.h"

namespace kethra::component {
namespace {
bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    auto x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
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

}  // namespace kethra::component
