#pragma once
// The fields of the bundle's settings record that the preferences window edits, read out of and
// written into the record's bytes; every other byte of the record is kept. Toolkit-free.
#include <cstdint>
#include <string>
#include <vector>

struct PreferenceFields {
  bool TransferJPEG = false, TransferRAW = false, CardJPEG = false, CardRAW = false;
  bool FolderSync = false, StorageSave = false;
  std::string StorageSavePath;
  bool bAppSaveSubFolder = false, bPluSaveSubFolder = false;
  std::int32_t hgDispMode = 0, lvDispClickOpeMode = 0, lvImageAreaBackColor = 0;
  std::int64_t ConnectType = 0;
  std::int32_t WiFiDetectionMethod = 0;
  std::string CameraIPAddress;
  std::string JPEGAppPath, HEIFAppPath, RAWAppPath, JPEGAppOption, RAWAppOption;
};

namespace settings_record {

// Each text field's capacity in bytes, its terminating zero included.
constexpr std::size_t kPathCapacity = 261;
constexpr std::size_t kAddressCapacity = 16;

// Zeros for a record too short to hold a field.
PreferenceFields ReadPreferenceFields(const std::vector<std::uint8_t>& record);
// False, the record unchanged, when it is too short or a text does not fit its field.
bool WritePreferenceFields(const PreferenceFields& fields, std::vector<std::uint8_t>& record);

}  // namespace settings_record
