/*
 * Wraps an IDispatch pointer so that a test can call a method by name and read a typed result. The
 * argument builders make VARIANTs, LateBound resolves the name, invokes it and frees the by-value
 * arguments, and Answer carries the HRESULT with the returned value. By-reference targets stay
 * with the caller and must outlive the call.
 */
#pragma once
// A late-bound client of "dm.dmsoft" for the Wine tests: names resolved with
// GetIDsOfNames, arguments handed to Invoke in call order.
#include "component/win32/windows_api.h"

#include <string>
#include <vector>

namespace kethra::component::testing {

inline VARIANT int_arg(LONG v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_I4;
  V_I4(&x) = v;
  return x;
}
inline VARIANT double_arg(double v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_R8;
  V_R8(&x) = v;
  return x;
}
// The BSTR is freed by Call after the invoke.
inline VARIANT text_arg(const std::wstring& v) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_BSTR;
  V_BSTR(&x) = SysAllocStringLen(v.data(), static_cast<UINT>(v.size()));
  return x;
}
inline VARIANT int_ref(LONG* target) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_BYREF | VT_I4;
  V_I4REF(&x) = target;
  return x;
}
inline VARIANT variant_ref(VARIANT* target) {
  VARIANT x;
  VariantInit(&x);
  V_VT(&x) = VT_BYREF | VT_VARIANT;
  V_VARIANTREF(&x) = target;
  return x;
}

struct Answer {
  HRESULT hr = E_FAIL;
  VARIANT value;
  Answer() { VariantInit(&value); }
  ~Answer() { VariantClear(&value); }
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;
  // The VARIANT is copied bit by bit and the source is then emptied; otherwise both destructors
  // would free the same BSTR.
  Answer(Answer&& o) noexcept : hr(o.hr), value(o.value) { VariantInit(&o.value); }
  // The odd fallback keeps an empty or differently typed result from passing for a real answer
  // such as 0 or -1.
  LONG as_int() const { return V_VT(&value) == VT_I4 ? V_I4(&value) : -999999; }
  std::wstring as_text() const {
    return V_VT(&value) == VT_BSTR && V_BSTR(&value) ? std::wstring(V_BSTR(&value), SysStringLen(V_BSTR(&value)))
                                                     : L"<not text>";
  }
};

class LateBound {
 public:
  // Takes over the caller's reference without AddRef; the destructor releases it.
  explicit LateBound(IDispatch* object) : object_(object) {}
  ~LateBound() { if (object_) object_->Release(); }
  LateBound(const LateBound&) = delete;
  LateBound& operator=(const LateBound&) = delete;

  IDispatch* get() const { return object_; }

  HRESULT id_of(const wchar_t* name, DISPID& id) const {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    return object_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  }

  // Arguments in call order; by-value texts are freed afterwards.
  Answer call(const wchar_t* name, std::vector<VARIANT> args = {}) const {
    Answer answer;
    DISPID id = DISPID_UNKNOWN;
    answer.hr = id_of(name, id);
    if (SUCCEEDED(answer.hr)) {
      // Invoke expects the last argument first, so (x, y) is passed as [y, x]. These are bitwise
      // copies that share their BSTRs with `args`, so only one of the two vectors may be cleared.
      std::vector<VARIANT> reversed(args.rbegin(), args.rend());
      DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
      UINT bad = 0;
      answer.hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &answer.value,
                                  nullptr, &bad);
    }
    // Runs even when the name was not resolved, so texts are freed on each path.
    for (VARIANT& a : args)
      if ((V_VT(&a) & VT_BYREF) == 0) VariantClear(&a);
    return answer;
  }

 private:
  IDispatch* object_;
};

}  // namespace kethra::component::testing
