/*
 * Adds settable, enumerated live-view properties to a camera's configuration, each public function
 * passing its code, data type, starting value and choices to one shared helper.
 */
#include "sim/tether/live_view_roads.h"

#include <iterator>
#include <vector>

namespace sim::tether {
namespace {

using T = ptp::DataType;

// The choices run from begin up to but not including end; both callers start from a listed value.
void List(CameraConfig& config, uint16_t code, T type, int64_t first, const int64_t* begin, const int64_t* end) {
  ReplaceProperty(config.properties,
                  PropertyModel::Integer(code, type, true, first).Enumeration(std::vector<PropValue>(begin, end)));
}

}  // namespace

void WithLiveViewImageSize(CameraConfig& config) {
  List(config, kLiveViewImageSize, T::UInt16, kFirstLiveViewImageSize, std::begin(kLiveViewImageSizes),
       std::end(kLiveViewImageSizes));
}

void WithTeleconverterCodes(CameraConfig& config) {
  List(config, kDigitalTeleconverter, T::UInt32, 0, std::begin(kTeleconverterCodes), std::end(kTeleconverterCodes));
}

}  // namespace sim::tether
