#pragma once
// Line reading, writing and matching shared by the profile reader and writer.
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The profile opened for reading when it is a regular file; otherwise null with errno set (ENOENT
// when there is nothing at the path, EISDIR for a folder or any other kind of file).
File OpenProfileForReading(const char* path);

// One line without its line feed, carriage returns dropped; false at the end when nothing was read.
// Zero bytes are kept.
bool ReadProfileLine(std::FILE* file, std::string& line);

// The line's bytes (zero bytes included) and a line feed.
void WriteProfileLine(std::FILE* file, const std::string& line);

// Closes a file that was written; false when any of its writes, its flush or its close failed.
bool CloseWritten(File& file);

// True when the text could end a line or hide part of one: a line feed or a carriage return.
bool HoldsLineBreak(const char* text);

inline std::string SectionHeader(const char* section) { return std::string("[") + section + "]"; }

// A line matches a key when it begins with the key's characters; empty keys never match.
inline bool LineMatchesKey(const std::string& line, const char* key) {
  const std::string k = key ? key : "";
  return !k.empty() && line.compare(0, k.size(), k) == 0;
}

}  // namespace platform
