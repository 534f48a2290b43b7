#include "component/win32/automation_object.h"

#include <new>
#include <vector>

#include "component/win32/dispatch_args.h"
#include "component/win32/module.h"
#include "component/win32/wide_text.h"

namespace kethra::component::win32 {
namespace {

// Interfaces this object answers in QueryInterface.
const IID* const kInterfaces[] = {&IID_IUnknown, &IID_IDispatch};

}  // namespace

AutomationObject::AutomationObject() { module_add_ref(); }
AutomationObject::~AutomationObject() { module_release(); }

HRESULT AutomationObject::QueryInterface(REFIID iid, void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  for (const IID* known : kInterfaces) {
    if (IsEqualIID(iid, *known)) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
  }
  return E_NOINTERFACE;
}

ULONG AutomationObject::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AutomationObject::Release() {
  LONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT AutomationObject::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;  // the method table is the type information; no ITypeInfo
  return S_OK;
}

HRESULT AutomationObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info != nullptr) *info = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT AutomationObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  // Only the method name is known; named arguments are not.
  HRESULT hr = S_OK;
  for (UINT k = 0; k < count; ++k) ids[k] = DISPID_UNKNOWN;
  const Method* method = names[0] ? find_method(gbk_from_wide(names[0])) : nullptr;
  if (method == nullptr) return DISP_E_UNKNOWNNAME;
  ids[0] = dispatch_id(*method);
  if (count > 1) hr = DISP_E_UNKNOWNNAME;
  return hr;
}

HRESULT AutomationObject::Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                 VARIANT* result, EXCEPINFO* exception, UINT* bad_argument) {
  // No exception leaves the COM boundary.
  try {
    return invoke(id, iid, locale, flags, params, result, exception, bad_argument);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

HRESULT AutomationObject::invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                 EXCEPINFO*, UINT* bad_argument) {
  if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
  const Method* method = method_of_dispatch_id(id);
  if (method == nullptr) return DISP_E_MEMBERNOTFOUND;
  if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0) return DISP_E_MEMBERNOTFOUND;
  if (params == nullptr) return E_INVALIDARG;
  if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (params->cArgs != method->params.size()) return DISP_E_BADPARAMCOUNT;

  // rgvarg holds the arguments last first.
  const UINT n = params->cArgs;
  std::vector<Value> args(n);
  for (UINT k = 0; k < n; ++k) {
    HRESULT hr = read_argument(params->rgvarg[n - 1 - k], method->params[k], args[k]);
    if (FAILED(hr)) {
      if (bad_argument != nullptr) *bad_argument = n - 1 - k;
      return hr;
    }
  }
  Value answer = method->handler(component_, args);
  for (UINT k = 0; k < n; ++k) {
    if (method->params[k] != Type::OutInt) continue;
    HRESULT hr = write_back(params->rgvarg[n - 1 - k], args[k]);
    if (FAILED(hr)) {
      if (bad_argument != nullptr) *bad_argument = n - 1 - k;
      return hr;
    }
  }
  return write_result(answer, result);
}

}  // namespace kethra::component::win32
