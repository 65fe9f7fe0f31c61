// The address check on any text: a valid answer must be a real dotted quad.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shell/ip_address_text_validator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bool valid = checkInputIPAddressText(text);
  if (valid && (text.size() > IPAddressTextValidator::kMaxLength || text.size() < 7)) std::abort();
  if (FilterIPAddressText(text).size() > text.size()) std::abort();
  return 0;
}
