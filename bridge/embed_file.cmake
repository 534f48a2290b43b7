# cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -P embed_file.cmake
# Writes a C++ source that defines kethra::bridge::ComponentDllBytes() over
# the bytes of INPUT, so the program carries the file it was built with.
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT)
  message(FATAL_ERROR "embed_file.cmake needs INPUT and OUTPUT")
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
if(hex_length EQUAL 0)
  message(FATAL_ERROR "embed_file.cmake: ${INPUT} is empty")
endif()
# "0xab," per byte, 16 bytes a line (CMake's regular expressions have no {n}).
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line)
string(REGEX REPLACE "(${line})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} at build time; do not edit.\n"
  "#include \"bridge/component_bytes.h\"\n\n"
  "namespace kethra::bridge {\nnamespace {\n"
  "constexpr std::uint8_t kComponentDll[] = {\n${bytes}\n};\n"
  "}  // namespace\n\n"
  "std::span<const std::uint8_t> ComponentDllBytes() { return kComponentDll; }\n\n"
  "}  // namespace kethra::bridge\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
