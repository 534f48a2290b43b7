#pragma once
// COM as the wrapper needs it, one implementation per platform. Windows:
// CoInitialize / CoUninitialize and CoCreateInstance by ProgID. Host: an
// in-process class registry that the host's regsvr32.exe fills
// (host/com_registry.h).
#include <memory>
#include <string>

#include "bridge/dispatch.h"

namespace kethra::bridge {

// CoInitialize for the calling thread. True when it took a share of the
// thread's COM (S_OK or S_FALSE), which uninitialize_com must give back;
// false when COM refused (the thread is already in another apartment), so
// that no CoUninitialize undoes an initialisation that someone else made.
bool initialize_com();
void uninitialize_com();
// Creates and runs an instance of the class registered under the ProgID;
// nullptr when none is registered or the creation fails.
std::shared_ptr<Dispatch> create_object(const std::string& prog_id);
// The Windows folder as the shell reports it (without creating it), GBK.
std::string windows_folder();

}  // namespace kethra::bridge
