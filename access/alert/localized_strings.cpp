#include "alert/localized_strings.h"

#include <fstream>
#include <sstream>

#include "port/bundle.h"

namespace alert {
namespace {

constexpr std::uintmax_t kMaxTableBytes = 1u << 20;

// A quoted text starting at text[i] == '"'; i ends after the closing quote. False when unclosed.
bool QuotedAt(const std::string& text, std::size_t& i, std::string& out) {
  out.clear();
  for (++i; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      ++i;
      return true;
    }
    if (c == '\\' && i + 1 < text.size()) {
      const char e = text[++i];
      out.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
    } else {
      out.push_back(c);
    }
  }
  return false;
}

void SkipBlanks(const std::string& text, std::size_t& i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
}

}  // namespace

StringTable ParseStrings(const std::string& text) {
  StringTable table;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t i = 0;
    SkipBlanks(line, i);
    std::string key, value;
    if (i >= line.size() || line[i] != '"' || !QuotedAt(line, i, key)) continue;
    SkipBlanks(line, i);
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    SkipBlanks(line, i);
    if (i >= line.size() || line[i] != '"' || !QuotedAt(line, i, value)) continue;
    table[key] = value;
  }
  return table;
}

StringTable BundleStrings() {
  const std::filesystem::path file = port::MainBundlePath() / "Contents" / "Resources" / "KorvaneLR_Pro.bundle" /
                                     "Contents" / "Resources" / "Localizable.strings";
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxTableBytes) return {};
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ParseStrings(text.str());
}

std::string Localized(const StringTable& table, const std::string& key) {
  auto it = table.find(key);
  return it == table.end() ? key : it->second;
}

}  // namespace alert
