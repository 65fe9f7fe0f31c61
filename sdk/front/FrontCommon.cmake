# Sources of the front's model-common operations, added to ZAMOAPI.bundle by CMakeLists.txt.
set(FRONT_COMMON_DIR ${CMAKE_CURRENT_LIST_DIR})
set(FRONT_COMMON_SOURCES
  ${FRONT_COMMON_DIR}/release/release_commands.cpp
  ${FRONT_COMMON_DIR}/release/zsdk_release.cpp
  ${FRONT_COMMON_DIR}/images/image_commands.cpp
  ${FRONT_COMMON_DIR}/images/deletion_wait.cpp
  ${FRONT_COMMON_DIR}/images/zsdk_images.cpp
  ${FRONT_COMMON_DIR}/polling/camera_property_polling.cpp
  ${FRONT_COMMON_DIR}/polling/changed_property.cpp
  ${FRONT_COMMON_DIR}/polling/zsdk_changed_property.cpp
  ${FRONT_COMMON_DIR}/polling/user_events.cpp
  ${FRONT_COMMON_DIR}/devinfo/device_commands.cpp ${FRONT_COMMON_DIR}/devinfo/zsdk_device_info.cpp
  ${FRONT_COMMON_DIR}/raw/raw_commands.cpp ${FRONT_COMMON_DIR}/raw/zsdk_raw.cpp
  ${FRONT_COMMON_DIR}/custom/custom_setting_command.cpp ${FRONT_COMMON_DIR}/custom/zsdk_custom_setting.cpp
  ${FRONT_COMMON_DIR}/common/setting_params.cpp ${FRONT_COMMON_DIR}/common/setting_commands.cpp ${FRONT_COMMON_DIR}/common/zsdk_settings.cpp)
