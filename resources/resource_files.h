#pragma once
// The unpacked resources as plain embedded files, for the practice game,
// which draws its screens from exactly the files the assistant unpacks
// without unpacking them: every template by its path under the resource
// folder ("图片\游戏中\牌\杀1.bmp", GBK, "\" separators) and the three
// dictionaries ("1.txt", "2.txt", "3.txt").
#include <span>
#include <string_view>

#include "resources/embedded_file.h"

namespace kethra::resources {

std::span<const EmbeddedFile> resource_files();

// One file by name; a leading "\" is allowed ("\图片\确定1.bmp"). nullptr
// when there is none.
const EmbeddedFile* find_resource_file(std::string_view name);

}  // namespace kethra::resources
