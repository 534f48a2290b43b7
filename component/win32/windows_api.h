#pragma once
// The Windows headers as this folder uses them. <windows.h> defines `near`
// and `far` as empty macros, which would rewrite ordinary names in the
// imaging headers; nothing after it needs them.
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>

#undef near
#undef far
