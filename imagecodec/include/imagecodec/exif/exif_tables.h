#pragma once
// The EXIF tag description tables (each ends with a count-0 record) and the fixed values they and
// the writers use.
#include <cstdint>

#include "imagecodec/tiff/tiff_entry.h"

extern const TIFF_Entry Exif_CompEntries[];           // IFD0 of a JPEG-compressed image
extern const TIFF_Entry Exif_UncompRGBEntries[];      // IFD0 of an uncompressed RGB image
extern const TIFF_Entry Exif_UncompYCCEntries[];      // IFD0 of an uncompressed YCbCr image, YCbCr thumbnails
extern const TIFF_Entry Exif_CompThumbnailEntries[];  // IFD1 holding a JPEG thumbnail
extern const TIFF_Entry Exif_ExifIFDEntries[];        // the EXIF directory
extern const TIFF_Entry Exif_CompMandatoryEntries[];
extern const TIFF_Entry Exif_RGBMandatoryEntries[];
extern const TIFF_Entry Exif_ExifIFDMandatoryEntries[];
extern const TIFF_Entry Exif_YCCMandatoryEntries[];
extern const TIFF_Entry GPS_Entries[];
extern const TIFF_Entry Exif_InterOperabilityIFDEntries[];

// The default transfer function: 256 SHORT values, round(65535 * (i / 255)^2.2).
inline constexpr int kTransferFunctionValues = 256;
extern const std::uint16_t theTransFunc[kTransferFunctionValues];

// "0230" and "0100" (UNDEFINED, 4 bytes, no terminator).
extern const char Exif_Version[4];
extern const char FlashPixVersion[4];
// The default interoperability index, with its terminator.
extern const char kInteroperabilityIndex[4];

// Rows of a table up to its end record.
int TableRows(const TIFF_Entry* table);
