#include "camsim_journal.h"

#include <cinttypes>
#include <cstdio>

namespace sim {

namespace {
std::string Hex(uint64_t v, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*" PRIX64, digits, v);
  return text;
}

struct ValueText {
  std::string operator()(int64_t v) const { return std::to_string(v); }
  std::string operator()(const std::string& s) const {
    std::string quoted = "\"";
    for (const char c : s) {
      // One entry, one line: a string the host wrote cannot break the journal's lines.
      if (c == '"' || c == '\\') quoted += '\\';
      quoted += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return quoted + "\"";
  }
  std::string operator()(const std::vector<uint8_t>& bytes) const {
    std::string text = "bytes";
    char b[4];
    for (const uint8_t v : bytes) {
      std::snprintf(b, sizeof b, " %02x", v);
      text += b;
    }
    return text;
  }
};
}  // namespace

std::string JournalLine(const JournalEntry& entry) {
  if (entry.kind == JournalEntry::Kind::Write) return "write " + Hex(entry.code, 4) + " " + std::visit(ValueText{}, entry.value);
  std::string line = "capture " + Hex(entry.code, 4);
  // A plain capture's value is the variant's empty default; an extended one is code 0 with its code.
  if (const auto* extended = std::get_if<int64_t>(&entry.value); extended && entry.code == 0)
    line += " " + Hex(static_cast<uint64_t>(*extended), 8);
  return line;
}

}  // namespace sim
