#include "KV0023/object_transfer_datasets.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "KV0023/little_endian.h"
#include "core/sdk_errors.h"
#include "image/dataset_reader.h"
#include "playback/playback_object_information.h"

namespace variants::kv0023 {
namespace {

constexpr size_t kTextField = 256;
constexpr size_t kNameOffset = 52, kSecondOffset = 308, kKeywordOffset = 820;


// A text field of the dataset up to its zero, never past the field.
std::string_view Field(const uint8_t* data, size_t offset, size_t size) {
  const char* text = reinterpret_cast<const char*>(data + offset);
  return {text, strnlen(text, size)};
}

struct FormatKindRow {
  uint16_t format;
  int64_t kind;
};

// Object formats and their kinds in the record; any other format is kOtherFormatKind.
constexpr FormatKindRow kFormatKinds[] = {{0x3004, 9}, {0x300D, 8}, {0xB982, 8}, {0x3812, 14}, {0xB103, 15}};
constexpr int64_t kOtherFormatKind = 7;
// Thumbnail formats and their kinds; any other is kOtherThumbKind.
constexpr FormatKindRow kThumbKinds[] = {{0xB901, 1}, {0xB902, 3}};
constexpr int64_t kOtherThumbKind = 2;

template <size_t N>
int64_t KindOf(const FormatKindRow (&rows)[N], uint16_t format, int64_t other) {
  for (const FormatKindRow& row : rows)
    if (row.format == format) return row.kind;
  return other;
}

int64_t FormatKind(uint16_t format) { return KindOf(kFormatKinds, format, kOtherFormatKind); }
int64_t ThumbKind(uint16_t format) { return KindOf(kThumbKinds, format, kOtherThumbKind); }

}  // namespace

NsSDK::SDKErr ReadExtensionObjectInfo(const uint8_t* received_data, size_t received, int64_t hImage,
                                      SDK_ExtensionObjectInfo& out) {
  if (!received_data && received > 0) return sdkerr::kOutOfRange;
  // The dataset is read from a zeroed area of its full size: what a shorter reply leaves out reads as 0.
  std::array<uint8_t, kExtensionInfoSize> area{};
  if (received > 0) std::memcpy(area.data(), received_data, std::min(received, area.size()));
  const uint8_t* data = area.data();
  std::memset(&out, 0, sizeof out);
  out.hImage = hImage;
  commands::CopyTerminated(out.objectName, sizeof out.objectName, std::string(Field(data, kNameOffset, kTextField)));
  commands::CopyTerminated(out.secondText, sizeof out.secondText, std::string(Field(data, kSecondOffset, kTextField)));
  const uint16_t format = U16(data + 4);
  out.formatKind = FormatKind(format);
  out.thumbKind = ThumbKind(U16(data + 12));
  out.objectSize = U32(data + 8);
  out.thumbSize = U32(data + 14);
  out.thumbWidth = U32(data + 18);
  out.thumbHeight = U32(data + 22);
  out.imageWidth = U32(data + 26);
  out.imageHeight = U32(data + 30);
  if (format == kRawFormat) {
    out.orientation = 1;
    std::memcpy(out.rawText, data + kKeywordOffset, kTextField);
    out.rawFormat = kRawFormat;
    return sdkerr::kOk;
  }
  const std::string_view keywords = Field(data, kKeywordOffset, kTextField);
  out.orientation = commands::OrientationCode(commands::KeywordNumber(keywords, "Orientation:"));
  out.rating = commands::KeywordNumber(keywords, "Rating:");
  out.rawFormat = format;
  return sdkerr::kOk;
}

NsSDK::SDKErr ReadObjectCountsByDate(const uint8_t* data, size_t received, size_t asked,
                                     SDK_ObjectCountByDateAll& out) {
  if (!data || received < 4) return sdkerr::kOutOfRange;
  const uint32_t records = U32(data);
  if (records > kByDateRecords || records > (received - 4) / kByDateRecordSize) return sdkerr::kOutOfRange;
  const size_t copies = std::min<size_t>(records, asked);
  for (size_t i = 0; i < copies; ++i) {
    const uint8_t* record = data + 4 + i * kByDateRecordSize;
    SDK_ObjectCountByDate entry{};
    commands::CopyTerminated(entry.date, sizeof entry.date, std::string(Field(record, 0, sizeof entry.date)));
    entry.count = U32(record + sizeof entry.date);
    std::memcpy(reinterpret_cast<uint8_t*>(out.entries) + i * sizeof entry, &entry, sizeof entry);
  }
  out.count = static_cast<int64_t>(copies);
  return sdkerr::kOk;
}

std::vector<uint8_t> BuildSendObjectInfo(uint32_t format, uint32_t size, std::string_view name) {
  name = name.substr(0, kMaxSendNameLength);
  std::vector<uint8_t> out(kNameOffset);
  std::memset(out.data(), 0xFF, 4);  // storage: the camera chooses
  out[4] = static_cast<uint8_t>(format), out[5] = static_cast<uint8_t>(format >> 8);
  for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(size >> (8 * i));
  if (name.empty()) {
    out.push_back(0);
  } else {
    out.push_back(static_cast<uint8_t>(name.size() + 1));
    for (char c : name) out.push_back(static_cast<uint8_t>(c)), out.push_back(0);
    out.push_back(0), out.push_back(0);
  }
  out.resize(out.size() + 768, 0);
  return out;
}

}  // namespace variants::kv0023
