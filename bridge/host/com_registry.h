#pragma once
// The host's stand-in for the COM class registry. ProgIDs map to factories;
// the host's "regsvr32.exe" (a program of the platform's host registry)
// registers "dm.dmsoft" when it is given an existing file named dm.dll, so
// creation succeeds only after a registration ran, as on Windows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/dispatch.h"

namespace kethra::bridge::host {

using ObjectFactory = std::function<std::shared_ptr<Dispatch>()>;

// ProgIDs are compared without ASCII case, as registry keys are.
void register_class(const std::string& prog_id, ObjectFactory factory);
bool is_class_registered(const std::string& prog_id);
// nullptr when the ProgID is not registered.
std::shared_ptr<Dispatch> create_registered_object(const std::string& prog_id);

// Makes "regsvr32.exe" a program of the platform's host registry. Initialising
// COM does this, so the tool is there whenever a wrapper exists.
void install_registration_tool();
// The command lines the registration tool was started with since the last
// reset, oldest first.
std::vector<std::string> registration_tool_runs();

// Tests: forgets every registered class and the tool's runs.
void reset_com_registry();

}  // namespace kethra::bridge::host
