#include "sim/tether/family_roads.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "sim/families/family_models.h"
#include "sim/tether/camera_controls.h"

namespace sim::tether {
namespace {

using T = ptp::DataType;
constexpr int kDriskFamily = 1;
// The families whose profiles have a sports finder and whose cameras the simulator serves with it.
constexpr int kSportsFinderFamilies[] = {6, 14};
constexpr int kOwnLineFamily = 23;

// Lists the values of a property the config holds already, keeping the value it holds.
void List(CameraConfig& config, uint16_t code, T type, const int64_t* begin, const int64_t* end) {
  const std::optional<PropValue> held = ReplaceProperty(
      config.properties, PropertyModel::Integer(code, type, true, *begin).Enumeration(std::vector<PropValue>(begin, end)));
  if (held) config.properties.back().current = *held;
}

// Offers the values of a property, the first of them current.
template <size_t N>
void Offer(CameraConfig& config, uint16_t code, const int64_t (&values)[N]) {
  ReplaceProperty(config.properties, PropertyModel::Integer(code, T::UInt16, true, values[0])
                                         .Enumeration(std::vector<PropValue>(std::begin(values), std::end(values))));
}

// Adds bulb to the shutter speeds the config lists, keeping the one it holds.
void OfferBulb(CameraConfig& config) {
  for (PropertyModel& p : config.properties) {
    if (p.code != kShutterSpeed || p.form != ptp::Form::Enumeration) continue;
    const bool listed = std::any_of(p.values.begin(), p.values.end(), [](const PropValue& v) {
      const int64_t* speed = std::get_if<int64_t>(&v);
      return speed && *speed == kShutterBulb;
    });
    if (!listed) p.values.emplace_back(kShutterBulb);
  }
}

}  // namespace

void AddFamilyRoads(CameraConfig& config) {
  const std::optional<int> family = families::FamilyOfModel(config.model);
  if (!family) return;
  if (*family != kDriskFamily) {
    Offer(config, kAFMode, kFamilyAFModes);
    Offer(config, kFaceDetection, kFamilyFaceDetection);
    Offer(config, kEyeDetection, kFamilyEyeDetection);
    // Continuous shooting and bulb, which every such body has; the held drive mode stays single.
    List(config, kDriveMode, T::UInt16, std::begin(kCommonDriveModes), std::end(kCommonDriveModes));
    OfferBulb(config);
  }
  const bool sportsFinder = std::find(std::begin(kSportsFinderFamilies), std::end(kSportsFinderFamilies), *family) !=
                            std::end(kSportsFinderFamilies);
  if (sportsFinder) Offer(config, kSportsFinderMode, kSportsFinderModes);
  if (*family != kOwnLineFamily) return;
  List(config, kDriveMode, T::UInt16, std::begin(kFamilyDriveModes), std::end(kFamilyDriveModes));
  List(config, kFunctionCategoryLock1, T::UInt32, std::begin(kFunctionCategoryLocks1), std::end(kFunctionCategoryLocks1));
  ReplaceProperty(config.properties, PropertyModel::Integer(kLensZoomSpeed, T::UInt16, true, kLensZoomSpeedHeld)
                                         .Range(int64_t{kLensZoomSpeedSlowest}, int64_t{kLensZoomSpeedFastest},
                                                int64_t{kLensZoomSpeedStep}));
}

void WithoutExtendedRelease(CameraConfig& config) {
  std::erase_if(config.properties, [](const PropertyModel& p) { return p.code == kExtendedCaptureFunction; });
}

}  // namespace sim::tether
