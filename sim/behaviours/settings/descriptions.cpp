#include "sim/settings/settings_behaviours.h"

namespace sim::settings {

std::shared_ptr<Descriptions> Descriptions::Install(Camera& camera) {
  auto self = std::make_shared<Descriptions>();
  OperationSpec spec;
  spec.phase = DataPhase::FromCamera;
  spec.needs_session = true;
  spec.handler = [self](OperationContext& ctx) {
    const auto code = static_cast<uint16_t>(ctx.param(0));
    PropertyModel* p = ctx.state.properties.find(code);
    std::lock_guard lock(self->m_);
    if (!p || self->refused_.count(code)) return Response::Code(ptp::rc::DevicePropNotSupported);
    auto b = ctx.state.property_behaviours.find(code);
    if (b != ctx.state.property_behaviours.end() && b->second.on_get) b->second.on_get(ctx.state, *p);
    const auto bounds = self->bounds_.find(code);
    if (bounds == self->bounds_.end()) return Response::Data(ctx.state.properties.EncodeDesc(*p, ctx.hostility));
    PropertyModel described = *p;
    described.form = ptp::Form::Enumeration;
    described.values = bounds->second;
    return Response::Data(ctx.state.properties.EncodeDesc(described, ctx.hostility));
  };
  camera.set_operation(ptp::op::GetDevicePropDesc, std::move(spec));
  return self;
}

void Descriptions::Bounds(uint16_t code, std::string lowest, std::string highest) {
  std::lock_guard lock(m_);
  bounds_[code] = {PropValue(std::move(lowest)), PropValue(std::move(highest))};
}

void Descriptions::Refuse(uint16_t code, bool refused) {
  std::lock_guard lock(m_);
  if (refused)
    refused_.insert(code);
  else
    refused_.erase(code);
}

}  // namespace sim::settings
