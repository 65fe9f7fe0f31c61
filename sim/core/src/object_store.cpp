/*
 * Keeps the camera's storages and objects in memory and converts their descriptions to and from
 * PTP datasets. Objects form a flat list in insertion order; folders exist just through each
 * object's parent handle, where 0 means the root. The add methods give out the handles by which
 * the other methods look objects up, and ordinary objects and live view frames draw theirs from
 * separate counters.
 */
#include "sim/object_store.h"

#include <algorithm>

#include "sim/ptp_codes.h"

namespace sim {

void ObjectStore::add_storage(StorageInfo info) { storages_.push_back(std::move(info)); }

// The pointer refers into the store, so a later add_storage may invalidate it.
const StorageInfo* ObjectStore::storage(uint32_t id) const {
  auto it = std::find_if(storages_.begin(), storages_.end(), [&](const auto& s) { return s.id == id; });
  return it == storages_.end() ? nullptr : &*it;
}

std::vector<uint32_t> ObjectStore::storage_ids() const {
  std::vector<uint32_t> ids;
  for (const auto& s : storages_) ids.push_back(s.id);
  return ids;
}

// The sizes in info are overwritten from the actual sources, so a caller's own figures do not
// survive. A null content is allowed, as for folders, and counts as size 0.
uint32_t ObjectStore::add(ObjectInfo info, std::shared_ptr<const ByteSource> content,
                          std::shared_ptr<const ByteSource> thumbnail) {
  info.compressed_size = content ? static_cast<uint32_t>(content->size()) : 0;
  info.thumb_size = thumbnail ? static_cast<uint32_t>(thumbnail->size()) : 0;
  const uint32_t handle = next_handle_++;
  objects_.push_back({handle, std::move(info), std::move(content), std::move(thumbnail)});
  return handle;
}

uint32_t ObjectStore::add_live_view_frame(ObjectInfo info, std::shared_ptr<const ByteSource> content) {
  info.compressed_size = content ? static_cast<uint32_t>(content->size()) : 0;
  info.thumb_size = 0;
  // The flag bit marks the handle as a frame, which is how remove_live_view_frames later finds it
  // without a separate list.
  const uint32_t handle = kLiveViewFrameBit | next_frame_;
  // Once the counter equals the complement of the flag it restarts at 1, skipping 0.
  next_frame_ = next_frame_ == ~kLiveViewFrameBit ? 1 : next_frame_ + 1;
  objects_.push_back({handle, std::move(info), std::move(content), nullptr});
  return handle;
}

void ObjectStore::remove_live_view_frames() {
  std::erase_if(objects_, [](const StoredObject& o) { return IsLiveViewFrame(o.handle); });
}

bool ObjectStore::set_content(uint32_t handle, std::shared_ptr<const ByteSource> content) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.handle == handle; });
  if (it == objects_.end()) return false;
  // The size must be read before the next line moves the pointer away.
  it->info.compressed_size = content ? static_cast<uint32_t>(content->size()) : 0;
  it->content = std::move(content);
  return true;
}

bool ObjectStore::remove(uint32_t handle) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.handle == handle; });
  if (it == objects_.end()) return false;
  objects_.erase(it);
  return true;
}

// The result points into the list: adding or removing an object may invalidate it, so copy what is
// needed before such a call.
const StoredObject* ObjectStore::find(uint32_t handle) const {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.handle == handle; });
  return it == objects_.end() ? nullptr : &*it;
}

// Each filter has its own wildcard: kAllStorages for the storage, 0 or 0xFFFFFFFF for the format,
// 0 for the parent. Live view frames are not filtered out.
std::vector<uint32_t> ObjectStore::handles(uint32_t storage_id, uint32_t format, uint32_t parent) const {
  std::vector<uint32_t> out;
  for (const auto& o : objects_) {
    if (storage_id != ptp::kAllStorages && o.info.storage_id != storage_id) continue;
    if (format != 0 && format != 0xFFFFFFFF && o.info.format != format) continue;
    // With folder 1 at the root and image 2 inside it, kRootParent selects {1}, 0 selects {1, 2}
    // and 1 selects {2}.
    if (parent == ptp::kRootParent ? o.info.parent != 0 : (parent != 0 && o.info.parent != parent)) continue;
    out.push_back(o.handle);
  }
  return out;
}

bool ObjectStore::has_children(uint32_t handle) const {
  return std::any_of(objects_.begin(), objects_.end(), [&](const auto& o) { return o.info.parent == handle; });
}

std::vector<uint8_t> EncodeStorageInfo(const StorageInfo& s, Hostility hostility) {
  DatasetWriter w(hostility);
  w.u16(s.storage_type);
  w.u16(s.filesystem_type);
  w.u16(s.access_capability);
  w.u64(s.max_capacity);
  w.u64(s.free_space_bytes);
  w.u32(s.free_space_images);
  w.string(s.description);
  w.string(s.volume_label);
  return w.take();
}

// The order and width of these writes are the dataset's layout. DecodeObjectInfo reads the same
// sequence, so a change here needs the same change there.
std::vector<uint8_t> EncodeObjectInfo(const ObjectInfo& o, Hostility hostility) {
  DatasetWriter w(hostility);
  w.u32(o.storage_id);
  w.u16(o.format);
  w.u16(o.protection);
  w.u32(o.compressed_size);
  w.u16(o.thumb_format);
  w.u32(o.thumb_size);
  w.u32(o.thumb_width);
  w.u32(o.thumb_height);
  w.u32(o.image_width);
  w.u32(o.image_height);
  w.u32(o.bit_depth);
  w.u32(o.parent);
  w.u16(o.association_type);
  w.u32(o.association_desc);
  w.u32(o.sequence);
  w.string(o.filename);
  w.string(o.capture_date);
  w.string(o.modification_date);
  w.string(o.keywords);
  return w.take();
}

std::optional<ObjectInfo> DecodeObjectInfo(std::span<const uint8_t> data) {
  DatasetReader r(data);
  ObjectInfo o;
  o.storage_id = r.u32();
  o.format = r.u16();
  o.protection = r.u16();
  o.compressed_size = r.u32();
  o.thumb_format = r.u16();
  o.thumb_size = r.u32();
  o.thumb_width = r.u32();
  o.thumb_height = r.u32();
  o.image_width = r.u32();
  o.image_height = r.u32();
  o.bit_depth = r.u32();
  o.parent = r.u32();
  o.association_type = r.u16();
  o.association_desc = r.u32();
  o.sequence = r.u32();
  o.filename = r.string();
  // Everything up to the filename is required; a dataset that ends earlier is refused as a whole.
  if (!r.ok()) return std::nullopt;
  // The dates and keywords may be left off by a host.
  DatasetReader rest = r;
  // These reads use a copy of the reader whose state is never tested, so a missing tail does not
  // reject the object.
  o.capture_date = rest.string();
  o.modification_date = rest.string();
  o.keywords = rest.string();
  return o;
}

}  // namespace sim
