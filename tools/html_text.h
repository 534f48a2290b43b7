// Text set into the demos' HTML pages: the characters markup would take as
// its own become entities.
#pragma once

#include <string>

namespace kethra::tools {

inline std::string escape_html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace kethra::tools
