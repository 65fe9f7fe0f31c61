#include "datafile/model_list.h"

#include <algorithm>
#include <functional>

#include "datafile/module_name.h"
#include "datafile/zsdk_dat_format.h"

namespace zsdkdat {
namespace {

constexpr std::string_view kProductTag = "PRODUCT_ID_";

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

bool IsProductTag(std::string_view tag) { return tag.substr(0, kProductTag.size()) == kProductTag; }

// "PRODUCT_ID_" and exactly three digits; 0 otherwise.
int ProductNumber(std::string_view tag) {
  const std::string_view digits = tag.substr(kProductTag.size());
  if (digits.size() != 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  return (digits[0] - '0') * 100 + (digits[1] - '0') * 10 + (digits[2] - '0');
}

// Each line that is neither empty nor a comment, split into its first word and the rest; the
// callback returns false to stop (having set the error).
bool ForEachLine(std::string_view text, std::string* error,
                 const std::function<bool(int line_no, std::string_view tag, std::string_view name)>& visit) {
  int line_no = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t nl = text.find('\n', start);
    std::string_view line = Trim(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    ++line_no;
    start = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    if (line.empty() || line.front() == '#') continue;
    std::size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos) return Fail(error, line_no, "no model name");
    std::string_view name = Trim(line.substr(gap));
    if (name.empty() || name.size() > kMaxNameLength) return Fail(error, line_no, "model name empty or too long");
    for (char c : name) {
      if (c == ',' || c < 0x20 || c > 0x7E) return Fail(error, line_no, "model name holds a comma or a non-printable character");
    }
    if (!visit(line_no, line.substr(0, gap), name)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ModulePair>> ParseModelList(std::string_view text, std::string* error) {
  std::vector<ModulePair> pairs;
  const bool ok = ForEachLine(text, error, [&](int line_no, std::string_view module, std::string_view name) {
    if (IsProductTag(module)) return true;
    if (!IsModuleName(module)) return Fail(error, line_no, "module name is not KV and four digits");
    if (pairs.size() == kMaxPairs) return Fail(error, line_no, "too many pairs");
    pairs.push_back({std::string(name), std::string(module)});
    return true;
  });
  if (!ok) return std::nullopt;
  return pairs;
}

std::optional<std::vector<ProductEntry>> ParseProductEntries(std::string_view text, int entry_count,
                                                             std::string* error) {
  const auto pairs = ParseModelList(text, error);
  if (!pairs) return std::nullopt;
  std::vector<ProductEntry> entries(entry_count > 0 ? static_cast<std::size_t>(entry_count) : 0);
  const bool ok = ForEachLine(text, error, [&](int line_no, std::string_view tag, std::string_view name) {
    if (!IsProductTag(tag)) return true;
    const int number = ProductNumber(tag);
    if (number < 1 || number > entry_count) return Fail(error, line_no, "product entry number out of range");
    ProductEntry& entry = entries[static_cast<std::size_t>(number - 1)];
    if (entry.number != 0) return Fail(error, line_no, "product entry given twice");
    const bool listed = std::any_of(pairs->begin(), pairs->end(), [&](const ModulePair& p) { return p.reported_name == name; });
    if (!listed) return Fail(error, line_no, "product entry names a model no module line lists");
    const bool taken = std::any_of(entries.begin(), entries.end(), [&](const ProductEntry& e) { return e.model_name == name; });
    if (taken) return Fail(error, line_no, "two product entries name one model");
    entry = {number, std::string(name)};
    return true;
  });
  if (!ok) return std::nullopt;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].number == 0) {
      if (error) *error = "product entry " + std::to_string(i + 1) + " is missing";
      return std::nullopt;
    }
  }
  return entries;
}

}  // namespace zsdkdat
