#pragma once
// Reads a camera dataset (little-endian, PTP strings) strictly inside the bytes received: every
// read past the end fails instead of touching memory beyond the data.
#include <cstddef>
#include <cstdint>
#include <string>

namespace commands {

class DatasetReader {
 public:
  DatasetReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

  bool u8(uint8_t& out);
  bool u16(uint16_t& out);
  bool u32(uint32_t& out);
  bool i32(int32_t& out);
  bool skip(size_t n);
  // A PTP string: one count byte n (16-bit units, terminator included), then n units; the text keeps
  // the low byte of each unit up to the first zero unit.
  bool ptpString(std::string& out);

  size_t offset() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Copies text into a fixed field of `capacity` bytes: at most capacity bytes, the rest zero-filled, so
// the field is terminated only when the text is shorter than the field.
void CopyToField(char* field, size_t capacity, const std::string& text);

// Copies text into a C string buffer of `capacity` bytes, always terminated (capacity 0 writes nothing).
void CopyTerminated(char* out, size_t capacity, const std::string& text);

}  // namespace commands
