#pragma once
// Chooses and creates the model profile of a connected camera from its model name and firmware.
#include <memory>
#include <string>

#include "models/camera_dependent.h"

class CKVCameraFactory {
 public:
  // A new profile owned by the caller: a model's own class (by firmware step where it has several),
  // the common profile for any other named model, null for an empty name.
  static CKVCameraDependent* Create(std::string modelName, std::string firmwareVersion);

  // The firmware text as one number: the pieces between dots joined, leading digits as atoi reads
  // them ("3.10" is 310, "3.1" is 31, "" is 0).
  static int FirmwareNumber(const std::string& firmwareVersion);
};
