# The front's own builds of the parameter rules (front::ParamBuild, installed into params::builds at
# load) and its single-value conversions (classes of namespace front). Only ZAMOAPI.bundle and the
# front's own tests link it.
add_library(sdk_front_params OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/param_caps_delivery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_param_for_set_int.cpp
  ${CMAKE_CURRENT_LIST_DIR}/param_value_conversion.cpp)
target_include_directories(sdk_front_params PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(sdk_front_params PUBLIC sdk_core)
capdeck_hidden(sdk_front_params)
