#pragma once
// Where each single-value key keeps its value and status in the condition record: one table for
// the bulk fill, the key reads, the reads by name and the cache of written values.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "camera/key_hash.h"
#include "camera/kv_camera_condition.h"

struct ConditionField {
  const char* name;
  std::size_t value;   // byte offset of the 64-bit value
  std::size_t status;  // byte offset of the 64-bit status
};

// The row of a single-value key, or null.
const ConditionField* FindConditionField(std::uint64_t hash);

// The record is packed: fields are read and written through memcpy.
inline long ConditionLong(const KVCAMERA_CONDITION& record, std::size_t offset) {
  long v;
  std::memcpy(&v, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof v);
  return v;
}
inline void SetConditionLong(KVCAMERA_CONDITION& record, std::size_t offset, long v) {
  std::memcpy(reinterpret_cast<unsigned char*>(&record) + offset, &v, sizeof v);
}
