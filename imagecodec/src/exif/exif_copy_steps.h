#pragma once
// Steps the EXIF copyists share: the pointer tags a copy needs, the directories copied through
// a description table, and the required tags filled from the source or their defaults.
#include "imagecodec/exif/exif_reader.h"
#include "imagecodec/exif/exif_writer.h"
#include "imagecodec/status.h"
#include "imagecodec/tiff/tiff_entry.h"
#include "imagecodec/tiff/tiff_storage.h"
#include "imagecodec/tiff/tiff_subfile.h"

namespace exif_copy {

inline bool HasEntries(const TIFF_Subfile* d) { return d && d->count() > 0; }

// The source directory's listed tags copied into target (added, placed, values copied) when the
// source has entries; else target placed when it has entries of its own. On success *written
// tells whether target now has an offset.
CodecStatus CopyOrWrite(const TIFF_Subfile* source, TIFF_Subfile& target, const TIFF_Entry* table, bool* written);

// For each row of table with a default: the source's value when it has the tag with the row's
// type and count, else the default (a tag of another type or count takes the default too).
CodecStatus FillRequired(const TIFF_Entry* table, const TIFF_Subfile* source, TIFF_Subfile& target);

// The metadata of a full copy: IFD0 through ifd0Table, then the EXIF, interoperability and GPS
// directories, each linked from its parent.
CodecStatus CopySubfiles(Exif_Writer& copy, const Exif_Reader& source, TIFF_Storage& storage, const TIFF_Entry* ifd0Table);
// The pointers IFD1 needs for the sub-directories the copy or the source has.
CodecStatus AddThumbnailPointers(Exif_Writer& copy, const Exif_Reader& source);
// IFD1's tags and re-placed strips, linked from IFD0.
CodecStatus CopyStripThumbnail(Exif_Writer& copy, const Exif_Reader& source);
// IFD1's EXIF and GPS directories, linked from IFD1.
CodecStatus CopyThumbnailSubfiles(Exif_Writer& copy, const Exif_Reader& source);

// The value of a LONG tag with count 1, or false.
bool LongValue(const TIFF_Subfile* d, std::uint16_t tag, std::uint32_t* value);

}  // namespace exif_copy
