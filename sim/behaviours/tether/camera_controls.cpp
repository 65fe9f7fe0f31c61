/*
 * Gives a camera model the control properties a tethering host writes, taking their lists from the
 * constants in the header. Each one goes through ReplaceProperty, and only the live-view zoom
 * carries over a value the config already held.
 */
#include "sim/tether/camera_controls.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace sim::tether {
namespace {

using T = ptp::DataType;

}  // namespace

void AddCameraControls(CameraConfig& config) {
  std::vector<PropValue> codes(std::begin(kExtendedReleaseCodes), std::end(kExtendedReleaseCodes));
  // The starting value 0 is not among the listed codes, and TakesUnlisted lets a host write others
  // too.
  ReplaceProperty(config.properties,
                  PropertyModel::Integer(kExtendedCaptureFunction, T::UInt32, true, 0).Enumeration(std::move(codes)).TakesUnlisted());
  ReplaceProperty(config.properties, PropertyModel::Integer(kForceMode, T::UInt16, true, 0).Enumeration({int64_t{0}, int64_t{1}}));
  std::vector<PropValue> grids(std::begin(kFocusPointGrids), std::end(kFocusPointGrids));
  ReplaceProperty(config.properties, PropertyModel::Integer(kFocusPoints, T::UInt16, true, 3).Enumeration(std::move(grids)));
  std::vector<PropValue> biases(std::begin(kExposureBiasSteps), std::end(kExposureBiasSteps));
  ReplaceProperty(config.properties, PropertyModel::Integer(kExposureBias, T::Int16, true, 0).Enumeration(std::move(biases)));
  // The two texts are bounds, not choices: the current "10,20,3" is neither of them, so the
  // property has to take unlisted values.
  ReplaceProperty(config.properties, PropertyModel::Text(kFocusArea, true, kFocusAreaCurrent)
                                         .Enumeration({std::string(kFocusAreaSmallest), std::string(kFocusAreaLargest)})
                                         .TakesUnlisted());
  std::vector<PropValue> zooms(std::begin(kThroughImageZooms), std::end(kThroughImageZooms));
  const std::optional<PropValue> zoom = ReplaceProperty(
      config.properties, PropertyModel::Integer(kThroughImageZoom, T::UInt16, true, 1).Enumeration(std::move(zooms)));
  // This counts on ReplaceProperty having left the new zoom row last, so no other property may be
  // added in between.
  if (zoom && std::holds_alternative<int64_t>(*zoom)) config.properties.back().current = *zoom;
}

}  // namespace sim::tether
