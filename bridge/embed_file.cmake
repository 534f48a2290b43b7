# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -P embed_file.cmake
# Writes a C++ source that defines kethra::bridge::ComponentDllBytes() over
# the bytes of INPUT, so the program carries the file it was built with.
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "embed_file.cmake needs INPUT and OUTPUT")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/EmbedBytes.cmake)
kethra_file_as_initializer("${INPUT}" bytes)
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} at build time; do not edit.\n"
  "#include \"bridge/component_bytes.h\"\n\n"
  "namespace kethra::bridge {\nnamespace {\n"
  "constexpr std::uint8_t kComponentDll[] = {\n${bytes}\n};\n"
  "}  // namespace\n\n"
  "std::span<const std::uint8_t> ComponentDllBytes() { return kComponentDll; }\n\n"
  "}  // namespace kethra::bridge\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
