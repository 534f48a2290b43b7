#include "bridge/win32/com_dispatch.h"

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <vector>

#include "platform/text.h"

namespace kethra::bridge::win32 {
namespace {

// LOCALE_INVARIANT: numbers in texts read the same on every system locale.
constexpr LCID kInvariantLocale = 0x007F;

// Clears every VARIANT of the list when it goes out of scope.
class VariantList {
 public:
  explicit VariantList(std::size_t count) : values_(count) {
    for (VARIANT& v : values_) VariantInit(&v);
  }
  ~VariantList() {
    for (VARIANT& v : values_) VariantClear(&v);
  }
  VariantList(const VariantList&) = delete;
  VariantList& operator=(const VariantList&) = delete;
  VARIANT& operator[](std::size_t k) { return values_[k]; }

 private:
  std::vector<VARIANT> values_;
};

class ScopedVariant {
 public:
  ScopedVariant() { VariantInit(&value); }
  ~ScopedVariant() { VariantClear(&value); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
  VARIANT value;
};

BSTR to_bstr(const std::string& gbk) {
  const std::wstring wide = platform::gbk_to_wide(gbk);
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

std::string from_bstr(BSTR text) {
  if (text == nullptr) return {};
  return platform::wide_to_gbk(std::wstring_view(text, SysStringLen(text)));
}

// The copy of one argument in its declared type.
bool fill_copy(const Arg& arg, VARIANT& copy) {
  switch (arg.type) {
    case ArgType::Int:
    case ArgType::OutInt:
      copy.vt = VT_I4;
      copy.lVal = arg.i;
      return true;
    case ArgType::Text:
      copy.bstrVal = to_bstr(arg.text);
      if (copy.bstrVal == nullptr) return false;
      copy.vt = VT_BSTR;
      return true;
    case ArgType::Double:
      copy.vt = VT_R8;
      copy.dblVal = arg.d;
      return true;
    case ArgType::Float:
      copy.vt = VT_R4;
      copy.fltVal = arg.f;
      return true;
  }
  return false;
}

// A by-reference argument pointing at the copy.
VARIANTARG reference_to(VARIANT& copy) {
  VARIANTARG ref;
  VariantInit(&ref);
  ref.vt = static_cast<VARTYPE>(VT_BYREF | copy.vt);
  switch (copy.vt) {
    case VT_I4: ref.plVal = &copy.lVal; break;
    case VT_BSTR: ref.pbstrVal = &copy.bstrVal; break;
    case VT_R8: ref.pdblVal = &copy.dblVal; break;
    case VT_R4: ref.pfltVal = &copy.fltVal; break;
    default: break;
  }
  return ref;
}

void free_exception(EXCEPINFO& info) {
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
}

bool convert_result(VARIANT& result, ResultKind want, Reply& reply) {
  const VARTYPE target = want == ResultKind::Text ? VT_BSTR : VT_R8;
  if (result.vt != target &&
      FAILED(VariantChangeTypeEx(&result, &result, kInvariantLocale, 0, target)))
    return false;
  if (want == ResultKind::Text)
    reply.text = from_bstr(result.bstrVal);
  else
    reply.number = result.dblVal;
  return true;
}

}  // namespace

ComDispatch::ComDispatch(IDispatch* dispatch) : dispatch_(dispatch) {
  if (dispatch_ != nullptr) dispatch_->AddRef();
}

ComDispatch::~ComDispatch() {
  if (dispatch_ != nullptr) dispatch_->Release();
}

bool ComDispatch::get_id(std::string_view name, std::int32_t& id) {
  if (dispatch_ == nullptr) return false;
  std::wstring wide = platform::gbk_to_wide(name);
  LPOLESTR names[] = {wide.data()};
  DISPID found = DISPID_UNKNOWN;
  if (FAILED(dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &found))) return false;
  id = found;
  return true;
}

bool ComDispatch::invoke(std::int32_t id, std::span<Arg> args, ResultKind want, Reply& reply) {
  if (dispatch_ == nullptr) return false;
  const std::size_t count = args.size();
  VariantList copies(count);
  // IDispatch takes its arguments last to first.
  std::vector<VARIANTARG> references(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!fill_copy(args[k], copies[k])) return false;
    references[count - 1 - k] = reference_to(copies[k]);
  }
  DISPPARAMS params{references.data(), nullptr, static_cast<UINT>(count), 0};
  ScopedVariant result;
  EXCEPINFO exception{};
  UINT bad_argument = 0;
  const HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                       &result.value, &exception, &bad_argument);
  if (hr == DISP_E_EXCEPTION) free_exception(exception);
  if (FAILED(hr)) return false;
  for (std::size_t k = 0; k < count; ++k) {
    if (args[k].type == ArgType::OutInt) args[k].i = copies[k].lVal;
  }
  return convert_result(result.value, want, reply);
}

std::shared_ptr<Dispatch> wrap_dispatch(IDispatch* dispatch) {
  if (dispatch == nullptr) return nullptr;
  return std::make_shared<ComDispatch>(dispatch);
}

}  // namespace kethra::bridge::win32
