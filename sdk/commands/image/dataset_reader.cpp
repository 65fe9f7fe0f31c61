#include "image/dataset_reader.h"

#include <algorithm>
#include <cstring>

namespace commands {

bool DatasetReader::u8(uint8_t& out) {
  if (remaining() < 1) return false;
  out = data_[pos_++];
  return true;
}

bool DatasetReader::u16(uint16_t& out) {
  if (remaining() < 2) return false;
  out = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
  pos_ += 2;
  return true;
}

bool DatasetReader::u32(uint32_t& out) {
  if (remaining() < 4) return false;
  out = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
        (static_cast<uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
  pos_ += 4;
  return true;
}

bool DatasetReader::i32(int32_t& out) {
  uint32_t v = 0;
  if (!u32(v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool DatasetReader::skip(size_t n) {
  if (remaining() < n) return false;
  pos_ += n;
  return true;
}

bool DatasetReader::ptpString(std::string& out) {
  out.clear();
  uint8_t units = 0;
  if (!u8(units)) return false;
  if (remaining() < size_t{units} * 2) return false;
  bool ended = false;
  for (size_t i = 0; i < units; ++i) {
    const uint16_t unit = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    if (unit == 0) ended = true;
    if (!ended) out.push_back(static_cast<char>(unit & 0xFF));
  }
  return true;
}

void CopyToField(char* field, size_t capacity, const std::string& text) {
  if (!field) return;
  std::memset(field, 0, capacity);
  std::memcpy(field, text.data(), std::min(capacity, text.size()));
}

void CopyTerminated(char* out, size_t capacity, const std::string& text) {
  if (!out || capacity == 0) return;
  const size_t n = std::min(capacity - 1, text.size());
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace commands
