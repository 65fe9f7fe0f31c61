/*
 * Builds capture files in memory: an Exif-tagged JPEG, a raw file with an embedded JPEG, and a
 * HEIF container whose metadata points at JPEG and Exif bytes. Numbers go through Writer in a
 * chosen byte order; Directory lays out the TIFF directories and Box the nested HEIF boxes.
 * Offsets are worked out from fixed sizes before the data they point at is appended, so the order
 * of appends is part of each format. CaptureFaults alters single counts, offsets or lengths, or
 * cuts the end, while the bytes around them stay as usual.
 */
#include "sim/capture_files.h"

#include <cstring>
#include <stdexcept>

#include "sim/jpeg_maker.h"

namespace sim::media {
namespace {

// Appends numbers in one byte order.
struct Writer {
  // Held by reference with no position of its own, so callers may append to or clear the same
  // vector between calls and carry on writing.
  Bytes& out;
  bool big;
  void u16(uint32_t v) {
    if (big) {
      out.push_back(uint8_t(v >> 8));
      out.push_back(uint8_t(v));
    } else {
      out.push_back(uint8_t(v));
      out.push_back(uint8_t(v >> 8));
    }
  }
  void u32(uint32_t v) {
    if (big) {
      u16(v >> 16);
      u16(v & 0xFFFF);
    } else {
      // The halves swap here and the bytes within each half swap in u16: 0x11223344 goes out as 44
      // 33 22 11.
      u16(v & 0xFFFF);
      u16(v >> 16);
    }
  }
  void u64(uint64_t v) {
    if (big) {
      u32(uint32_t(v >> 32));
      u32(uint32_t(v));
    } else {
      u32(uint32_t(v));
      u32(uint32_t(v >> 32));
    }
  }
  void bytes(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  void text(const std::string& s) { bytes(s.data(), s.size()); }
};

struct Entry {
  uint16_t tag;
  uint16_t type;
  // Counts values of the given type, not bytes, and is written as given, so it can disagree with
  // value.size().
  uint32_t count;
  Bytes value;  // in the file's byte order, any length
};

Bytes Encoded32(uint32_t v, bool big) {
  Bytes b;
  Writer{b, big}.u32(v);
  return b;
}
Bytes Encoded16(uint16_t v, bool big) {
  Bytes b;
  Writer{b, big}.u16(v);
  return b;
}
Bytes Text(const std::string& s) {
  Bytes b(s.begin(), s.end());
  // The closing zero is part of a TIFF string and is counted: "abc" has a count of 4.
  b.push_back(0);
  return b;
}

// One directory at at (its values placed behind it); returns the bytes of directory and values.
Bytes Directory(const std::vector<Entry>& entries, uint32_t at, bool big) {
  Bytes out;
  Writer w{out, big};
  Bytes values;
  // Two bytes of entry count, 12 per entry and a 4-byte link come before the values: three entries
  // at 12 put the values at 12 + 2 + 36 + 4 = 54.
  uint32_t valuesAt = at + 2 + 12 * uint32_t(entries.size()) + 4;
  w.u16(uint16_t(entries.size()));
  // Entries are written in the order given, and TIFF wants ascending tags, so callers must list
  // them that way.
  for (const Entry& e : entries) {
    w.u16(e.tag);
    w.u16(e.type);
    w.u32(e.count);
    // A value of up to four bytes sits in the entry itself, left-aligned and zero-filled; a longer
    // one is replaced by its offset.
    if (e.value.size() <= 4) {
      Bytes field = e.value;
      field.resize(4, 0);
      w.bytes(field.data(), 4);
    } else {
      // Taken before the value is appended, so values.size() is still the value's start.
      w.u32(valuesAt + uint32_t(values.size()));
      values.insert(values.end(), e.value.begin(), e.value.end());
      // Keeps the next value on an even offset, as TIFF asks; the pad byte is not in the entry's
      // count.
      if (values.size() % 2) values.push_back(0);
    }
  }
  // A zero link ends the chain of directories.
  w.u32(0);
  out.insert(out.end(), values.begin(), values.end());
  return out;
}

void Cut(Bytes& file, const CaptureFaults& faults) {
  // Zero means no cut, and a position at or past the end changes nothing. Lengths already written
  // stay, so they then reach beyond the file.
  if (faults.truncate_at && faults.truncate_at < file.size()) file.resize(faults.truncate_at);
}

Bytes Box(const char* type, const Bytes& payload) {
  Bytes b;
  Writer w{b, true};
  // The size covers its own 8-byte header: a 12-byte payload gives 20.
  w.u32(uint32_t(8 + payload.size()));
  w.bytes(type, 4);
  w.bytes(payload.data(), payload.size());
  return b;
}

Bytes FullBox(const char* type, uint8_t version, const Bytes& payload) {
  // One version byte and three flag bytes, all flags clear.
  Bytes body{version, 0, 0, 0};
  body.insert(body.end(), payload.begin(), payload.end());
  return Box(type, body);
}

Bytes Infe(uint16_t id, const char* type) {
  Bytes p;
  Writer w{p, true};
  w.u16(id);
  w.u16(0);
  w.bytes(type, 4);
  p.push_back(0);  // empty item name
  return FullBox("infe", 2, p);
}

}  // namespace

Bytes MakeMakerNote(const MakerNote& note, const CaptureFaults& faults) {
  // The note is little-endian whatever the byte order of the Exif block around it.
  std::vector<Entry> entries;
  if (note.flag) entries.push_back({0x1100, 3, 1, Encoded16(*note.flag, false)});
  if (note.counter) entries.push_back({0x1438, 4, 1, Encoded32(*note.counter, false)});
  if (note.path) {
    Bytes text = Text(*note.path);
    // Only the claimed count grows; the text stored stays the same.
    const uint32_t count = faults.bad_count ? 0x7FFFFFFFu : uint32_t(text.size());
    entries.push_back({0x1439, 2, count, text});
  }
  Bytes out;
  Writer w{out, false};
  w.bytes(kMakerNoteId, 8);
  // Eight identifier bytes and this 4-byte field put the directory at 12, counted from the note's
  // own start. The fault moves the pointer, not the directory.
  w.u32(faults.bad_offset ? 0xFFFFFF00u : 12u);
  Bytes directory = Directory(entries, 12, false);
  out.insert(out.end(), directory.begin(), directory.end());
  return out;
}

Bytes MakeExifTiff(const ExifContent& content, const CaptureFaults& faults) {
  const bool big = content.big_endian;
  Bytes out;
  Writer w{out, big};
  w.bytes(big ? "MM" : "II", 2);
  w.u16(42);
  w.u32(8);
  // 8 + 2 + 24 + 4 = 38. This holds only while the first directory has two entries whose values
  // fit inline; another entry or a longer value would shift the second directory.
  const uint32_t exifAt = 8 + 2 + 2 * 12 + 4;
  Bytes ifd0 = Directory({{0x0112, 3, 1, Encoded16(1, big)}, {0x8769, 4, 1, Encoded32(exifAt, big)}}, 8, big);
  out.insert(out.end(), ifd0.begin(), ifd0.end());

  std::vector<Entry> exif;
  Bytes time = Text(content.capture_time);
  exif.push_back({0x9003, 2, uint32_t(time.size()), time});
  if (content.maker_note) {
    Bytes note = MakeMakerNote(*content.maker_note, faults);
    // Embedded as opaque bytes (type 7, so the count is in bytes). The note's offsets start at the
    // note itself and survive the move.
    exif.push_back({0x927C, 7, uint32_t(note.size()), note});
  }
  Bytes directory = Directory(exif, exifAt, big);
  out.insert(out.end(), directory.begin(), directory.end());
  return out;
}

Bytes AddExifToJpeg(const Bytes& jpeg, const ExifContent& content, const CaptureFaults& faults) {
  if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) throw std::invalid_argument("not a JPEG");
  Bytes tiff = MakeExifTiff(content, faults);
  Bytes out{0xFF, 0xD8, 0xFF, 0xE1};
  Writer w{out, true};
  // The segment length counts itself and the 6-byte identifier but not the marker: 100 TIFF bytes
  // give 108.
  w.u16(uint32_t(2 + 6 + tiff.size()));
  w.bytes("Exif\0\0", 6);
  w.bytes(tiff.data(), tiff.size());
  // Skips the source's start marker, since out already begins with one.
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

Bytes MakeCaptureJpeg(const ExifContent& content, uint32_t seed, const CaptureFaults& faults) {
  return AddExifToJpeg(sim::MakeJpeg(64, 48, seed), content, faults);
}

Bytes MakeRaw(const Bytes& jpeg, const RawOptions& options, const CaptureFaults& faults) {
  constexpr uint32_t kHeader = 92;
  Bytes out;
  Writer w{out, true};
  w.bytes("RWQ-SIM-RAW\0", 12);
  // Zero-fills up to 84, where the offset and length fields go; these 8 bytes bring the header to
  // kHeader.
  out.resize(84, 0);
  uint32_t offset = kHeader, length = uint32_t(jpeg.size());
  if (faults.bad_offset) offset = 0xFFFFFF00u;
  // With the normal offset, 92 + 0xFFFFFFB3 wraps to 15, so a 32-bit sum looks as if it lay inside
  // the file.
  if (faults.bad_length) length = 0xFFFFFFFFu - kHeader + 16;  // offset + length wraps 32 bits
  w.u32(offset);
  w.u32(length);
  out.insert(out.end(), jpeg.begin(), jpeg.end());
  // Without a requested size 84 filler bytes follow the JPEG. A request smaller than the content
  // is raised to it, so only Cut can shorten the JPEG.
  uint64_t total = options.total_bytes ? options.total_bytes : out.size() + 84;
  if (total < out.size()) total = out.size();
  out.reserve(total);
  // Filler depends on position alone, so equal inputs give equal files: byte 100 is 13107 mod 256
  // = 51.
  for (uint64_t i = out.size(); i < total; ++i) out.push_back(uint8_t(i * 131 + 7));
  Cut(out, faults);
  return out;
}

Bytes MakeHeif(const Bytes& jpeg, const Bytes& exifTiff, const HeifOptions& options, const CaptureFaults& faults) {
  Bytes exifItem;
  {
    Writer w{exifItem, true};
    // The number of bytes between this field and the TIFF header, which is the identifier below.
    w.u32(6);
    w.bytes("Exif\0\0", 6);
    w.bytes(exifTiff.data(), exifTiff.size());
  }

  Bytes ftyp;
  {
    Writer w{ftyp, true};
    // Four bytes are copied whatever the string's length, so each brand must have four characters.
    w.bytes(options.major_brand.data(), 4);
    w.u32(0);
    for (const std::string& brand : options.compatible) w.bytes(brand.data(), 4);
  }
  ftyp = Box("ftyp", ftyp);

  Bytes hdlr(4, 0);
  hdlr.insert(hdlr.end(), {'p', 'i', 'c', 't'});
  hdlr.resize(hdlr.size() + 12 + 1, 0);
  hdlr = FullBox("hdlr", 0, hdlr);

  Bytes iinf;
  {
    Writer w{iinf, true};
    const uint16_t items = options.with_exif ? 2 : 1;
    if (faults.bad_count) {
      iinf.clear();
      Bytes p;
      // Version 1 of this box has a 32-bit count, which leaves room for the huge claim; one entry
      // follows it.
      Writer{p, true}.u32(0xFFFFFFFFu);
      Bytes e = Infe(1, options.jpeg_by_reference ? "hvc1" : "jpeg");
      p.insert(p.end(), e.begin(), e.end());
      iinf = FullBox("iinf", 1, p);
    } else {
      w.u16(items);
      // When the JPEG is held by reference, item 1 is the HEVC image and the JPEG is item 3, which
      // gets no entry here and is reached through iref and iloc.
      Bytes e1 = Infe(1, options.jpeg_by_reference ? "hvc1" : "jpeg");
      iinf.insert(iinf.end(), e1.begin(), e1.end());
      if (options.with_exif) {
        Bytes e2 = Infe(2, "Exif");
        iinf.insert(iinf.end(), e2.begin(), e2.end());
      }
      iinf = FullBox("iinf", 0, iinf);
    }
  }

  Bytes iref;
  if (options.jpeg_by_reference) {
    // from item 1 to item 3 (the JPEG), its count little-endian as the camera writes it
    Bytes ref;
    Writer w{ref, true};
    w.u16(1);
    // Pushed by hand because w is big-endian and would write 00 01.
    ref.push_back(1);
    ref.push_back(0);
    w.u16(3);
    iref = FullBox("iref", 0, Box("gepj", ref));
  }

  // The locations depend on where mdat starts: lay out once with placeholder offsets, then again.
  auto build = [&](uint32_t mdatPayloadAt) {
    Bytes iloc;
    Writer w{iloc, true};
    w.u16(0x4440);  // offset 4, length 4, base offset 4, index 0
    std::vector<std::pair<uint16_t, std::pair<uint64_t, uint64_t>>> items;
    uint64_t jpegOffset = 0, jpegLength = jpeg.size();
    if (faults.bad_offset) jpegOffset = 0xFFFFFF00u;
    if (faults.bad_length) jpegLength = uint64_t{1} << 40;
    const uint16_t jpegId = options.jpeg_by_reference ? 3 : 1;
    if (options.jpeg_in_iloc) items.push_back({jpegId, {jpegOffset, jpegLength}});
    // The Exif item follows the JPEG in mdat even when the JPEG has no location entry, hence the
    // offset jpeg.size().
    if (options.with_exif) items.push_back({2, {jpeg.size(), exifItem.size()}});
    w.u16(uint16_t(items.size()));
    for (auto& [id, extent] : items) {
      w.u16(id);
      w.u16(0);  // construction method
      w.u16(0);  // data reference
      // What is taken from the base is added to the extent, so the sum is unchanged: payload at
      // 1000 with shift 100 gives 900 + 100.
      w.u32(mdatPayloadAt - options.base_offset_shift);
      w.u16(1);
      w.u32(uint32_t(extent.first + options.base_offset_shift));
      w.u32(uint32_t(extent.second));
    }
    // A 2^40-long extent needs 8-byte lengths.
    if (faults.bad_length) {
      // The pass above kept only 32 bits of each length, so the table is rebuilt; w still refers
      // to iloc.
      iloc.clear();
      w.u16(0x4840);
      w.u16(uint16_t(items.size()));
      for (auto& [id, extent] : items) {
        w.u16(id);
        w.u16(0);
        w.u16(0);
        w.u32(mdatPayloadAt - options.base_offset_shift);
        w.u16(1);
        w.u32(uint32_t(extent.first + options.base_offset_shift));
        w.u64(extent.second);
      }
    }
    Bytes metaBody = hdlr;
    metaBody.insert(metaBody.end(), iinf.begin(), iinf.end());
    metaBody.insert(metaBody.end(), iref.begin(), iref.end());
    Bytes ilocBox = FullBox("iloc", 1, iloc);
    metaBody.insert(metaBody.end(), ilocBox.begin(), ilocBox.end());
    Bytes file = ftyp;
    Bytes meta = FullBox("meta", 0, metaBody);
    file.insert(file.end(), meta.begin(), meta.end());
    return file;
  };
  const uint32_t header = options.large_size_mdat ? 16 : 8;
  // Every offset field has a fixed width, so the size of this first layout is already final and
  // only its size is used.
  Bytes head = build(0);
  Bytes file = build(uint32_t(head.size()) + header);

  Bytes mdat = jpeg;
  // Must keep the order that the extents assume: JPEG first, then Exif.
  if (options.with_exif) mdat.insert(mdat.end(), exifItem.begin(), exifItem.end());
  Writer w{file, true};
  if (options.large_size_mdat) {
    // Size 1 announces a 64-bit size after the type, which makes the header 16 bytes.
    w.u32(1);
    w.bytes("mdat", 4);
    w.u64(16 + mdat.size());
  } else {
    w.u32(uint32_t(8 + mdat.size()));
    w.bytes("mdat", 4);
  }
  file.insert(file.end(), mdat.begin(), mdat.end());
  // Cut last, so offsets and lengths describe the whole file.
  Cut(file, faults);
  return file;
}

}  // namespace sim::media
