#pragma once
// Conversion between IDispatch arguments and the method table's values.
// Arguments come by value or by reference (VT_BYREF, also VT_BYREF|VT_VARIANT
// from script clients); texts cross as UTF-16 BSTRs and are GBK inside.
#include "component/win32/windows_api.h"

#include "component/methods/method.h"

namespace kethra::component::win32 {

// Reads one argument as the declared type by the component's conversion rule
// (methods/conversion.h). An out-integer may come by value (nothing is
// written back then) or by reference.
HRESULT read_argument(const VARIANT& argument, Type declared, Value& out);
// Writes an out-integer back through the caller's reference; by-value
// arguments are left alone.
HRESULT write_back(VARIANT& argument, const Value& value);
// Result as VT_I4, VT_BSTR or VT_R8; `result` may be null.
HRESULT write_result(const Value& value, VARIANT* result);

}  // namespace kethra::component::win32
