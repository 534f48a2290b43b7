#pragma once
// The bytes of our own dm.dll, carried by the program and written out by
// RegisterComponent byte for byte. Windows: the built component, embedded at
// build time (library kethra_component_bytes). Host: a short placeholder; the
// host's registration tool only needs the file to exist.
#include <cstdint>
#include <span>

namespace kethra::bridge {

std::span<const std::uint8_t> ComponentDllBytes();

}  // namespace kethra::bridge
