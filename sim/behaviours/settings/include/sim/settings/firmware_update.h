#pragma once
// The camera's side of a firmware update: object information (0x900C) and image (0x900D) as vendor
// operations, the update status 0xD21D that reaches its outcome a while after the image came (on
// port::clock(), so tests run it on a virtual clock), and the power-off property 0xD17B.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/camera.h"

namespace sim::settings {

struct FirmwareSettings {
  long update_ms = 30000;    // from the image to the outcome
  int64_t outcome = 100;     // 100 done, 101 failed, anything else: never ends
  int64_t busy_status = 50;  // reported while the update runs
};

class FirmwareUpdate {
 public:
  static std::shared_ptr<FirmwareUpdate> Install(Camera& camera, FirmwareSettings settings = {});

  std::vector<uint8_t> ObjectInfo() const;
  size_t ImageBytes() const;
  bool PoweredOff() const;
  int StatusReads() const;
  // What happened, in order: "info", "image", "status", "power-off".
  std::vector<std::string> Steps() const;

 private:
  FirmwareSettings settings_;
  mutable std::mutex m_;
  std::vector<uint8_t> objectInfo_;
  size_t imageBytes_ = 0;
  std::optional<long long> imageAtMs_;
  bool poweredOff_ = false;
  int statusReads_ = 0;
  std::vector<std::string> steps_;
};

std::vector<PropertyModel> FirmwareProperties();

// A firmware image as a host sends it: the kind (32-bit little-endian), the block that kind
// skips, the two version words, then a payload of 0xA5 bytes.
std::vector<uint8_t> FirmwareImage(uint32_t kind, uint32_t major, uint32_t minor, size_t skip, size_t payload = 4096);

}  // namespace sim::settings
