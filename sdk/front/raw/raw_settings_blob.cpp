#include "raw/raw_settings_blob.h"

#include <cstring>
#include "core/sdk_errors.h"

namespace front::raw {
namespace {

struct SlotRow {
  std::size_t fieldOffset;
  bool isSigned;
};

#define RAW_ROW(field, isSigned) {offsetof(ZSDK_RAWSettings, field), isSigned}
// Slot k of the blob holds the field of row k; slot 32 is always zero.
constexpr SlotRow kSlots[PARAM_NUM - 1] = {
    RAW_ROW(ShootCond, false),
    RAW_ROW(File, false),
    RAW_ROW(Size, false),
    RAW_ROW(Quality, false),
    RAW_ROW(Exposure, true),
    RAW_ROW(DRange, false),
    RAW_ROW(WDRange, false),
    RAW_ROW(Film, false),
    RAW_ROW(Grain, false),
    RAW_ROW(ColorChome, false),
    RAW_ROW(WBShootCond, false),
    RAW_ROW(WB, false),
    RAW_ROW(WBShift_R, true),
    RAW_ROW(WBShift_B, true),
    RAW_ROW(WBColorTemp, false),
    RAW_ROW(HighLight, true),
    RAW_ROW(Shadow, true),
    RAW_ROW(ColorMode, true),
    RAW_ROW(Sharpness, true),
    RAW_ROW(Noise, false),
    RAW_ROW(LMOMode, false),
    RAW_ROW(ColorSpace, false),
    RAW_ROW(BlackImageTone, true),
    RAW_ROW(SmoothSkinEffect, false),
    RAW_ROW(ColorChromeBlue, false),
    RAW_ROW(MonochromaticColor_RG, true),
    RAW_ROW(Clarity, true),
    RAW_ROW(DigitalTeleConv, false),
    RAW_ROW(PortraitEnhancer, false),
    RAW_ROW(AiNr, false),
    RAW_ROW(LocalToneMapping, false),
    RAW_ROW(DRangePriorityEx, false),
};
#undef RAW_ROW

constexpr std::size_t kWorkAreaSize = 1024;
constexpr std::size_t kMaxPtpCharacters = 254;  // the count byte holds characters + 1

long& Field(ZSDK_RAWSettings& record, std::size_t offset) {
  return *reinterpret_cast<long*>(reinterpret_cast<char*>(&record) + offset);
}
long Field(const ZSDK_RAWSettings& record, std::size_t offset) {
  long value;
  std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
  return value;
}

void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t GetU32(const uint8_t* at) {
  return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

}  // namespace

std::size_t StringToPtpBytes(const char* text, std::size_t textCapacity, uint8_t* out, std::size_t outCapacity) {
  const std::size_t n = text ? strnlen(text, textCapacity) : 0;
  if (n == 0) {
    // An empty text is its length byte alone.
    if (outCapacity < sizeof out[0]) return 0;
    out[0] = 0;
    return sizeof out[0];
  }
  const std::size_t size = 2 * n + 3;
  if (n > kMaxPtpCharacters || size > outCapacity) return 0;
  out[0] = static_cast<uint8_t>(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    out[1 + 2 * i] = static_cast<uint8_t>(text[i]);
    out[2 + 2 * i] = 0;
  }
  out[1 + 2 * n] = 0;
  out[2 + 2 * n] = 0;
  return size;
}

NsSDK::SDKErr ConvExposureBiasParamForSet(long thirds, int32_t* slot) {
  if (thirds < -150 || thirds > 150) return sdkerr::kOutOfRange;
  // thirds x 33.3333 to the nearest integer, halves away from zero: 1 -> 33, 2 -> 67, 3 -> 100.
  const long magnitude = thirds < 0 ? -thirds : thirds;
  const long hundredths = (magnitude * 100 + 1) / 3;
  *slot = static_cast<int32_t>(thirds < 0 ? -hundredths : hundredths);
  return sdkerr::kOk;
}

NsSDK::SDKErr ConvExposureBiasParamForGet(int32_t slot, long* thirds) {
  const long m = slot < 0 ? -static_cast<long>(slot) : slot;
  const long rest = m % 100;
  if (rest != 0 && rest != 33 && rest != 67) return sdkerr::kUnsupportedValue;
  if (m >= 5100 || (m >= 5000 && rest != 0)) return sdkerr::kUnsupportedValue;
  const long value = (m / 100) * 3 + rest / 33;
  *thirds = slot < 0 ? -value : value;
  return sdkerr::kOk;
}

NsSDK::SDKErr EncodeRAWSettings(const ZSDK_RAWSettings& record, Blob& blob) {
  if (record.lStructVer != STRUCT_VERSION) return sdkerr::kOutOfRange;
  blob.fill(0);
  blob[0] = static_cast<uint8_t>(PARAM_NUM);
  blob[1] = static_cast<uint8_t>(PARAM_NUM >> 8);
  uint8_t work[kWorkAreaSize] = {};
  if (StringToPtpBytes(record.IOPCode, sizeof record.IOPCode, work, sizeof work) == 0) return sdkerr::kOutOfRange;
  std::memcpy(blob.data() + IOP_OFFSET, work, IOP_AREA);
  for (std::size_t k = 0; k < PARAM_NUM - 1; ++k) {
    const long field = Field(record, kSlots[k].fieldOffset);
    int32_t slot = static_cast<int32_t>(static_cast<uint32_t>(field));
    if (k == EXPOSURE_SLOT) {
      if (NsSDK::SDKErr e = ConvExposureBiasParamForSet(field, &slot)) return e;
    }
    PutU32(blob.data() + SLOT_OFFSET + 4 * k, static_cast<uint32_t>(slot));
  }
  return sdkerr::kOk;
}

NsSDK::SDKErr DecodeRAWSettings(const Blob& blob, ZSDK_RAWSettings& record) {
  std::memset(&record, 0, sizeof record);
  record.lStructVer = STRUCT_VERSION;
  const uint8_t* iop = blob.data() + IOP_OFFSET;
  const std::size_t units = (IOP_AREA - 1) / 2;
  const std::size_t count = iop[0] < units ? iop[0] : units;
  std::size_t n = 0;
  for (; n < count && n < sizeof record.IOPCode - 1; ++n) {
    const char c = static_cast<char>(iop[1 + 2 * n]);
    if (c == '\0') break;
    record.IOPCode[n] = c;
  }
  record.IOPCode[n] = '\0';
  for (std::size_t k = 0; k < PARAM_NUM - 1; ++k) {
    const uint32_t raw = GetU32(blob.data() + SLOT_OFFSET + 4 * k);
    long& field = Field(record, kSlots[k].fieldOffset);
    if (k == EXPOSURE_SLOT) {
      if (NsSDK::SDKErr e = ConvExposureBiasParamForGet(static_cast<int32_t>(raw), &field)) return e;
    } else {
      field = kSlots[k].isSigned ? static_cast<long>(static_cast<int32_t>(raw)) : static_cast<long>(raw);
    }
  }
  return sdkerr::kOk;
}

}  // namespace front::raw
