#pragma once
// A COM IDispatch behind the wrapper's late-bound interface: names go to
// GetIDsOfNames as UTF-16 (code page 936), every argument goes by reference
// (VT_BYREF) to a VARIANT copy of its declared type, results are converted
// with VariantChangeTypeEx (invariant locale) and texts come back as GBK.
#include <memory>

#include <oaidl.h>

#include "bridge/dispatch.h"

namespace kethra::bridge::win32 {

class ComDispatch final : public Dispatch {
 public:
  // Takes a reference of its own (AddRef); released when destroyed.
  explicit ComDispatch(IDispatch* dispatch);
  ~ComDispatch() override;
  ComDispatch(const ComDispatch&) = delete;
  ComDispatch& operator=(const ComDispatch&) = delete;

  bool get_id(std::string_view name, std::int32_t& id) override;
  bool invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) override;

 private:
  IDispatch* dispatch_;
};

// A further reference to `dispatch` for AttachObject; nullptr for nullptr.
std::shared_ptr<Dispatch> wrap_dispatch(IDispatch* dispatch);

}  // namespace kethra::bridge::win32
