# kethra_file_as_initializer(<file> <out-var>): the file's bytes as the body of
# a C++ byte array, "0xab," per byte, 24 bytes a line. An empty file is an
# error: every file we carry has content. Used by the build-time embedders.
function(kethra_file_as_initializer file out_var)
  file(READ "${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  if(hex_length EQUAL 0)
    message(FATAL_ERROR "${file} is empty")
  endif()
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){24})" "\\1\n" bytes "${bytes}")
  set(${out_var} "${bytes}" PARENT_SCOPE)
endfunction()
