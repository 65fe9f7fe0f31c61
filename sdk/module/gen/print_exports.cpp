// Build-time writer of a module's export list and version script from its row table: every
// function the table names (with or without a row) plus the hooks every module carries.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ExportedNames() {
  std::vector<std::string> names;
#define CAP(row, code, name, ...) names.push_back(#name);
#define RANGE_CAP(row, code, name, ...) names.push_back(#name);
#define SET(row, code, name, ...) names.push_back(#name);
#define PLAIN_SET(row, code, name, ...) names.push_back(#name);
#define GET(row, code, name, ...) names.push_back(#name);
#define CONV_SET(row, code, name, ...) names.push_back(#name);
#define CONV_GET(row, code, name, ...) names.push_back(#name);
#define FUNC(row, code, name, ...) names.push_back(#name);
#include MODULE_ROWS_FILE
#define MODULE_HOOK(name) names.push_back(#name);
#define MODULE_DATA(name) names.push_back(#name);
#include "module/hook_exports.def"
  return names;
}

bool Write(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "w");
  if (!file) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <exports file> <version script>\n", argv[0]);
    return EXIT_FAILURE;
  }
  std::string exports = "# Generated from the module's row table; do not edit.\n";
  std::string script = "{\n  global:\n";
  for (const std::string& name : ExportedNames()) {
    exports += name + "\n";
    script += "    " + name + ";\n";
  }
  script += "  local: *;\n};\n";
  if (!Write(argv[1], exports) || !Write(argv[2], script)) {
    std::perror("write");
    return EXIT_FAILURE;
  }
  return 0;
}
