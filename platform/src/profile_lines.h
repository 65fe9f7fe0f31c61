#pragma once
// Line reading and matching shared by the profile reader and writer.
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One line without its line feed, carriage returns dropped; false at the end when nothing was read.
bool ReadProfileLine(std::FILE* file, std::string& line);

inline std::string SectionHeader(const char* section) { return std::string("[") + section + "]"; }

// A line matches a key when it begins with the key's characters; empty keys never match.
inline bool LineMatchesKey(const std::string& line, const char* key) {
  const std::string k = key ? key : "";
  return !k.empty() && line.compare(0, k.size(), k) == 0;
}

}  // namespace platform
