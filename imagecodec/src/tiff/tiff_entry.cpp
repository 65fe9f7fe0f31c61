/*
 * Checks and moves TIFF field values by a table of descriptions, each holding a tag, a type, a
 * count and perhaps a default value. The overloads that take a tag walk the table from the entry
 * they are called on and pass the work to the entry they find. Reading prefers the directory's own
 * value and falls back on the default, while putting and adding work on the directory alone.
 */
#include "imagecodec/tiff/tiff_entry.h"

#include <cstring>

#include "imagecodec/tiff/tiff_subfile.h"

using namespace codec_status;

std::uint64_t TIFF_Entry::describedBytes() const {
  return type() <= tiff_type::kLast ? std::uint64_t{theTypeBytes[type()]} * count : 0;
}

// The walk starts at this entry, so it is called on the first entry of a table, and the table must
// have an end entry to stop at.
const TIFF_Entry* TIFF_Entry::find(std::uint16_t wanted) const {
  for (const TIFF_Entry* e = this; !e->isEnd(); ++e) {
    if (e->tag == wanted) return e;
  }
  return nullptr;
}

CodecStatus TIFF_Entry::read(void* destination, bool exact, std::uint32_t capacity,
                             const TIFF_Subfile& directory) const {
  if (type() > tiff_type::kLast) return kOutOfRange;
  if (const TIFF_DirectoryEntry* e = directory.search(tag)) {
    // An exact read wants the described count. Otherwise the caller's capacity is the limit and a
    // shorter value passes.
    if (exact ? e->count != count : e->count > capacity) return kBadCount;
    const bool integer = type() == tiff_type::kInteger;
    // A kInteger description accepts a short or a long field; intValueAt widens the shorts to 32
    // bits.
    if (integer ? e->type != tiff_type::kShort && e->type != tiff_type::kLong : e->type != type()) return kBadType;
    // A null destination asks for the checks alone.
    if (!destination) return kOk;
    const std::uint64_t room = std::uint64_t{theTypeBytes[type()]} * e->count;
    return integer ? directory.intValueAt(tag, destination, room) : directory.valueAt(tag, destination, room);
  }
  if (!value) return kTagAbsent;
  if (!exact && capacity < count) return kBadCount;
  if (destination) std::memcpy(destination, value, describedBytes());
  return kOk;
}

CodecStatus TIFF_Entry::get(void* destination, const TIFF_Subfile& directory) const {
  return read(destination, true, 0, directory);
}

CodecStatus TIFF_Entry::get(void* destination, std::uint32_t capacity, const TIFF_Subfile& directory) const {
  return read(destination, false, capacity, directory);
}

CodecStatus TIFF_Entry::put(const void* source, TIFF_Subfile& directory) const {
  if (type() > tiff_type::kLast) return kOutOfRange;
  const TIFF_DirectoryEntry* e = directory.search(tag);
  if (!e) return kTagAbsent;
  if (e->type != type()) return kBadType;
  if (!variableCount() && e->count != count) return kBadCount;
  return directory.atPut(tag, source);
}

CodecStatus TIFF_Entry::add(TIFF_Subfile& directory) const {
  // A tag already present counts as success and keeps its type and count, even where they differ
  // from this description.
  if (directory.search(tag)) return kOk;
  return directory.add(tag, type(), count);
}

CodecStatus TIFF_Entry::get(std::uint16_t wanted, void* destination, const TIFF_Subfile& directory) const {
  const TIFF_Entry* e = find(wanted);
  return e ? e->get(destination, directory) : kOutOfRange;
}

CodecStatus TIFF_Entry::get(std::uint16_t wanted, void* destination, std::uint32_t capacity,
                            const TIFF_Subfile& directory) const {
  const TIFF_Entry* e = find(wanted);
  return e ? e->get(destination, capacity, directory) : kOutOfRange;
}

CodecStatus TIFF_Entry::put(std::uint16_t wanted, const void* source, TIFF_Subfile& directory) const {
  const TIFF_Entry* e = find(wanted);
  return e ? e->put(source, directory) : kOutOfRange;
}

CodecStatus TIFF_Entry::add(std::uint16_t wanted, TIFF_Subfile& directory) const {
  const TIFF_Entry* e = find(wanted);
  return e ? e->add(directory) : kOutOfRange;
}
