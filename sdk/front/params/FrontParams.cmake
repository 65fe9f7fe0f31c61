# The front's own builds of parameter-class units. An object library: its objects come before the
# archives in every link, so the library's units of the same classes are never pulled in. Only
# ZAMOAPI.bundle and the front's own tests link it.
add_library(sdk_front_params OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/param_caps_delivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_param_for_set_int.cpp
  ${CMAKE_CURRENT_LIST_DIR}/param_value_conversion.cpp)
target_include_directories(sdk_front_params PUBLIC ${CMAKE_CURRENT_LIST_DIR}/.. ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sdk_front_params PUBLIC sdk_params sdk_core)
capdeck_hidden(sdk_front_params)
