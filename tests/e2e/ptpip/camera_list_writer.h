#pragma once
// The camera's bulk property list (device property 0xD235) as a test serves it: a u16 entry count,
// then entries {u32 value size, u16 device property code, value}.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/dataset.h"

namespace sim_test {

class ListWriter {
 public:
  ListWriter& Integer(uint16_t code, int64_t v, size_t bytes) {
    std::vector<uint8_t> value(bytes);
    for (size_t i = 0; i < bytes; ++i) value[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
    return Raw(code, value);
  }
  ListWriter& Text(uint16_t code, const std::string& text) {
    sim::DatasetWriter w;
    w.string(text);
    return Raw(code, w.take());
  }
  // `claimed`: the size the entry announces, if not its value's.
  ListWriter& Raw(uint16_t code, const std::vector<uint8_t>& value, size_t claimed = SIZE_MAX) {
    sim::DatasetWriter w;
    w.u32(static_cast<uint32_t>(claimed == SIZE_MAX ? value.size() : claimed));
    w.u16(code);
    w.bytes(value);
    const auto b = w.take();
    body_.insert(body_.end(), b.begin(), b.end());
    ++count_;
    return *this;
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out{static_cast<uint8_t>(count_), static_cast<uint8_t>(count_ >> 8)};
    out.insert(out.end(), body_.begin(), body_.end());
    return out;
  }

 private:
  std::vector<uint8_t> body_;
  uint16_t count_ = 0;
};

}  // namespace sim_test
