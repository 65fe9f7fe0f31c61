#include "sim/tether/live_view_roads.h"

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace sim::tether {
namespace {

using T = ptp::DataType;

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

void StopsStoppedLiveViewAtOnce(Camera& camera) {
  std::optional<OperationSpec> inner = camera.operation(ptp::op::TerminateOpenCapture);
  if (!inner) return;
  OperationSpec spec = *inner;
  spec.handler = [handler = std::move(inner->handler)](OperationContext& ctx) {
    if (!ctx.state.open_capture) return Response::Code(ptp::rc::OK);
    return handler(ctx);
  };
  camera.set_operation(ptp::op::TerminateOpenCapture, std::move(spec));
}

}  // namespace sim::tether
