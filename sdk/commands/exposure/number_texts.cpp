#include "exposure/number_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "image/dataset_reader.h"
#include "media/text_fields.h"

namespace settings {

NsSDK::SDKErr ReadNumberFields(std::string_view text, long* out, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const auto field = commands::NonEmptyField(text, ',', static_cast<unsigned>(i));
    if (!field) return 4;
    out[i] = commands::DecimalToInt(*field);
  }
  return 0;
}

NsSDK::SDKErr ReadNumberFields(std::string_view text, long* const* outs, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const auto field = commands::NonEmptyField(text, ',', static_cast<unsigned>(i));
    if (!field) return 4;
    *outs[i] = commands::DecimalToInt(*field);
  }
  return 0;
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
  if (!reader.u16(n)) return 4;
  *count = n;
  if (records == nullptr || n < 1) return 0;
  if (room < 0) return 4;
  if (n > room) return 22;
  for (size_t r = 0; r < n; ++r) {
    long* record = records + r * fields;
    std::fill(record, record + fields, 0L);
    std::string text;
    if (!reader.ptpString(text)) return 4;
    const NsSDK::SDKErr e = ReadNumberFields(text, record, fields);
    if (e != 0) return e;
  }
  return 0;
}

}  // namespace settings
