// Vendor operations of the simulated camera.
#include "operations.h"

namespace sim {

namespace {
// Parameters: handle, offset (low, high 32 bits), most bytes wanted; answers the bytes sent.
Response PartialObject(OperationContext& ctx) {
  const StoredObject* o = ctx.state.objects.find(ctx.param(0));
  if (!o) return Response::Code(ptp::rc::InvalidObjectHandle);
  const uint64_t offset = uint64_t{ctx.param(1)} | uint64_t{ctx.param(2)} << 32;
  const uint64_t size = o->content ? o->content->size() : 0;
  if (offset > size) return Response::Code(ptp::rc::InvalidParameter);
  auto slice = SliceBytes(o->content, offset, ctx.param(3));
  const auto sent = static_cast<uint32_t>(slice->size());
  return Response{ptp::rc::OK, {sent}, std::move(slice), {}};
}

using D = DataPhase;
constexpr OperationRow kVendorOperations[] = {
    {ptp::op::VendorGetObjectInfo, D::FromCamera, true, ObjectInfoDataset},
    {ptp::op::VendorGetPartialObject, D::FromCamera, true, PartialObject},
};
}  // namespace

std::span<const OperationRow> VendorOperations() { return kVendorOperations; }

}  // namespace sim
