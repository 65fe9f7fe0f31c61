#pragma once
// The camera's settings block: every setting the camera keeps, as one block that a host reads as
// object 0 (GetObjectInfo and GetObject) and writes back as an object of format 0x5000
// (SendObjectInfo, then SendObject), which puts those settings back. Any other object goes on to
// the card as before.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/camera.h"

namespace sim::tether {

inline constexpr uint16_t kSettingsBlockFormat = 0x5000;

// The settings the block keeps: every settable property but those a host sets for the moment (the
// shooting priority, the release codes, force mode, the live-view zoom and the clock).
std::map<uint16_t, PropValue> KeptSettings(const CameraState& state);

// The block a camera in this state hands out: a 16-byte header (its size, then zeros), the format
// version "0100" at byte 16 and the model name from byte 20 with its terminator, then one record per
// kept setting: its code (u16), the length of its value (u32) and the value as the camera sends it.
std::vector<uint8_t> SettingsBlockOf(const CameraState& state);

class SettingsBlock {
 public:
  // Installs the block's operations on camera, wrapping the handlers they replace; camera outlives
  // the object.
  static std::shared_ptr<SettingsBlock> Install(Camera& camera);
  explicit SettingsBlock(Camera& camera) : camera_(camera) {}

  std::vector<uint8_t> block() const;              // the block the camera would hand out now
  std::map<uint16_t, PropValue> settings() const;  // the settings it keeps now
  uint32_t blocks_taken() const;                   // blocks a host wrote back
  uint32_t blocks_given() const;                   // blocks a host read (GetObject of the block)

 private:
  Camera& camera_;
  mutable std::mutex m_;
  std::optional<uint32_t> announced_;  // the size SendObjectInfo announced for a block
  uint32_t taken_ = 0;
  uint32_t given_ = 0;
};

}  // namespace sim::tether
