#pragma once
// Little-endian PTP dataset encoding and bounded decoding. The writer can be made hostile (counts
// larger than the data, a string length running past the end) to test a host's parsers.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct Hostility {
  bool counts = false;   // array counts claim far more elements than follow
  bool strings = false;  // the first string claims 255 units and the dataset ends inside it
  bool any() const { return counts || strings; }
};

class DatasetWriter {
 public:
  explicit DatasetWriter(Hostility hostility = {}) : hostility_(hostility) {}

  void u8(uint8_t v);
  void u16(uint16_t v);
  void u32(uint32_t v);
  void u64(uint64_t v);
  // An unsigned integer of 1, 2 or 4 bytes (the low bytes of v).
  void uint_of_size(uint64_t v, size_t size);
  // PTP string: a count byte of UTF-16 units including the terminator, then the units; "" is one zero byte.
  void string(std::string_view text);
  void u16_array(std::span<const uint16_t> values);
  void u32_array(std::span<const uint32_t> values);
  void bytes(std::span<const uint8_t> data);

  std::vector<uint8_t> take() { return std::move(out_); }
  const std::vector<uint8_t>& data() const { return out_; }

 private:
  uint32_t array_count(size_t n) const;
  Hostility hostility_;
  bool ended_ = false;  // a hostile string cut the dataset; later fields are dropped
  std::vector<uint8_t> out_;
};

// Reads fields in order; any read past the end marks the reader failed and yields zero or empty.
class DatasetReader {
 public:
  explicit DatasetReader(std::span<const uint8_t> data) : data_(data) {}

  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  uint64_t u64();
  uint64_t uint_of_size(size_t size);
  std::string string();
  std::vector<uint16_t> u16_array();
  std::vector<uint32_t> u32_array();

  bool ok() const { return ok_; }
  size_t remaining() const { return ok_ ? data_.size() - pos_ : 0; }
  size_t position() const { return pos_; }

 private:
  bool need(size_t n);
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

// Size in bytes of an integer data type (0 for strings and arrays).
size_t IntegerSize(uint16_t data_type);
bool IsSignedType(uint16_t data_type);
// Sign- or zero-extends the low bytes of raw by the data type.
int64_t WidenByType(uint64_t raw, uint16_t data_type);

}  // namespace sim
