#pragma once
// The codes GetLastError reports: the reason of the object's last failed call,
// 0 after a call that succeeded.
namespace kethra::component {

enum class Error : int {
  None = 0,
  NotSupported = -1,     // the method exists for its callers but this component does not do it
  NotBound = -2,         // no window is bound
  WindowGone = -3,       // the bound window has closed
  BadArgument = -4,      // a colour spec, mode, index or argument count that cannot be used
  FileFailed = -5,       // a picture, dictionary or settings file could not be read or written
  NothingToRead = -6,    // the asked region lies outside the window
  NoDictionary = -7,     // the current dictionary is not set
  Internal = -8,         // an unexpected failure inside the component
  InputFailed = -9,      // the window did not take the mouse or key input
};

}  // namespace kethra::component
