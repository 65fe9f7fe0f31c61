#include "KV0023/camera_state_datasets.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "KV0023/little_endian.h"
#include "core/sdk_errors.h"
#include "core/trace.h"

namespace variants::kv0023 {
namespace {

int64_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }
uint64_t U64(const uint8_t* p) { return uint64_t{U32(p)} | uint64_t{U32(p + 4)} << 32; }
void Put(uint8_t* p, uint64_t v, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Bytes of a value of a PTP integer type (1 to 8); 0 for any other.
size_t TypeSize(uint32_t type) {
  static constexpr size_t kSizes[] = {0, 1, 1, 2, 2, 4, 4, 8, 8};
  return type <= 8 ? kSizes[type] : 0;
}

// A 256-byte text of a description record, terminated within the caller's 256-byte field.
void CopyText(char (&to)[256], const uint8_t* from) {
  const size_t n = strnlen(reinterpret_cast<const char*>(from), sizeof to - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

bool Counts(const uint8_t* data, size_t received, size_t slotSize, size_t room, uint32_t& count) {
  if (!data || received < 4) return false;
  count = U32(data);
  return count <= room && count <= (received - 4) / slotSize;
}

// Records of types 1 to 6 and text records by their form; kind 0 for everything else.
uint32_t KindOf(uint32_t type, uint32_t form) {
  const uint32_t data = type >= 1 && type <= 6 ? type : type == kTypeText ? kKindText : kKindNone;
  if (data == kKindNone) return kKindNone;
  if (form == 1) return kKindRange + data;
  if (form == 2) return kKindEnum + data;
  return data == kKindText && form == 0 ? kKindText : kKindNone;
}

// Fills one entry (already zero) from one record.
void Describe(const uint8_t* r, uint8_t* entry) {
  const uint32_t type = U32(r + 2);
  const bool text = type == kTypeText;
  const uint32_t form = U32(r + (text ? 522 : 18));
  const uint32_t kind = KindOf(type, form);
  Put(entry, kind, 4);
  uint8_t* d = entry + 4;
  const int64_t code = U16(r);
  const uint8_t getSet = r[6];
  switch (kind >> 16) {
    case 0:
      if (kind == 7) {
        SDK_PropInfo_NoneStr s{code, getSet, {}, {}};
        CopyText(s.defaultText, r + 10);
        CopyText(s.currentText, r + 266);
        std::memcpy(d, &s, sizeof s);
      } else {
        DEBUG_LOG_PRINTF("--> now not support");
      }
      return;
    case 1:
      if (text) {
        auto s = std::make_unique<SDK_PropInfo_RangeStr>();
        *s = {code, getSet, {}, {}, {}, {}, {}};
        CopyText(s->defaultText, r + 10);
        CopyText(s->currentText, r + 266);
        CopyText(s->minimum, r + 526);
        CopyText(s->maximum, r + 782);
        CopyText(s->step, r + 1038);
        std::memcpy(d, s.get(), sizeof *s);
      } else {
        const SDK_PropInfo_RangeInt s{code, getSet, I32(r + 10), I32(r + 14), I32(r + 22), I32(r + 26), I32(r + 30)};
        std::memcpy(d, &s, sizeof s);
      }
      return;
    default:
      if (text) {
        // The camera's list slot is no address of ours: the texts stay behind, the count says none.
        SDK_PropInfo_NoneStr s{code, getSet, {}, {}};
        CopyText(s.defaultText, r + 10);
        CopyText(s.currentText, r + 266);
        std::memcpy(d, &s, sizeof s);  // same leading fields; the entry's count stays 0
      } else {
        const uint32_t n = U32(r + 34);
        const int64_t head[] = {I32(r + 10), I32(r + 14), n};
        std::memcpy(d, &code, 8);
        d[8] = getSet;
        std::memcpy(d + 9, head, sizeof head);
        for (uint32_t i = 0; i < n; ++i) {
          const int64_t v = I32(r + 38 + 4 * i);
          std::memcpy(d + offsetof(SDK_PropInfo_EnumInt, values) + 8 * i, &v, 8);
        }
      }
      return;
  }
}

// A record whose counts fit its room.
bool RecordFits(const uint8_t* r) {
  const uint32_t type = U32(r + 2);
  if (type == kTypeText) return U32(r + 522) != 2 || U32(r + 1294) <= kSearchSlots;
  return type < 1 || type > 6 || U32(r + 18) != 2 || U32(r + 34) <= kMaxEnumValues;
}

}  // namespace

std::vector<uint8_t> BuildCameraEvent(const SDK_CameraEventData& event) {
  std::vector<uint8_t> out(kEventSize, 0);
  Put(out.data(), static_cast<uint16_t>(event.eventCode), 2);
  const uint32_t type = event.dataType;
  const bool known = TypeSize(type) != 0 || type == kTypeText;
  Put(out.data() + 4, known ? type : 0, 4);
  if (type == kTypeText) Put(out.data() + 8, event.length, 4);
  const size_t bytes = type == kTypeText ? 8 : TypeSize(type);
  std::memcpy(out.data() + 16, event.value, bytes);
  if (static_cast<uint16_t>(event.eventCode) == 0x1002) std::memset(out.data() + 4, 0, 8);
  return out;
}

std::vector<char> JoinPosition(const SDK_GPSInfo& position) {
  std::vector<char> text(256, '\0');
  size_t used = 0;
  for (size_t i = 0; i < 6; ++i) {
    if (i > 0) text[used++] = ' ';
    const size_t n = strnlen(position.fields[i], sizeof position.fields[i]);
    std::memcpy(text.data() + used, position.fields[i], n);
    used += n;
  }
  return text;
}

NsSDK::SDKErr BuildSearchValues(const SDK_SearchDataAll& block, std::vector<uint8_t>& out) {
  if (block.count < 0 || block.count > static_cast<int64_t>(kSearchSlots)) return sdkerr::kOutOfRange;
  if (block.count > 0 && !block.entries) return sdkerr::kNullArgument;
  out.assign(kSearchSize, 0);
  Put(out.data(), static_cast<uint32_t>(block.count), 4);
  for (int64_t i = 0; i < block.count; ++i) {
    const SDK_SearchData& e = block.entries[i];
    const uint32_t type = static_cast<uint32_t>(e.dataType);
    // A text would have to travel as an address of ours: refused before anything is sent.
    if (type == kTypeText) return sdkerr::kOutOfRange;
    uint8_t* slot = out.data() + 4 + i * kSearchSlotSize;
    const size_t size = TypeSize(type);
    Put(slot, size, 4);
    Put(slot + 4, type, 4);
    Put(slot + 8, static_cast<uint16_t>(e.propCode), 2);
    Put(slot + 10, static_cast<uint64_t>(e.value), size == 8 ? 8 : size == 0 ? 0 : 4);
  }
  return sdkerr::kOk;
}

NsSDK::SDKErr ReadSearchValues(const uint8_t* data, size_t received, SDK_SearchDataAll& out) {
  uint32_t count = 0;
  if (!Counts(data, received, kSearchSlotSize, kSearchSlots, count)) return sdkerr::kOutOfRange;
  if (count == 0) return sdkerr::kOk;
  auto* entries = static_cast<SDK_SearchData*>(std::calloc(count, sizeof(SDK_SearchData)));
  if (!entries) return sdkerr::kInternal;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* slot = data + 4 + i * kSearchSlotSize;
    const uint32_t type = U32(slot + 4);
    entries[i].dataType = type;
    entries[i].propCode = U16(slot + 8);
    if (type >= 1 && type <= 6) entries[i].value = I32(slot + 10);
    else if (type == 7 || type == 8) entries[i].value = static_cast<int64_t>(U64(slot + 10));
    // Text entries come back empty: the camera's slot is no address of ours.
  }
  out.count = count;
  out.entries = entries;
  return sdkerr::kOk;
}

NsSDK::SDKErr ReadPropDescriptions(const uint8_t* data, size_t received, SDK_PropDescAll& out) {
  uint32_t count = 0;
  if (!Counts(data, received, kDescRecordSize, kDescRecords, count)) return sdkerr::kOutOfRange;
  for (uint32_t i = 0; i < count; ++i)
    if (!RecordFits(data + 4 + i * kDescRecordSize)) return sdkerr::kOutOfRange;
  uint8_t* entries = nullptr;
  if (count > 0) {
    entries = static_cast<uint8_t*>(std::calloc(count, kPropDescEntrySize));
    if (!entries) return sdkerr::kInternal;
    for (uint32_t i = 0; i < count; ++i) Describe(data + 4 + i * kDescRecordSize, entries + i * kPropDescEntrySize);
  }
  out.count = count;
  out.entries = entries;
  return sdkerr::kOk;
}

}  // namespace variants::kv0023
