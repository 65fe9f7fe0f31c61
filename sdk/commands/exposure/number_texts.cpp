#include "exposure/number_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/sdk_errors.h"
#include "image/dataset_reader.h"
#include "media/text_fields.h"

namespace settings {

NsSDK::SDKErr ReadNumberFields(std::string_view text, long* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const auto field = commands::NonEmptyField(text, ',', static_cast<unsigned>(i));
    if (!field) return sdkerr::kOutOfRange;
    out[i] = commands::DecimalToInt(*field);
  }
  return sdkerr::kOk;
}

NsSDK::SDKErr ReadNumberFields(std::string_view text, long* const* outs, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const auto field = commands::NonEmptyField(text, ',', static_cast<unsigned>(i));
    if (!field) return sdkerr::kOutOfRange;
    *outs[i] = commands::DecimalToInt(*field);
  }
  return sdkerr::kOk;
}

bool WriteNumberText(const long* values, size_t n, char* out, size_t size) {
  if (out == nullptr || size == 0) return false;
  std::memset(out, 0, size);
  size_t used = 0;
  for (size_t i = 0; i < n; ++i) {
    char piece[16];
    const int len = std::snprintf(piece, sizeof piece, "%d,", static_cast<int>(values[i]));
    if (len <= 0 || used + static_cast<size_t>(len) >= size) return false;
    std::memcpy(out + used, piece, static_cast<size_t>(len));
    used += static_cast<size_t>(len);
  }
  return true;
}

NsSDK::SDKErr ReadNumberTextList(const uint8_t* data, size_t received, size_t fields, long* count, long* records) {
  const long room = records != nullptr ? *count : 0;
  commands::DatasetReader reader(data, received);
  uint16_t n = 0;
  if (!reader.u16(n)) return sdkerr::kOutOfRange;
  *count = n;
  if (records == nullptr || n < 1) return sdkerr::kOk;
  if (room < 0) return sdkerr::kOutOfRange;
  if (n > room) return sdkerr::kInvalidOperation;
  for (size_t r = 0; r < n; ++r) {
    long* record = records + r * fields;
    std::fill(record, record + fields, 0L);
    std::string text;
    if (!reader.ptpString(text)) return sdkerr::kOutOfRange;
    const NsSDK::SDKErr e = ReadNumberFields(text, record, fields);
    if (e != 0) return e;
  }
  return sdkerr::kOk;
}

}  // namespace settings
