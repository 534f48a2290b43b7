# kethra_add_child_folders(): add_subdirectory for every folder below the
# current one that has a CMakeLists.txt, in name order (tests/ and tools/ hold
# one module's tests or one tool per folder).
function(kethra_add_child_folders)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
