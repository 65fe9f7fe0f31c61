# Deliverables keep their macOS names and folder shapes under build/, so paths computed at run time
# ("Contents/Resources", "%sAPI.bundle", "%s/../../../%s") stay right.

set(CAPDECK_APP_DIR      ${CMAKE_BINARY_DIR}/Capdeck.app)
set(CAPDECK_APP_CONTENTS ${CAPDECK_APP_DIR}/Contents)
set(CAPDECK_APP_MACOS    ${CAPDECK_APP_CONTENTS}/MacOS)
set(CAPDECK_RESOURCES    ${CAPDECK_APP_CONTENTS}/Resources)
set(CAPDECK_TOOLS_DIR    ${CMAKE_BINARY_DIR})

set(CAPDECK_CHECK_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/check_exports.sh)
set(CAPDECK_CHECK_ONE_DEFINITION ${CMAKE_CURRENT_LIST_DIR}/check_one_definition.sh)
set(CAPDECK_BUNDLE_PLIST  ${CMAKE_CURRENT_LIST_DIR}/BundleInfo.plist.in)

# The application's own Info.plist: its version and copyright, read through the main bundle.
set(CAPDECK_COPYRIGHT "Copyright © 2026 the Capdeck authors. All rights reserved.")
configure_file(${CMAKE_CURRENT_LIST_DIR}/AppInfo.plist.in ${CAPDECK_APP_CONTENTS}/Info.plist @ONLY)

# The sanitizer build's run-time options and leak suppressions (scripts/lsan.supp), built into every
# test executable.
set(CAPDECK_LSAN_SUPPRESSIONS_FILE ${CMAKE_SOURCE_DIR}/scripts/lsan.supp)
if(CAPDECK_SANITIZE)
  file(READ ${CAPDECK_LSAN_SUPPRESSIONS_FILE} CAPDECK_LSAN_SUPPRESSIONS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp.in ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp @ONLY)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CAPDECK_LSAN_SUPPRESSIONS_FILE})
endif()

# Code that ends up in a deliverable shared object hides everything by default.
function(capdeck_hidden target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    POSITION_INDEPENDENT_CODE ON)
endfunction()

# Export exactly the names listed in EXPORTS_FILE (one per line, '#' comments) and bind our own
# symbols inside the object, so each deliverable keeps its own copy of shared code and statics.
function(capdeck_exports target exports_file)
  get_filename_component(exports_file ${exports_file} ABSOLUTE)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.version)
  file(STRINGS ${exports_file} names REGEX "^[A-Za-z_][A-Za-z0-9_]*$")
  set(body "{\n  global:\n")
  foreach(n IN LISTS names)
    string(APPEND body "    ${n};\n")
  endforeach()
  string(APPEND body "  local: *;\n};\n")
  file(GENERATE OUTPUT ${script} CONTENT "${body}")
  capdeck_hidden(${target})
  target_link_options(${target} PRIVATE
    "-Wl,--version-script=${script}" "-Wl,-Bsymbolic" "-Wl,--no-undefined")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports_file})
  set_property(TARGET ${target} PROPERTY CAPDECK_EXPORTS_FILE ${exports_file})
endfunction()

# Something the application loads by path at run time (a bundle, a module, a transport, ZSDK.DAT, a
# tool it starts): building the application builds it too, so no build of the application alone
# starts without the pieces it looks for.
function(capdeck_app_part target)
  set_property(GLOBAL APPEND PROPERTY CAPDECK_APP_PARTS ${target})
endfunction()

# A plain shared object under an exact file name (for example "QLNPTPIP.dylib") in DESTINATION.
function(add_dylib target)
  cmake_parse_arguments(A "" "FILE;DESTINATION;EXPORTS" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${A_FILE}
    LIBRARY_OUTPUT_DIRECTORY ${A_DESTINATION}
    NO_SONAME ON)
  if(A_LIBS)
    target_link_libraries(${target} PRIVATE ${A_LIBS})
  endif()
  if(A_EXPORTS)
    capdeck_exports(${target} ${A_EXPORTS})
  endif()
  capdeck_link_map(${target})
endfunction()

# A loadable bundle: DESTINATION/NAME.bundle/Contents/MacOS/NAME plus Contents/Info.plist.
function(add_bundle target)
  cmake_parse_arguments(A "" "NAME;DESTINATION;EXPORTS;VERSION" "SOURCES;LIBS" ${ARGN})
  if(NOT A_VERSION)
    set(A_VERSION ${PROJECT_VERSION})
  endif()
  set(contents ${A_DESTINATION}/${A_NAME}.bundle/Contents)
  add_library(${target} MODULE ${A_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${A_NAME}
    LIBRARY_OUTPUT_DIRECTORY ${contents}/MacOS)
  if(A_LIBS)
    target_link_libraries(${target} PRIVATE ${A_LIBS})
  endif()
  if(A_EXPORTS)
    capdeck_exports(${target} ${A_EXPORTS})
  endif()
  capdeck_link_map(${target})
  set(BUNDLE_NAME ${A_NAME})
  set(BUNDLE_VERSION ${A_VERSION})
  set(BUNDLE_PACKAGE_TYPE BNDL)
  configure_file(${CAPDECK_BUNDLE_PLIST} ${contents}/Info.plist @ONLY)
endfunction()

# The linker's map of a deliverable (the objects and archive members its link took), beside it in
# the build tree, for the one-definition test.
function(capdeck_link_map target)
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  target_link_options(${target} PRIVATE "-Wl,-Map=${map}")
  set_property(TARGET ${target} PROPERTY CAPDECK_LINK_MAP ${map})
endfunction()

# A test that each class in the deliverable is defined once (cmake/check_one_definition.sh).
function(capdeck_one_definition_test target)
  get_property(map TARGET ${target} PROPERTY CAPDECK_LINK_MAP)
  add_test(NAME one_definition.${target}
    COMMAND bash ${CAPDECK_CHECK_ONE_DEFINITION} ${map} ${CMAKE_BINARY_DIR})
endfunction()

# A test that the deliverable's dynamic exports are exactly its exports file.
function(capdeck_export_test target)
  get_property(exports_file TARGET ${target} PROPERTY CAPDECK_EXPORTS_FILE)
  add_test(NAME exports.${target}
    COMMAND bash ${CAPDECK_CHECK_EXPORTS} $<TARGET_FILE:${target}> ${exports_file} ${ARGN})
endfunction()

# A GoogleTest executable whose cases run as separate ctest tests against the real build tree. With
# WHOLE (or CAPDECK_WHOLE_BINARY_TESTS set in the folder, as tests/e2e does) the binary is also one
# test "whole.<target>" labelled "whole": every case in one process, so state one case leaves behind
# shows in another. The default test presets leave those out; the "whole" preset runs them, and the
# "all" preset runs them among the cases, first, as they take longest.
function(capdeck_gtest target)
  # QT: an offscreen Qt application runs the tests (capdeck_ui_test_main holds main()).
  cmake_parse_arguments(A "WHOLE;QT" "TIMEOUT" "SOURCES;LIBS;DEPENDS;ENV" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_executable(${target} ${A_SOURCES})
  if(A_QT)
    set(test_main capdeck_ui_test_main)
    list(APPEND A_ENV "QT_QPA_PLATFORM=offscreen")
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest ${test_main} GTest::gmock Threads::Threads capdeck_test_support ${A_LIBS})
  target_compile_definitions(${target} PRIVATE
    CAPDECK_BUILD_DIR="${CMAKE_BINARY_DIR}"
    CAPDECK_APP_DIR="${CAPDECK_APP_DIR}"
    CAPDECK_RESOURCES="${CAPDECK_RESOURCES}"
    CAPDECK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(A_DEPENDS)
    add_dependencies(${target} ${A_DEPENDS})
  endif()
  if(CAPDECK_SANITIZE)
    # Leaks checked at exit, with the system libraries' own set aside, however the test is started.
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/sanitizer_defaults.cpp)
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${A_TIMEOUT} ENVIRONMENT "CAPDECK_MAIN_BUNDLE=${CAPDECK_APP_DIR};${A_ENV}")
  if(A_WHOLE OR CAPDECK_WHOLE_BINARY_TESTS)
    add_test(NAME whole.${target} COMMAND ${target})
    set_tests_properties(whole.${target} PROPERTIES
      LABELS whole TIMEOUT 1800 COST 1000 ENVIRONMENT "CAPDECK_MAIN_BUNDLE=${CAPDECK_APP_DIR};${A_ENV}")
  endif()
endfunction()
