/*
 * Lists the camera properties that are read together in one bulk call, builds the request for them
 * and turns the reply into a KVCAMERA_CONDITION. One table, kRows, drives both directions: the
 * request takes its codes from it, the reply buffer is sized by it, and the record is filled by
 * walking it again. AnalyzeCameraPropList has to parse the reply before GetItem or
 * GetCameraCondition is used, because both see only the items it kept. Those items point into byte
 * copies held by the same object, so the reply buffer is not needed after parsing.
 */
#include "camera/bulk_getting_properties.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "camera/condition_fields.h"
#include "platform/debuglog.h"

namespace {

// Each row gives the name, the read code, the values per entry, the first sub code and the number
// of sub codes; the last two are left out when the property has a single entry. WBTune with 1, 5,
// 2 is thus expected as two entries of one value each, sub codes 5 and 6. A new name needs a case
// in Store or a field that FindConditionField knows, otherwise its value is dropped.
constexpr std::array kRows = std::to_array<BulkGettingPropRow>({
    {"Sensitivity", 0x1313, 1},
    {"ShutterSpeed", 0x1306, 2},  // speed, bulb flag
    {"Aperture", 0x1326, 1},
    {"WBMode", 0x1333, 1},
    {"WBColorTemp", 0x1336, 1},
    {"ExposureBias", 0x1309, 1},
    {"FocusArea", 0x2206, 3},
    {"ImageSize", 0x2102, 1},
    {"ClarityMode", 0x216d, 1},
    {"BlueEffect", 0x2169, 1},
    {"RAWCompression", 0x2151, 1},
    {"DynamicRange", 0x1316, 1},
    {"CommandDialStatus", 0x216e, 1, 1, 4},
    {"AEMode", 0x1303, 1},
    {"AFMode", 0x2204, 1},
    {"DriveMode", 0x1378, 1},
    {"Mode", 0x137c, 1},
    {"MeteringMode", 0x1319, 1},
    {"FocusMode", 0x2202, 1},
    {"WBTune", 0x2305, 1, 5, 2},
    {"MediaRecord", 0x1353, 1},
    {"LiveViewImageSize", 0x3326, 1},
    {"ImageQuality", 0x2130, 1},
    {"ImageFormat", 0x219f, 1},
    {"FilmSimulation", 0x2122, 1},
    {"LocalToneMapping", 0x21a8, 1},
    {"DRangePriorityEx", 0x21ae, 1},
    {"WideDynamicRange", 0x2157, 1},
    {"GrainEffect", 0x2153, 1},
    {"Shadowing", 0x2155, 1},
    {"SmoothSkinEffect", 0x2163, 1},
    {"HighLightTone", 0x2142, 1},
    {"ShadowTone", 0x2144, 1},
    {"Color", 0x2106, 1},
    {"Sharpness", 0x2104, 1},
    {"AIAssist", 0x21a5, 1},
    {"NoiseReducation", 0x2132, 1},
    {"LongExposureNR", 0x2146, 1},
    {"ColorSpace", 0x2128, 1},
    {"ISMode", 0x2228, 1},
    {"DigitalTeleconverter", 0x2271, 1},
    {"FocusAreaCustom", 0x2289, 2, 7, 3},
    {"NumberFocusPoint", 0x2258, 1},
    {"FaceEyeDetectionSetting", 0x2256, 1},
    {"FaceDetectionSetting", 0x2136, 1},
    {"SubjectDetectionSetting", 0x2247, 1},
    {"FocusLimiterMode", 0x226e, 1},
    {"FocusScaleUnit", 0x4216, 1},
    {"DispMMode", 0x4206, 1},
    {"FrameGuideMode", 0x4210, 1},
    {"PerformanceSettings", 0x4263, 1},
    {"ReleaseStatus", 0x1113, 1},
    {"FocusPos", 0x2208, 1},
    {"InterlockAEAFArea", 0x2266, 1},
    {"ThroughImageZoom", 0x3328, 1},
    {"MFAssistMode", 0x2262, 1},
    {"LensZoomSpeed", 0x227b, 1},
    {"LensZoomPos", 0x1323, 1},
    {"HardSwitch", 0x429b, 1},
});
static_assert(kRows.size() == 59);

constexpr std::size_t kEntryHeader = 8;
constexpr std::uint64_t kSizeLimit = (1ULL << 31) + 8;  // sizes from here on cannot be a data length
// Store's local array has this many places, so a row with more values would lose the rest unless
// this grows too.
constexpr std::int64_t kMaxValues = 3;                  // the widest row (the focus area)

// Four bytes a value after the 8-byte header: 12 for one value, 20 for three.
constexpr std::size_t EntryBytes(std::int64_t values) { return static_cast<std::size_t>(values) * 4 + kEntryHeader; }

template <class T>
T Read(const unsigned char* p) {
  // Copied rather than read through a cast pointer, since an entry may start at an address not
  // aligned for T.
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Spreads one row's values (or their absence) into the record.
void Store(KVCAMERA_CONDITION& r, const BulkGettingPropRow& row, std::uint16_t subCode, const BulkGettingItem* item) {
  long v[kMaxValues] = {};
  if (item) item->GetValue(v, std::min(row.valueCount, kMaxValues));
  const long status = item ? 0 : -1;
  // The labels need to_int at compile time, and two labels with the same number would not compile.
  switch (to_int(row.name)) {
    case to_int("ShutterSpeed"):
      r.base.shutterSpeedResult = status;
      if (item) {
        r.base.shutterSpeed = v[0];
        r.base.shutterSpeedExtension = v[1];
      }
      return;
    case to_int("AFMode"):
      r.AFModeStatus[0] = status;
      if (item) r.AFMode[0] = v[0];
      // The bulk reply fills only entry 0, so entries 1, 2 and 4 are marked as not read; entry 3
      // is not touched.
      for (int i : {1, 2, 4}) r.AFModeStatus[i] = -1;
      return;
    case to_int("FocusArea"):
      r.FocusAreaStatus[0] = status;
      if (item)
        for (int i = 0; i < 3; ++i) r.FocusArea[0].value[i] = v[i];
      for (int i : {1, 2, 4}) r.FocusAreaStatus[i] = -1;
      return;
    case to_int("WBTune"):
      r.WBTuneStatus = status;
      if (item && subCode == 5) r.WBTune.red = v[0];
      if (item && subCode == 6) r.WBTune.blue = v[0];
      return;
    case to_int("CommandDialStatus"):
      r.CommandDialStatusStatus = status;
      // Sub codes 1 to 4 go to places 0 to 3.
      if (item) r.CommandDialStatus.value[subCode - 1] = v[0];
      return;
    case to_int("FocusAreaCustom"): {
      if (!item) {
        for (int k = 0; k < 3; ++k) r.FocusAreaCustomStatus[k] = -1;
        return;
      }
      // Sub codes 7, 8 and 9 become 0, 1 and 2, each owning a pair of values: sub code 8 fills
      // value[2] and value[3].
      const int k = subCode - 7;
      r.FocusAreaCustomStatus[k] = 0;
      r.FocusAreaCustom.value[2 * k] = v[0];
      r.FocusAreaCustom.value[2 * k + 1] = v[1];
      return;
    }
    default:
      // Properties of one plain value find their status and value fields by name; a missing item
      // sets only the status, to -1, and leaves the old value.
      if (const ConditionField* field = FindConditionField(to_int(row.name))) {
        SetConditionLong(r, field->status, status);
        if (item) SetConditionLong(r, field->value, v[0]);
      }
  }
}

}  // namespace

std::span<const BulkGettingPropRow> BulkGettingPropList() { return kRows; }

// Returns false and leaves info alone for an unknown name; info may be null to ask only whether
// the name is listed. For a row with sub codes valueCount is 0 and the counts are in subCodes
// instead: WBTune gives 5 and 6 with one value each.
bool GetBulkGettingPropInfo(const char* name, BulkGettingPropInfo* info) {
  for (const BulkGettingPropRow& row : kRows) {
    if (std::strcmp(row.name, name) != 0) continue;
    if (info) {
      info->apiCode = row.apiCode;
      info->subCodes.clear();
      for (std::uint16_t s = 0; s < row.subCodeCount; ++s) info->subCodes[row.firstSubCode + s] = row.valueCount;
      info->valueCount = row.subCodeCount ? 0 : row.valueCount;
    }
    return true;
  }
  return false;
}

// Values are signed 32-bit numbers widened to long. One that does not fit completely in the item's
// bytes reads as 0: with 10 bytes and a count of 3, the first two are read and the third is 0.
void BulkGettingItem::GetValue(long* values, std::int64_t count) const {
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t at = i * 4;
    values[i] = at + 4 <= length ? Read<std::int32_t>(data + at) : 0;
  }
}

// With null data only count and size are set, so a caller can learn the 118 bytes needed for 59
// codes first. When data is given it must have that room, as nothing here checks it.
void CKVCameraBulkGettingProperties::CreateCameraPropList(SDK_CameraPropList* list) {
  list->count = static_cast<long>(kRows.size());
  list->size = 2 * list->count;
  if (!list->data) return;
  auto* codes = static_cast<unsigned char*>(list->data);
  for (const BulkGettingPropRow& row : kRows) {
    std::memcpy(codes, &row.apiCode, sizeof row.apiCode);
    codes += sizeof row.apiCode;
  }
}

// The size of a reply that holds every entry in full, with one header for each sub code:
// FocusAreaCustom counts 3 times 16 bytes. The whole table comes to 804.
std::size_t CKVCameraBulkGettingProperties::CalcMaxSize() {
  std::size_t size = 0;
  for (const BulkGettingPropRow& row : kRows)
    size += EntryBytes(row.valueCount) * (row.subCodeCount ? row.subCodeCount : 1);
  return size;
}

std::size_t CKVCameraBulkGettingProperties::ReplyBufferSize() {
  return std::max(CalcMaxSize(), kCameraPropListDataArea);
}

std::size_t CKVCameraBulkGettingProperties::ReadMemory(void* dst, const void* src, std::size_t n) {
  std::memcpy(dst, src, n);
  return n;
}

// Replaces what an earlier reply left. A count of zero or less is a valid empty reply; a malformed
// entry drops everything already parsed, so no half-read reply is ever used.
bool CKVCameraBulkGettingProperties::AnalyzeCameraPropList(const SDK_CameraPropList& list, std::size_t bufferSize) {
  m_items.clear();
  m_data.clear();
  if (list.count <= 0) return true;
  const auto* buffer = static_cast<const unsigned char*>(list.data);
  if (!buffer) return false;
  // The count is the SDK's, which also counts entries it skipped: the entries end at the count,
  // at the end of the buffer or at a zero size, whichever comes first.
  std::uint64_t offset = 0;
  for (long i = 0; i < list.count && offset < bufferSize; ++i) {
    const std::uint64_t left = bufferSize - offset;
    const unsigned char* entry = buffer + offset;
    // With fewer than 4 bytes left the size cannot be read; 1 stands in for it and is refused
    // below as too small.
    const std::uint32_t size = left >= 4 ? Read<std::uint32_t>(entry) : 1;
    if (size == 0) break;
    const std::uint16_t code = left >= 6 ? Read<std::uint16_t>(entry + 4) : 0;
    const std::uint16_t sub = left >= kEntryHeader ? Read<std::uint16_t>(entry + 6) : 0;
    // The size includes the header, so at least one data byte must follow it. The upper limit
    // keeps length within 31 bits, and the last test keeps the copy inside the buffer.
    if (size < kEntryHeader + 1 || size >= kSizeLimit || size > left) {
      debugmsg("AnalyzeCameraPropList invalid size[%d]. apiCode[0x%04x] subCode[0x%04x]", static_cast<int>(size), code,
               sub);
      m_items.clear();
      m_data.clear();
      return false;
    }
    const auto length = static_cast<std::int32_t>(size - kEntryHeader);
    // The item keeps a pointer to these bytes, so they must not be resized later and both lists
    // are cleared together.
    std::vector<unsigned char>& bytes = m_data.emplace_back(length);
    ReadMemory(bytes.data(), entry + kEntryHeader, bytes.size());
    m_items.push_back({code, sub, length, bytes.data()});
    offset += size;
  }
  return true;
}

// The first match wins when the reply repeats an entry. A null item asks only whether there is
// one.
bool CKVCameraBulkGettingProperties::GetItem(BulkGettingItem* item, std::uint16_t apiCode,
                                             std::optional<std::uint16_t> subCode) const {
  for (const BulkGettingItem& found : m_items) {
    if (!found.IsEqual(apiCode, subCode)) continue;
    if (item) item->Copy(found);
    return true;
  }
  return false;
}

// Visits every row, found or not, so that absent properties are marked too; record must not be
// null.
void CKVCameraBulkGettingProperties::GetCameraCondition(KVCAMERA_CONDITION* record) const {
  for (const BulkGettingPropRow& row : kRows) {
    if (row.subCodeCount == 0) {
      BulkGettingItem item;
      Store(*record, row, 0, GetItem(&item, row.apiCode, std::nullopt) ? &item : nullptr);
      continue;
    }
    for (std::uint16_t s = 0; s < row.subCodeCount; ++s) {
      const std::uint16_t sub = row.firstSubCode + s;
      BulkGettingItem item;
      Store(*record, row, sub, GetItem(&item, row.apiCode, sub) ? &item : nullptr);
    }
  }
}
