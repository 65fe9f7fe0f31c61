#pragma once
// Device properties of the simulated camera behind the SDK's settings commands (exposure, white
// balance, focus, frame guides, lens, flash, dials, colour, movie, camera information, custom
// settings, LUTs), with plausible values of a current mirrorless body.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/model.h"

namespace sim::settings {

std::vector<PropertyModel> ExposureProperties();
std::vector<PropertyModel> WhiteBalanceProperties();
std::vector<PropertyModel> FocusProperties();
std::vector<PropertyModel> FrameGuideProperties();
std::vector<PropertyModel> AfAreaProperties();
std::vector<PropertyModel> LensProperties();
std::vector<PropertyModel> FlashProperties();
std::vector<PropertyModel> DialProperties();
std::vector<PropertyModel> ColourProperties();
std::vector<PropertyModel> MovieProperties();
std::vector<PropertyModel> CameraInfoProperties();
std::vector<PropertyModel> CustomProperties();
std::vector<PropertyModel> LutProperties();
// The cloud-transfer settings, pairing code, connection and upload status and transfer queue.
std::vector<PropertyModel> CloudTransferProperties();

// The folder-name suffix block (0xD180) and the folder-list block (0xD181).
struct FolderRow {
  std::string name;
  uint32_t number, maxFrame, status;
};
std::vector<uint8_t> FolderSuffixBlock(const std::string& suffix, uint32_t number);
std::vector<uint8_t> FolderListBlock(uint16_t current, const std::vector<FolderRow>& folders);

// A u16 count and that many PTP strings, as the camera sends text lists.
std::vector<uint8_t> PtpStringList(const std::vector<std::string>& texts);

// Adds every settings property to a camera model (replacing properties of the same code).
void AddSettingsProperties(CameraConfig& config);

}  // namespace sim::settings
