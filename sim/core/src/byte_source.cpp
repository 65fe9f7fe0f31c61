#include "sim/byte_source.h"

#include <array>
#include <algorithm>
#include <cstring>

namespace sim {

namespace {
// A prime period mixed with a per-4-KiB key: a shifted, repeated or dropped run of bytes shows up.
constexpr uint64_t kPeriod = 251;
constexpr uint64_t kBlockShift = 12;

constexpr uint64_t kBlock = uint64_t{1} << kBlockShift;

// The period repeated over a whole block plus one period, so each block is one straight run.
constexpr std::array<uint8_t, kBlock + kPeriod> MakePeriodTable() {
  std::array<uint8_t, kBlock + kPeriod> t{};
  for (uint64_t i = 0; i < t.size(); ++i) t[i] = static_cast<uint8_t>((i % kPeriod) * 7 + 3);
  return t;
}
constexpr auto kPeriodTable = MakePeriodTable();

uint8_t BlockKey(uint64_t offset) {
  const uint64_t block = offset >> kBlockShift;
  return static_cast<uint8_t>(block ^ (block >> 8) ^ (block >> 16) ^ 0x5A);
}
}  // namespace

uint8_t PatternByte(uint64_t offset) {
  return static_cast<uint8_t>(kPeriodTable[offset % kPeriod] ^ BlockKey(offset));
}

void FillPattern(uint64_t offset, std::span<uint8_t> out) {
  size_t done = 0;
  while (done < out.size()) {
    const uint64_t at = offset + done;
    const uint64_t block_end = ((at >> kBlockShift) + 1) << kBlockShift;
    const size_t run = static_cast<size_t>(std::min<uint64_t>(block_end - at, out.size() - done));
    const uint8_t key = BlockKey(at);
    uint8_t* dst = out.data() + done;
    std::memcpy(dst, kPeriodTable.data() + at % kPeriod, run);
    // XOR eight bytes at a time: the large object streams at the speed of the link.
    const uint64_t key8 = 0x0101010101010101ull * key;
    size_t i = 0;
    for (; i + 8 <= run; i += 8) {
      uint64_t w;
      std::memcpy(&w, dst + i, 8);
      w ^= key8;
      std::memcpy(dst + i, &w, 8);
    }
    for (; i < run; ++i) dst[i] = static_cast<uint8_t>(dst[i] ^ key);
    done += run;
  }
}

void MemoryBytes::read(uint64_t offset, std::span<uint8_t> out) const {
  if (offset >= bytes_.size()) return;
  const size_t n = std::min<size_t>(out.size(), bytes_.size() - static_cast<size_t>(offset));
  std::memcpy(out.data(), bytes_.data() + offset, n);
}

void PatternBytes::read(uint64_t offset, std::span<uint8_t> out) const { FillPattern(offset, out); }

std::shared_ptr<const ByteSource> MakeBytes(std::vector<uint8_t> bytes) {
  return std::make_shared<MemoryBytes>(std::move(bytes));
}

namespace {
class SlicedBytes final : public ByteSource {
 public:
  SlicedBytes(std::shared_ptr<const ByteSource> source, uint64_t offset, uint64_t length)
      : source_(std::move(source)), offset_(offset), length_(length) {}
  uint64_t size() const override { return length_; }
  void read(uint64_t offset, std::span<uint8_t> out) const override { source_->read(offset_ + offset, out); }

 private:
  std::shared_ptr<const ByteSource> source_;
  uint64_t offset_, length_;
};
}  // namespace

std::shared_ptr<const ByteSource> SliceBytes(std::shared_ptr<const ByteSource> source, uint64_t offset, uint64_t length) {
  const uint64_t size = source ? source->size() : 0;
  if (offset > size) offset = size;
  length = std::min(length, size - offset);
  if (!source) return MakeBytes({});
  return std::make_shared<SlicedBytes>(std::move(source), offset, length);
}

std::vector<uint8_t> ReadAll(const ByteSource& source) {
  std::vector<uint8_t> out(static_cast<size_t>(source.size()));
  source.read(0, out);
  return out;
}

}  // namespace sim
