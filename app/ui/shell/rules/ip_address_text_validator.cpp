#include "shell/ip_address_text_validator.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kGroups = 4;
constexpr int kLargestGroup = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The four groups are required: an address with a dot at its end, a fifth group or no text at all
// is no address the camera can be asked at.
bool IPAddressTextValidator::validate(std::string_view text) {
  std::size_t at = 0;
  for (int group = 0; group < kGroups; ++group) {
    if (group > 0) {
      if (at >= text.size() || text[at] != '.') return false;
      ++at;
    }
    const std::size_t start = at;
    int value = 0;
    // At most three digits are read, so the value stays small.
    while (at < text.size() && IsDigit(text[at]) && at - start < 3) value = value * 10 + (text[at++] - '0');
    const std::size_t digits = at - start;
    if (digits == 0 || value > kLargestGroup) return false;
    if (digits > 1 && text[start] == '0') return false;  // leading zero
  }
  return at == text.size();
}

bool checkInputIPAddressText(std::string_view text) {
  return text.size() <= IPAddressTextValidator::kMaxLength && IPAddressTextValidator::validate(text);
}

std::string FilterIPAddressText(std::string_view text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return IsDigit(c) || c == '.'; });
  return out;
}
