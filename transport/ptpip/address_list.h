#pragma once
// The address list of list-mode discovery: "10.0.0.5, 10.0.0.7-10.0.0.9, 192.168.1, host".
#include <string>
#include <vector>

namespace qln::ptpip {

// Every blank removed.
std::string StringDell(const std::string& text);
// Split at `delimiter`; an empty piece between two delimiters is kept, a trailing one adds none.
std::vector<std::string> StringSplit(const std::string& text, char delimiter);
bool isAllDigit(const std::string& text);
// A dotted quad of four decimal octets, each at most 255.
bool IsValidIPaddr(const std::string& text);
// Expands the first ten entries: ranges a.b.c.d-e.f.g.h (at most kMaxRangeAddresses each), a.b.c
// (a.b.c.1 to a.b.c.254) and single entries, kept as they are.
std::vector<std::string> ListChange(const std::vector<std::string>& entries);

inline constexpr size_t kMaxListEntries = 10;
inline constexpr unsigned kMaxRangeAddresses = 254;

}  // namespace qln::ptpip
