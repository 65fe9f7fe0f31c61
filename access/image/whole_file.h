#pragma once
// A file read whole into memory through the platform layer's file calls.
#include <cstdint>
#include <memory>

namespace access_image {

struct WholeFile {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::uint32_t size = 0;
};

// False for a missing, empty or unreadable file, one of 4 GiB or more, or no memory for it.
bool ReadWholeFile(const char* path, WholeFile& file);

}  // namespace access_image
