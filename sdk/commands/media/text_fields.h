#pragma once
// Comma-separated number texts of the vendor properties: field access and the decimal readings.
#include <cstdint>
#include <optional>
#include <string_view>

namespace commands {

// The index-th field (from 0) of text split at sep; nullopt when the field does not exist or is empty.
std::optional<std::string_view> NonEmptyField(std::string_view text, char sep, unsigned index);

// Decimal readings as the string tool does them: leading blanks and a sign allowed, digits until the
// first other character, wrapped to 32 bits.
int32_t DecimalToInt(std::string_view field);
uint32_t DecimalToUInt(std::string_view field);

}  // namespace commands
