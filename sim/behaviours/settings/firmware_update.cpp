#include "sim/settings/firmware_update.h"

#include <port/clock.h>

#include "property_rows.h"

namespace sim::settings {

using namespace rows;

std::vector<PropertyModel> FirmwareProperties() {
  return {
      PropertyModel::Integer(0xD153, T::UInt16, RO, 0x0310),  // body firmware 3.10
      PropertyModel::Integer(0xD156, T::UInt16, RO, 0x0105),  // lens firmware 1.05
      PropertyModel::Integer(0xD21D, T::UInt16, RO, 0),       // update status
      PropertyModel::Integer(0xD17B, T::UInt16, RW, 0).Range(I(0), I(1), I(1)),  // power off
  };
}

std::vector<uint8_t> FirmwareImage(uint32_t kind, uint32_t major, uint32_t minor, size_t skip, size_t payload) {
  std::vector<uint8_t> out(4 + skip + 8 + payload, 0xA5);
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put(0, kind);
  put(4 + skip, major);
  put(8 + skip, minor);
  return out;
}

std::shared_ptr<FirmwareUpdate> FirmwareUpdate::Install(Camera& camera, FirmwareSettings settings) {
  auto self = std::make_shared<FirmwareUpdate>();
  self->settings_ = settings;
  OperationSpec info{DataPhase::ToCamera, true, [self](OperationContext& ctx) {
                       std::lock_guard lock(self->m_);
                       self->objectInfo_ = ctx.request.data;
                       self->steps_.push_back("info");
                       return Response{ptp::rc::OK, {0, 0, 0}, nullptr, {}};
                     }};
  OperationSpec image{DataPhase::ToCamera, true, [self](OperationContext& ctx) {
                        std::lock_guard lock(self->m_);
                        if (self->objectInfo_.empty()) return Response::Code(ptp::rc::GeneralError);
                        self->imageBytes_ = ctx.request.data.size();
                        self->imageAtMs_ = port::now_ms();
                        self->steps_.push_back("image");
                        return Response::Code(ptp::rc::OK);
                      }};
  camera.set_operation(0x900C, std::move(info));
  camera.set_operation(0x900D, std::move(image));
  camera.set_property_behaviour(0xD21D, PropertyBehaviour{nullptr, [self](CameraState&, PropertyModel& p) {
                                  std::lock_guard lock(self->m_);
                                  ++self->statusReads_;
                                  if (self->steps_.empty() || self->steps_.back() != "status")
                                    self->steps_.push_back("status");
                                  if (!self->imageAtMs_) return;
                                  const bool over = port::now_ms() - *self->imageAtMs_ >= self->settings_.update_ms;
                                  p.current = over ? self->settings_.outcome : self->settings_.busy_status;
                                }});
  camera.set_property_behaviour(0xD17B, PropertyBehaviour{[self](CameraState&, PropertyModel&, PropValue& v) -> uint16_t {
                                  std::lock_guard lock(self->m_);
                                  if (v == PropValue(int64_t{1})) {
                                    self->poweredOff_ = true;
                                    self->steps_.push_back("power-off");
                                  }
                                  return ptp::rc::OK;
                                },
                                                          nullptr});
  return self;
}

std::vector<uint8_t> FirmwareUpdate::ObjectInfo() const {
  std::lock_guard lock(m_);
  return objectInfo_;
}
size_t FirmwareUpdate::ImageBytes() const {
  std::lock_guard lock(m_);
  return imageBytes_;
}
bool FirmwareUpdate::PoweredOff() const {
  std::lock_guard lock(m_);
  return poweredOff_;
}
int FirmwareUpdate::StatusReads() const {
  std::lock_guard lock(m_);
  return statusReads_;
}
std::vector<std::string> FirmwareUpdate::Steps() const {
  std::lock_guard lock(m_);
  return steps_;
}

}  // namespace sim::settings
