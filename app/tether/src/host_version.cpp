/*
 * Reads dotted version texts into three numbers and decides from them whether HEIF transfer
 * applies; a missing or unreadable host version allows it, while an unreadable or all-zero minimum
 * refuses it once the host version has been read.
 */
#include "tether/host_version.h"

#include <charconv>

std::optional<HostVersion> ParseHostVersion(std::string_view text) {
  HostVersion fields{0, 0, 0};
  std::size_t start = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t dot = text.find('.', start);
    const std::string_view field = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // from_chars would accept a leading minus, so the first character must be a digit.
    if (field.empty() || field[0] < '0' || field[0] > '9') return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    fields[i] = value;
    if (dot == std::string_view::npos) return fields;
    start = dot + 1;
  }
  return std::nullopt;  // a fourth field
}

bool HeifTransferForHostVersion(std::optional<std::string_view> version, std::string_view minimum) {
  if (!version) return true;
  const std::optional<HostVersion> host = ParseHostVersion(*version);
  if (!host) return true;
  const std::optional<HostVersion> least = ParseHostVersion(minimum);
  if (!least || *least == HostVersion{0, 0, 0}) return false;
  // Compared field by field: 14.10 is {14, 10, 0} and beats 14.9.3.
  return *host >= *least;
}
