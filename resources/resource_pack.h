#pragma once
// The resource pack the assistant carries: four packed blocks (packed_block.h)
// with the names they are written under, in the order they are unpacked:
// "1.zip", "1.txt", "2.txt", "3.txt". Embedded at build time from
// resources/packed/, which the generator writes.
#include <span>

#include "resources/embedded_file.h"

namespace kethra::resources {

std::span<const EmbeddedFile> resource_pack();

}  // namespace kethra::resources
