#include "media/text_fields.h"

namespace commands {

std::optional<std::string_view> NonEmptyField(std::string_view text, char sep, unsigned index) {
  size_t start = 0;
  for (unsigned i = 0; i < index; ++i) {
    const size_t next = text.find(sep, start);
    if (next == std::string_view::npos) return std::nullopt;
    start = next + 1;
  }
  const size_t end = text.find(sep, start);
  const std::string_view field = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  if (field.empty()) return std::nullopt;
  return field;
}

uint32_t DecimalToUInt(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
  uint32_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) value = value * 10u + static_cast<uint32_t>(field[i] - '0');
  return negative ? 0u - value : value;
}

int32_t DecimalToInt(std::string_view field) { return static_cast<int32_t>(DecimalToUInt(field)); }

}  // namespace commands
