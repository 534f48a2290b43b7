// Host COM: a class registry in process, filled by the host's regsvr32.exe.
#include <map>
#include <mutex>

#include "bridge/com_runtime.h"
#include "bridge/host/com_registry.h"
#include "bridge/host/component_object.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "platform/text.h"

namespace kethra::bridge {
namespace host {
namespace {

constexpr const char* kComponentProgId = "dm.dmsoft";
constexpr const char* kComponentFileName = "dm.dll";

struct Registry {
  std::mutex mutex;
  std::map<std::string, ObjectFactory> classes;  // by lower-case ProgID
  std::vector<std::string> tool_runs;  // command lines
};

Registry& registry() {
  static Registry instance;
  return instance;
}

// regsvr32's arguments: the DLL path (quoted or up to the first blank), then
// switches. Registers the component's class for an existing dm.dll; anything
// else registers nothing, silently, as "/s" asks.
bool run_registration_tool(const std::string& command_line) {
  {
    std::lock_guard lock(registry().mutex);
    registry().tool_runs.push_back(command_line);
  }
  const platform::CommandLine arguments =
      platform::split_command_line(platform::split_command_line(command_line).arguments);
  const std::string& path = arguments.program;
  const auto slash = path.find_last_of('\\');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A folder of that name is no component file: regsvr32 loads nothing from it.
  if (platform::to_lower(name) == kComponentFileName && platform::file_exists(path) &&
      !platform::directory_exists(path))
    register_class(kComponentProgId, [] { return std::make_shared<ComponentObject>(); });
  return true;  // the tool started; its outcome is not reported
}

}  // namespace

void register_class(const std::string& prog_id, ObjectFactory factory) {
  std::lock_guard lock(registry().mutex);
  registry().classes[platform::to_lower(prog_id)] = std::move(factory);
}

bool is_class_registered(const std::string& prog_id) {
  std::lock_guard lock(registry().mutex);
  return registry().classes.contains(platform::to_lower(prog_id));
}

std::shared_ptr<Dispatch> create_registered_object(const std::string& prog_id) {
  ObjectFactory factory;
  {
    std::lock_guard lock(registry().mutex);
    const auto found = registry().classes.find(platform::to_lower(prog_id));
    if (found == registry().classes.end()) return nullptr;
    factory = found->second;
  }
  return factory ? factory() : nullptr;
}

void install_registration_tool() {
  platform::host_register_program("regsvr32.exe", &run_registration_tool);
}

std::vector<std::string> registration_tool_runs() {
  std::lock_guard lock(registry().mutex);
  return registry().tool_runs;
}

void reset_com_registry() {
  std::lock_guard lock(registry().mutex);
  registry().classes.clear();
  registry().tool_runs.clear();
}

}  // namespace host

bool initialize_com() {
  host::install_registration_tool();
  return true;
}

void uninitialize_com() {}

std::shared_ptr<Dispatch> create_object(const std::string& prog_id) {
  return host::create_registered_object(prog_id);
}

std::string windows_folder() { return "C:\\Windows"; }

}  // namespace kethra::bridge
