# The system, maintenance, display, media, playback and state blocks of the module frame.
target_sources(sdk_module PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/action_categories.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unsigned_read.cpp
  ${CMAKE_CURRENT_LIST_DIR}/system_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/media.cpp
  ${CMAKE_CURRENT_LIST_DIR}/playback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maintenance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lens_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/accessory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie_monitoring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie_image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/range_ends.cpp
  ${CMAKE_CURRENT_LIST_DIR}/camera_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie_ranges.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie_focus_guides.cpp
  ${CMAKE_CURRENT_LIST_DIR}/movie_recording.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cloud_transfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/transparent_frame.cpp)
