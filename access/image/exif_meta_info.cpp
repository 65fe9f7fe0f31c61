/*
 * Reads single tags from EXIF data and from the maker note nested in it. An Open call copies or
 * borrows the image bytes, an Init call opens a stream and reader over them and finds the
 * directories, and the getters then pass the matching directory to one shared set of read helpers.
 * The directory pointers come from the readers, so they are dropped whenever a reader is closed.
 * Exit undoes Init but keeps the bytes, so Init can run again; Close also lets go of the bytes.
 */
#include "image/exif_meta_info.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "image/film_simulation_names.h"
#include "image/whole_file.h"
#include "imagecodec/tiff/tiff_types.h"
#include "platform/shared_place.h"

namespace {

constexpr unsigned short kMakerNoteTag = 0x927C;
constexpr std::uint32_t kMakerNoteHeader = 12;  // identification and directory offset
constexpr unsigned short kCompressionTag = 0x1000;
constexpr unsigned short kWhiteBalanceTag = 0x1002;
constexpr unsigned short kColourTemperatureTag = 0x1005;
constexpr std::uint32_t kCompressionTextMax = 256;

constexpr const char* kDebugFolder = "/tmp/kvdbg";
constexpr const char* kDebugCopy = "/tmp/kvdbg/raw.jpg";

// The copy of the last image read, for looking at by hand; only where no one else can read or
// redirect it.
void WriteDebugCopy(const std::uint8_t* data, std::uint32_t length) {
  // Any folder state other than private means no copy is written. The function returns nothing, so
  // a missing or partial copy does not affect the Open that asked for it.
  if (platform::SharedFolderState(kDebugFolder) != platform::FolderState::kPrivate) return;
  platform::UniqueFd fd = platform::OpenInPrivateFolder(kDebugCopy, O_WRONLY | O_CREAT | O_TRUNC);
  if (!fd) return;
  std::uint32_t done = 0;
  while (done < length) {
    // write may take fewer bytes than asked, so the loop goes on from what was accepted: 4096 of
    // 10000 bytes leaves 5904 for the next call.
    const ssize_t n = ::write(fd.get(), data + done, length - done);
    if (n <= 0) return;
    done += static_cast<std::uint32_t>(n);
  }
}

// Single SHORT or LONG values only: a tag of several values is not a number.
int ReadInt(const TIFF_Subfile* directory, unsigned short tag, int* value) {
  if (!value) return -1;
  *value = 0;
  // *value is already 0 here, so a caller that ignores the result sees 0 rather than an old value.
  // The null test also covers getters called before Init or after Exit.
  if (!directory || directory->countAt(tag) != 1) return -1;
  std::uint32_t v = 0;
  if (directory->intValueAt(tag, &v, sizeof v) != codec_status::kOk) return -1;
  *value = static_cast<int>(v);
  return 0;
}

int ReadShort(const TIFF_Subfile* directory, unsigned short tag, unsigned short* value) {
  if (!value) return -1;
  *value = 0;
  int v = 0;
  // Going through ReadInt keeps the rule of exactly one value; only the low 16 bits are then kept.
  if (ReadInt(directory, tag, &v) != 0) return -1;
  *value = static_cast<unsigned short>(v);
  return 0;
}

int ReadRational(const TIFF_Subfile* directory, unsigned short tag, int* numerator, int* denominator) {
  if (!numerator || !denominator) return -1;
  *numerator = 0;
  *denominator = 1;
  // The outputs already hold 0/1, so after a failed read the pair can still be divided.
  if (!directory || directory->countAt(tag) != 1) return -1;
  const std::uint16_t type = directory->typeAt(tag);
  if (type != tiff_type::kRational && type != tiff_type::kSRational) return -1;
  // A rational is two 32-bit halves, numerator first. The casts to int below turn the stored bits
  // of a signed rational back into negative numbers.
  std::uint32_t pair[2] = {};
  if (directory->valueAt(tag, pair, sizeof pair) != codec_status::kOk) return -1;
  *numerator = static_cast<int>(pair[0]);
  *denominator = static_cast<int>(pair[1]);
  return 0;
}

// The text up to its terminator, which must fit in size bytes with the terminator.
int ReadText(const TIFF_Subfile* directory, unsigned short tag, unsigned int size, char* text) {
  if (!directory || !text || !directory->search(tag) || directory->typeAt(tag) != tiff_type::kAscii) return -1;
  const std::uint64_t bytes = directory->sizeAt(tag);
  // The whole stored value must fit in size, even if its terminator comes early.
  if (bytes == 0 || bytes > size) return -1;
  std::unique_ptr<char[]> value(new (std::nothrow) char[bytes]);
  if (!value || directory->valueAt(tag, value.get(), bytes) != codec_status::kOk) return -1;
  const void* end = std::memchr(value.get(), '\0', bytes);
  // A value without a terminator counts in full. With size 8, eight characters and no terminator
  // give n = 8 and fail below, while seven characters and a terminator give n = 7 and fit. Nothing
  // is written to text on failure.
  const std::size_t n = end ? static_cast<const char*>(end) - value.get() : bytes;
  if (n >= size) return -1;
  std::memcpy(text, value.get(), n);
  text[n] = '\0';
  return 0;
}

}  // namespace

CExifMetaInfo::CExifMetaInfo() = default;

CExifMetaInfo::~CExifMetaInfo() { Close(); }

int CExifMetaInfo::HoldCopy(const unsigned char* data, unsigned int length) {
  // Closing comes first and frees any earlier copy, so data must not point into the copy this
  // object already holds.
  Close();
  // Empty input counts as success with nothing held: the probes then return false and Init returns
  // -3.
  if (!data || length == 0) return 0;
  data_.reset(new (std::nothrow) std::uint8_t[length]);
  if (!data_) return -2;
  std::memcpy(data_.get(), data, length);
  bytes_ = data_.get();
  dataLength_ = length;
  return 0;
}

int CExifMetaInfo::OpenInPlace(const unsigned char* data, unsigned int length) {
  Close();
  if (data && length) {
    bytes_ = data;
    dataLength_ = length;
  }
  return 0;
}

int CExifMetaInfo::OpenInPlaceForHeif(const unsigned char* data, unsigned int length, unsigned long exifOffset,
                                      unsigned long exifLength) {
  // OpenInPlace closes the old image, which zeroes the Exif extent, so the extent can only be
  // stored afterwards.
  OpenInPlace(data, length);
  heifExifOffset_ = exifOffset;
  heifExifLength_ = exifLength;
  return 0;
}

int CExifMetaInfo::Open(unsigned char* data, unsigned int length) {
  const int result = HoldCopy(data, length);
  if (result == 0 && bytes_) WriteDebugCopy(bytes_, dataLength_);
  return result;
}

int CExifMetaInfo::Open(const char* path) {
  access_image::WholeFile file;
  // The file is read before Close, so a failed read leaves the image opened earlier, and its
  // directories, as they were.
  if (!access_image::ReadWholeFile(path, file)) return -1;
  Close();
  data_ = std::move(file.bytes);
  bytes_ = data_.get();
  dataLength_ = file.size;
  return 0;
}

int CExifMetaInfo::OpenForHeifData(unsigned char* data, unsigned int length, unsigned long exifOffset,
                                   unsigned long exifLength) {
  const int result = HoldCopy(data, length);
  if (result != 0) return result;
  heifExifOffset_ = exifOffset;
  heifExifLength_ = exifLength;
  return 0;
}

bool CExifMetaInfo::ProbeExif(bool heif, int* width, int* height) {
  // A reader kept by Init has already opened the data, so the question needs no second parse.
  if (exifReader_) return true;
  if (!bytes_) return false;
  // The probe uses its own local stream and reader, so asking changes no member and leaves nothing
  // for Exit to release.
  FileStream stream;
  unsigned int length = dataLength_;
  stream.open(const_cast<std::uint8_t*>(bytes_), &length, false);
  Exif_CompReader reader(stream);
  const CodecStatus opened = heif ? reader.openForHeif(heifExifOffset_, heifExifLength_) : reader.open();
  bool exif = opened == codec_status::kOk;
  if (exif && !heif && (width || height)) {
    // The frame header is analysed only when a size is wanted. Its failure gives 0 sizes but does
    // not change the EXIF answer.
    const bool sized = reader.jifReader().analyze() == codec_status::kOk;
    if (width) *width = sized ? reader.jifReader().frameWidth() : 0;
    if (height) *height = sized ? reader.jifReader().frameHeight() : 0;
  }
  // The reader works on the stream, so it is closed first.
  reader.close();
  stream.close();
  return exif;
}

bool CExifMetaInfo::IsExif(int* width, int* height) { return ProbeExif(false, width, height); }
bool CExifMetaInfo::IsExif() { return ProbeExif(false, nullptr, nullptr); }
bool CExifMetaInfo::IsExifForHeif() { return ProbeExif(true, nullptr, nullptr); }

int CExifMetaInfo::Init() { return InitWith(false); }
int CExifMetaInfo::InitForHeif() { return InitWith(true); }

int CExifMetaInfo::InitWith(bool heif) {
  if (!bytes_) return -3;
  // Drops the readers of an earlier Init, so calling it twice starts afresh on the same bytes.
  Exit();
  unsigned int length = dataLength_;
  dataStream_.open(const_cast<std::uint8_t*>(bytes_), &length, false);
  // Set before the reader exists, so that Exit or Close still closes the stream when a later step
  // fails.
  dataStreamOpen_ = true;
  exifReader_.reset(new (std::nothrow) Exif_CompReader(dataStream_));
  if (!exifReader_) return -2;
  const CodecStatus opened = heif ? exifReader_->openForHeif(heifExifOffset_, heifExifLength_) : exifReader_->open();
  if (opened != codec_status::kOk) {
    // A reader left in place would make ProbeExif answer true for data that did not open.
    exifReader_.reset();
    return -4;
  }
  return InitDirectories();
}

int CExifMetaInfo::InitDirectories() {
  tiffDirectory_ = exifReader_->ifd0();
  exifDirectory_ = exifReader_->exifIFD();
  ReleaseMakerNote();
  // A missing or unreadable maker note is not an error: Init still succeeds, and the maker-note
  // getters return -1 because their directory is null.
  if (!exifDirectory_ || !exifDirectory_->search(kMakerNoteTag)) return 0;

  // The value lies inside the data, so a note larger than the data cannot be read.
  const std::uint64_t size = exifDirectory_->sizeAt(kMakerNoteTag);
  // The lower bound also guarantees that bytes 8 to 11, moved below, lie inside the buffer.
  if (size < kMakerNoteHeader || size > dataLength_) return 0;
  makerNote_.reset(new (std::nothrow) std::uint8_t[size]);
  if (!makerNote_) return -2;
  makerNoteLength_ = static_cast<std::uint32_t>(size);
  if (exifDirectory_->valueAt(kMakerNoteTag, makerNote_.get(), size) != codec_status::kOk) {
    ReleaseMakerNote();
    return 0;
  }
  static constexpr std::uint8_t kLittleEndianTiff[4] = {'I', 'I', 0x2A, 0x00};
  // The directory offset moves from byte 8 to byte 4, where a TIFF header keeps it, and the
  // signature goes in front. The rest of the note stays put, so its offsets remain valid: an
  // offset of 12 still means byte 12 of this buffer. Only the copy is changed, not the image.
  std::memcpy(makerNote_.get() + 4, makerNote_.get() + 8, 4);
  std::memcpy(makerNote_.get(), kLittleEndianTiff, 4);

  unsigned int length = makerNoteLength_;
  // The stream reads makerNote_ directly, so that buffer has to stay until ReleaseMakerNote has
  // closed the stream.
  makerStream_.open(makerNote_.get(), &length, false);
  makerStreamOpen_ = true;
  makerReader_.reset(new (std::nothrow) Exif_UncompReader(makerStream_));
  if (!makerReader_) {
    ReleaseMakerNote();
    return -2;
  }
  if (makerReader_->openTiff() != codec_status::kOk || !makerReader_->ifd0()) {
    ReleaseMakerNote();
    return 0;
  }
  makerDirectory_ = makerReader_->ifd0();
  return 0;
}

// Releases from the user down to the used: directory pointer, reader, stream, then the buffer
// under them. The null and flag tests make it harmless to call when nothing, or only part, was set
// up.
void CExifMetaInfo::ReleaseMakerNote() {
  makerDirectory_ = nullptr;
  if (makerReader_) makerReader_->close();
  makerReader_.reset();
  if (makerStreamOpen_) makerStream_.close();
  makerStreamOpen_ = false;
  makerNote_.reset();
  makerNoteLength_ = 0;
}

int CExifMetaInfo::Exit() {
  // The maker note goes first, then the main reader, then the stream that reader works on.
  ReleaseMakerNote();
  if (exifReader_) exifReader_->close();
  exifReader_.reset();
  tiffDirectory_ = nullptr;
  exifDirectory_ = nullptr;
  if (dataStreamOpen_) dataStream_.close();
  dataStreamOpen_ = false;
  return 0;
}

int CExifMetaInfo::Close() {
  // The readers must be gone before the bytes they read are freed.
  Exit();
  data_.reset();
  bytes_ = nullptr;
  dataLength_ = 0;
  heifExifOffset_ = 0;
  heifExifLength_ = 0;
  return 0;
}

int CExifMetaInfo::GetTIFFTagInfo(unsigned short tag, int* value) { return ReadInt(tiffDirectory_, tag, value); }
int CExifMetaInfo::GetTIFFTagInfo(unsigned short tag, unsigned short* value) {
  return ReadShort(tiffDirectory_, tag, value);
}
int CExifMetaInfo::GetTIFFTagInfo(unsigned short tag, int* numerator, int* denominator) {
  return ReadRational(tiffDirectory_, tag, numerator, denominator);
}
int CExifMetaInfo::GetTIFFTagInfo(unsigned short tag, unsigned int size, char* text) {
  return ReadText(tiffDirectory_, tag, size, text);
}
int CExifMetaInfo::GetExifTagInfo(unsigned short tag, int* value) { return ReadInt(exifDirectory_, tag, value); }
int CExifMetaInfo::GetExifTagInfo(unsigned short tag, unsigned short* value) {
  return ReadShort(exifDirectory_, tag, value);
}
int CExifMetaInfo::GetExifTagInfo(unsigned short tag, int* numerator, int* denominator) {
  return ReadRational(exifDirectory_, tag, numerator, denominator);
}
int CExifMetaInfo::GetExifTagInfo(unsigned short tag, unsigned int size, char* text) {
  return ReadText(exifDirectory_, tag, size, text);
}
// Returns -1 after a successful Init too, when the image has no usable maker note.
int CExifMetaInfo::GetMakerNoteTagInfo(unsigned short tag, int* value) { return ReadInt(makerDirectory_, tag, value); }
int CExifMetaInfo::GetMakerNoteTagInfo(unsigned short tag, unsigned short* value) {
  return ReadShort(makerDirectory_, tag, value);
}
int CExifMetaInfo::GetMakerNoteTagInfo(unsigned short tag, int* numerator, int* denominator) {
  return ReadRational(makerDirectory_, tag, numerator, denominator);
}
int CExifMetaInfo::GetMakerNoteTagInfo(unsigned short tag, unsigned int size, char* text) {
  return ReadText(makerDirectory_, tag, size, text);
}

int CExifMetaInfo::GetCompressionMode(char* out) {
  if (!out) return -1;
  out[0] = '\0';
  std::unique_ptr<char[]> work(new (std::nothrow) char[kCompressionTextMax + 1]);
  if (!work) return -2;
  std::memset(work.get(), 0, kCompressionTextMax + 1);
  // An absent tag is reported as 0 with an empty out, so callers tell it from a found mode by the
  // text, not by the result.
  if (GetMakerNoteTagInfo(kCompressionTag, kCompressionTextMax + 1, work.get()) != 0) return 0;
  const char* blank = std::strchr(work.get(), ' ');
  // Only the part before the first blank is the mode: "FINE   " gives "FINE". A text with no blank
  // is refused with -3, and out stays empty.
  if (!blank) return -3;
  const std::size_t n = static_cast<std::size_t>(blank - work.get());
  std::memcpy(out, work.get(), n);
  out[n] = '\0';
  return 0;
}

long CExifMetaInfo::GetWBMode(char* out) {
  if (!out) return 0;
  out[0] = '\0';
  struct Row {
    int value;
    const char* name;
  };
  static constexpr Row kNames[] = {
      {0x000, "AUTO"}, {0x100, "FINE"}, {0x200, "SHADE"}, {0x300, "FL1"},
      {0x301, "FL2"}, {0x302, "FL3"}, {0x400, "INC."}, {0x600, "UW"},
      {0xF00, "CUSTOM(CUSTOM1)"}, {0xF01, "CUSTOM2"}, {0xF02, "CUSTOM3"}, {0xFF0, "COLOR TEMPERATURE"},
  };
  int mode = 0;
  // Every path returns 0, so an empty out is the only sign of a missing tag or of a value outside
  // the table.
  if (GetMakerNoteTagInfo(kWhiteBalanceTag, &mode) != 0) return 0;
  for (const Row& row : kNames) {
    if (row.value != mode) continue;
    std::strcpy(out, row.name);
    int kelvin = 0;
    // The temperature replaces the name just copied: 5600 gives "5600K". If its tag cannot be
    // read, "COLOR TEMPERATURE" stays.
    if (mode == 0xFF0 && GetMakerNoteTagInfo(kColourTemperatureTag, &kelvin) == 0) std::sprintf(out, "%dK", kelvin);
    break;
  }
  return 0;
}

int CExifMetaInfo::GetFilmSimulationName(char* out) {
  if (!out) return -256;
  out[0] = '\0';
  int value = 0;
  const char* name = nullptr;
  // The film-simulation tag takes precedence. If it is readable but its value has no name, the
  // colour tag is not tried and the result is -256.
  if (GetMakerNoteTagInfo(access_image::kFilmSimulationTag, &value) == 0) {
    name = access_image::FilmSimulationName(value);
  } else if (GetMakerNoteTagInfo(access_image::kColourLookTag, &value) == 0) {
    name = access_image::ColourLookName(value);
  }
  if (!name) return -256;
  std::strcpy(out, name);
  return 0;
}

// Reduces a fraction to lowest terms with a positive denominator: 10/-4000 becomes -10/4000, the
// common divisor is 10, and the result is -1/400. A zero denominator gives 0/1 and -1.
int CExifMetaInfo::Yakubun(int numerator, int denominator, int* outNumerator, int* outDenominator) {
  if (!outNumerator || !outDenominator) return -1;
  if (denominator == 0) {
    *outNumerator = 0;
    *outDenominator = 1;
    return -1;
  }
  // In 64 bits, so INT_MIN has a magnitude; the sign goes to the numerator.
  long long n = numerator, d = denominator;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  long long a = n < 0 ? -n : n, b = d;
  // Euclid's algorithm on the magnitudes: 10 and 4000 become 4000 and 10, then 10 and 0, leaving
  // 10 in a. A zero numerator leaves the denominator itself, so 0/50 becomes 0/1.
  while (b != 0) {
    const long long r = a % b;
    a = b;
    b = r;
  }
  const long long g = a == 0 ? 1 : a;
  n /= g;
  d /= g;
  // Moving the sign can push a part out of int range: 1/INT_MIN becomes -1/2147483648. The
  // original pair is then handed back, still with result 0.
  if (n > 0x7FFFFFFF || n < -0x7FFFFFFFLL - 1 || d > 0x7FFFFFFF) {
    *outNumerator = numerator;
    *outDenominator = denominator;
    return 0;
  }
  *outNumerator = static_cast<int>(n);
  *outDenominator = static_cast<int>(d);
  return 0;
}
