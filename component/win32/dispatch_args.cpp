#include "component/win32/dispatch_args.h"

#include "component/win32/wide_text.h"

namespace kethra::component::win32 {
namespace {

VARTYPE variant_type_of(Type type) {
  switch (type) {
    case Type::Int:
    case Type::OutInt: return VT_I4;
    case Type::Text: return VT_BSTR;
    case Type::Double: return VT_R8;
    case Type::Float: return VT_R4;
  }
  return VT_EMPTY;
}

// Owns a VARIANT for the length of one conversion.
struct ScopedVariant {
  VARIANT v;
  ScopedVariant() { VariantInit(&v); }
  ~ScopedVariant() { VariantClear(&v); }
  ScopedVariant(const ScopedVariant&) = delete;
  ScopedVariant& operator=(const ScopedVariant&) = delete;
};

}  // namespace

HRESULT read_argument(const VARIANT& argument, Type declared, Value& out) {
  ScopedVariant plain;  // the argument with every reference followed
  HRESULT hr = VariantCopyInd(&plain.v, const_cast<VARIANT*>(&argument));
  if (FAILED(hr)) return hr;
  out = Value{};
  out.type = declared;
  // An out-argument that the caller has not set yet arrives empty.
  if (declared == Type::OutInt && (V_VT(&plain.v) == VT_EMPTY || V_VT(&plain.v) == VT_NULL)) return S_OK;
  ScopedVariant typed;
  hr = VariantChangeType(&typed.v, &plain.v, 0, variant_type_of(declared));
  // What a caller's out variable held before is only an input for the few
  // methods that read it; one that is no number reads as 0.
  if (FAILED(hr) && declared == Type::OutInt) return S_OK;
  if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
  switch (declared) {
    case Type::Int:
    case Type::OutInt: out.i = V_I4(&typed.v); break;
    case Type::Text: {
      BSTR s = V_BSTR(&typed.v);
      out.text = gbk_from_wide(std::wstring_view(s ? s : L"", s ? SysStringLen(s) : 0));
      break;
    }
    case Type::Double: out.d = V_R8(&typed.v); break;
    case Type::Float: out.f = V_R4(&typed.v); break;
  }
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
