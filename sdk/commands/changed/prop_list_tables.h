#pragma once
// Tables of the bulk property list (device property 0xD235): the API codes the list can carry with
// their device properties. The image-size texts of property 0x5003 are the family's
// (core::Family().imageSizeList).
#include <cstdint>
#include <iterator>

namespace commands {

inline constexpr uint16_t kBulkListProperty = 0xD235;
inline constexpr uint64_t kTypeString = 0xFFFF;

struct StructCameraPropListSupportedTable_ {
  uint16_t apiCode;
  uint16_t subCode;
  uint32_t devCode;
  uint64_t dataType;   // 3 INT16, 4 UINT16, 5 INT32, 6 UINT32, 0xFFFF string
  uint64_t valueSize;  // bytes of values in the caller's record: 4, 8 or 12
};

using SupportedRow = StructCameraPropListSupportedTable_;
inline constexpr SupportedRow SUPPORTED_API_CODE_LIST[] = {
    {0x1113, 0, 0xD224, 4, 4},
    {0x1303, 0, 0x500E, 4, 4},
    {0x1306, 0, 0x500D, 6, 8},
    {0x1309, 0, 0x5010, 3, 4},
    {0x1313, 0, 0x500F, 5, 4},
    {0x1316, 0, 0xD007, 4, 4},
    {0x1319, 0, 0x500B, 4, 4},
    {0x1323, 0, 0xD170, 4, 4},
    {0x1326, 0, 0x5007, 4, 4},
    {0x1333, 0, 0x5005, 4, 4},
    {0x1336, 0, 0xD017, 4, 4},
    {0x1353, 0, 0xD20C, 4, 4},
    {0x1378, 0, 0xD201, 4, 4},
    {0x137C, 0, 0xD037, 4, 4},
    {0x2102, 0, 0x5003, kTypeString, 4},
    {0x2104, 0, 0x5015, 3, 4},
    {0x2106, 0, 0xD008, 3, 4},
    {0x2122, 0, 0xD001, 4, 4},
    {0x2128, 0, 0xD00A, 4, 4},
    {0x2130, 0, 0xD018, 4, 4},
    {0x2132, 0, 0xD01C, 4, 4},
    {0x2136, 0, 0xD020, 4, 4},
    {0x2142, 0, 0xD320, 3, 4},
    {0x2144, 0, 0xD321, 3, 4},
    {0x2146, 0, 0xD322, 4, 4},
    {0x2151, 0, 0xD022, 4, 4},
    {0x2153, 0, 0xD023, 4, 4},
    {0x2155, 0, 0xD029, 4, 4},
    {0x2157, 0, 0xD02E, 4, 4},
    {0x2163, 0, 0xD189, 4, 4},
    {0x2169, 0, 0xD030, 4, 4},
    {0x216D, 0, 0xD032, 3, 4},
    {0x216E, 1, 0xD033, 4, 4},
    {0x216E, 2, 0xD034, 4, 4},
    {0x216E, 3, 0xD035, 4, 4},
    {0x216E, 4, 0xD036, 4, 4},
    {0x219F, 0, 0xD1B2, 4, 4},
    {0x2202, 0, 0x500A, 4, 4},
    {0x2204, 0, 0x501C, 4, 4},
    {0x2206, 0, 0xD395, kTypeString, 12},
    {0x2208, 0, 0xD171, 3, 4},
    {0x2226, 0, 0xD346, 4, 4},
    {0x2228, 0, 0xD351, 4, 4},
    {0x2247, 0, 0xD1BD, 4, 4},
    {0x2256, 0, 0xD024, 4, 4},
    {0x2258, 0, 0xD025, 4, 4},
    {0x2262, 0, 0xD026, 4, 4},
    {0x2266, 0, 0xD027, 4, 4},
    {0x226E, 0, 0xD228, 4, 4},
    {0x2271, 0, 0xD1B3, 6, 4},
    {0x227B, 0, 0xD1BF, 4, 4},
    {0x227F, 0, 0xD1C1, kTypeString, 12},
    {0x2282, 0, 0xD29D, 4, 4},
    {0x2289, 7, 0xD1C2, kTypeString, 8},
    {0x2289, 8, 0xD1C3, kTypeString, 8},
    {0x2289, 9, 0xD1C4, kTypeString, 8},
    {0x2305, 5, 0xD00B, 3, 4},
    {0x2305, 6, 0xD00C, 3, 4},
    {0x3326, 0, 0xD174, 4, 4},
    {0x3328, 0, 0xD01B, 4, 4},
    {0x4040, 0, 0xD136, 4, 4},
    {0x4206, 0, 0xD359, 4, 4},
    {0x4210, 0, 0xD106, 4, 4},
    {0x4216, 0, 0xD35F, 4, 4},
    {0x4263, 0, 0xD304, 4, 4},
};
static_assert(std::size(SUPPORTED_API_CODE_LIST) == 65);

}  // namespace commands
