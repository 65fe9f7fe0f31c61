#pragma once
// The panel's value lists as the camera gives them: names and values, used up to their common length.
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

namespace camctl_lists {

using Names = std::vector<std::string>;
using Values = std::vector<long>;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::size_t Common(const Names& names, const Values& values) { return std::min(names.size(), values.size()); }

}  // namespace camctl_lists
