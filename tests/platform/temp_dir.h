#pragma once
// A fresh folder per test, removed afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scoped_temp_dir.h"

class TempDir {
 public:
  const std::filesystem::path& path() const { return dir_.path(); }
  std::string file(const std::string& name) const { return (dir_.path() / name).string(); }

 private:
  ScopedTempDir dir_{"capdeck-platform"};
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
