# The KV0023 family's own units: its descriptor, its exports and the commands only it runs.
set(KV0023_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KV0023_SOURCES
  ${KV0023_DIR}/KV0023_family.cpp
  ${KV0023_DIR}/firmware_filename.cpp
  ${KV0023_DIR}/object_transfer_datasets.cpp
  ${KV0023_DIR}/object_transfer_commands.cpp
  ${KV0023_DIR}/camera_state_datasets.cpp
  ${KV0023_DIR}/camera_state_commands.cpp
  ${KV0023_DIR}/family_exports.cpp
  ${KV0023_DIR}/prop_list_decoder.cpp)
