#pragma once
// The automation object: the one holder of the screen-automation component
// "dm.dmsoft". It writes and registers dm.dll, creates the object by ProgID,
// forwards every component method by name through one late-bound call frame,
// and offers three cursor-shape probes built on MoveTo and GetCursorShape.
//
// The wrapper keeps no state besides the object reference and holds no lock;
// every operation runs on the caller's thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "bridge/dispatch.h"
#include "bridge/forwarding_list.h"
#include "bridge/signature_macros.h"

// windows.h turns some of the component's method names into macros of its
// own W functions. Declaring the members with those macros out of the way
// keeps one spelling everywhere; a caller that has windows.h in scope gets a
// compile error instead of a silently different name.
#pragma push_macro("DeleteFile")
#pragma push_macro("FindWindow")
#pragma push_macro("FindWindowEx")
#pragma push_macro("GetCommandLine")
#pragma push_macro("SetWindowText")
#undef DeleteFile
#undef FindWindow
#undef FindWindowEx
#undef GetCommandLine
#undef SetWindowText

namespace kethra::bridge {

class AutomationWrapper {
 public:
  // InitCom: initialises COM for the calling thread; the object starts empty.
  AutomationWrapper();
  // CopyInstance: a new instance holding a further reference to the same
  // object. It initialises COM for itself, so that its own destruction keeps
  // COM's initialise/uninitialise count balanced.
  AutomationWrapper(const AutomationWrapper& other);
  AutomationWrapper& operator=(const AutomationWrapper&) = delete;
  // Runs DestroyInstance unless it already ran.
  ~AutomationWrapper();

  // Releases the object, frees the holder and runs UninitCom (the reference
  // goes first, while the component's DLL is still loaded). Runs once; after
  // it every operation acts as on an empty object.
  void DestroyInstance();
  // A copy as the copy constructor makes it.
  AutomationWrapper CopyInstance() const { return AutomationWrapper(*this); }

  // Writes dm.dll into `directory` (the Windows folder when none is given)
  // unless a file is already there, then starts "regsvr32.exe" on it,
  // silently, on every call. Nothing about the outcome is reported.
  void RegisterComponent(const std::optional<std::string>& directory = std::nullopt);
  // Create the object of the ProgID ("dm.dmsoft", "xml.parste", or the one
  // given). On success the earlier object is released and replaced; on
  // failure it is kept and the result is false.
  bool CreateAutomationObject();
  bool CreateXmlObject();
  bool CreateObjectByProgId(const std::string& prog_id);
  // Takes a further reference to `source` in a new holder; the old holder
  // and its reference are released.
  void AttachObject(std::shared_ptr<Dispatch> source);
  // Releases the object; the holder stays, empty.
  void ReleaseAutomationObject();

  // One operation per component method, in the class table's order: see
  // forwarding_list.h. Each is the call frame over the method of its name.
#define KETHRA_BRIDGE_DECLARE(name, result, params) \
  KETHRA_BRIDGE_RESULT_##result name(KETHRA_BRIDGE_PARAMS params);
  KETHRA_FORWARDING_LIST(KETHRA_BRIDGE_DECLARE)
#undef KETHRA_BRIDGE_DECLARE

  // Cursor-shape probes: move the pointer along a path around (x, y), wait
  // `delay_ms` on the current clock after each move, and stop at the first
  // point whose GetCursorShape equals `shape` byte for byte. 1 when found
  // (the point goes to *found_x / *found_y when given), else 0. The start
  // point itself is never probed. A stop request on `stop` ends the wait by
  // throwing platform::StopRequested, as every wait of a run does.
  // An involute step or a circles arc step of 0 or less, which would never
  // end the path, gives 0 at once without moving the pointer; the circles
  // also end (with 0) when the radius has fallen to 0 or below.
  std::int32_t ProbeCursorInvolute(const std::string& shape, std::int32_t x, std::int32_t y,
                                   std::int32_t step, std::int32_t reach, std::int32_t delay_ms,
                                   std::int32_t* found_x = nullptr, std::int32_t* found_y = nullptr,
                                   std::stop_token stop = {});
  std::int32_t ProbeCursorSquareSpiral(const std::string& shape, std::int32_t x, std::int32_t y,
                                       std::int32_t step, std::int32_t turns, std::int32_t delay_ms,
                                       std::int32_t* found_x = nullptr,
                                       std::int32_t* found_y = nullptr, std::stop_token stop = {});
  std::int32_t ProbeCursorCircles(const std::string& shape, std::int32_t x, std::int32_t y,
                                  std::int32_t arc_step, std::int32_t radius_step,
                                  std::int32_t circles, std::int32_t delay_ms,
                                  std::int32_t* found_x = nullptr, std::int32_t* found_y = nullptr,
                                  std::stop_token stop = {});

 private:
  // The object reference lives in a small holder record of its own. Every
  // call takes a reference of its own for its duration, so replacing the
  // object on the window thread (a second "打开游戏") never frees it under a
  // call that the worker is making.
  struct Holder {
    explicit Holder(std::shared_ptr<Dispatch> initial = nullptr) : object(std::move(initial)) {}
    std::atomic<std::shared_ptr<Dispatch>> object;
  };

  void InitCom();
  void UninitCom();
  std::shared_ptr<Dispatch> object() const { return holder_ ? holder_->object.load() : nullptr; }
  // One probe: move, wait, compare the shape.
  bool Probe(const std::string& shape, double x, double y, std::int32_t delay_ms,
             std::int32_t* found_x, std::int32_t* found_y, const std::stop_token& stop);

  std::unique_ptr<Holder> holder_;
  bool com_initialised_ = false;
};

}  // namespace kethra::bridge

#pragma pop_macro("SetWindowText")
#pragma pop_macro("GetCommandLine")
#pragma pop_macro("FindWindowEx")
#pragma pop_macro("FindWindow")
#pragma pop_macro("DeleteFile")
