#pragma once
// Storages and objects of the simulated camera, with their PTP datasets.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/byte_source.h"
#include "sim/dataset.h"

namespace sim {

struct StorageInfo {
  uint32_t id = 0;
  uint16_t storage_type = 0x0004;     // removable RAM
  uint16_t filesystem_type = 0x0002;  // generic hierarchical
  uint16_t access_capability = 0x0000;
  uint64_t max_capacity = 0;
  uint64_t free_space_bytes = 0;
  uint32_t free_space_images = 0;
  std::string description;
  std::string volume_label;
};

struct ObjectInfo {
  uint32_t storage_id = 0;
  uint16_t format = 0;
  uint16_t protection = 0;
  uint32_t compressed_size = 0;  // kept equal to the content's size by the store
  uint16_t thumb_format = 0;
  uint32_t thumb_size = 0;       // kept equal to the thumbnail's size by the store
  uint32_t thumb_width = 0, thumb_height = 0;
  uint32_t image_width = 0, image_height = 0, bit_depth = 0;
  uint32_t parent = 0;
  uint16_t association_type = 0;
  uint32_t association_desc = 0;
  uint32_t sequence = 0;
  std::string filename, capture_date, modification_date, keywords;
};

struct StoredObject {
  uint32_t handle = 0;
  ObjectInfo info;
  std::shared_ptr<const ByteSource> content;    // null for associations
  std::shared_ptr<const ByteSource> thumbnail;  // null when there is none
};

// Objects whose handle has this bit set are no picture on a card: the live-view frames a camera hands
// out as objects on USB. Hosts tell them apart by the bit alone; they go when live view ends.
inline constexpr uint32_t kLiveViewFrameBit = 0x80000000;
inline constexpr bool IsLiveViewFrame(uint32_t handle) { return (handle & kLiveViewFrameBit) != 0; }

class ObjectStore {
 public:
  void add_storage(StorageInfo info);
  const StorageInfo* storage(uint32_t id) const;
  std::vector<uint32_t> storage_ids() const;

  // Adds an object, fills its sizes from the bytes and returns its new handle.
  uint32_t add(ObjectInfo info, std::shared_ptr<const ByteSource> content,
               std::shared_ptr<const ByteSource> thumbnail = nullptr);
  // Sets the bytes of an object announced without them (SendObjectInfo, then SendObject).
  bool set_content(uint32_t handle, std::shared_ptr<const ByteSource> content);
  // Adds a live-view frame object (its handle carries kLiveViewFrameBit) and returns its handle.
  uint32_t add_live_view_frame(ObjectInfo info, std::shared_ptr<const ByteSource> content);
  void remove_live_view_frames();
  bool remove(uint32_t handle);
  const StoredObject* find(uint32_t handle) const;
  // Handles on a storage (kAllStorages for every one), of a format (0 or 0xFFFFFFFF: any), under
  // a parent (0: anywhere, kRootParent: at the root).
  std::vector<uint32_t> handles(uint32_t storage_id, uint32_t format, uint32_t parent) const;
  bool has_children(uint32_t handle) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<StorageInfo> storages_;
  std::vector<StoredObject> objects_;
  uint32_t next_handle_ = 1;
  uint32_t next_frame_ = 1;  // the low 31 bits of the next live-view frame's handle
};

std::vector<uint8_t> EncodeStorageInfo(const StorageInfo& s, Hostility hostility = {});
std::vector<uint8_t> EncodeObjectInfo(const ObjectInfo& o, Hostility hostility = {});
// The ObjectInfo a host sends with SendObjectInfo; nullopt when the dataset is cut short.
std::optional<ObjectInfo> DecodeObjectInfo(std::span<const uint8_t> data);

}  // namespace sim
