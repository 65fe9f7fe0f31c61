/*
 * Puts a read-only 16-bit live-view status, holding 1, among a camera's properties.
 */
#include "sim/tether/seamless_liveview.h"

#include <algorithm>

#include "sim/model.h"

namespace sim::tether {

void AddSeamlessLiveView(CameraConfig& config) {
  ReplaceProperty(config.properties, PropertyModel::Integer(kLiveViewStatus, ptp::DataType::UInt16, false, 1));
}

}  // namespace sim::tether
