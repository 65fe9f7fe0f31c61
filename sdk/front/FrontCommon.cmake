# Sources of the front's model-common operations, added to ZAMOAPI.bundle by CMakeLists.txt.
set(FRONT_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR})
set(FRONT_COMMON_SOURCES
  ${FRONT_COMMON_DIR}/release/release_commands.cpp
  ${FRONT_COMMON_DIR}/release/release_caps.cpp
  ${FRONT_COMMON_DIR}/release/zsdk_release.cpp
  ${FRONT_COMMON_DIR}/images/image_commands.cpp
  ${FRONT_COMMON_DIR}/images/zsdk_images.cpp
  ${FRONT_COMMON_DIR}/polling/changed_property.cpp
  ${FRONT_COMMON_DIR}/polling/zsdk_changed_property.cpp)
set(FRONT_COMMON_INCLUDES ${FRONT_COMMON_DIR}/release ${FRONT_COMMON_DIR}/images ${FRONT_COMMON_DIR}/polling)
