// Two version texts (split at the first zero byte): the comparison is antisymmetric and never reads
// a digit run into an integer that could overflow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/linked_application_rule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t split = all.find('\0');
  const std::string_view a = all.substr(0, split);
  const std::string_view b = split == std::string_view::npos ? std::string_view() : all.substr(split + 1);
  if (CompareVersionStrings(a, b) != -CompareVersionStrings(b, a)) std::abort();
  if (CompareVersionStrings(a, a) != 0) std::abort();
  return 0;
}
