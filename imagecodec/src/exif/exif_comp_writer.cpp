// The EXIF JPEG writer: the APP1 segment with its directories, APP2 segments and the tables of
// the primary image.
#include "imagecodec/exif/exif_comp_writer.h"

#include <algorithm>
#include <utility>

#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"
#include "imagecodec/jpeg/jpeg_markers.h"

using namespace codec_status;

// Writes the metadata of an EXIF JPEG: the APP1 segment with its directories, the APP2 segments
// and the coding tables. open starts APP1 with an empty length field; tags are then added, their
// directory is placed, and the values are stored, in that order. closeAPP1 takes the segment's
// length from the stream size, so it has to run before anything that follows APP1 is written.
// Subsampling, positioning and coefficients are shared state, set by open, setYCCParams or a YCC
// image, and writeSubfiles stores the last two as tags.
const std::uint8_t Exif_CompWriter::config[4] = {1, 2, 3, 0};

Exif_CompWriter::Exif_CompWriter(IO_Stream& out, std::uint16_t order, const TIFF_Entry* imageDescriptions,
                                 const TIFF_Entry* exifDescriptions)
    : Exif_Writer(out), writer(out), tiffStream(out, kTiffOrigin), storage(tiffStream), byteOrder(order) {
  imageEntries = imageDescriptions ? imageDescriptions : Exif_CompMandatoryEntries;
  if (exifDescriptions) exifEntries = exifDescriptions;
}

Exif_CompWriter::~Exif_CompWriter() = default;

CodecStatus Exif_CompWriter::open() {
  CodecStatus s = writer.open();
  if (s == kOk) s = openAPP1();
  if (s == kOk) s = initializeSubfiles(storage);
  if (s == kOk) s = storage.createAs(byteOrder);
  // A failure at any step goes through close, so directories already set up are released before
  // the first error is returned.
  if (s != kOk) {
    close();
    return s;
  }
  hSubsampling = 2;
  vSubsampling = 1;
  positioning = Image_YCC::kCosited;
  for (int i = 0; i < 3; ++i) coefficients[i] = kBT601Coefficients[i];
  return kOk;
}

CodecStatus Exif_CompWriter::openAPP1() {
  // The length stays 0 until closeAPP1 knows the segment's size.
  static const std::uint8_t header[] = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
  // The length bytes land at offset 4 of the file, after the two-byte start marker and this
  // segment's own marker; closeAPP1 patches them there.
  return stream().writeByte(sizeof header, header);
}

CodecStatus Exif_CompWriter::close() {
  IO_Stream& out = stream();
  CodecStatus s = out.movePosition(out.size());
  if (s == kOk) s = writer.close();
  // The directories are flushed and released even after a failure; the first error is the one
  // returned.
  const CodecStatus flushed = flushSubfiles();
  if (s == kOk) s = flushed;
  releaseSubfiles();
  return s;
}

CodecStatus Exif_CompWriter::closeAPP1() {
  if (!ifd0()) return kWrongState;
  IO_Stream& out = stream();
  const std::uint32_t size = out.size();
  // The length field (size - 4) must stay within 16 bits.
  const bool fits = size < 65540;
  // An offset of 0 means IFD1 was never placed, so there is no thumbnail directory to keep.
  if (ifd1() && ifd1()->offset() == 0) releaseIFD1();
  if (!fits) {
    // Without IFD1 there is nothing to drop. With it, IFD0's link is cleared and kThumbnailTooLong
    // tells the caller that the thumbnail went. These paths return before the length is patched.
    if (!ifd1()) return kNoExif;
    releaseIFD1();
    const CodecStatus s = ifd0()->setNextIFDOffset(0);
    return s == kOk ? kThumbnailTooLong : s;
  }
  // The length counts from its own field at offset 4: a size of 1004 gives 1000, stored high byte
  // first as 0x03, 0xE8.
  const std::uint16_t length = static_cast<std::uint16_t>(size - 4);
  const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
  if (CodecStatus s = out.movePosition(4); s != kOk) return s;
  if (CodecStatus s = out.writeByte(2, bytes); s != kOk) return s;
  return out.movePosition(size);
}

CodecStatus Exif_CompWriter::setYCCParams(std::int16_t h, std::int16_t v, std::int16_t siting,
                                          const Image_Rational* values) {
  // Accepts 1x1, 2x1 and 2x2; 1x2 fails because h is less than v.
  if (h < v || (h != 1 && h != 2) || (v != 1 && v != 2)) return kOutOfRange;
  hSubsampling = h;
  vSubsampling = v;
  if (siting != Image_YCC::kCentered && siting != Image_YCC::kCosited) return kOutOfRange;
  positioning = static_cast<std::uint16_t>(siting);
  const Image_Rational* source = values ? values : kBT601Coefficients;
  for (int i = 2; i >= 0; --i) {
    if (source[i].denominator == 0) return kOutOfRange;
    coefficients[i] = source[i];
  }
  return kOk;
}

CodecStatus Exif_CompWriter::setImageScaleFactor(std::int32_t f) {
  // A refused factor also resets the stored one to 1024. prepareTables relies on a positive value
  // for its unsigned cast.
  if (f <= 0) {
    imageScaleFactor = 1024;
    return kOutOfRange;
  }
  imageScaleFactor = f;
  return kOk;
}

CodecStatus Exif_CompWriter::setAPP2(const void* payload, std::uint32_t length) {
  if (!payload || length < 1 || length > kMaxApp2Length || app2Count >= kMaxApp2Payloads) return kOutOfRange;
  app2Table[app2Count++] = {payload, length};
  return kOk;
}

CodecStatus Exif_CompWriter::writeAPP2() {
  for (std::uint16_t i = 0; i < app2Count; ++i) {
    const App2Payload& p = app2Table[i];
    // The segment length counts its own two bytes: a payload of 100 bytes is announced as 102.
    writer.writeMarker(jpeg_marker::kAPP2, static_cast<std::uint16_t>(p.length + 2));
    stream().writeByte(p.length, p.payload);
  }
  return kOk;
}

CodecStatus Exif_CompWriter::writeSubfiles() {
  TIFF_Subfile* ifd = ifd0();
  TIFF_Subfile* exif = exifIFD();
  if (!ifd || !exif) return kWrongState;
  // All of IFD0's tags must be in before write places the directory; their values are put
  // afterwards.
  if (CodecStatus s = Exif_CompEntries->add(exif_tag::kYCbCrPositioning, *ifd); s != kOk) return s;
  if (CodecStatus s = addImageEntries(); s != kOk) return s;
  if (CodecStatus s = ifd->write(); s != kOk) return s;
  if (CodecStatus s = putImageEntries(storage); s != kOk) return s;
  if (CodecStatus s = exif->addAll(theExifRequiredTags); s != kOk) return s;
  if (CodecStatus s = ifd->atPut(exif_tag::kYCbCrPositioning, &positioning); s != kOk) return s;
  // The coefficients are stored only if the chosen entry table brought in their tag; positioning
  // was added above in any case.
  if (ifd->search(exif_tag::kYCbCrCoefficients)) {
    if (CodecStatus s = ifd->atPut(exif_tag::kYCbCrCoefficients, coefficients); s != kOk) return s;
  }
  if (CodecStatus s = Exif_ExifIFDEntries->add(exif_tag::kComponentsConfiguration, *exif); s != kOk) return s;
  if (CodecStatus s = writeExifSubfile(); s != kOk) return s;
  return exif->atPut(exif_tag::kComponentsConfiguration, config);
}

CodecStatus Exif_CompWriter::writeSubfiles(const Image_RGB*) { return writeSubfiles(); }

CodecStatus Exif_CompWriter::writeSubfiles(const void*) { return writeSubfiles(); }

CodecStatus Exif_CompWriter::writeSubfiles(const Image_YCC* image) {
  // The image's own parameters replace the stored ones, so the tags describe its planes; null
  // keeps the stored ones.
  if (image) {
    hSubsampling = image->hSubsampling;
    vSubsampling = image->vSubsampling;
    positioning = static_cast<std::uint16_t>(image->positioning);
    for (int i = 0; i < 3; ++i) coefficients[i] = image->coefficients[i];
  }
  return writeSubfiles();
}

CodecStatus Exif_CompWriter::writeGPSSubfiles() {
  TIFF_Subfile* gps = gpsIFD();
  if (!ifd0() || !gps) return kWrongState;
  if (CodecStatus s = addGPSEntries(); s != kOk) return s;
  // The directory is written by writeGPSSubfile once its entries are in: a directory takes no
  // entries after its first write.
  if (CodecStatus s = putGPSEntries(storage); s != kOk) return s;
  return writeGPSSubfile();
}

CodecStatus Exif_CompWriter::prepareTables() {
  using W = JPEG_JIFWriter;
  const std::int16_t* defaults[3] = {W::defaultQuantizeTableForLuma, W::defaultQuantizeTableForChroma,
                                     W::defaultQuantizeTableForChroma};
  std::int16_t* scaled[3] = {optionQuantizeTableFor0th, optionQuantizeTableFor1st, optionQuantizeTableFor2nd};
  for (std::uint8_t id = 0; id < 3; ++id) {
    // A table already set in the writer takes precedence over the default.
    const std::int16_t* table = writer.quantizeTable(id) ? writer.quantizeTable(id) : defaults[id];
    // Through a copy: the table may be this writer's own scaled one from an earlier call.
    std::int16_t result[64];
    Exif_ScaleQuantizeTable(table, static_cast<std::uint32_t>(imageScaleFactor), result);
    std::copy(result, result + 64, scaled[id]);
    writer.addQuantizeTable(id, scaled[id]);
  }
  writer.addQuantizeTable(3, nullptr);
  writer.selectQuantizeTable(0, 1, 2);
  // Tables already present are kept and only empty slots get a default. With both DC tables
  // present, the selection stays as it was.
  if (!writer.huffmanTable(0x00) || !writer.huffmanTable(0x01)) {
    const std::pair<std::uint8_t, const std::uint8_t*> tables[] = {{0x00, W::defaultHuffmanTableForLumaDC},
                                                                   {0x10, W::defaultHuffmanTableForLumaAC},
                                                                   {0x01, W::defaultHuffmanTableForChromaDC},
                                                                   {0x11, W::defaultHuffmanTableForChromaAC}};
    for (const auto& [selector, table] : tables) {
      if (!writer.huffmanTable(selector)) writer.addHuffmanTable(selector, table);
    }
    // Here the two digits pair a DC with an AC table for one component, while in the list above
    // 0x11 names the chroma AC table alone.
    writer.selectHuffmanTable(0x00, 0x11, 0x11);
  }
  if (CodecStatus s = writer.writeQuantizeTable(); s != kOk) return s;
  return writer.writeHuffmanTable();
}
