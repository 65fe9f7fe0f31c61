#pragma once
// PTP datasets (little-endian, no alignment) into the fixed records of the QLN_ interface.
// Every read is bounded by the bytes received: a dataset that ends early reads as zeros.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qln/qln.h"

namespace qln {

class DatasetReader {
 public:
  DatasetReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  uint64_t U64();  // two 32-bit halves, low half first
  // An integer of the PTP data type, widened to 32 bits (0 for a type without a size).
  uint32_t IntOfType(uint32_t type);
  // A PTP string narrowed to 8-bit text; nullopt-like empty flag for a zero count byte.
  bool String(std::string& text);
  // A PTP string into a 256-byte text field; a zero count byte leaves the field as it was.
  void StringField(char* field);
  // A u32 count and that many u16 elements; stores at most `capacity` elements (raw little-endian
  // bytes) and returns the number stored; the stream moves past every element the data holds.
  uint32_t Array16(void* out, uint32_t capacity);
  size_t remaining() const { return size_ - pos_; }

 private:
  uint64_t Bytes(size_t n);
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Sizes and widening of integer property values by QLN_PTP_DATA_TYPE.
uint32_t getDataSize(uint32_t type);
uint32_t WidenInt(uint32_t type, uint32_t raw);

// Converters. arrangeDevInfoData clears the record first and returns 0, or 129 for a null record.
uint32_t arrangeDevInfoData(const uint8_t* data, size_t size, _QLN_PTP_DEVICE_INFO* info);
void ConvertStorageInfo(const uint8_t* data, size_t size, _QLN_PTP_STORAGE_INFO& info);
void ConvertObjectInfo(const uint8_t* data, size_t size, _QLN_PTP_OBJECT_INFO& info);
void ConvertPropDescInt(const uint8_t* data, size_t size, _QLN_PTP_DEVICE_PROP_DESC_INT& desc);
// False when the property is not of the string type.
bool ConvertPropDescStr(const uint8_t* data, size_t size, _QLN_PTP_DEVICE_PROP_DESC_STR& desc);

// Longest text a PTP string carries (count byte = length + 1 <= 255).
inline constexpr size_t kMaxPtpStringLength = 254;
// The PTP string of an 8-bit text: count byte, UTF-16LE units, zero unit.
std::vector<uint8_t> ascii2UnicodeAndChangeEndian(const std::string& text);
// The 1, 2 or 4 little-endian bytes of a reduced integer value (empty for other types).
std::vector<uint8_t> IntDataOfType(uint32_t type, uint32_t value);

}  // namespace qln
