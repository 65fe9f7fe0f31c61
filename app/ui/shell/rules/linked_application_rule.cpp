#include "shell/linked_application_rule.h"

#include <algorithm>
#include <cctype>

const char* const QMZBundleIdentifier = "qmz.rawconverter";
const char* const kQMZMinimumVersion = "4.3.0.0";
const char* const kQMZJPEGOption = "-tethered jpeg";
const char* const kQMZRAWOption = "-tethered raw";

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Two runs of digits by their value, without converting them (a run may be longer than any integer).
int CompareDigitRuns(std::string_view a, std::string_view b) {
  auto significant = [](std::string_view run) {
    const std::size_t first = run.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view() : run.substr(first);
  };
  a = significant(a);
  b = significant(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::size_t DigitRunEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && IsDigit(text[from])) ++from;
  return from;
}

}  // namespace

int CompareVersionStrings(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::size_t ie = DigitRunEnd(a, i), je = DigitRunEnd(b, j);
      if (const int c = CompareDigitRuns(a.substr(i, ie - i), b.substr(j, je - j))) return c;
      i = ie;
      j = je;
      continue;
    }
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

bool IsQMZConverter(std::string_view identifier) {
  const std::string_view mark = QMZBundleIdentifier;
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  return std::search(identifier.begin(), identifier.end(), mark.begin(), mark.end(),
                     [&](char x, char y) { return lower(x) == lower(y); }) != identifier.end();
}

bool IsQMZVersionAccepted(const std::optional<std::string>& version) {
  return !version || CompareVersionStrings(*version, kQMZMinimumVersion) >= 0;
}
