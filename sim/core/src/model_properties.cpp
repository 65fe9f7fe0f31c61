// Changes to a model's property list before a camera is built from it.
#include <algorithm>

#include "sim/model.h"

namespace sim {

std::optional<PropValue> ReplaceProperty(std::vector<PropertyModel>& properties, PropertyModel model) {
  auto it =
      std::find_if(properties.begin(), properties.end(), [&](const PropertyModel& p) { return p.code == model.code; });
  std::optional<PropValue> kept;
  if (it != properties.end()) {
    kept = it->current;
    properties.erase(it);
  }
  properties.push_back(std::move(model));
  return kept;
}

}  // namespace sim
