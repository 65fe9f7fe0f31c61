#include "tether/host_version.h"

#include <cerrno>
#include <cstdlib>

std::optional<HostVersion> ParseHostVersion(const std::string& text) {
  HostVersion fields{0, 0, 0};
  std::size_t start = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t dot = text.find('.', start);
    const std::string field = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (field.empty() || field[0] < '0' || field[0] > '9') return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(field.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return std::nullopt;
    fields[i] = value;
    if (dot == std::string::npos) return fields;
    start = dot + 1;
  }
  return std::nullopt;  // a fourth field
}

bool HeifTransferForHostVersion(const std::optional<std::string>& version, const std::string& minimum) {
  if (!version) return true;
  const std::optional<HostVersion> host = ParseHostVersion(*version);
  if (!host) return true;
  const std::optional<HostVersion> least = ParseHostVersion(minimum);
  if (!least || *least == HostVersion{0, 0, 0}) return false;
  return *host >= *least;
}
