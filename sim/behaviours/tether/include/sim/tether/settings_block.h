#pragma once
// The camera's settings block: all its settings as one opaque block that a host reads as object 0
// (GetObjectInfo and GetObject) and writes back as an object of format 0x5000 (SendObjectInfo, then
// SendObject). Any other object goes on to the card as before.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/camera.h"

namespace sim::tether {

inline constexpr uint16_t kSettingsBlockFormat = 0x5000;

// The block a camera of this model hands out: a 16-byte header (its size, then zeros), the format
// version "0100" at byte 16 and the model name from byte 20, then its settings.
std::vector<uint8_t> SettingsBlockFor(const std::string& model);

class SettingsBlock {
 public:
  // Installs the block's operations on camera, wrapping the handlers they replace.
  static std::shared_ptr<SettingsBlock> Install(Camera& camera);

  std::vector<uint8_t> block() const;
  void set_block(std::vector<uint8_t> bytes);  // as if the user changed the camera's settings
  uint32_t blocks_taken() const;               // blocks a host wrote back

 private:
  mutable std::mutex m_;
  std::vector<uint8_t> block_;
  std::optional<uint32_t> announced_;  // the size SendObjectInfo announced for a block
  uint32_t taken_ = 0;
};

}  // namespace sim::tether
