/*
 * Decodes PTP datasets into the records of the interface and encodes property values for sending.
 * A converter sets a DatasetReader on the received bytes and reads the fields one after another;
 * the reader's position is the sole link between them, so the order of the reads is the wire
 * format and must not change. Reads past the end give zeros, so a short dataset needs no error
 * path. Integer properties pass through getDataSize and WidenInt, which fix their width and sign.
 */
#include "ptp_dataset.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace qln {

// Array16 copies elements byte for byte, so a big-endian host would see them swapped. Bytes builds
// values by shifting and does not depend on this.
static_assert(std::endian::native == std::endian::little, "records are filled with host little-endian copies");

// Builds the value from the lowest byte up: 34 12 gives 0x1234, and if the data ends after 34 the
// result is 0x34. pos_ stops at size_, which keeps remaining() from wrapping below zero. n must
// not exceed 8.
uint64_t DatasetReader::Bytes(size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t b = pos_ < size_ ? data_[pos_] : 0;
    if (pos_ < size_) ++pos_;
    v |= b << (8 * i);
  }
  return v;
}

uint8_t DatasetReader::U8() { return static_cast<uint8_t>(Bytes(1)); }
uint16_t DatasetReader::U16() { return static_cast<uint16_t>(Bytes(2)); }
uint32_t DatasetReader::U32() { return static_cast<uint32_t>(Bytes(4)); }
uint64_t DatasetReader::U64() {
  // Separate statements fix the order of the two reads; inside one expression the compiler could
  // take the high half first.
  const uint64_t low = U32();
  const uint64_t high = U32();
  return high << 32 | low;
}

// A type without a size consumes no bytes, so the next field is read from the same position.
uint32_t DatasetReader::IntOfType(uint32_t type) {
  return WidenInt(type, static_cast<uint32_t>(Bytes(getDataSize(type))));
}

// The count includes the terminator: count 3 with units O, K, 0 gives "OK". The high byte of a
// unit is dropped, so 0x0142 becomes 0x42. text is emptied even when the result is false.
bool DatasetReader::String(std::string& text) {
  const uint8_t units = U8();
  text.clear();
  if (units == 0) return false;
  for (uint8_t i = 0; i < units; ++i) {
    const char c = static_cast<char>(U16() & 0xFF);
    if (i + 1 < units) text.push_back(c);  // the last unit is the terminator
  }
  // Cuts at an embedded zero after all units were read, so the next field still starts at the
  // right place.
  if (auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return true;
}

void DatasetReader::StringField(char* field) {
  std::string text;
  if (!String(text)) return;
  // Leaves the last of the 256 bytes for the terminator.
  const size_t n = std::min(text.size(), size_t{255});
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

uint32_t DatasetReader::Array16(void* out, uint32_t capacity) {
  const uint32_t count = U32();
  // held is what the data contains, stored what the caller can take. With count 300, capacity 256
  // and 600 bytes left, 256 elements are stored but the position moves 600 bytes; moving by stored
  // would misread every later field.
  const size_t held = std::min<size_t>(count, remaining() / 2);
  const uint32_t stored = static_cast<uint32_t>(std::min<size_t>(held, capacity));
  std::memcpy(out, data_ + pos_, size_t{stored} * 2);
  pos_ += held * 2;
  return stored;
}

// 0 marks a type that is not handled as an integer here, such as a string. Callers that divide by
// the size must test for it.
uint32_t getDataSize(uint32_t type) {
  switch (type) {
    case QLN_PTP_DATA_TYPE_INT8:
    case QLN_PTP_DATA_TYPE_UINT8: return 1;
    case QLN_PTP_DATA_TYPE_INT16:
    case QLN_PTP_DATA_TYPE_UINT16: return 2;
    case QLN_PTP_DATA_TYPE_INT32:
    case QLN_PTP_DATA_TYPE_UINT32: return 4;
    default: return 0;
  }
}

// The cast to the narrow signed type extends the sign: raw 0xFE becomes 0xFFFFFFFE as INT8 but
// stays 0xFE as UINT8.
uint32_t WidenInt(uint32_t type, uint32_t raw) {
  switch (type) {
    case QLN_PTP_DATA_TYPE_INT8: return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(raw)));
    case QLN_PTP_DATA_TYPE_UINT8: return raw & 0xFF;
    case QLN_PTP_DATA_TYPE_INT16: return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(raw)));
    case QLN_PTP_DATA_TYPE_UINT16: return raw & 0xFFFF;
    case QLN_PTP_DATA_TYPE_INT32:
    case QLN_PTP_DATA_TYPE_UINT32: return raw;
    default: return 0;
  }
}

uint32_t arrangeDevInfoData(const uint8_t* data, size_t size, _QLN_PTP_DEVICE_INFO* info) {
  if (!info) return 129;
  std::memset(info, 0, sizeof(*info));
  DatasetReader r(data, size);
  info->StandardVersion = r.U16();
  info->VendorExtensionID = r.U32();
  info->VendorExtensionVersion = r.U16();
  r.StringField(info->VendorExtensionDesc);
  info->FunctionalMode = r.U16();
  // Each limit is the number of elements the record's array can take and bounds the copy into it.
  // The Num fields receive the number stored, which can be less than the camera announced.
  info->NumOperationsSupported = r.Array16(info->OperationsSupported, 256);
  info->NumEventsSupported = r.Array16(info->EventsSupported, 256);
  info->NumDevicePropertiesSupported = r.Array16(info->DevicePropertiesSupported, 512);
  info->NumCaptureFormats = r.Array16(info->CaptureFormats, 256);
  info->NumImageFormats = r.Array16(info->ImageFormats, 256);
  r.StringField(info->Manufacturer);
  r.StringField(info->Model);
  r.StringField(info->DeviceVersion);
  r.StringField(info->SerialNumber);
  return 0;
}

// The record is not cleared first: on short data the numbers become 0, while a missing string
// leaves the caller's text in place.
void ConvertStorageInfo(const uint8_t* data, size_t size, _QLN_PTP_STORAGE_INFO& info) {
  DatasetReader r(data, size);
  info.StorageType = r.U16();
  info.FilesystemType = r.U16();
  info.AccessCapability = r.U16();
  info.MaxCapacity = r.U64();
  info.FreeSpaceInBytes = r.U64();
  info.FreeSpaceInImages = r.U32();
  r.StringField(info.StorageDescription);
  r.StringField(info.VolumeLabel);
}

// As in ConvertStorageInfo, strings with a zero count byte keep what the caller had in the field.
void ConvertObjectInfo(const uint8_t* data, size_t size, _QLN_PTP_OBJECT_INFO& info) {
  DatasetReader r(data, size);
  info.StorageID = r.U32();
  info.ObjectFormat = r.U16();
  info.ProtectionStatus = r.U16();
  info.ObjectCompressedSize = r.U32();
  info.ThumbFormat = r.U16();
  info.ThumbCompressedSize = r.U32();
  info.ThumbPixWidth = r.U32();
  info.ThumbPixHeight = r.U32();
  info.ImagePixWidth = r.U32();
  info.ImagePixHeight = r.U32();
  info.ImageBitDepth = r.U32();
  info.ParentObject = r.U32();
  info.AssociationType = r.U16();
  info.AssociationDesc = r.U32();
  info.SequenceNumber = r.U32();
  r.StringField(info.Filename);
  r.StringField(info.CaptureDate);
  r.StringField(info.ModificationDate);
  r.StringField(info.Keywords);
}

void ConvertPropDescInt(const uint8_t* data, size_t size, _QLN_PTP_DEVICE_PROP_DESC_INT& desc) {
  DatasetReader r(data, size);
  desc.DevicePropertyCode = r.U16();
  const uint32_t type = r.U16();
  desc.DataType = type;
  desc.GetSet = r.U8();
  desc.FactoryDefaultValue = r.IntOfType(type);
  desc.CurrentValue = r.IntOfType(type);
  const uint32_t form = r.U8();
  desc.FormFlag = form;
  if (form == QLN_PTP_FORM_RANGE) {
    desc.MinimumValue = r.IntOfType(type);
    desc.MaximumValue = r.IntOfType(type);
    desc.StepSize = r.IntOfType(type);
  } else if (form != QLN_PTP_FORM_NONE) {
    uint32_t* values = desc.pValues;
    // NumberOfValues carries the caller's capacity in its low 16 bits on entry and the number
    // stored on exit. A null pValues counts as no room, so the result is 0.
    const uint32_t capacity = values ? (desc.NumberOfValues & 0xFFFF) : 0;
    const uint32_t offered = r.U16();
    const uint32_t size_of = getDataSize(type);
    // For UINT16 with 10 values offered and 12 bytes left, held is 6; with capacity 4, n is 4. The
    // test for size 0 avoids a division by zero, and such a type then yields zeros.
    const uint32_t held = size_of ? static_cast<uint32_t>(std::min<size_t>(offered, r.remaining() / size_of)) : offered;
    const uint32_t n = std::min(held, capacity);
    for (uint32_t i = 0; i < n; ++i) values[i] = r.IntOfType(type);
    desc.NumberOfValues = n;
  }
}

bool ConvertPropDescStr(const uint8_t* data, size_t size, _QLN_PTP_DEVICE_PROP_DESC_STR& desc) {
  DatasetReader r(data, size);
  const uint16_t code = r.U16();
  const uint32_t type = r.U16();
  // Checked before the first write, so a property of another type leaves desc unchanged.
  if (type != QLN_PTP_DATA_TYPE_STRING) return false;
  desc.DevicePropertyCode = code;
  desc.DataType = type;
  desc.GetSet = r.U8();
  r.StringField(desc.FactoryDefaultValue);
  r.StringField(desc.CurrentValue);
  const uint32_t form = r.U8();
  desc.FormFlag = form;
  if (form == QLN_PTP_FORM_ENUM) {
    char(*slots)[256] = desc.pValues;
    const uint32_t capacity = slots ? (desc.NumberOfValues & 0xFFFF) : 0;
    const uint32_t n = std::min<uint32_t>(r.U16(), capacity);
    uint32_t written = 0;
    // Stops when the data runs out, so NumberOfValues counts slots that had data: 5 offered, room
    // for 8, but data for 3 gives 3.
    for (; written < n && r.remaining() > 0; ++written) r.StringField(slots[written]);
    desc.NumberOfValues = written;
  } else if (form == QLN_PTP_FORM_RANGE) {
    r.StringField(desc.MinimumValue);
    r.StringField(desc.MaximumValue);
    r.StringField(desc.StepSize);
  }
  return true;
}

// "AB" becomes 03 41 00 42 00 00 00, and an empty text 01 00 00. The caller must keep text within
// kMaxPtpStringLength, since 255 characters would wrap the count byte to 0.
std::vector<uint8_t> ascii2UnicodeAndChangeEndian(const std::string& text) {
  std::vector<uint8_t> out;
  out.reserve(1 + 2 * (text.size() + 1));
  out.push_back(static_cast<uint8_t>(text.size() + 1));
  for (char c : text) {
    out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
  }
  out.push_back(0);
  out.push_back(0);
  return out;
}

std::vector<uint8_t> IntDataOfType(uint32_t type, uint32_t value) {
  std::vector<uint8_t> out(getDataSize(type));
  // Lowest byte first: 0x1234 as UINT16 gives 34 12, and higher bytes of value are dropped.
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
  return out;
}

}  // namespace qln
