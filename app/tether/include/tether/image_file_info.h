#pragma once
// A setting value paired with the image file of its icon, as the camera-status view lists them
// (for example -1 with "WB_BLANK.png").
#include <cstdint>
#include <string>
#include <utility>

struct ImageFileInfo {
  ImageFileInfo(std::int64_t value, std::string name) : lValue(value), fileName(std::move(name)) {}

  std::int64_t lValue = 0;
  std::string fileName;
};
