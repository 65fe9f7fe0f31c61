// Copying structure and values between directories, and the table-driven access.
#include <cstring>
#include <memory>
#include <new>

#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_subfile.h"

using namespace codec_status;

// Takes over tag, type and count but no values; copyFrom brings those later. A tag already here
// stays as it is, even with another type or count.
CodecStatus TIFF_Subfile::addEntries(const TIFF_Subfile& other) {
  for (std::uint16_t i = 0; i < other.count_; ++i) {
    const TIFF_DirectoryEntry& e = other.entries_[i];
    if (search(e.tag)) continue;
    if (CodecStatus s = add(e.tag, e.type, e.count); s != kOk) return s;
  }
  return kOk;
}

// The descriptions act as a filter: a tag they do not list is not taken, and a listed tag that the
// other directory lacks is passed over. Without descriptions every entry is taken.
CodecStatus TIFF_Subfile::addEntries(const TIFF_Subfile& other, const TIFF_Entry* descriptions) {
  if (!descriptions) return addEntries(other);
  for (const TIFF_Entry* d = descriptions; !d->isEnd(); ++d) {
    if (search(d->tag)) continue;
    const TIFF_DirectoryEntry* e = other.search(d->tag);
    if (!e) continue;
    const bool integer = d->type() == tiff_type::kInteger && (e->type == tiff_type::kShort || e->type == tiff_type::kLong);
    if (e->type != d->type() && !integer) return kBadType;
    if (!d->variableCount() && e->count != d->count) return kBadCount;
    // The entry gets the type found in the other directory, so a kInteger description yields a
    // short or a long field here.
    if (CodecStatus s = add(e->tag, e->type, e->count); s != kOk) return s;
  }
  return kOk;
}

CodecStatus TIFF_Subfile::copyFrom(const TIFF_Subfile& other) {
  std::unique_ptr<std::uint8_t[]> work;
  std::uint64_t workBytes = 0;
  for (std::uint16_t i = 0; i < other.count_; ++i) {
    const TIFF_DirectoryEntry& source = other.entries_[i];
    if (!IsFileType(source.type)) continue;
    const TIFF_DirectoryEntry* here = search(source.tag);
    // Only fields of the same shape on both sides are copied; the rest are left alone without an
    // error.
    if (!here || here->type != source.type || here->count != source.count) continue;
    const std::uint64_t bytes = source.valueBytes();
    // The work area grows only for a value that lies inside the other stream.
    if (!source.isInline() && std::uint64_t{source.value.offset} + bytes > other.storage_->size()) return kOutOfRange;
    // One work area serves all values and is replaced only by a larger one: sizes of 8, 6 and 20
    // bytes allocate twice.
    if (bytes > workBytes) {
      work.reset(new (std::nothrow) std::uint8_t[bytes]);
      if (!work) return kNoRoom;
      workBytes = bytes;
    }
    if (CodecStatus s = other.valueAt(source.tag, work.get(), workBytes); s != kOk) return s;
    if (CodecStatus s = atPut(source.tag, work.get()); s != kOk) return s;
  }
  return kOk;
}

CodecStatus TIFF_Subfile::copyEntries(const TIFF_Subfile& other, const TIFF_Entry* descriptions) {
  // The order is fixed: copyFrom fills only entries that already exist here, so they are added and
  // the directory written before it runs.
  if (CodecStatus s = addEntries(other, descriptions); s != kOk) return s;
  if (CodecStatus s = write(); s != kOk) return s;
  return copyFrom(other);
}

CodecStatus TIFF_Subfile::addAll(const TIFF_Entry* descriptions) {
  for (const TIFF_Entry* d = descriptions; !d->isEnd(); ++d) {
    if (search(d->tag)) continue;
    if (CodecStatus s = add(d->tag, d->type(), d->count); s != kOk) return s;
  }
  return kOk;
}

// For a variable count, r->count is the capacity on the way in and the number of values on the way
// out. Requests with a null value are skipped.
CodecStatus TIFF_Subfile::getAll(TIFF_Entry* requests, const TIFF_Entry* defaults) const {
  for (TIFF_Entry* r = requests; !r->isEnd(); ++r) {
    if (!r->value) continue;
    if (r->type() > tiff_type::kLast) return kOutOfRange;
    // Request buffers belong to the caller, who hands them in to be filled.
    void* buffer = const_cast<void*>(r->value);
    if (const TIFF_DirectoryEntry* e = search(r->tag)) {
      if (r->variableCount()) {
        if (CodecStatus s = r->get(buffer, r->count, *this); s != kOk) return s;
        r->count = e->count;
      } else if (CodecStatus s = r->get(buffer, *this); s != kOk) {
        return s;
      }
      continue;
    }
    if (!defaults) {
      // Without defaults, a count of 0 tells the caller that the tag is absent.
      r->count = 0;
      continue;
    }
    // The search ends at the first default with a null value, so the table needs such an entry at
    // its end, and entries behind one are not seen.
    const TIFF_Entry* d = defaults;
    while (d->value && d->tag != r->tag) ++d;
    if (!d->value) return kTagAbsent;
    if (d->type() != r->type()) return kBadType;
    // A default may be shorter than a variable request but must match a fixed one: a default of 1
    // value fits a variable request for 4 and fails a fixed request for 3.
    if (d->count > r->count || (!r->variableCount() && d->count != r->count)) return kBadCount;
    std::memcpy(buffer, d->value, d->describedBytes());
    r->count = d->count;
  }
  return kOk;
}

CodecStatus TIFF_Subfile::putAll(const TIFF_Entry* requests) {
  for (const TIFF_Entry* r = requests; !r->isEnd(); ++r) {
    if (!r->value) continue;
    const TIFF_DirectoryEntry* e = search(r->tag);
    if (!e) return kTagAbsent;
    // A field of another shape is passed over silently, whereas a tag that is absent altogether
    // ends the call with kTagAbsent.
    if (e->type != r->type() || e->count != r->count) continue;
    if (CodecStatus s = atPut(r->tag, r->value); s != kOk) return s;
  }
  return kOk;
}
