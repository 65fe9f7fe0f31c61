#pragma once
// Bulk property getting: the camera reports many settings in one property-list read (API 0x4281)
// after the host registered the codes it wants (API 0x4280). The table, the request, the parse of
// the reply and its spread into the condition record.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "access/camera_prop_list.h"

struct KVCAMERA_CONDITION;

struct BulkGettingPropInfo {
  std::uint16_t apiCode = 0;
  std::map<std::uint16_t, std::int64_t> subCodes;  // sub-code -> number of 32-bit values
  std::int64_t valueCount = 0;                     // when there are no sub-codes
};

// One row of the table; rows with sub-codes have consecutive ones.
struct BulkGettingPropRow {
  const char* name;
  std::uint16_t apiCode;
  std::int64_t valueCount;  // per sub-code where there are sub-codes
  std::uint16_t firstSubCode = 0;
  std::uint16_t subCodeCount = 0;
};
std::span<const BulkGettingPropRow> BulkGettingPropList();

// Looks the name up in the table; copies the row into info when given.
bool GetBulkGettingPropInfo(const char* name, BulkGettingPropInfo* info);

// One parsed entry. A copy refers to the holder's data and is valid only as long as the holder.
struct BulkGettingItem {
  std::uint16_t apiCode = 0;
  std::uint16_t subCode = 0;
  std::int32_t length = 0;  // data bytes
  const unsigned char* data = nullptr;

  void Copy(const BulkGettingItem& other) { *this = other; }
  bool IsEqual(std::uint16_t api, std::optional<std::uint16_t> sub) const {
    return apiCode == api && (!sub || subCode == *sub);
  }
  // count signed 32-bit values, sign-extended; values the data lacks are 0.
  void GetValue(long* values, std::int64_t count) const;
};

class CKVCameraBulkGettingProperties {
 public:
  static bool IsExistProperty(const char* name) { return GetBulkGettingPropInfo(name, nullptr); }
  // Sets count and byte size; writes the codes only when the list has a buffer.
  static void CreateCameraPropList(SDK_CameraPropList* list);
  // Bytes of every entry the table can produce: one per sub-code, else one per row.
  static std::size_t CalcMaxSize();
  // The buffer a read hands the SDK: the table's entries, and never less than the SDK's area.
  static std::size_t ReplyBufferSize();

  // Parses the entries of a reply from a buffer of bufferSize bytes, never reading past it.
  bool AnalyzeCameraPropList(const SDK_CameraPropList& list, std::size_t bufferSize);
  bool GetItem(BulkGettingItem* item, std::uint16_t apiCode, std::optional<std::uint16_t> subCode) const;
  // Spreads the parsed entries into the record's fields.
  void GetCameraCondition(KVCAMERA_CONDITION* record) const;
  const std::vector<BulkGettingItem>& Items() const { return m_items; }

  static std::size_t ReadMemory(void* dst, const void* src, std::size_t n);

 private:
  std::vector<BulkGettingItem> m_items;
  std::vector<std::vector<unsigned char>> m_data;  // the items' bytes, owned here
};
