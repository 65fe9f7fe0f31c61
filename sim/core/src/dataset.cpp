#include "sim/dataset.h"

#include <limits>

#include "sim/ptp_codes.h"

namespace sim {

void DatasetWriter::u8(uint8_t v) {
  if (!ended_) out_.push_back(v);
}
void DatasetWriter::u16(uint16_t v) { uint_of_size(v, 2); }
void DatasetWriter::u32(uint32_t v) { uint_of_size(v, 4); }
void DatasetWriter::u64(uint64_t v) { uint_of_size(v, 8); }

void DatasetWriter::uint_of_size(uint64_t v, size_t size) {
  for (size_t i = 0; i < size; ++i) u8(static_cast<uint8_t>(v >> (8 * i)));
}

void DatasetWriter::string(std::string_view text) {
  if (text.size() > 254) text = text.substr(0, 254);  // the count byte bounds a PTP string
  if (hostility_.strings && !ended_) {
    u8(255);
    for (char c : text) u16(static_cast<uint8_t>(c));
    ended_ = true;
    return;
  }
  if (text.empty()) {
    u8(0);
    return;
  }
  u8(static_cast<uint8_t>(text.size() + 1));
  for (char c : text) u16(static_cast<uint8_t>(c));
  u16(0);
}

uint32_t DatasetWriter::array_count(size_t n) const {
  return hostility_.counts ? 0xFFFFFFF0u : static_cast<uint32_t>(n);
}

void DatasetWriter::u16_array(std::span<const uint16_t> values) {
  u32(array_count(values.size()));
  for (uint16_t v : values) u16(v);
}

void DatasetWriter::u32_array(std::span<const uint32_t> values) {
  u32(array_count(values.size()));
  for (uint32_t v : values) u32(v);
}

void DatasetWriter::bytes(std::span<const uint8_t> data) {
  if (!ended_) out_.insert(out_.end(), data.begin(), data.end());
}

bool DatasetReader::need(size_t n) {
  if (!ok_ || data_.size() - pos_ < n) {
    ok_ = false;
    return false;
  }
  return true;
}

uint64_t DatasetReader::uint_of_size(size_t size) {
  if (!need(size)) return 0;
  uint64_t v = 0;
  for (size_t i = 0; i < size; ++i) v |= uint64_t{data_[pos_ + i]} << (8 * i);
  pos_ += size;
  return v;
}

uint8_t DatasetReader::u8() { return static_cast<uint8_t>(uint_of_size(1)); }
uint16_t DatasetReader::u16() { return static_cast<uint16_t>(uint_of_size(2)); }
uint32_t DatasetReader::u32() { return static_cast<uint32_t>(uint_of_size(4)); }
uint64_t DatasetReader::u64() { return uint_of_size(8); }

std::string DatasetReader::string() {
  const uint8_t units = u8();
  if (!ok_ || units == 0) return {};
  if (!need(size_t{units} * 2)) return {};
  std::string text;
  for (uint8_t i = 0; i < units; ++i) {
    const uint16_t unit = u16();
    if (unit == 0) {
      pos_ += size_t{units - 1u - i} * 2;  // skip what follows the terminator
      break;
    }
    text.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  return text;
}

std::vector<uint16_t> DatasetReader::u16_array() {
  const uint32_t n = u32();
  if (!need(size_t{n} * 2)) return {};
  std::vector<uint16_t> v(n);
  for (auto& e : v) e = u16();
  return v;
}

std::vector<uint32_t> DatasetReader::u32_array() {
  const uint32_t n = u32();
  if (!need(size_t{n} * 4)) return {};
  std::vector<uint32_t> v(n);
  for (auto& e : v) e = u32();
  return v;
}

size_t IntegerSize(uint16_t data_type) {
  switch (static_cast<ptp::DataType>(data_type)) {
    case ptp::DataType::Int8:
    case ptp::DataType::UInt8: return 1;
    case ptp::DataType::Int16:
    case ptp::DataType::UInt16: return 2;
    case ptp::DataType::Int32:
    case ptp::DataType::UInt32: return 4;
    default: return 0;
  }
}

bool IsSignedType(uint16_t data_type) {
  const auto t = static_cast<ptp::DataType>(data_type);
  return t == ptp::DataType::Int8 || t == ptp::DataType::Int16 || t == ptp::DataType::Int32;
}

int64_t WidenByType(uint64_t raw, uint16_t data_type) {
  const size_t size = IntegerSize(data_type);
  if (size == 0) return 0;
  const unsigned bits = static_cast<unsigned>(size * 8);
  const uint64_t mask = bits == 64 ? std::numeric_limits<uint64_t>::max() : (uint64_t{1} << bits) - 1;
  raw &= mask;
  if (IsSignedType(data_type) && (raw >> (bits - 1)) != 0) return static_cast<int64_t>(raw | ~mask);
  return static_cast<int64_t>(raw);
}

}  // namespace sim
