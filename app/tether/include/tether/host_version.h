#pragma once
// The host's version text ("major.minor.patch", fields missing count 0) and what it decides: HEIF
// files go to the host unless a readable version is older than the minimum that takes them.
#include <array>
#include <optional>
#include <string>

using HostVersion = std::array<long, 3>;

// Up to three decimal fields split at "."; nothing else may follow a field.
std::optional<HostVersion> ParseHostVersion(const std::string& text);
// The minimum "0.0.0" means no host version takes HEIF: every readable version turns it off.
bool HeifTransferForHostVersion(const std::optional<std::string>& version, const std::string& minimum = "0.0.0");
