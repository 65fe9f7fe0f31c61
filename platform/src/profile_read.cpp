#include <cstring>
#include <memory>
#include <string>

#include "platform/profile.h"
#include "profile_lines.h"

namespace {

unsigned long CopyCut(const std::string& text, char* out, unsigned long size) {
  if (size == 0) return 0;
  const unsigned long n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return n;
}

}  // namespace

unsigned long GetPrivateProfileString(const char* section, const char* key, const char* defaultValue, char* out,
                                      unsigned long size, const char* path) {
  if (!path || !out) return 0;
  // A folder or any other thing that is not a file reads like a missing file.
  platform::File file = platform::OpenProfileForReading(path);
  if (!file) return 0;
  const std::string fallback = defaultValue ? defaultValue : "";
  if (!section) return CopyCut(fallback, out, size);

  const std::string header = platform::SectionHeader(section);
  std::string line;
  bool inSection = false;
  while (platform::ReadProfileLine(file.get(), line)) {
    if (!inSection) {
      inSection = line == header;
      continue;
    }
    if (!line.empty() && line[0] == '[') break;  // only the first section of that name is searched
    const std::size_t eq = line.rfind('=');
    if (eq != std::string::npos && platform::LineMatchesKey(line, key)) {
      // The caller reads a C string: the value ends at a zero byte, and so does its length.
      const std::string value = line.substr(eq + 1);
      return CopyCut(value.substr(0, value.find('\0')), out, size);
    }
  }
  return CopyCut(fallback, out, size);
}
