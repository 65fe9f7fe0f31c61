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

using PC = PropConverter;
inline constexpr PropCodeRow TBL_PROP_CODE_LIST[] = {
    {0xD36A, 0x4055, PC::BatteryInfo},
    {0x5003, 0x2102, PC::ImageSize},
    {0x5005, 0x2302, PC::WhiteBalanceMode},
    {0xD017, 0x2302, PC::WhiteBalanceMode},
    {0xD00B, 0x2305, PC::WhiteBalanceTune},
    {0xD00C, 0x2305, PC::WhiteBalanceTune},
    {0x5007, 0x2040, PC::FNumber},
    {0x500A, 0x2202, PC::None},
    {0x500B, 0x2010, PC::None},
    {0x500D, 0x2004, PC::ExposureTime},
    {0x500E, 0x2002, PC::None},
    {0x500F, 0x2008, PC::None},
    {0x5010, 0x2006, PC::ExposureBias},
    {0x5012, 0x3022, PC::None},
    {0x5015, 0x2104, PC::None},
    {0x501C, 0x2204, PC::None},
    {0xD02A, 0x2204, PC::None},
    {0xD02B, 0x2204, PC::None},
    {0xD02C, 0x2204, PC::None},
    {0xD02D, 0x2204, PC::None},
    {0xD001, 0x2122, PC::None},
    {0xD007, 0x2126, PC::DrangeMode},
    {0xD008, 0x2106, PC::None},
    {0xD00A, 0x2128, PC::None},
    {0xD018, 0x2130, PC::None},
    {0xD01C, 0x2132, PC::None},
    {0xD320, 0x2142, PC::None},
    {0xD321, 0x2144, PC::None},
    {0xD01D, 0x2140, PC::None},
    {0xD020, 0x2136, PC::None},
    {0xD100, 0x4044, PC::Comment},
    {0xD103, 0x4202, PC::None},
    {0xD371, 0x4226, PC::None},
    {0xD106, 0x4210, PC::None},
    {0xD108, 0x4214, PC::None},
    {0xD358, 0x4204, PC::None},
    {0xD10A, 0x2218, PC::Selector},
    {0xD10B, 0x2218, PC::Selector},
    {0xD112, 0x2224, PC::None},
    {0xD113, 0x4026, PC::None},
    {0xD355, 0x4022, PC::None},
    {0xD136, 0x4040, PC::None},
    {0xD36F, 0x4042, PC::FunctionLockCategory},
    {0xD370, 0x4042, PC::FunctionLockCategory},
    {0xD306, 0x4042, PC::FunctionLockCategory},
    {0xD365, 0x4048, PC::FilenamePrefix},
    {0xD366, 0x4048, PC::FilenamePrefix},
    {0x5011, 0x4002, PC::DateTime},
    {0xD352, 0x4004, PC::None},
    {0xD157, 0x4006, PC::None},
    {0xD158, 0x4008, PC::TimeDifference},
    {0xD159, 0x4008, PC::TimeDifference},
    {0xD15A, 0x4010, PC::None},
    {0xD15B, 0x4059, PC::None},
    {0xD15D, 0x4063, PC::None},
    {0xD176, 0x1040, PC::None},
    {0xD201, 0x4052, PC::None},
    {0xD20C, 0x4067, PC::None},
    {0xD332, 0x4244, PC::Selector},
    {0xD333, 0x4244, PC::Selector},
    {0xD33F, 0x4220, PC::Selector},
    {0xD340, 0x4220, PC::Selector},
    {0xD343, 0x4222, PC::Selector},
    {0xD344, 0x4222, PC::Selector},
    {0xD36E, 0x4218, PC::None},
    {0xD35A, 0x4208, PC::Selector},
    {0xD35B, 0x4208, PC::Selector},
    {0xD346, 0x2226, PC::None},
    {0xD34A, 0x2220, PC::None},
    {0xD34B, 0x2222, PC::None},
    {0xD34D, 0x2230, PC::None},
    {0xD34E, 0x4246, PC::None},
    {0xD34F, 0x4248, PC::None},
    {0xD350, 0x4250, PC::None},
    {0xD351, 0x2228, PC::None},
    {0xD359, 0x4206, PC::None},
    {0xD35F, 0x4216, PC::None},
    {0xD363, 0x4109, PC::None},
    {0xD361, 0x4242, PC::Selector},
    {0xD362, 0x4242, PC::Selector},
    {0xD347, 0x2206, PC::Selector},
    {0xD372, 0x2206, PC::Selector},
    {0xD373, 0x2206, PC::Selector},
    {0xD374, 0x2206, PC::Selector},
    {0xD395, 0x2206, PC::Selector},
    {0xD375, 0x4212, PC::Selector},
    {0xD376, 0x4212, PC::Selector},
    {0xD377, 0x4212, PC::Selector},
    {0xD378, 0x4212, PC::Selector},
    {0xD211, 0x4070, PC::None},
    {0xD20D, 0x4068, PC::MediaCapacity},
    {0xD20E, 0x4069, PC::BufferCapacity},
    {0xD154, 0x4101, PC::ShutterCount},
    {0xD310, 0x4101, PC::ShutterCount},
    {0xD155, 0x4101, PC::ShutterCount},
    {0xD16D, 0x4113, PC::ShutterCount},
    {0xD36D, 0x4056, PC::None},
    {0xD115, 0x2012, PC::IsoAutoSetting},
    {0xD116, 0x2012, PC::IsoAutoSetting},
    {0xD117, 0x2012, PC::IsoAutoSetting},
    {0xD205, 0x2014, PC::None},
    {0xD322, 0x2146, PC::None},
    {0x5014, 0x2108, PC::None},
};
static_assert(std::size(TBL_PROP_CODE_LIST) == 103);

// The first row for a device property code, or null.
constexpr const PropCodeRow* FindPropCodeRow(uint32_t devCode) {
  for (const PropCodeRow& row : TBL_PROP_CODE_LIST)
    if (row.devCode == devCode) return &row;
  return nullptr;
}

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
