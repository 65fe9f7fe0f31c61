#pragma once
// Scrambling and unscrambling of "ZSDK.DAT" and its body text "N,name,module,name,module,...".
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zsdkdat {

struct ModulePair {
  std::string reported_name;  // the model name as the camera reports it
  std::string module_name;    // "KVnnnn"
  bool operator==(const ModulePair&) const = default;
};

// Byte permutation of one phase, in the reading direction, and its inverse for the writer.
uint64_t ByteSwap(uint64_t word, int phase);
uint64_t ByteUnswap(uint64_t word, int phase);

// A whole file image for the body text.
std::vector<uint8_t> Scramble(std::string_view text, uint64_t per_file_value, uint64_t time_value);

struct Decoded {
  std::string text;
  uint64_t per_file_value = 0;
  uint64_t time_value = 0;
};
// nullopt when the image is shorter than the header, larger than the bound or lacks the signature.
std::optional<Decoded> Decode(std::span<const uint8_t> image);

// Body text of the pairs, and back. Parsing is strict: the count must match the fields, every
// field is printable and bounded; anything else is nullopt.
std::string FormatPairs(const std::vector<ModulePair>& pairs);
std::optional<std::vector<ModulePair>> ParsePairs(std::string_view text);

}  // namespace zsdkdat
