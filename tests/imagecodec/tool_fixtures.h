#pragma once
// Files made at test time by the independent tools: JPEGs from libturbojpeg, tagged by exiftool,
// and exiftool's own dump of them (-j -n -G1 -D), parsed into one value per group and tag.
#include <stdlib.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "byte_builders.h"
#include "temp_dir.h"

#ifndef EXIFTOOL_PROGRAM
#define EXIFTOOL_PROGRAM ""
#endif

inline bool HaveExiftool() { return std::string(EXIFTOOL_PROGRAM).size() > 0 && ::access(EXIFTOOL_PROGRAM, X_OK) == 0; }

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A baseline JPEG of a colour ramp from libturbojpeg.
inline Bytes TurboJpeg(int width, int height, int subsampling = TJSAMP_420) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(handle, pixels.data(), width, 0, height, TJPF_RGB, &out, &size, subsampling, 85, 0);
  Bytes jpeg(out, out + size);
  tjFree(out);
  tjDestroy(handle);
  return jpeg;
}

// Runs a command line and returns its standard output.
inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

// One tag of exiftool's dump: its number and its value as printed (a JSON number or string).
struct ToolValue {
  std::string text;
  bool isString;
};
using ToolDump = std::map<std::string, std::map<unsigned, ToolValue>>;  // group -> tag -> value

inline ToolDump DumpWithExiftool(const std::string& path) {
  const std::string json = RunCommand(std::string(EXIFTOOL_PROGRAM) + " -j -n -G1 -D -a -u " + Quote(path) + " 2>/dev/null");
  static const std::regex kTag(R"re("([A-Za-z0-9]+):[A-Za-z0-9]+": \{\s*"id": (\d+),\s*"val": ("(?:[^"\\]|\\.)*"|[-+0-9.eE]+)\s*\})re");
  ToolDump dump;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), kTag); it != std::sregex_iterator(); ++it) {
    const std::string value = (*it)[3];
    const bool quoted = value.front() == '"';
    dump[(*it)[1]][static_cast<unsigned>(std::stoul((*it)[2]))] = {quoted ? value.substr(1, value.size() - 2) : value, quoted};
  }
  return dump;
}
