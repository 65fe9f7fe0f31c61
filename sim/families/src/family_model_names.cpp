// The family of a reported model name, by the pairs of the one model list (written at configure
// time from sdk/front/models.txt).
#include <algorithm>
#include <iterator>
#include <string_view>

#include "sim/families/family_models.h"

namespace sim::families {
namespace {

struct ModelName {
  int family;
  std::string_view name;
};

constexpr ModelName kModelNames[] = {
#include "family_model_names.inc"
};

}  // namespace

std::optional<int> FamilyOfModel(const std::string& model) {
  // The first pair naming a model wins, as in the front's data file.
  const auto it = std::find_if(std::begin(kModelNames), std::end(kModelNames),
                               [&](const ModelName& pair) { return pair.name == model; });
  if (it == std::end(kModelNames)) return std::nullopt;
  return it->family;
}

}  // namespace sim::families
