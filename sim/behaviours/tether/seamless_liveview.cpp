#include "sim/tether/seamless_liveview.h"

#include <algorithm>

#include "sim/property_store.h"

namespace sim::tether {

void AddSeamlessLiveView(CameraConfig& config) {
  std::erase_if(config.properties, [](const PropertyModel& p) { return p.code == kLiveViewStatus; });
  config.properties.push_back(PropertyModel::Integer(kLiveViewStatus, ptp::DataType::UInt16, false, 1));
}

}  // namespace sim::tether
