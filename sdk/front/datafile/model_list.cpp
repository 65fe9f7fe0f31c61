#include "model_list.h"

#include "module_name.h"
#include "zsdk_dat_format.h"

namespace zsdkdat {
namespace {

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r";
  std::size_t b = s.find_first_not_of(blanks);
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(blanks);
  return s.substr(b, e - b + 1);
}

bool Fail(std::string* error, int line, const char* what) {
  if (error) *error = "line " + std::to_string(line) + ": " + what;
  return false;
}

}  // namespace

std::optional<std::vector<ModulePair>> ParseModelList(std::string_view text, std::string* error) {
  std::vector<ModulePair> pairs;
  int line_no = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string_view line = Trim(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    ++line_no;
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    if (line.empty() || line.front() == '#') continue;
    std::size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos) return Fail(error, line_no, "no model name"), std::nullopt;
    std::string_view module = line.substr(0, gap);
    std::string_view name = Trim(line.substr(gap));
    if (!IsModuleName(module)) return Fail(error, line_no, "module name is not KV and four digits"), std::nullopt;
    if (name.empty() || name.size() > kMaxNameLength) return Fail(error, line_no, "model name empty or too long"), std::nullopt;
    for (char c : name) {
      if (c == ',' || c < 0x20 || c > 0x7E) return Fail(error, line_no, "model name holds a comma or a non-printable character"), std::nullopt;
    }
    if (pairs.size() == kMaxPairs) return Fail(error, line_no, "too many pairs"), std::nullopt;
    pairs.push_back({std::string(name), std::string(module)});
  }
  return pairs;
}

}  // namespace zsdkdat
