# kethra_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>: Windows only])
# One GoogleTest binary. Native: each case is a CTest test. Windows: the binary
# runs under Wine as one CTest test labelled "wine".
include(GoogleTest)
function(kethra_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(WIN32)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS "wine;${ARG_LABELS}" TIMEOUT 600)
  else()
    # Discovered cases carry one label: the discovery script cannot hold a list.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native TIMEOUT 300)
  endif()
endfunction()
