#pragma once
// Movie capacity (property 0xD2FB): a PTP string of three comma-separated texts, CF card, SD card, SSD.
#include <cstddef>
#include <cstdint>

namespace commands {

inline constexpr size_t kMovieCapacityBufferSize = 513;
inline constexpr size_t kMovieCapacityTextSize = 256;

// Converts the received PTP string and copies its three fields into the 256-byte outputs (at most 255
// characters and a terminator each). A missing or empty field gives SDK error 4 with the outputs before
// it already written; a string running past the received bytes gives SDK error 4 and writes nothing.
uint32_t SplitMovieCapacity(const uint8_t* data, size_t received, char* cf, char* sd, char* ssd);

}  // namespace commands
