/*
 * Builds the default simulated camera: its property list, the codes it announces and its two
 * storages. DefaultProperties makes each row with a PropertyModel factory and refines it by
 * chained calls; DefaultConfig then stores the finished list in a CameraConfig. Both return fresh
 * values, so a caller may change its copy, for instance with ReplaceProperty, without affecting
 * another one.
 */
#include "sim/model.h"

#include "sim/ptp_codes.h"

namespace sim {

namespace {
using T = ptp::DataType;
constexpr bool RO = false;
constexpr bool RW = true;
using V = std::vector<PropValue>;
}  // namespace

std::vector<PropertyModel> DefaultProperties() {
  // The factory sets the default and the current value together, and Current changes just the
  // second: 0x5001 starts at 80 but resets to 100. No call checks that a value lies in its own
  // range or list, so a new row must get that right.
  return {
      PropertyModel::Integer(0x5001, T::UInt8, RO, 100).Range(int64_t{0}, int64_t{100}, int64_t{1}).Current(int64_t{80}),
      PropertyModel::Text(0x5003, RW, "6240x4160").Enumeration(V{"6240x4160", "4416x2944", "3120x2080"}),
      PropertyModel::Integer(0x5005, T::UInt16, RW, 2).Enumeration(V{int64_t{2}, int64_t{4}, int64_t{6}, int64_t{0x8001}}),
      PropertyModel::Integer(0x5007, T::UInt16, RW, 560).Enumeration(V{int64_t{280}, int64_t{400}, int64_t{560}, int64_t{800}, int64_t{1100}}),
      PropertyModel::Integer(0x500A, T::UInt16, RW, 1).Enumeration(V{int64_t{1}, int64_t{2}, int64_t{0x8001}}),
      // Shutter speeds and AE modes in the camera's own codes: 1/8 to 1/1000 s; M, A, S and P.
      PropertyModel::Integer(0x500D, T::UInt32, RW, 7812).Enumeration(V{int64_t{125000}, int64_t{24803}, int64_t{7812}, int64_t{3906}, int64_t{976}}),
      PropertyModel::Integer(0x500E, T::UInt16, RO, 1).Enumeration(V{int64_t{1}, int64_t{3}, int64_t{4}, int64_t{6}}),
      PropertyModel::Integer(0x500F, T::Int32, RW, -1).Enumeration(V{int64_t{-1}, int64_t{200}, int64_t{400}, int64_t{800}, int64_t{1600}}),
      PropertyModel::Integer(0x5010, T::Int16, RW, 0).Range(int64_t{-3000}, int64_t{3000}, int64_t{100}),
      PropertyModel::Text(0x5011, RW, "20240131T153000"),
      PropertyModel::Integer(0x5012, T::UInt16, RW, 0).Range(int64_t{0}, int64_t{10000}, int64_t{1000}),
      PropertyModel::Text(0xD100, RW, "KV0022-SIM"),
      PropertyModel::Integer(0xD031, T::Int16, RW, 0).Range(int64_t{-2}, int64_t{2}, int64_t{1}),
      PropertyModel::Integer(0xD117, T::UInt32, RO, 1234),
  };
}

CameraConfig DefaultConfig() {
  CameraConfig c;
  c.events_supported = {ptp::ev::ObjectAdded, ptp::ev::ObjectRemoved, ptp::ev::DevicePropChanged, ptp::ev::CaptureComplete};
  c.capture_formats = {ptp::fmt::ExifJpeg};
  c.image_formats = {ptp::fmt::ExifJpeg, ptp::fmt::Undefined, ptp::fmt::Association};
  c.properties = DefaultProperties();
  // The ull suffix makes the shift 64 bits wide: 64 << 30 is 68,719,476,736, too large for a
  // 32-bit int.
  c.storages = {
      StorageInfo{0x00010001, 0x0004, 0x0002, 0x0000, 64ull << 30, 60ull << 30, 9999, "slot1", "KV0022_1"},
      StorageInfo{0x00020001, 0x0004, 0x0002, 0x0000, 32ull << 30, 32ull << 30, 9999, "slot2", "KV0022_2"},
  };
  return c;
}

}  // namespace sim
