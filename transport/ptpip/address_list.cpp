#include "address_list.h"

#include <algorithm>
#include <cctype>

namespace qln::ptpip {
namespace {

// A decimal octet, or -1.
int Octet(const std::string& text) {
  if (text.empty() || text.size() > 3 || !isAllDigit(text)) return -1;
  const int v = std::stoi(text);
  return v <= 255 ? v : -1;
}

// prefix.start .. prefix.end, each pushed once (ListPush), capped at kMaxRangeAddresses.
void ListPush(std::vector<std::string>& out, const std::string& prefix, int start, int end) {
  for (int n = start; n <= end && n - start < static_cast<int>(kMaxRangeAddresses); ++n)
    out.push_back(prefix + "." + std::to_string(n));
}

}  // namespace

std::string StringDell(const std::string& text) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' ' && c != '\t'; });
  return out;
}

std::vector<std::string> StringSplit(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    const size_t at = text.find(delimiter, start);
    if (at == std::string::npos) {
      pieces.push_back(text.substr(start));
      break;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  return pieces;
}

bool isAllDigit(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsValidIPaddr(const std::string& text) {
  const std::vector<std::string> parts = StringSplit(text, '.');
  if (parts.size() != 4 || text.back() == '.') return false;
  return std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return Octet(p) >= 0; });
}

std::vector<std::string> ListChange(const std::vector<std::string>& entries) {
  std::vector<std::string> out;
  const size_t used = std::min(entries.size(), kMaxListEntries);
  for (size_t i = 0; i < used; ++i) {
    const std::string& entry = entries[i];
    const std::vector<std::string> pieces = StringSplit(entry, '.');
    if (pieces.size() == 7) {
      const std::string& fourth = pieces[3];
      const size_t dash = fourth.find('-');
      if (dash == std::string::npos) continue;
      const int start = Octet(fourth.substr(0, dash));
      const int end = Octet(pieces[6]);
      const std::string prefix = pieces[0] + "." + pieces[1] + "." + pieces[2];
      if (start < 0 || end < 0 || !IsValidIPaddr(prefix + ".0")) continue;
      ListPush(out, prefix, start, end);
    } else if (pieces.size() == 3) {
      if (!IsValidIPaddr(entry + ".0")) continue;
      ListPush(out, entry, 1, 254);
    } else {
      out.push_back(entry);
    }
  }
  return out;
}

}  // namespace qln::ptpip
