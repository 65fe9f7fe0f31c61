#pragma once
// The KV0023 family's camera: numeric image size 0xD3AB, its own settings and camera-state
// properties, the properties its bulk property list carries beyond the default model, and the
// vendor operations of its object transfer, search modes, descriptions and camera events.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/camera.h"

namespace sim::families {

// Adds the family's properties the config does not hold yet.
void AddKV0023Properties(CameraConfig& config);

// Hostile forms of the family's datasets, each off by default.
struct KV0023Faults {
  bool countsPastRoom = false;     // record and entry counts far beyond the dataset's room
  bool shortReplies = false;       // datasets cut to a few bytes
  bool unterminatedTexts = false;  // text fields filled to their last byte
};

// What the camera received through the family's vendor operations, for tests.
struct KV0023Received {
  std::vector<uint8_t> objectInfo;  // 0x900C data phase
  std::vector<uint8_t> object;      // 0x900D
  std::vector<uint8_t> partial;     // 0x901D
  uint32_t partialOffset = 0;
  std::vector<uint8_t> event;       // 0x9060
  std::vector<uint8_t> searchSet;   // 0x9051
  std::vector<uint32_t> byDateParams;  // 0x9053's offset and count
  size_t dualSlotWriteBytes = 0;       // data bytes of the last 0xD3AC write
};

class KV0023Operations {
 public:
  virtual ~KV0023Operations() = default;
  virtual void set_faults(KV0023Faults faults) = 0;
  virtual KV0023Received received() const = 0;
  // The keyword text 0x9054 reports for an object (default "Orientation:1 Rating:0").
  virtual void set_keywords(uint32_t handle, std::string keywords) = 0;
  // The object format 0x9054 reports for an object (default: its own).
  virtual void set_format(uint32_t handle, uint16_t format) = 0;
  // The first response parameter of 0x901D (default: the bytes received).
  virtual void set_partial_answer(std::optional<uint32_t> answer) = 0;
};

// Installs the family's vendor operations on camera (the camera must outlive the result).
std::shared_ptr<KV0023Operations> InstallKV0023Operations(Camera& camera);

// A face-frame list value (0xD18A): u16 count, then each item's text as a PTP string.
std::vector<uint8_t> FaceListValue(const std::vector<std::string>& items);

}  // namespace sim::families
