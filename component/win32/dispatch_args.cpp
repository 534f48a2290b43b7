#include "component/win32/dispatch_args.h"

#include "component/methods/conversion.h"
#include "component/win32/wide_text.h"

namespace kethra::component::win32 {
namespace {

// Owns a VARIANT for the length of one conversion.
struct ScopedVariant {
  VARIANT v;
  ScopedVariant() { VariantInit(&v); }
  ~ScopedVariant() { VariantClear(&v); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
};

// The variant as the value of its own kind: integers, texts and floating
// numbers as they are, every other number (short integers, truth values,
// currency, dates) read as a double first.
HRESULT passed_value(const VARIANT& plain, Value& out) {
  switch (V_VT(&plain)) {
    case VT_I4: out = Value::of_int(V_I4(&plain)); return S_OK;
    case VT_R8: out = Value::of_double(V_R8(&plain)); return S_OK;
    case VT_R4: out = Value::of_float(V_R4(&plain)); return S_OK;
    case VT_BSTR: {
      BSTR s = V_BSTR(&plain);
      out = Value::of_text(gbk_from_wide(std::wstring_view(s ? s : L"", s ? SysStringLen(s) : 0)));
      return S_OK;
    }
    default: break;
  }
  ScopedVariant number;
  if (FAILED(VariantChangeType(&number.v, const_cast<VARIANT*>(&plain), 0, VT_R8))) return DISP_E_TYPEMISMATCH;
  out = Value::of_double(V_R8(&number.v));
  return S_OK;
}

}  // namespace

HRESULT read_argument(const VARIANT& argument, Type declared, Value& out) {
  ScopedVariant plain;  // the argument with every reference followed
  HRESULT hr = VariantCopyInd(&plain.v, const_cast<VARIANT*>(&argument));
  if (FAILED(hr)) return hr;
  std::optional<Value> value;
  // An out-argument that the caller has not set yet arrives empty.
  if (V_VT(&plain.v) == VT_EMPTY || V_VT(&plain.v) == VT_NULL) {
    value = to_parameter(nullptr, declared);
  } else {
    Value passed;
    hr = passed_value(plain.v, passed);
    if (FAILED(hr) && declared != Type::OutInt) return hr;
    value = SUCCEEDED(hr) ? to_parameter(&passed, declared) : to_parameter(nullptr, declared);
  }
  if (!value) return DISP_E_TYPEMISMATCH;
  out = std::move(*value);
  return S_OK;
}

HRESULT write_back(VARIANT& argument, const Value& value) {
  if ((V_VT(&argument) & VT_BYREF) == 0) return S_OK;
  VARTYPE target = V_VT(&argument) & ~VT_BYREF;
  if (target == VT_VARIANT) {
    VARIANT* inner = V_VARIANTREF(&argument);
    if (inner == nullptr) return E_POINTER;
    HRESULT hr = VariantClear(inner);
    if (FAILED(hr)) return hr;
    V_VT(inner) = VT_I4;
    V_I4(inner) = value.i;
    return S_OK;
  }
  ScopedVariant source, converted;
  V_VT(&source.v) = VT_I4;
  V_I4(&source.v) = value.i;
  HRESULT hr = VariantChangeType(&converted.v, &source.v, 0, target);
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  switch (target) {
    case VT_I4: *V_I4REF(&argument) = V_I4(&converted.v); return S_OK;
    case VT_INT: *V_INTREF(&argument) = V_INT(&converted.v); return S_OK;
    case VT_UI4: *V_UI4REF(&argument) = V_UI4(&converted.v); return S_OK;
    case VT_I2: *V_I2REF(&argument) = V_I2(&converted.v); return S_OK;
    case VT_R8: *V_R8REF(&argument) = V_R8(&converted.v); return S_OK;
    case VT_R4: *V_R4REF(&argument) = V_R4(&converted.v); return S_OK;
    case VT_I8: *V_I8REF(&argument) = V_I8(&converted.v); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
  }
}

HRESULT write_result(const Value& value, VARIANT* result) {
  if (result == nullptr) return S_OK;
  VariantInit(result);
  switch (value.type) {
    case Type::Text: {
      std::wstring wide = wide_from_gbk(value.text);
      BSTR s = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
      if (s == nullptr) return E_OUTOFMEMORY;
      V_VT(result) = VT_BSTR;
      V_BSTR(result) = s;
      return S_OK;
    }
    case Type::Double:
    case Type::Float:
      V_VT(result) = VT_R8;
      V_R8(result) = value.type == Type::Double ? value.d : value.f;
      return S_OK;
    case Type::Int:
    case Type::OutInt:
      V_VT(result) = VT_I4;
      V_I4(result) = value.i;
      return S_OK;
  }
  return E_UNEXPECTED;
}

}  // namespace kethra::component::win32
