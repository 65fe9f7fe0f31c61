#pragma once
// The readable list behind "ZSDK.DAT" (sdk/front/models.txt): one pair a line, the module name,
// blanks, then the reported model name (which may itself hold blanks); '#' starts a comment line.
// Lines that begin with "PRODUCT_ID_" and three digits instead of a module name give the entries of
// the platform's scrambled model-name table; they name models that module lines list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/zsdk_dat_codec.h"

namespace zsdkdat {

// nullopt with a message naming the line when a line is malformed (bad module name, empty or
// oversized model name, a comma, a character outside printable ASCII). Product lines are checked
// by ParseProductEntries and left out here.
std::optional<std::vector<ModulePair>> ParseModelList(std::string_view text, std::string* error);

// One entry of the model-name table: "PRODUCT_ID_<number> <model name>".
struct ProductEntry {
  int number = 0;  // 1 to the table's entry count
  std::string model_name;
  bool operator==(const ProductEntry&) const = default;
};

// Every entry 1 to entry_count exactly once, in number order. nullopt with a message when the list
// is malformed, a product line is, a number is outside 1 to entry_count, given twice or missing, a
// name is not paired with a module, or two entries name one model.
std::optional<std::vector<ProductEntry>> ParseProductEntries(std::string_view text, int entry_count,
                                                             std::string* error);

}  // namespace zsdkdat
