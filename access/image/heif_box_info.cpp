/*
 * Walks the box structure of a HEIF file in memory to find its embedded JPEG item and its Exif
 * item. Analyze makes two passes: the first learns the item IDs, the second keeps the extents that
 * belong to them. Every box, nested or not, goes through BoxStep, which reads the header, hands
 * the payload to the step for its type and moves on to the next box. All reads go through Reader,
 * whose failure is permanent and so ends the walk. The JPEG is copied out, while the Exif item is
 * only reported as an offset and length.
 */
#include "image/heif_box_info.h"

#include <cstring>
#include <new>

#include "platform/debuglog.h"

namespace Pellidor::Heif {
namespace {

// Packs a four-character type as it reads big-endian from the file, so "ftyp" is 0x66747970. The
// array of five counts the literal's terminator.
constexpr std::uint32_t Code(const char (&c)[5]) {
  return std::uint32_t(std::uint8_t(c[0])) << 24 | std::uint32_t(std::uint8_t(c[1])) << 16 |
         std::uint32_t(std::uint8_t(c[2])) << 8 | std::uint8_t(c[3]);
}

constexpr std::uint32_t kFtyp = Code("ftyp");
constexpr std::uint32_t kMeta = Code("meta");
constexpr std::uint32_t kIinf = Code("iinf");
constexpr std::uint32_t kInfe = Code("infe");
constexpr std::uint32_t kIref = Code("iref");
constexpr std::uint32_t kIloc = Code("iloc");
constexpr std::uint32_t kHeic = Code("heic");
constexpr std::uint32_t kHeix = Code("heix");
constexpr std::uint32_t kJpeg = Code("jpeg");
constexpr std::uint32_t kExif = Code("Exif");
// The inner-JPEG reference: the type bytes g, e, p, j in file order.
constexpr std::uint32_t kJpegReference = Code("gepj");

constexpr int kFailed = -2;

}  // namespace

// Sequential reads over the caller's bytes; a read or seek outside them fails and the reader
// stays failed.
class CHeifBoxInfo::Reader {
 public:
  Reader(const std::uint8_t* data, std::uint64_t size) : data_(data), size_(size) {}

  bool failed() const { return failed_; }
  bool atEnd() const { return pos_ >= size_; }
  std::uint64_t position() const { return pos_; }
  std::uint64_t remaining() const { return size_ - pos_; }

  // n bytes big-endian, n from 0 to 8.
  bool Number(unsigned n, std::uint64_t* value) {
    *value = 0;
    // Reads either happen in full or not at all; *value is 0 after a failure. Bytes 01 02 with n =
    // 2 give 0x0102, and n = 0 gives 0 without moving, which the zero-width location fields rely
    // on.
    if (n > 8 || !Have(n)) return Fail();
    for (unsigned i = 0; i < n; ++i) *value = *value << 8 | data_[pos_++];
    return true;
  }
  bool U8(std::uint8_t* v) {
    std::uint64_t x;
    if (!Number(1, &x)) return false;
    *v = static_cast<std::uint8_t>(x);
    return true;
  }
  bool U16(std::uint16_t* v) {
    std::uint64_t x;
    if (!Number(2, &x)) return false;
    *v = static_cast<std::uint16_t>(x);
    return true;
  }
  bool U32(std::uint32_t* v) {
    std::uint64_t x;
    if (!Number(4, &x)) return false;
    *v = static_cast<std::uint32_t>(x);
    return true;
  }
  bool U16LittleEndian(std::uint16_t* v) {
    if (!Have(2)) return Fail();
    *v = static_cast<std::uint16_t>(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return true;
  }
  bool Skip(std::uint64_t n) {
    if (!Have(n)) return Fail();
    pos_ += n;
    return true;
  }
  // To n bytes behind start.
  bool SeekFrom(std::uint64_t start, std::uint64_t n) {
    // Counts from the given start, not from the current position, so it can also move backwards.
    // The first test keeps the subtraction from wrapping.
    if (start > size_ || n > size_ - start) return Fail();
    pos_ = start + n;
    return true;
  }
  // The position n bytes ahead, at most the end.
  std::uint64_t Ahead(std::uint64_t n) const { return n > size_ - pos_ ? size_ : pos_ + n; }
  // Version and flags of a full box.
  bool FullBoxHeader(std::uint8_t* version) {
    std::uint64_t flags;
    // One version byte and three flag bytes, four in all, which is why the callers take 4 from the
    // payload. The flags are dropped.
    return U8(version) && Number(3, &flags);
  }

 private:
  // pos_ never passes size_, so this difference cannot wrap, however large n is.
  bool Have(std::uint64_t n) const { return !failed_ && n <= size_ - pos_; }
  bool Fail() {
    failed_ = true;
    return false;
  }

  const std::uint8_t* data_;
  std::uint64_t size_;
  std::uint64_t pos_ = 0;
  bool failed_ = false;
};

CHeifBoxInfo::CHeifBoxInfo() = default;

CHeifBoxInfo::~CHeifBoxInfo() {
  innerJpeg_.reset();
  innerJpegLength_ = 0;
  jpegLocation_.reset();
  exifLocation_.reset();
}

void CHeifBoxInfo::Walk(const std::uint8_t* data, std::uint64_t size) {
  Reader in(data, size);
  depth_ = 0;
  std::uint64_t boxSize = 0;
  do {
    // An error just stops the walk and is not passed on. Analyze judges by the IDs and extents
    // gathered up to that point.
    if (BoxStep(in, &boxSize) != 0) break;
  } while (boxSize != 0 && !in.atEnd());
}

int CHeifBoxInfo::Analyze(char* data, unsigned long size) {
  exifFound_ = false;
  if (!data && size != 0) return -1;
  jpegItemId_ = 0;
  exifItemId_ = 0;
  jpegLocation_.reset();
  exifLocation_.reset();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
  keepLocations_ = false;
  Walk(bytes, size);
  // 0 stands for an ID not yet found.
  if (jpegItemId_ == 0) {
    debugmsg("[HEIF] Cannot be found Information(item_ID) of inner JPG (jpeg).");
    return -4;
  }
  // The same walk again: the IDs come out the same, and now the two items' extents are kept.
  keepLocations_ = true;
  Walk(bytes, size);
  keepLocations_ = false;
  if (!jpegLocation_) {
    debugmsg("[HEIF] Cannot be found Information(offset, length) of inner JPG(jpeg).");
    return -5;
  }
  const Extent extent = *jpegLocation_;
  int result = 0;
  innerJpeg_.reset();
  innerJpegLength_ = 0;
  // The item must lie inside the file: checked before anything is held.
  if (extent.offset > size || extent.length > size - extent.offset) return -5;
  // An empty item still gets one byte, so the pointer is non-null whenever the allocation
  // succeeded.
  innerJpeg_.reset(new (std::nothrow) std::uint8_t[extent.length ? extent.length : 1]);
  if (!innerJpeg_) {
    result = -5;
  } else {
    innerJpegLength_ = extent.length;
    if (extent.length) std::memcpy(innerJpeg_.get(), data + extent.offset, extent.length);
  }

  // A missing Exif item does not fail the analysis. The offset and length are written only here,
  // so exifFound() has to be checked before they are used.
  if (exifLocation_) {
    exifOffset_ = exifLocation_->offset;
    exifLength_ = exifLocation_->length;
    exifFound_ = true;
  } else {
    debugmsg("[HEIF] Cannot be found Information(offset, length) of Exif.");
  }
  return result;
}

// Reads one box and leaves the reader at the box after it. *boxSize tells the caller how far it
// went, and 0 tells it to stop.
int CHeifBoxInfo::BoxStep(Reader& in, std::uint64_t* boxSize) {
  *boxSize = 0;
  const std::uint64_t start = in.position();
  std::uint32_t size32 = 0, type = 0;
  if (!in.U32(&size32) || !in.U32(&type)) return kFailed;
  std::uint64_t size = size32;
  std::uint64_t header = 8;
  // A 32-bit size of 1 means the real size follows the type as 64 bits, making the header 16
  // bytes. A plain size of 24 has an 8-byte header and leaves a payload of 16.
  if (size32 == 1) {
    if (!in.Number(8, &size)) return kFailed;
    header = 16;
  }
  // Size 0: the box reaches to the end of the file, and the walk ends with it.
  if (size != 0 && size < header) return kFailed;
  const std::uint64_t payload = size == 0 ? in.remaining() : size - header;

  // Containers nest through this step: a deep nest of them ends the walk rather than the stack.
  if (depth_ >= kMaxBoxDepth) return kFailed;
  // The depth test returns before this increment, and no step returns past the decrement below, so
  // the count stays balanced even on failure.
  ++depth_;
  int result = 0;
  switch (type) {
    case kFtyp: result = FileTypeStep(in, payload); break;
    case kMeta: result = MetaStep(in, payload); break;
    case kIinf: result = ItemInformationStep(in); break;
    case kInfe: result = ItemInformationEntryStep(in, payload); break;
    case kIref: result = ItemReferenceStep(in, payload); break;
    case kIloc: result = ItemLocationStep(in, payload); break;
    // Unknown types are passed over. A payload longer than the data marks the reader as failed,
    // which the last line turns into an error.
    default: in.Skip(payload); break;
  }
  --depth_;
  // Whatever a step read, the next box starts behind this one.
  if (result == 0 && size != 0 && !in.failed()) in.SeekFrom(start, size);
  *boxSize = size;
  // A failed reader overrides a step's result of 0, so the enclosing loops stop too.
  return in.failed() ? kFailed : result;
}

int CHeifBoxInfo::FileTypeStep(Reader& in, std::uint64_t payload) {
  std::uint32_t major = 0, minor = 0;
  if (payload < 8 || !in.U32(&major) || !in.U32(&minor)) return kFailed;
  // Either the major brand or one of the compatible brands must match. A refusal is an error, so
  // nothing behind this box is read.
  bool accepted = major == kHeic || major == kHeix;
  for (std::uint64_t left = payload - 8; left >= 4; left -= 4) {
    std::uint32_t brand = 0;
    if (!in.U32(&brand)) return kFailed;
    accepted = accepted || brand == kHeic || brand == kHeix;
  }
  // Up to three bytes can remain after the last whole brand.
  if (!in.Skip((payload - 8) % 4)) return kFailed;
  return accepted ? 0 : kFailed;
}

int CHeifBoxInfo::MetaStep(Reader& in, std::uint64_t payload) {
  std::uint8_t version = 0;
  if (payload < 4 || !in.FullBoxHeader(&version)) return kFailed;
  const std::uint64_t end = in.Ahead(payload - 4);
  while (in.position() < end && !in.atEnd()) {
    std::uint64_t child = 0;
    const int result = BoxStep(in, &child);
    // A child's failure ends this box and, passed upwards, the whole walk.
    if (result != 0) return result;
    // A child of size 0 reached to the end of the data, so nothing can follow it.
    if (child == 0) break;
  }
  return 0;
}

int CHeifBoxInfo::ItemInformationStep(Reader& in) {
  std::uint8_t version = 0;
  if (!in.FullBoxHeader(&version)) return kFailed;
  std::uint64_t count = 0;
  // Version 0 stores the count in two bytes, later versions in four. The loop also stops at the
  // end of the data, so a count larger than the real number of entries does not keep it running.
  if (!in.Number(version == 0 ? 2 : 4, &count)) return kFailed;
  for (std::uint64_t i = 0; i < count && !in.atEnd(); ++i) {
    std::uint64_t child = 0;
    const int result = BoxStep(in, &child);
    if (result != 0) return result;
    if (child == 0) break;
  }
  return 0;
}

int CHeifBoxInfo::ItemInformationEntryStep(Reader& in, std::uint64_t payload) {
  std::uint8_t version = 0;
  if (payload < 4 || !in.FullBoxHeader(&version)) return kFailed;
  // Versions 0 and 1 are skipped whole; no item type is taken from them.
  if (version < 2) return in.Skip(payload - 4) ? 0 : kFailed;
  // Bytes consumed up to the end of the type: 4 of version and flags, 2 or 4 of ID, 2 skipped and
  // 4 of type, so 12 or 14.
  const std::uint64_t used = version == 2 ? 12 : 14;
  if (payload < used) return kFailed;
  std::uint64_t id = 0;
  std::uint32_t type = 0;
  if (!in.Number(version == 2 ? 2 : 4, &id) || !in.Skip(2) || !in.U32(&type)) return kFailed;
  const auto item = static_cast<std::uint32_t>(id);
  // The first item of each type wins. The test for 0 also keeps the IDs of the first pass
  // unchanged during the second.
  if (type == kExif && exifItemId_ == 0) exifItemId_ = item;
  if (type == kJpeg && jpegItemId_ == 0) jpegItemId_ = item;
  return in.Skip(payload - used) ? 0 : kFailed;
}

int CHeifBoxInfo::ItemReferenceStep(Reader& in, std::uint64_t payload) {
  std::uint8_t version = 0;
  if (payload < 4 || !in.FullBoxHeader(&version)) return kFailed;
  if (payload == 4) return 0;
  const unsigned idSize = version == 0 ? 2 : 4;
  const std::uint64_t end = in.Ahead(payload - 4);
  while (in.position() < end) {
    const std::uint64_t start = in.position();
    std::uint32_t size = 0, type = 0;
    if (!in.U32(&size) || !in.U32(&type)) return kFailed;
    if (size == 0) return 0;
    if (size < 8) return kFailed;
    if (type == kJpegReference) {
      std::uint64_t from = 0;
      std::uint16_t count = 0;
      // The count is read low byte first, unlike the other numbers in this box: bytes 01 00 mean
      // one target.
      if (!in.Number(idSize, &from) || !in.U16LittleEndian(&count)) return kFailed;
      for (std::uint16_t i = 0; i < count; ++i) {
        std::uint64_t to = 0;
        if (!in.Number(idSize, &to)) return kFailed;
        // Only the first target is used, and only if no JPEG item is known yet. The others are
        // still read, so a list that runs past the data fails.
        if (i == 0 && jpegItemId_ == 0) jpegItemId_ = static_cast<std::uint32_t>(to);
      }
    }
    // Moves by the stated size, whatever part of the reference was read.
    if (!in.SeekFrom(start, size)) return kFailed;
  }
  // The last reference must end exactly where the box does.
  return in.position() == end ? 0 : kFailed;
}

int CHeifBoxInfo::ItemLocationStep(Reader& in, std::uint64_t) {
  std::uint8_t version = 0;
  std::uint16_t sizes = 0;
  if (!in.FullBoxHeader(&version) || !in.U16(&sizes)) return kFailed;
  // Each field width is four bits of the word: 0x4400 means 4-byte offsets, 4-byte lengths, and no
  // base offset or index.
  const unsigned offsetSize = sizes >> 12 & 0xF, lengthSize = sizes >> 8 & 0xF;
  const unsigned baseOffsetSize = sizes >> 4 & 0xF, indexSize = sizes & 0xF;
  std::uint64_t items = 0;
  if (!in.Number(version < 2 ? 2 : 4, &items)) return kFailed;
  // Versions 1 and 2 have two more bytes per item and an index per extent; both are skipped here,
  // and their widths must be counted to stay aligned.
  const bool hasConstruction = version == 1 || version == 2;
  for (std::uint64_t i = 0; i < items; ++i) {
    std::uint64_t id = 0, baseOffset = 0;
    std::uint16_t extents = 0;
    if (!in.Number(version < 2 ? 2 : 4, &id) || (hasConstruction && !in.Skip(2)) || !in.Skip(2) ||
        !in.Number(baseOffsetSize, &baseOffset) || !in.U16(&extents))
      return kFailed;
    if (extents == 0) continue;
    // Only an item's first extent is used; the others are passed over in one step, so extents of
    // zero-byte fields cost no time either.
    std::uint64_t offset = 0, length = 0;
    if ((hasConstruction && !in.Skip(indexSize)) || !in.Number(offsetSize, &offset) || !in.Number(lengthSize, &length))
      return kFailed;
    // The extent's offset counts from the item's base: base 4096 and offset 100 give 4196.
    NoteExtent(static_cast<std::uint32_t>(id), {baseOffset + offset, length});
    const std::uint64_t extentBytes = (hasConstruction ? indexSize : 0) + offsetSize + lengthSize;
    // With 4-byte offsets and lengths and no index, an item of three extents skips 2 * 8 = 16
    // bytes.
    if (!in.Skip((extents - 1u) * extentBytes)) return kFailed;
  }
  return 0;
}

// The first extent in file order of the JPEG and the Exif item; every other extent is passed over.
void CHeifBoxInfo::NoteExtent(std::uint32_t item, const Extent& extent) {
  // The first pass may meet locations before the IDs are known, so it keeps none of them.
  if (!keepLocations_) return;
  if (item == jpegItemId_ && !jpegLocation_) jpegLocation_ = extent;
  // Without the test for 0, an entry with ID 0 would match an Exif item that was never found. The
  // JPEG ID needs no such test, because Analyze returns before the second pass when it is 0.
  if (item == exifItemId_ && exifItemId_ != 0 && !exifLocation_) exifLocation_ = extent;
}

}  // namespace Pellidor::Heif
