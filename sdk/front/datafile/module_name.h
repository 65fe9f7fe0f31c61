#pragma once
// The only module names the front hands to its loader: "KV" followed by four digits. A name that
// came from a camera never reaches the loader unless the data file or the built-in table chose it
// and it has this form, so it can never name a path.
#include <string_view>

namespace zsdkdat {

constexpr bool IsModuleName(std::string_view name) {
  if (name.size() != 6 || name[0] != 'K' || name[1] != 'V') return false;
  for (char c : name.substr(2)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace zsdkdat
