// Moving the strips of a directory into another file, re-placed one after another at its end.
#include "imagecodec/tiff/tiff_copyist.h"

#include <memory>
#include <new>

using namespace codec_status;

namespace {

constexpr std::uint16_t kStripOffsets = 0x0111;
constexpr std::uint16_t kStripByteCounts = 0x0117;

// The tag's values as u32, after checking that they lie in the directory's stream.
CodecStatus ReadStripTable(const TIFF_Subfile& d, std::uint16_t tag, std::uint32_t n, std::unique_ptr<std::uint32_t[]>& out) {
  if (d.countAt(tag) != n) return kBadCount;
  // Compares the table's claimed size with the stream before allocating, so a corrupt count cannot
  // ask for more memory than the file could back up.
  if (d.sizeAt(tag) > d.storage().size()) return kMalformedTiff;
  out.reset(new (std::nothrow) std::uint32_t[n]);
  if (!out) return kNoRoom;
  return d.intValueAt(tag, out.get(), std::uint64_t{4} * n);
}

// The values stored in the destination entry's own type.
CodecStatus StoreStripTable(TIFF_Subfile& d, std::uint16_t tag, const std::uint32_t* values, std::uint32_t n) {
  // Any type other than SHORT is handed on as 32-bit values.
  if (d.typeAt(tag) != tiff_type::kShort) return d.atPut(tag, values);
  std::unique_ptr<std::uint16_t[]> shorts(new (std::nothrow) std::uint16_t[n]);
  if (!shorts) return kNoRoom;
  for (std::uint32_t i = 0; i < n; ++i) {
    // A value too large for a SHORT entry is refused, not cut: 70000 would otherwise be stored as
    // 4464.
    if (values[i] > 0xFFFF) return kBadFieldValue;
    shorts[i] = static_cast<std::uint16_t>(values[i]);
  }
  return d.atPut(tag, shorts.get());
}

}  // namespace

// The destination directory must already hold both strip entries with the source's count, as only
// their values are filled in. Every strip is checked against the source's size before the first
// byte is copied.
CodecStatus TIFF_Copyist::copy() const {
  TIFF_Subfile& out = *destination_;
  if (!out.search(kStripOffsets) || !out.search(kStripByteCounts)) return kWrongState;
  const std::uint32_t n = source_->countAt(kStripOffsets);
  if (n == 0) return kTagAbsent;
  if (out.countAt(kStripOffsets) != n || out.countAt(kStripByteCounts) != n) return kBadCount;
  std::unique_ptr<std::uint32_t[]> offsets, counts;
  if (CodecStatus s = ReadStripTable(*source_, kStripOffsets, n, offsets); s != kOk) return s;
  if (CodecStatus s = ReadStripTable(*source_, kStripByteCounts, n, counts); s != kOk) return s;
  TIFF_Storage& in = source_->storage();
  const std::uint64_t available = in.size();
  for (std::uint32_t i = 0; i < n; ++i) {
    // Added in 64 bits, since an offset near 4 GiB plus a count could wrap and pass.
    if (std::uint64_t{offsets[i]} + counts[i] > available) return kMalformedTiff;
  }
  TIFF_Storage& target = out.storage();
  if (CodecStatus s = target.movePosition(target.size()); s != kOk) return s;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (CodecStatus s = in.movePosition(offsets[i]); s != kOk) return s;
    if (CodecStatus s = in.stream().copyTo(target.stream(), counts[i]); s != kOk) return s;
    // The source offset is no longer needed, so its place takes the new one. The target now stands
    // just past the strip: at 1300 after 300 bytes, the strip began at 1000.
    offsets[i] = target.position() - counts[i];
  }
  // Stored after the loop, when the array holds destination offsets throughout.
  if (CodecStatus s = StoreStripTable(out, kStripOffsets, offsets.get(), n); s != kOk) return s;
  return StoreStripTable(out, kStripByteCounts, counts.get(), n);
}
