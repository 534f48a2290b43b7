#include "bridge/automation_wrapper.h"

#include <utility>

#include "bridge/com_runtime.h"

namespace kethra::bridge {

namespace {
constexpr const char* kComponentProgId = "dm.dmsoft";
constexpr const char* kXmlProgId = "xml.parste";
}  // namespace

AutomationWrapper::AutomationWrapper() : holder_(std::make_unique<Holder>()) { InitCom(); }

AutomationWrapper::AutomationWrapper(const AutomationWrapper& other)
    : holder_(std::make_unique<Holder>(other.object())) {
  InitCom();
}

AutomationWrapper::~AutomationWrapper() { DestroyInstance(); }

// A failed CoInitialize is not an error of the wrapper's (the thread keeps
// working in the apartment it is in); it only means there is nothing to
// give back at UninitCom.
void AutomationWrapper::InitCom() { com_initialised_ = initialize_com(); }

void AutomationWrapper::UninitCom() {
  if (!com_initialised_) return;
  com_initialised_ = false;
  uninitialize_com();
}

void AutomationWrapper::DestroyInstance() {
  if (!com_initialised_ && !holder_) return;
  // The reference goes before COM is uninitialised: the last CoUninitialize
  // of a thread unloads in-process servers, and a Release after it would
  // call into an unloaded dm.dll.
  holder_.reset();
  UninitCom();
}

bool AutomationWrapper::CreateAutomationObject() { return CreateObjectByProgId(kComponentProgId); }

bool AutomationWrapper::CreateXmlObject() { return CreateObjectByProgId(kXmlProgId); }

bool AutomationWrapper::CreateObjectByProgId(const std::string& prog_id) {
  if (!holder_) return false;  // destroyed
  auto created = create_object(prog_id);
  if (!created) return false;
  holder_->object.store(std::move(created));  // releases the earlier object, if any
  return true;
}

void AutomationWrapper::AttachObject(std::shared_ptr<Dispatch> source) {
  holder_ = std::make_unique<Holder>(std::move(source));
}

void AutomationWrapper::ReleaseAutomationObject() {
  if (holder_) holder_->object.store(nullptr);
}

}  // namespace kethra::bridge
