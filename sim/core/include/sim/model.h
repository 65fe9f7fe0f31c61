#pragma once
// The model description the simulated camera is built from: identity, properties, storages, and
// the sample content it starts with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/object_store.h"
#include "sim/property_store.h"

namespace sim {

struct CameraConfig {
  std::string model = "KV0022";
  std::string manufacturer = "KORVANE";
  std::string device_version = "1.00";
  std::string serial_number = "KV22SIM0001";
  std::string name = "KV0022-SIM";  // the camera name discovery announces
  uint32_t usb_product_id = 703;    // the product id the camera shows on USB
  uint16_t standard_version = 100;
  uint32_t vendor_extension_id = 0;
  uint16_t vendor_extension_version = 100;
  std::string vendor_extension_desc;
  uint16_t functional_mode = 0;
  std::vector<uint16_t> events_supported;
  std::vector<uint16_t> capture_formats;
  std::vector<uint16_t> image_formats;
  std::vector<PropertyModel> properties;
  std::vector<StorageInfo> storages;
  uint64_t big_object_bytes = 100ull * 1024 * 1024;  // 0: no large object
  int image_width = 640, image_height = 480;
  int thumb_width = 160, thumb_height = 120;
  int sample_images = 2;  // JPEG objects on the first storage at start
};

// The model the tests and the demo run use (model "KV0022").
CameraConfig DefaultConfig();
std::vector<PropertyModel> DefaultProperties();

// Puts model in place of the property of its code (or adds it at the end); the replaced property's
// value, if there was one.
std::optional<PropValue> ReplaceProperty(std::vector<PropertyModel>& properties, PropertyModel model);

}  // namespace sim
