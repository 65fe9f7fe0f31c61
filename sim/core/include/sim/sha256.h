#pragma once
// SHA-256 of served bytes, so a test can prove a saved file is the image the camera handed out.
#include <cstdint>
#include <span>
#include <string>

#include "sim/byte_source.h"

namespace sim {

// Lower-case hex digests.
std::string Sha256Hex(std::span<const uint8_t> bytes);
std::string Sha256Hex(const ByteSource& source);
// The digest of a file's bytes; empty when it cannot be read.
std::string Sha256OfFile(const std::string& path);

}  // namespace sim
