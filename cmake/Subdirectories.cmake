# capdeck_subdirectories(<folder>...): adds each listed folder of the current source folder, in the
# order given. A listed folder that is missing is a configure error (add_subdirectory's own), and so
# is a child folder with a CMakeLists.txt that the list leaves out: nothing joins or drops out of
# the build without a line saying so.
function(capdeck_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt AND NOT child IN_LIST ARGN)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${child} has a CMakeLists.txt but is not listed in "
        "${CMAKE_CURRENT_LIST_FILE}: add a line for it")
    endif()
  endforeach()
  foreach(dir IN LISTS ARGN)
    add_subdirectory(${dir})
  endforeach()
endfunction()
