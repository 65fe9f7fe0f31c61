#pragma once
// Tags of a JPEG's EXIF data, of a HEIF file's Exif item and of the camera's maker note inside
// them. The maker note is an 8-byte identification, a little-endian offset of its directory at
// byte 8 and a TIFF directory whose offsets count from the note's start: a copy re-based with a
// TIFF header reads as a TIFF file of its own.
#include <cstdint>
#include <memory>

#include "imagecodec/exif/exif_comp_reader.h"
#include "imagecodec/exif/exif_uncomp_reader.h"
#include "imagecodec/stream/file_stream.h"

class CExifMetaInfo {
 public:
  CExifMetaInfo();
  virtual ~CExifMetaInfo();
  CExifMetaInfo(const CExifMetaInfo&) = delete;
  CExifMetaInfo& operator=(const CExifMetaInfo&) = delete;

  // Keeps a copy of the data; 0, or -2 when it cannot be held. The debug copy goes only into a
  // private debug folder.
  int Open(unsigned char* data, unsigned int length);
  // The same for a file; -1 when it cannot be read.
  int Open(const char* path);
  // A whole HEIF file with its Exif item at exifOffset (no debug copy).
  int OpenForHeifData(unsigned char* data, unsigned int length, unsigned long exifOffset, unsigned long exifLength);
  // As Open and OpenForHeifData, reading the caller's bytes in place (no copy, no debug copy): they
  // must stay unchanged until Close. For images the bundle holds already.
  int OpenInPlace(const unsigned char* data, unsigned int length);
  int OpenInPlaceForHeif(const unsigned char* data, unsigned int length, unsigned long exifOffset,
                         unsigned long exifLength);

  // True when the data is a JPEG with EXIF; width and height from its frame header (0 when that
  // cannot be read).
  bool IsExif(int* width, int* height);
  bool IsExif();
  bool IsExifForHeif();

  // 0; -3 without data; -4 when the EXIF data does not open; -2 when the maker note cannot be held.
  int Init();
  int InitForHeif();

  // 0, or -1 when the directory is missing, the tag absent or its value unreadable.
  int GetTIFFTagInfo(unsigned short tag, int* value);
  int GetTIFFTagInfo(unsigned short tag, unsigned short* value);
  int GetTIFFTagInfo(unsigned short tag, int* numerator, int* denominator);
  int GetTIFFTagInfo(unsigned short tag, unsigned int size, char* text);
  int GetExifTagInfo(unsigned short tag, int* value);
  int GetExifTagInfo(unsigned short tag, unsigned short* value);
  int GetExifTagInfo(unsigned short tag, int* numerator, int* denominator);
  int GetExifTagInfo(unsigned short tag, unsigned int size, char* text);
  int GetMakerNoteTagInfo(unsigned short tag, int* value);
  int GetMakerNoteTagInfo(unsigned short tag, unsigned short* value);
  int GetMakerNoteTagInfo(unsigned short tag, int* numerator, int* denominator);
  int GetMakerNoteTagInfo(unsigned short tag, unsigned int size, char* text);

  // Texts of the maker note. out holds at least 257 bytes.
  int GetCompressionMode(char* out);
  long GetWBMode(char* out);
  int GetFilmSimulationName(char* out);
  static int Yakubun(int numerator, int denominator, int* outNumerator, int* outDenominator);

  int Exit();
  int Close();

 private:
  int HoldCopy(const unsigned char* data, unsigned int length);
  int InitWith(bool heif);
  int InitDirectories();
  void ReleaseMakerNote();
  bool ProbeExif(bool heif, int* width, int* height);

  FileStream dataStream_;
  bool dataStreamOpen_ = false;
  FileStream makerStream_;
  bool makerStreamOpen_ = false;
  std::unique_ptr<Exif_CompReader> exifReader_;
  std::unique_ptr<Exif_UncompReader> makerReader_;
  TIFF_Subfile* tiffDirectory_ = nullptr;
  TIFF_Subfile* exifDirectory_ = nullptr;
  TIFF_Subfile* makerDirectory_ = nullptr;
  std::unique_ptr<std::uint8_t[]> data_;  // the copy; null when reading in place
  const std::uint8_t* bytes_ = nullptr;    // the copy or the caller's bytes
  std::uint32_t dataLength_ = 0;
  std::uint64_t heifExifOffset_ = 0;
  std::uint64_t heifExifLength_ = 0;
  std::unique_ptr<std::uint8_t[]> makerNote_;
  std::uint32_t makerNoteLength_ = 0;
};
