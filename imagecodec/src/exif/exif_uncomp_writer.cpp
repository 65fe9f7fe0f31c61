// The uncompressed EXIF writers: IFD0 laid out by the TIFF image writer between the EXIF steps,
// the pixels as strips at the end of the file.
#include "imagecodec/exif/exif_uncomp_writer.h"

#include <new>

#include "imagecodec/exif/exif_bitmap.h"
#include "imagecodec/exif/exif_tables.h"
#include "imagecodec/exif/exif_tags.h"

using namespace codec_status;

namespace {

// The sum is formed in 64 bits, so a value near the 32-bit limit does not overflow before the
// division. With a multiple of 2, 101 gives 102 and 102 stays. The multiple must be positive.
std::int32_t RoundUp(std::int32_t value, std::int32_t multiple) {
  return static_cast<std::int32_t>((std::int64_t{value} + multiple - 1) / multiple * multiple);
}

}  // namespace

template <class ImageWriter>
Exif_UncompWriter<ImageWriter>::Exif_UncompWriter(IO_Stream& out, std::uint16_t order, const TIFF_Entry* defaults,
                                                  const TIFF_Entry* imageDescriptions,
                                                  const TIFF_Entry* exifDescriptions)
    : Exif_Writer(out), byteOrder(order), storage(out) {
  // Without image descriptions the defaults of the concrete writer apply; without EXIF
  // descriptions the table set by the base class stays. The tables are kept as pointers, so a
  // caller's table has to outlive the writer.
  imageEntries = imageDescriptions ? imageDescriptions : defaults;
  if (exifDescriptions) exifEntries = exifDescriptions;
}

// Nothing is flushed here: directories changed since they were laid out reach the file through
// close(), which the caller must call.
template <class ImageWriter>
Exif_UncompWriter<ImageWriter>::~Exif_UncompWriter() = default;

template <class ImageWriter>
CodecStatus Exif_UncompWriter<ImageWriter>::open() {
  if (isOpen()) return kWrongState;
  CodecStatus s = initializeSubfiles(storage);
  if (s == kOk) s = storage.createAs(byteOrder);
  if (s == kOk) {
    // The image writer is bound to IFD0, so it can be made only after initializeSubfiles() has
    // created that directory.
    imageWriter.reset(new (std::nothrow) ImageWriter(*ifd0()));
    if (!imageWriter) s = kNoRoom;
  }
  // Undoes a partial opening. The status of close() is ignored, so the caller gets the first
  // failure.
  if (s != kOk) close();
  return s;
}

template <class ImageWriter>
CodecStatus Exif_UncompWriter<ImageWriter>::close() {
  // The image writer refers to IFD0 and so goes before the directories do. The flush must precede
  // the release for the same reason. On a writer that is already closed there are no directories
  // left to flush, and the call returns kOk.
  imageWriter.reset();
  const CodecStatus s = flushSubfiles();
  releaseSubfiles();
  return s;
}

template <class ImageWriter>
CodecStatus Exif_UncompWriter<ImageWriter>::writeGPSSubfiles() {
  if (!isOpen()) return kWrongState;
  // For a file that carries GPS data without the image steps. The entry added here is the slot
  // that writeGPSSubfile() fills with the offset at the end; the step between them only records
  // the position of IFD0 in the file header.
  if (CodecStatus s = addGPSEntries(); s != kOk) return s;
  if (CodecStatus s = putGPSEntries(storage); s != kOk) return s;
  return writeGPSSubfile();
}

template <class ImageWriter>
CodecStatus Exif_UncompWriter<ImageWriter>::writeRGB(const Image_RGB* image) {
  if (!isOpen()) return kWrongState;
  return imageWriter->writeRGB(image);
}

// The fixed order behind every writeSubfiles(); the callers differ only in how the image writer is
// told about the picture. All entries must be in IFD0 before the image writer lays it out, its
// offset is needed for the file header after that, and the EXIF directory comes last because its
// own offset goes into the IFD0 entry added in the first step.
template <class ImageWriter>
template <class Information>
CodecStatus Exif_UncompWriter<ImageWriter>::layOut(Information writeInformation) {
  if (!isOpen()) return kWrongState;
  if (CodecStatus s = addImageEntries(); s != kOk) return s;
  if (CodecStatus s = writeInformation(*imageWriter); s != kOk) return s;
  if (CodecStatus s = putImageEntries(storage); s != kOk) return s;
  return writeExifSubfile();
}

// --- The RGB writers.

template <class ImageWriter>
Exif_UncompRGBFamily<ImageWriter>::Exif_UncompRGBFamily(IO_Stream& out, std::uint16_t order,
                                                        const TIFF_Entry* imageDescriptions,
                                                        const TIFF_Entry* exifDescriptions)
    : Exif_UncompWriter<ImageWriter>(out, order, Exif_RGBMandatoryEntries, imageDescriptions, exifDescriptions) {}

template <class ImageWriter>
CodecStatus Exif_UncompRGBFamily<ImageWriter>::writeSubfiles(const Image_RGB* image) {
  if (!this->isOpen()) return kWrongState;
  if (!image) return kOutOfRange;
  return this->layOut([image](ImageWriter& w) { return w.writeInformation(image); });
}

template <class ImageWriter>
CodecStatus Exif_UncompRGBFamily<ImageWriter>::writeSubfiles(const Image_YCC* image) {
  if (!this->isOpen()) return kWrongState;
  if (!image) return kOutOfRange;
  // Only the size of the YCC picture matters here; writeYCC() later converts its samples to RGB.
  return this->layOut([image](ImageWriter& w) { return w.writeInformation(image->width, image->height); });
}

template <class ImageWriter>
CodecStatus Exif_UncompRGBFamily<ImageWriter>::writeSubfiles(const void* bitmap) {
  if (!this->isOpen()) return kWrongState;
  Image_RGB attached;
  if (CodecStatus s = Exif_AttachBitmap(bitmap, attached); s != kOk) return s;
  // The size is all the layout needs, so it is copied out and the caller's bitmap is let go before
  // any step can fail.
  const std::int32_t w = attached.width, h = attached.height;
  attached.detach();
  return this->layOut([w, h](ImageWriter& writer) { return writer.writeInformation(w, h); });
}

template <class ImageWriter>
CodecStatus Exif_UncompRGBFamily<ImageWriter>::writeYCC(const Image_YCC* image) {
  if (!this->isOpen()) return kWrongState;
  if (!image) return kOutOfRange;
  // The converted image belongs to this call and is freed once its strips are written.
  std::unique_ptr<Image_RGB> rgb(image->asRGB());
  if (!rgb) return kNoRoom;
  return this->imageWriter->writeRGB(rgb.get());
}

template <class ImageWriter>
CodecStatus Exif_UncompRGBFamily<ImageWriter>::writeImage(const void* bitmap) {
  if (!this->isOpen()) return kWrongState;
  Image_RGB attached;
  if (CodecStatus s = Exif_AttachBitmap(bitmap, attached); s != kOk) return s;
  // The result must hold pixels of its own, since the caller's bitmap is detached before they are
  // written.
  std::unique_ptr<Image_RGB> rgb = Exif_BitmapAsRGB(attached);
  attached.detach();
  if (!rgb) return kNoRoom;
  return this->imageWriter->writeRGB(rgb.get());
}

template <class ImageWriter>
CodecStatus Exif_UncompRGBFamily<ImageWriter>::writeAll(const Image_RGB* image, const Image_RGB* thumbnail) {
  // The order shapes the file: directories first, then the thumbnail, then the strips of the main
  // image. The strips need an IFD0 that is already laid out.
  if (CodecStatus s = writeSubfiles(image); s != kOk) return s;
  if (CodecStatus s = Exif_Writer::writeThumbnail(thumbnail); s != kOk) return s;
  return this->writeRGB(image);
}

// --- The YCbCr writer.

const TIFF_Entry Exif_UncompYCCWriter::tags[] = {{exif_tag::kYCbCrSubSampling, tiff_type::kShort, 2, nullptr},
                                                 {exif_tag::kYCbCrPositioning, tiff_type::kShort, 1, nullptr},
                                                 kTableEnd};

Exif_UncompYCCWriter::Exif_UncompYCCWriter(IO_Stream& out, std::uint16_t order, const TIFF_Entry* imageDescriptions,
                                           const TIFF_Entry* exifDescriptions)
    : Exif_UncompWriter(out, order, Exif_YCCMandatoryEntries, imageDescriptions, exifDescriptions) {}

CodecStatus Exif_UncompYCCWriter::setYCCParams(std::int16_t h, std::int16_t v, std::int16_t positioning,
                                               const Image_Rational* coefficients) {
  // Must come after open(), which makes the image writer, and before writeSubfiles() and
  // writeImage(), which both ask it for these parameters.
  if (!isOpen()) return kWrongState;
  return imageWriter->setYCCParams(h, v, positioning, coefficients);
}

CodecStatus Exif_UncompYCCWriter::writeSubfiles(const Image_RGB* image) {
  if (!isOpen()) return kWrongState;
  if (!image) return kOutOfRange;
  const std::int32_t w = image->width, hh = image->height;
  // The size in IFD0 is rounded up to whole chroma samples, with the factors the image writer
  // holds at that moment. With 2x2 factors a 101x75 picture is described as 102x76. Here h and v
  // are the factors, while w and hh are the sides of the picture.
  return layOut([w, hh](TIFF_YCCWriter& writer) {
    std::int16_t h = 0, v = 0;
    if (CodecStatus s = writer.getYCCParams(&h, &v, nullptr, nullptr); s != kOk) return s;
    return writer.writeInformation(RoundUp(w, h), RoundUp(hh, v), tags);
  });
}

CodecStatus Exif_UncompYCCWriter::writeSubfiles(const Image_YCC* image) {
  if (!isOpen()) return kWrongState;
  if (!image) return kOutOfRange;
  // A YCC image brings its own factors and size, so nothing is rounded and the factors set on the
  // writer are not asked for.
  return layOut([image](TIFF_YCCWriter& writer) { return writer.writeInformation(image, tags); });
}

CodecStatus Exif_UncompYCCWriter::writeSubfiles(const void* bitmap) {
  if (!isOpen()) return kWrongState;
  Image_RGB attached;
  if (CodecStatus s = Exif_AttachBitmap(bitmap, attached); s != kOk) return s;
  // The RGB overload reads only the size of the attached image, so the pixel layout of the bitmap
  // does not matter here. The status is held back so that the detach runs on failure too.
  const CodecStatus s = writeSubfiles(&attached);
  attached.detach();
  return s;
}

CodecStatus Exif_UncompYCCWriter::writeYCC(const Image_YCC* image) {
  if (!isOpen()) return kWrongState;
  return imageWriter->writeYCC(image);
}

CodecStatus Exif_UncompYCCWriter::writeImage(const void* bitmap) {
  if (!isOpen()) return kWrongState;
  Image_RGB attached;
  if (CodecStatus s = Exif_AttachBitmap(bitmap, attached); s != kOk) return s;
  std::int16_t h = 0, v = 0, positioning = 0;
  Image_Rational coefficients[3];
  // From here each step runs only while s is kOk, so every path reaches the detach below. The
  // samples are converted with the parameters that setYCCParams() gave the writer, which keeps
  // them in line with the tags in IFD0.
  CodecStatus s = imageWriter->getYCCParams(&h, &v, &positioning, coefficients);
  Image_YCC ycc(h, v);
  ycc.positioning = positioning;
  if (s == kOk) s = ycc.setCoefficients(coefficients);
  if (s == kOk) s = ycc.create(RoundUp(attached.width, 2), RoundUp(attached.height, v));
  // An attached bitmap is either a DIB or a PixMap, so anything that is not a DIB takes the PixMap
  // copy.
  if (s == kOk) s = attached.pixelType() == Image_RGB::kDIB ? ycc.copyFromDIB(&attached) : ycc.copyFromPix(&attached);
  attached.detach();
  if (s != kOk) return s;
  // By now the samples are in ycc, so the caller's bitmap is no longer needed.
  return imageWriter->writeYCC(&ycc);
}

CodecStatus Exif_UncompYCCWriter::writeAll(const Image_RGB* image, const Image_RGB* thumbnail) {
  // The same order as in the RGB writers: directories, thumbnail, then the strips of the main
  // image.
  if (CodecStatus s = writeSubfiles(image); s != kOk) return s;
  if (CodecStatus s = Exif_Writer::writeThumbnail(thumbnail); s != kOk) return s;
  return writeRGB(image);
}

CodecStatus Exif_UncompYCCWriter::writeAll(const Image_YCC* image, const Image_RGB* thumbnail) {
  if (CodecStatus s = writeSubfiles(image); s != kOk) return s;
  if (CodecStatus s = Exif_Writer::writeThumbnail(thumbnail); s != kOk) return s;
  return writeYCC(image);
}

// The template bodies live in this source file, so other sources can link only to the writers
// instantiated here. A new image writer type needs its own line.
template class Exif_UncompWriter<TIFF_RGBWriter>;
template class Exif_UncompWriter<TIFF_PlanarRGBWriter>;
template class Exif_UncompWriter<TIFF_YCCWriter>;
template class Exif_UncompRGBFamily<TIFF_RGBWriter>;
template class Exif_UncompRGBFamily<TIFF_PlanarRGBWriter>;
