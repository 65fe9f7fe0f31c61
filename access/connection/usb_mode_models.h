#pragma once
// The model names the USB-mode message tries, in order, and the one shown when none matches.
#include <string>
#include <vector>

struct UsbModeModelList {
  std::vector<std::string> names;
  std::string fallback;
};

// The list for the current option word (the shorter one with option bit 0x10).
UsbModeModelList UsbModeModels();
