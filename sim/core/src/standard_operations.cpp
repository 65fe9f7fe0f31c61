// The standard PTP operations of the simulated camera.
#include <algorithm>

#include "operations.h"

namespace sim {

namespace {
using ptp::rc::OK;

Response DataFrom(DatasetWriter& w) { return Response::Data(w.take()); }

// The order of the writes is the dataset's layout. The operation and property codes come from the
// live state, so they follow what is registered, while the other lists come straight from the
// configuration.
Response GetDeviceInfo(OperationContext& ctx) {
  const CameraConfig& c = ctx.state.config;
  DatasetWriter w(ctx.hostility);
  w.u16(c.standard_version);
  w.u32(c.vendor_extension_id);
  w.u16(c.vendor_extension_version);
  w.string(c.vendor_extension_desc);
  w.u16(c.functional_mode);
  w.u16_array(ctx.state.operations_supported);
  w.u16_array(c.events_supported);
  w.u16_array(ctx.state.properties.codes());
  w.u16_array(c.capture_formats);
  w.u16_array(c.image_formats);
  w.string(c.manufacturer);
  w.string(c.model);
  w.string(c.device_version);
  w.string(c.serial_number);
  return DataFrom(w);
}

Response OpenSession(OperationContext& ctx) {
  // Session number 0 is refused.
  if (ctx.param(0) == 0) return Response::Code(ptp::rc::InvalidParameter);
  LinkSession& session = ctx.state.session(ctx.request.link);
  // Sessions are kept per link. A second open leaves the running session as it is and returns its
  // number as the response parameter.
  if (session.open) return Response{ptp::rc::SessionAlreadyOpen, {session.id}, nullptr, {}};
  session = {true, ctx.param(0)};
  return Response::Code(OK);
}

Response CloseSession(OperationContext& ctx) {
  ctx.state.end_session(ctx.request.link);
  return Response::Code(OK);
}

Response GetStorageIDs(OperationContext& ctx) {
  DatasetWriter w(ctx.hostility);
  w.u32_array(ctx.state.objects.storage_ids());
  return DataFrom(w);
}

Response GetStorageInfo(OperationContext& ctx) {
  const StorageInfo* s = ctx.state.objects.storage(ctx.param(0));
  if (!s) return Response::Code(ptp::rc::InvalidStorageID);
  return Response::Data(EncodeStorageInfo(*s, ctx.hostility));
}

// The handles a GetNumObjects or GetObjectHandles names, or the refusal.
uint16_t SelectHandles(OperationContext& ctx, std::vector<uint32_t>& out) {
  const uint32_t storage = ctx.param(0);
  if (storage != ptp::kAllStorages && !ctx.state.objects.storage(storage)) return ptp::rc::InvalidStorageID;
  const uint32_t parent = ctx.param(2);
  // Neither 0 nor kRootParent is an object handle, so both skip the lookup; handles() tells them
  // apart. Any other parent must be an existing folder.
  if (parent != 0 && parent != ptp::kRootParent) {
    const StoredObject* p = ctx.state.objects.find(parent);
    if (!p || p->info.format != ptp::fmt::Association) return ptp::rc::InvalidParentObject;
  }
  // The format goes through unchecked: one that matches nothing gives an empty list, not an error.
  out = ctx.state.objects.handles(storage, ctx.param(1), parent);
  return OK;
}

Response GetNumObjects(OperationContext& ctx) {
  std::vector<uint32_t> handles;
  if (uint16_t rc = SelectHandles(ctx, handles); rc != OK) return Response::Code(rc);
  return Response{OK, {static_cast<uint32_t>(handles.size())}, nullptr, {}};
}

Response GetObjectHandles(OperationContext& ctx) {
  std::vector<uint32_t> handles;
  if (uint16_t rc = SelectHandles(ctx, handles); rc != OK) return Response::Code(rc);
  DatasetWriter w(ctx.hostility);
  w.u32_array(handles);
  return DataFrom(w);
}

Response GetObject(OperationContext& ctx) {
  const StoredObject* o = ctx.state.objects.find(ctx.param(0));
  if (!o) return Response::Code(ptp::rc::InvalidObjectHandle);
  // Folders and objects announced without data have no content; an empty source stands in so that
  // the host still gets a data phase. Otherwise the response shares ownership, so the bytes
  // outlive a deletion of the object.
  return Response{OK, {}, o->content ? o->content : MakeBytes({}), {}};
}

Response GetThumb(OperationContext& ctx) {
  const StoredObject* o = ctx.state.objects.find(ctx.param(0));
  if (!o) return Response::Code(ptp::rc::InvalidObjectHandle);
  // A missing thumbnail is reported as such, unlike missing content in GetObject, which is sent as
  // empty data.
  if (!o->thumbnail) return Response::Code(ptp::rc::NoThumbnailPresent);
  return Response{OK, {}, o->thumbnail, {}};
}

uint16_t DeleteOne(CameraState& state, const StoredObject& o) {
  if (o.info.protection != 0) return ptp::rc::ObjectWriteProtected;
  // A folder can be deleted only once it is empty, so that no object is left with a parent that is
  // gone.
  if (o.info.format == ptp::fmt::Association && state.objects.has_children(o.handle)) return ptp::rc::AccessDenied;
  // The reference o points into the store and dies with the removal, so the handle is copied first
  // for the event.
  const uint32_t handle = o.handle;
  state.objects.remove(handle);
  state.post_event(ptp::ev::ObjectRemoved, {handle});
  return OK;
}

Response DeleteObject(OperationContext& ctx) {
  const uint32_t handle = ctx.param(0);
  if (handle != ptp::kAllObjects) {
    const StoredObject* o = ctx.state.objects.find(handle);
    if (!o) return Response::Code(ptp::rc::InvalidObjectHandle);
    return Response::Code(DeleteOne(ctx.state, *o));
  }
  // Deleting everything leaves folders and protected objects in place.
  bool partial = false;
  // The handles are a separate list, so removing objects inside the loop does not disturb it.
  // Parent 0 selects every level, and the second parameter can limit the deletion to one format.
  for (uint32_t h : ctx.state.objects.handles(ptp::kAllStorages, ctx.param(1), 0)) {
    const StoredObject* o = ctx.state.objects.find(h);
    if (!o || o->info.format == ptp::fmt::Association) continue;
    // One refusal does not stop the loop: with three images, one of them protected, two are
    // removed and the answer is 0x2012.
    partial |= DeleteOne(ctx.state, *o) != OK;
  }
  return Response::Code(partial ? 0x2012 /* Partial Deletion */ : OK);
}

// Storage 0 in a request means the first one. With no storage at all the result is 0, and the
// caller's own lookup then refuses the request.
uint32_t StorageOrFirst(CameraState& state, uint32_t storage) {
  if (storage != 0) return storage;
  const auto ids = state.objects.storage_ids();
  return ids.empty() ? 0 : ids.front();
}

Response SendObjectInfo(OperationContext& ctx) {
  const uint32_t storage = StorageOrFirst(ctx.state, ctx.param(0));
  const StorageInfo* s = ctx.state.objects.storage(storage);
  if (!s) return Response::Code(ptp::rc::InvalidStorageID);
  // A request may name the root as kRootParent or as 0; the store knows just 0.
  uint32_t parent = ctx.param(1) == ptp::kRootParent ? 0 : ctx.param(1);
  if (parent != 0) {
    const StoredObject* p = ctx.state.objects.find(parent);
    if (!p || p->info.format != ptp::fmt::Association) return Response::Code(ptp::rc::InvalidParentObject);
  }
  auto info = DecodeObjectInfo(ctx.request.data);
  if (!info) return Response::Code(ptp::rc::GeneralError);
  // This compares the size the host announced, and must come before the add below, which resets
  // that size to 0.
  if (info->compressed_size > s->free_space_bytes) return Response::Code(ptp::rc::StoreFull);
  // The storage and parent checked above replace the ones in the host's dataset.
  info->storage_id = storage;
  info->parent = parent;
  // The object exists from here on with null content; SendObject supplies the bytes and the real
  // size.
  const uint32_t handle = ctx.state.objects.add(std::move(*info), nullptr);
  // There is a single slot, so a second SendObjectInfo before SendObject directs the data to the
  // newer object.
  ctx.state.pending_object = handle;
  ctx.state.pending_object_link = ctx.request.link;
  return Response{OK, {storage, parent, handle}, nullptr, {}};
}

Response SendObject(OperationContext& ctx) {
  if (!ctx.state.pending_object) return Response::Code(ptp::rc::NoValidObjectInfo);
  const uint32_t handle = *ctx.state.pending_object;
  // The announcement is used up before the content is stored, so it serves one attempt, successful
  // or not. A repeated SendObject needs a new SendObjectInfo.
  ctx.state.pending_object.reset();
  // This fails if the announced object was deleted in the meantime.
  if (!ctx.state.objects.set_content(handle, MakeBytes(ctx.request.data)))
    return Response::Code(ptp::rc::NoValidObjectInfo);
  return Response::Code(OK);
}

Response InitiateCapture(OperationContext& ctx) {
  const uint32_t storage = StorageOrFirst(ctx.state, ctx.param(0));
  if (!ctx.state.objects.storage(storage)) return Response::Code(ptp::rc::InvalidStorageID);
  const uint32_t format = ctx.param(1);
  // Format 0 leaves the choice to the camera, which makes JPEG images only.
  if (format != 0 && format != ptp::fmt::ExifJpeg) return Response::Code(ptp::rc::InvalidObjectFormatCode);
  const uint32_t handle = AddCapturedImage(ctx.state, storage);
  // The image is already stored when the events go out, so a host can fetch the handle at once.
  // ObjectAdded precedes CaptureComplete, and both carry the transaction of this request so that
  // the host can match them.
  ctx.state.post_event(ptp::ev::ObjectAdded, {handle}, ctx.request.transaction_id);
  ctx.state.post_event(ptp::ev::CaptureComplete, {ctx.request.transaction_id}, ctx.request.transaction_id);
  return Response::Code(OK);
}

// The property a description, value or set names, after its behaviour's read hook.
PropertyModel* PropertyFor(OperationContext& ctx) {
  const uint16_t code = static_cast<uint16_t>(ctx.param(0));
  PropertyModel* p = ctx.state.properties.find(code);
  if (!p) return nullptr;
  auto b = ctx.state.property_behaviours.find(code);
  // The hook receives the stored property itself, so a behaviour can refresh the value just before
  // it is encoded.
  if (b != ctx.state.property_behaviours.end() && b->second.on_get) b->second.on_get(ctx.state, *p);
  return p;
}

Response GetDevicePropDesc(OperationContext& ctx) {
  const PropertyModel* p = PropertyFor(ctx);
  if (!p) return Response::Code(ptp::rc::DevicePropNotSupported);
  return Response::Data(ctx.state.properties.EncodeDesc(*p, ctx.hostility));
}

Response GetDevicePropValue(OperationContext& ctx) {
  const PropertyModel* p = PropertyFor(ctx);
  if (!p) return Response::Code(ptp::rc::DevicePropNotSupported);
  return Response::Data(ctx.state.properties.EncodeValue(*p, ctx.hostility));
}

// The checks run from existence through access, format and permitted values to the behaviour's
// hook, and the property's value is not assigned until all have passed. The read hook is not run
// here.
Response SetDevicePropValue(OperationContext& ctx) {
  PropertyModel* p = ctx.state.properties.find(static_cast<uint16_t>(ctx.param(0)));
  if (!p) return Response::Code(ptp::rc::DevicePropNotSupported);
  if (!p->settable) return Response::Code(ptp::rc::AccessDenied);
  auto value = ctx.state.properties.DecodeValue(*p, ctx.request.data);
  if (!value) return Response::Code(ptp::rc::InvalidDevicePropFormat);
  if (uint16_t rc = ctx.state.properties.CheckForm(*p, *value); rc != OK) return Response::Code(rc);
  auto b = ctx.state.property_behaviours.find(p->code);
  if (b != ctx.state.property_behaviours.end() && b->second.on_set) {
    // The behaviour has the last word: any code but OK ends the write and goes to the host as the
    // response.
    if (uint16_t rc = b->second.on_set(ctx.state, *p, *value); rc != OK) return Response::Code(rc);
  }
  // An accepted write is recorded even if it repeats the current value, whereas the event below is
  // posted just for a real change. The record must come first because the assignment moves the
  // value away.
  ctx.state.record({JournalEntry::Kind::Write, p->code, *value});
  if (p->current != *value) {
    p->current = std::move(*value);
    ctx.state.post_event(ptp::ev::DevicePropChanged, {p->code});
  }
  return Response::Code(OK);
}

Response ResetDevicePropValue(OperationContext& ctx) {
  const uint32_t code = ctx.param(0);
  // This code stands for all properties, including read-only ones, which a reset by single code
  // refuses.
  if (code == 0xFFFFFFFF) {
    ctx.state.properties.ResetAll();
    return Response::Code(OK);
  }
  PropertyModel* p = ctx.state.properties.find(static_cast<uint16_t>(code));
  // The lookup sees only the low 16 bits, so 0x15001 would find 0x5001; the second test refuses
  // it.
  if (!p || code > 0xFFFF) return Response::Code(ptp::rc::DevicePropNotSupported);
  if (!p->settable) return Response::Code(ptp::rc::AccessDenied);
  p->current = p->factory_default;
  return Response::Code(OK);
}

Response InitiateOpenCapture(OperationContext& ctx) {
  const uint32_t storage = StorageOrFirst(ctx.state, ctx.param(0));
  if (!ctx.state.objects.storage(storage)) return Response::Code(ptp::rc::InvalidStorageID);
  // One open capture is allowed for the whole camera, whichever link started it. The link stored
  // below records who did.
  if (ctx.state.open_capture) return Response::Code(ptp::rc::DeviceBusy);
  ctx.state.open_capture = true;
  ctx.state.live_view_link = ctx.request.link;
  return Response::Code(OK);
}

Response TerminateOpenCapture(OperationContext& ctx) {
  // The open flag alone decides; neither the link nor a parameter of the request is consulted.
  if (!ctx.state.open_capture) return Response::Code(ptp::rc::CaptureAlreadyTerminated);
  ctx.state.end_live_view();
  return Response::Code(OK);
}

using D = DataPhase;
// Each row gives the code, the direction of the data phase, whether a session is required, and the
// handler. The direction must suit the handler: ToCamera handlers read ctx.request.data, and
// FromCamera handlers return data when they succeed. Only GetDeviceInfo and OpenSession work
// without a session, since a host needs them before it has one.
constexpr OperationRow kStandardOperations[] = {
    {ptp::op::GetDeviceInfo, D::FromCamera, false, GetDeviceInfo},
    {ptp::op::OpenSession, D::None, false, OpenSession},
    {ptp::op::CloseSession, D::None, true, CloseSession},
    {ptp::op::GetStorageIDs, D::FromCamera, true, GetStorageIDs},
    {ptp::op::GetStorageInfo, D::FromCamera, true, GetStorageInfo},
    {ptp::op::GetNumObjects, D::None, true, GetNumObjects},
    {ptp::op::GetObjectHandles, D::FromCamera, true, GetObjectHandles},
    {ptp::op::GetObjectInfo, D::FromCamera, true, ObjectInfoDataset},
    {ptp::op::GetObject, D::FromCamera, true, GetObject},
    {ptp::op::GetThumb, D::FromCamera, true, GetThumb},
    {ptp::op::DeleteObject, D::None, true, DeleteObject},
    {ptp::op::SendObjectInfo, D::ToCamera, true, SendObjectInfo},
    {ptp::op::SendObject, D::ToCamera, true, SendObject},
    {ptp::op::InitiateCapture, D::None, true, InitiateCapture},
    {ptp::op::GetDevicePropDesc, D::FromCamera, true, GetDevicePropDesc},
    {ptp::op::GetDevicePropValue, D::FromCamera, true, GetDevicePropValue},
    {ptp::op::SetDevicePropValue, D::ToCamera, true, SetDevicePropValue},
    {ptp::op::ResetDevicePropValue, D::None, true, ResetDevicePropValue},
    {ptp::op::TerminateOpenCapture, D::None, true, TerminateOpenCapture},
    {ptp::op::InitiateOpenCapture, D::None, true, InitiateOpenCapture},
};
}  // namespace

// Stands outside the unnamed namespace so that other operation tables can use it as a handler too.
Response ObjectInfoDataset(OperationContext& ctx) {
  const StoredObject* o = ctx.state.objects.find(ctx.param(0));
  if (!o) return Response::Code(ptp::rc::InvalidObjectHandle);
  return Response::Data(EncodeObjectInfo(o->info, ctx.hostility));
}

// The table has static lifetime, so the span stays valid for the whole run.
std::span<const OperationRow> StandardOperations() { return kStandardOperations; }

}  // namespace sim
