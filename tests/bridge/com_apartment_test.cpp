// The wrapper's share of the thread's COM: what its constructor took, its
// destruction gives back, and nothing more.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <thread>

#include "bridge/automation_wrapper.h"

namespace kethra::bridge {
namespace {

// Whether COM is still initialised on this thread, asked without changing it
// for good: a further initialisation of the same kind answers S_FALSE then.
bool com_still_initialised(DWORD kind) {
  const HRESULT hr = CoInitializeEx(nullptr, kind);
  if (SUCCEEDED(hr)) CoUninitialize();
  return hr == S_FALSE;
}

TEST(ComApartment, AWrapperGivesBackWhatItTookAndNoMore) {
  std::thread([] {
    // A thread of its own: the wrapper's initialisation is the only one.
    { AutomationWrapper automation; }
    EXPECT_FALSE(com_still_initialised(COINIT_APARTMENTTHREADED));
  }).join();

  std::thread([] {
    // A thread already in the multithreaded apartment refuses CoInitialize;
    // the wrapper must not then uninitialise the apartment its owner set up.
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
    { AutomationWrapper automation; }
    EXPECT_TRUE(com_still_initialised(COINIT_MULTITHREADED));
    CoUninitialize();
  }).join();
}

}  // namespace
}  // namespace kethra::bridge
