# zlib and minizip on both builds; GoogleTest for the tests.
if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
endif()
find_package(ZLIB REQUIRED)

if(WIN32)
  # Debian ships no MinGW minizip: scripts/setup.sh fetches Debian's minizip
  # source package into the build tree and we compile its reader and writer here.
  set(KETHRA_MINIZIP_SOURCE "" CACHE PATH "Unpacked minizip sources (folder holding unzip.c)")
  if(NOT EXISTS "${KETHRA_MINIZIP_SOURCE}/unzip.c")
    message(FATAL_ERROR "minizip sources not found at '${KETHRA_MINIZIP_SOURCE}': run scripts/setup.sh")
  endif()
  add_library(minizip STATIC
    ${KETHRA_MINIZIP_SOURCE}/ioapi.c
    ${KETHRA_MINIZIP_SOURCE}/iowin32.c
    ${KETHRA_MINIZIP_SOURCE}/unzip.c
    ${KETHRA_MINIZIP_SOURCE}/zip.c)
  target_compile_options(minizip PRIVATE -w)
  target_compile_definitions(minizip PRIVATE NOCRYPT NOUNCRYPT)
  target_include_directories(minizip SYSTEM PUBLIC ${KETHRA_MINIZIP_SOURCE})
  target_link_libraries(minizip PUBLIC ZLIB::ZLIB)
  add_library(minizip::minizip ALIAS minizip)
else()
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
  add_library(minizip::minizip ALIAS PkgConfig::MINIZIP)
endif()

if(KETHRA_TESTS)
  if(WIN32)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(t gtest gtest_main gmock gmock_main)
      # <chrono> holds a literal that GBK cannot encode; the test framework needs no GBK.
      target_compile_options(${t} PRIVATE -w -fexec-charset=UTF-8)
      if(NOT TARGET GTest::${t})
        add_library(GTest::${t} ALIAS ${t})
      endif()
    endforeach()
  else()
    find_package(GTest REQUIRED)
  endif()
endif()
