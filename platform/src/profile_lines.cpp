#include "profile_lines.h"

#include <cstring>

#include "platform/profile.h"

namespace platform {

bool ReadProfileLine(std::FILE* file, std::string& line) {
  line.clear();
  bool any = false;
  for (int c; (c = std::fgetc(file)) != EOF;) {
    any = true;
    if (c == '\n') return true;
    if (c != '\r') line += static_cast<char>(c);
  }
  return any;
}

}  // namespace platform

bool read_line(std::FILE* file, char* line) {
  std::string text;
  if (!file || !line || !platform::ReadProfileLine(file, text)) return false;
  const std::size_t n = text.size() < kProfileLineSize - 1 ? text.size() : kProfileLineSize - 1;
  std::memcpy(line, text.data(), n);
  line[n] = '\0';
  return true;
}
