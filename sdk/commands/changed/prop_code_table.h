#pragma once
// Which getter API code reports a changed device property, and which converter (if any) fills its
// record from the change list.
#include <cstdint>
#include <iterator>

namespace commands {

enum class PropConverter : uint8_t {
  None,              // value slot 1 = the change's value
  Selector,          // selector into slot 1, value into slot 2
  BatteryInfo,
  ImageSize,
  WhiteBalanceMode,
  WhiteBalanceTune,
  FNumber,           // followed by a second record, the aperture capabilities
  ExposureTime,
  ExposureBias,
  DrangeMode,
  Comment,
  FunctionLockCategory,
  FilenamePrefix,
  DateTime,
  TimeDifference,
  MediaCapacity,
  BufferCapacity,
  ShutterCount,
  IsoAutoSetting,
  Count_,
};

struct PropCodeRow {
  uint32_t devCode;
  uint32_t apiCode;
  PropConverter converter;
};

// Selector of the getters that take one, by device property.
struct SelectorRow {
  uint16_t devCode;
  long selector;
};

inline constexpr SelectorRow kPropertySelectors[] = {
    {0xD10B, 1}, {0xD10A, 2},
    {0xD332, 1}, {0xD333, 2},
    {0xD33F, 1}, {0xD340, 2},
    {0xD343, 1}, {0xD344, 2},
    {0xD35A, 1}, {0xD35B, 2},
    {0xD361, 1}, {0xD362, 2},
    {0xD395, 0}, {0xD347, 1}, {0xD372, 2}, {0xD373, 3}, {0xD374, 4},
    {0xD375, 1}, {0xD376, 2}, {0xD377, 3}, {0xD378, 4},
};

constexpr const SelectorRow* FindSelector(uint16_t devCode) {
  for (const SelectorRow& row : kPropertySelectors)
    if (row.devCode == devCode) return &row;
  return nullptr;
}

}  // namespace commands
