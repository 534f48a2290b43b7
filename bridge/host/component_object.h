#pragma once
// The host's "dm.dmsoft" object: the component's method table in process,
// with one component state of its own, behind the same late-bound interface
// as the COM object on Windows. It converts arguments and results the way
// the COM automation service does for the types the wrapper hands over.
#include <memory>

#include "bridge/dispatch.h"

namespace kethra::component {
class Component;
}

namespace kethra::bridge::host {

class ComponentObject final : public Dispatch {
 public:
  ComponentObject();
  ~ComponentObject() override;
  ComponentObject(const ComponentObject&) = delete;
  ComponentObject& operator=(const ComponentObject&) = delete;

  // Names are looked up without ASCII case, as the component's table does;
  // the id is the method's DISPID (1 + its index in the table).
  bool get_id(std::string_view name, std::int32_t& id) override;
  bool invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) override;

 private:
  std::unique_ptr<component::Component> state_;
};

}  // namespace kethra::bridge::host
