# capdeck_model_module(<module> ROWS <row table> SOURCES <family descriptor sources...>)
# Builds <module>.bundle in the application's resources: the standard-shape exports and the API
# info table generated from the row table, the family's descriptor, and the shared libraries.
# The export list and version script are written at build time from the same table.
set(CAPDECK_MODULE_FRAME_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")

function(capdeck_model_module module)
  cmake_parse_arguments(M "" "ROWS" "SOURCES" ${ARGN})
  get_filename_component(rows ${M_ROWS} ABSOLUTE)
  set(frame ${CAPDECK_MODULE_FRAME_DIR})

  set(writer ${module}_export_writer)
  add_executable(${writer} ${frame}/gen/print_exports.cpp)
  target_include_directories(${writer} PRIVATE ${frame}/include)
  target_compile_definitions(${writer} PRIVATE MODULE_ROWS_FILE="${rows}")

  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${module}.exports)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${module}.version)
  add_custom_command(OUTPUT ${exports} ${script}
    COMMAND ${writer} ${exports} ${script}
    DEPENDS ${writer} ${rows}
    COMMENT "Export list of ${module}")
  add_custom_target(${module}_exports DEPENDS ${exports} ${script})

  add_bundle(${module} NAME ${module} DESTINATION ${CAPDECK_RESOURCES}
    SOURCES ${frame}/gen/module_table.cpp ${M_SOURCES}
    LIBS sdk_module)
  target_compile_definitions(${module} PRIVATE MODULE_ROWS_FILE="${rows}")
  add_dependencies(${module} ${module}_exports)
  capdeck_hidden(${module})
  target_link_options(${module} PRIVATE
    "-Wl,--version-script=${script}" "-Wl,-Bsymbolic" "-Wl,--no-undefined")
  set_property(TARGET ${module} APPEND PROPERTY LINK_DEPENDS ${script})
  set_property(TARGET ${module} PROPERTY CAPDECK_EXPORTS_FILE ${exports})
  set_property(TARGET ${module} PROPERTY CAPDECK_MODULE_ROWS ${rows})
  capdeck_export_test(${module})
endfunction()
