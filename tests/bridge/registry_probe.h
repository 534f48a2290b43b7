#pragma once
// Where the registry says the class of a ProgID lives (InprocServer32), so a
// test can tell its own registration from one left by an earlier run.
#include <string>

namespace kethra::bridge::testing {

// The GBK path of the class's in-process server; empty when not registered.
std::string registered_server_path(const std::string& prog_id);

}  // namespace kethra::bridge::testing
