#pragma once
// The simulated camera of each model family, KV0000 to KV0023, chosen by the model name it
// reports: its USB product id, its line (the newer families carry the bulk property list), the
// properties its family's settings, resets and change reports touch, and the vendor operations it
// answers beyond the default model. The descriptions are rows of one table
// (src/family_models.cpp); the model names come from the one model list (sdk/front/models.txt).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/camera.h"

namespace sim::families {

class KV0023Operations;

struct FamilyModel {
  int number = 22;                 // the family KV00nn
  bool newer = true;               // KV0014 to KV0023: the bulk property list and its settings
  uint32_t usb_product_id = 703;   // 600 + the family number; KV0022 keeps 703
  std::vector<uint16_t> property_codes;      // beyond the default model, in the order added
  std::vector<uint16_t> without_codes;       // default-model properties the family's camera lacks
  std::vector<uint16_t> vendor_operations;   // beyond the default model
};

// The family the one model list pairs with a reported model name (camera-mode keys included), or
// nullopt for a name the list does not hold.
std::optional<int> FamilyOfModel(const std::string& model);

// The description of family `number` (0 to 23); nullopt for any other number.
std::optional<FamilyModel> DescribeFamily(int number);

// Adds the family's properties that config does not hold yet, drops the default-model properties
// the family lacks and sets its product id; a property already in config stays as it is.
void AddFamilyProperties(CameraConfig& config, int number);

// The default model reporting `model` as its model and name, with its family's description; a
// model no family claims keeps the default model (product id 703).
CameraConfig FamilyCameraConfig(const std::string& model);

// The image-size property the text-sized families' cameras offer their sizes on.
inline constexpr uint16_t kImageSizeText = 0x5003;

// The size texts the family's camera offers, in its own order, crop sizes included; empty for a
// family whose camera gives its size as numbers (KV0021, KV0023) or a number no family has.
std::vector<std::string> FamilyImageSizes(int number);

// Replaces config's image size by the family's: its first size, its sizes offered. A family
// without size texts leaves config as it is. (Apart from AddFamilyProperties, whose cameras keep
// the default model's sizes that other suites read.)
void OfferFamilyImageSizes(CameraConfig& config, int number);

// Installs the family's vendor operations on camera; the KV0023 family's handle, or null for a
// family without operations of its own.
std::shared_ptr<KV0023Operations> InstallFamilyOperations(Camera& camera, int number);

}  // namespace sim::families
