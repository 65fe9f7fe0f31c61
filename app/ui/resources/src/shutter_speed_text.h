#pragma once
// English texts of shutter-speed keys, read back from the key: the camera layer builds these keys
// from the speed's text ("/" as "_", "." as "P", no seconds mark), so the key says what to show.
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// "KVCamera_ShutterSpeed_1_125" gives 1/125, "..._1P3" 1.3", "..._35S" 35", "..._2M" 2'00", "..._BULB"
// BULB; the fine-speed and second-code-set prefixes the same. Nothing for any other key.
std::optional<std::string> ShutterSpeedText(std::string_view key);

}  // namespace ui
