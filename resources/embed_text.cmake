# cmake -DINPUT=<text file> -DOUTPUT=<.cpp> -P embed_text.cmake
# Writes catalogue_text() returning the file's text. The text goes in as a raw
# string literal, so the compiler turns its UTF-8 into GBK like every literal.
file(READ "${INPUT}" content)
string(FIND "${content}" ")kethra_text\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the literal's end marker")
endif()
file(WRITE "${OUTPUT}.tmp" "// Generated from ${INPUT} at build time; do not edit.\n")
file(APPEND "${OUTPUT}.tmp" "#include \"resources/catalogue.h\"\n\nnamespace kethra::resources {\n\n")
file(APPEND "${OUTPUT}.tmp" "std::string_view catalogue_text() {\n  static const char text[] = R\"kethra_text(")
file(APPEND "${OUTPUT}.tmp" "${content}")
file(APPEND "${OUTPUT}.tmp" ")kethra_text\";\n  return {text, sizeof text - 1};\n}\n\n}  // namespace kethra::resources\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
