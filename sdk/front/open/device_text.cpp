#include "open/device_text.h"

#include <cstdio>
#include <cstdlib>

namespace front {

bool GetField(std::string_view text, char separator, int index, std::string& out) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    std::size_t sep = text.find(separator, start);
    if (sep == std::string_view::npos) return false;
    start = sep + 1;
  }
  std::size_t end = text.find(separator, start);
  out.assign(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
  return true;
}

DeviceText ParseDeviceText(std::string_view text) {
  DeviceText result;
  auto has = [&](const char* word) { return text.find(word) != std::string_view::npos; };
  std::string field;
  if (has("ENUM") || has("IDEX")) {
    result.kind = DeviceText::Kind::kIndex;
    if (GetField(text, ':', 1, field)) result.index = std::strtol(field.c_str(), nullptr, 10);
  } else if (has("V4IP") || has("IPV4")) {
    result.kind = DeviceText::Kind::kAddress;
    if (GetField(text, ':', 1, field)) result.address = field;
  }
  return result;
}

namespace {
std::string Format(uint32_t a, const char* fmt) {
  char text[32];
  std::snprintf(text, sizeof text, fmt, a & 0xFF, (a >> 8) & 0xFF, (a >> 16) & 0xFF, (a >> 24) & 0xFF);
  return text;
}
}  // namespace

std::string DottedAddress(uint32_t address) { return Format(address, "%u.%u.%u.%u"); }
std::string ZeroPaddedAddress(uint32_t address) { return Format(address, "%03u.%03u.%03u.%03u"); }

}  // namespace front
