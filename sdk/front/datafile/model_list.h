#pragma once
// The readable list behind "ZSDK.DAT" (sdk/front/models.txt): one pair a line, the module name,
// blanks, then the reported model name (which may itself hold blanks); '#' starts a comment line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "zsdk_dat_codec.h"

namespace zsdkdat {

// nullopt with a message naming the line when a line is malformed (bad module name, empty or
// oversized model name, a comma, a character outside printable ASCII).
std::optional<std::vector<ModulePair>> ParseModelList(std::string_view text, std::string* error);

}  // namespace zsdkdat
