#pragma once
// The host's version text ("major.minor.patch", fields missing count 0) and what it decides: HEIF
// files go to the host unless a readable version is older than the minimum that takes them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

using HostVersion = std::array<long, 3>;

// Up to three decimal fields split at "."; nothing else may follow a field. Read in place: a text of
// any length the channel carries is looked at, never copied.
std::optional<HostVersion> ParseHostVersion(std::string_view text);
// The minimum "0.0.0" means no host version takes HEIF: every readable version turns it off.
bool HeifTransferForHostVersion(std::optional<std::string_view> version, std::string_view minimum = "0.0.0");
