#pragma once
// Bytes an object or a reply serves, read in pieces so a front end can stream a large object
// without holding it in memory.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace sim {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Fills out with the bytes at offset; the caller keeps offset + out.size() <= size().
  virtual void read(uint64_t offset, std::span<uint8_t> out) const = 0;
};

class MemoryBytes final : public ByteSource {
 public:
  explicit MemoryBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  void read(uint64_t offset, std::span<uint8_t> out) const override;
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The deterministic pattern of the large test object, generated on demand.
class PatternBytes final : public ByteSource {
 public:
  explicit PatternBytes(uint64_t size) : size_(size) {}
  uint64_t size() const override { return size_; }
  void read(uint64_t offset, std::span<uint8_t> out) const override;

 private:
  uint64_t size_;
};

// The pattern byte at an offset, and a fill of a run of them: tests check received bytes with these.
uint8_t PatternByte(uint64_t offset);
void FillPattern(uint64_t offset, std::span<uint8_t> out);

std::shared_ptr<const ByteSource> MakeBytes(std::vector<uint8_t> bytes);
// A window [offset, offset + length) of another source, clamped to its end.
std::shared_ptr<const ByteSource> SliceBytes(std::shared_ptr<const ByteSource> source, uint64_t offset, uint64_t length);
// Reads a whole source into memory (for small sources and tests).
std::vector<uint8_t> ReadAll(const ByteSource& source);

}  // namespace sim
