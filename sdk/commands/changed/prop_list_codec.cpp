/*
 * Translates between API codes and the camera's bulk property list, using the installed family's
 * rows. For a request, BuildPropListSelection turns API codes into a counted block of device
 * codes. For the answer, ConvertCameraPropList walks the entries, finds each one's row, lets
 * ApplyRule turn the value into up to three integers and writes a record of size, API code, sub
 * code and values. Entries without a row or a usable value are skipped, while an exposure bias
 * that cannot be converted ends the read with an error.
 */
#include "changed/prop_list_codec.h"

#include <cstdlib>
#include <cstring>

#include "changed/family_command_tables.h"
#include "changed/prop_list_tables.h"
#include "core/family_tables.h"
#include "image/dataset_reader.h"

namespace commands {
namespace {

constexpr uint32_t kBadExposureBias = 5;

// Searches all rows, as they are sorted by API code and not by device code; the first match wins.
const SupportedRow* RowForDevCode(uint32_t devCode) {
  for (const SupportedRow& row : FamilyCommands().propListCodes)
    if (row.devCode == devCode) return &row;
  return nullptr;
}

// The type decides width and sign: a byte 0xFF gives -1 as type 1 and 255 as type 2. Types 5 and 6
// share the same 32 bits, so an unsigned 0xFFFFFFFF comes out as -1.
bool ReadInteger(const uint8_t* value, size_t size, uint64_t type, int32_t& out) {
  DatasetReader r(value, size);
  switch (type) {
    case 1: { uint8_t v; if (!r.u8(v)) return false; out = static_cast<int8_t>(v); return true; }
    case 2: { uint8_t v; if (!r.u8(v)) return false; out = v; return true; }
    case 3: { uint16_t v; if (!r.u16(v)) return false; out = static_cast<int16_t>(v); return true; }
    case 4: { uint16_t v; if (!r.u16(v)) return false; out = v; return true; }
    case 5: case 6: return r.i32(out);
    default: return false;
  }
}

// Base 0 lets the prefix choose: "0x10" gives 16, "010" gives 8 and "10" gives 10. Text that is no
// number gives 0.
int32_t AutoBaseNumber(const std::string& s) { return static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 0)); }

}  // namespace

// Converts hundredths of a step to whole thirds: 167 is 1 step and 67 hundredths, so 1 * 3 + 2 =
// 5, and -33 gives -1. Remainders other than 0, 33 and 67 are refused and leave out unchanged.
bool ExposureStepsToThirds(int32_t hundredths, int32_t& out) {
  // Widened before the sign is turned, since the smallest int32 has no positive counterpart in 32
  // bits.
  const int64_t magnitude = hundredths < 0 ? -int64_t{hundredths} : hundredths;
  const int64_t steps = magnitude / 100, rest = magnitude % 100;
  int64_t third = 0;
  if (rest == 0) third = 0;
  else if (rest == 33) third = 1;
  else if (rest == 67) third = 2;
  else return false;
  // The limit is 50 full steps: 5000 passes as 150, 5033 is refused.
  if (magnitude >= 5100 || (magnitude >= 5000 && rest != 0)) return false;
  const int64_t thirds = steps * 3 + third;
  out = static_cast<int32_t>(hundredths < 0 ? -thirds : thirds);
  return true;
}

namespace {

// Fills values from one entry by its row's rule; false skips the entry, error fails the read.
bool ApplyRule(const SupportedRow& row, const uint8_t* value, size_t size, int32_t (&v)[3], uint32_t& error) {
  if (row.dataType == kTypeString) {
    DatasetReader r(value, size);
    std::string text;
    if (!r.ptpString(text)) return false;
    if (row.devCode == 0xD1C2 || row.devCode == 0xD1C3 || row.devCode == 0xD1C4) {
      const auto parts = StringSplit(text, ',');
      // With another number of parts the values stay 0 and the record is still written.
      if (parts.size() == 2) v[0] = AutoBaseNumber(parts[0]), v[1] = AutoBaseNumber(parts[1]);
      return true;
    }
    if (row.devCode == 0xD1C1 || row.devCode == 0xD395) {
      const auto parts = StringSplit(text, ',');
      if (parts.size() == 3) v[0] = AutoBaseNumber(parts[0]), v[1] = AutoBaseNumber(parts[1]), v[2] = AutoBaseNumber(parts[2]);
      return true;
    }
    if (row.devCode == 0x5003) {
      for (const core::ImageSizeRow& size_row : core::Family().imageSizeList)
        if (text == size_row.text) return v[0] = static_cast<int32_t>(size_row.value), true;
      return false;
    }
    return true;
  }
  if (!ReadInteger(value, size, row.dataType, v[0])) return false;
  if (row.devCode == 0xD023 && v[0] == 6) v[0] = 1;
  // The second value flags a reading with all 32 bits set, which v[0] shows as -1.
  if (row.devCode == 0x500D) v[1] = static_cast<uint32_t>(v[0]) == 0xFFFFFFFFu ? 1 : 0;
  // The input is passed by value, so v[0] can be source and target at once. Setting error is what
  // makes the caller stop instead of skipping this entry.
  if (row.devCode == 0x5010 && !ExposureStepsToThirds(v[0], v[0])) {
    error = kBadExposureBias;
    return false;
  }
  return true;
}

// A camera that gives the image size as two numbers (0xD03A, then 0xD03B; the family's list rows
// carry them under the image size's code): the last value of each seen in this read. An entry of
// either forms the size with the other's kept value once both are at least 1, and the first
// property-list size of that text gives the code.
struct PairedImageSize {
  static constexpr uint32_t kFirst = 0xD03A;
  static constexpr uint32_t kSecond = 0xD03B;
  int32_t first = 0;
  int32_t second = 0;

  static bool Carries(const SupportedRow& row) { return row.devCode == kFirst || row.devCode == kSecond; }
  // False: the entry gives no record.
  bool Take(const SupportedRow& row, int32_t value, int32_t& code) {
    (row.devCode == kFirst ? first : second) = value;
    // The first half to arrive gives no record; the entry that completes the pair does.
    if (first < 1 || second < 1) return false;
    // The numbers are joined without a separator, so 6000 and 4000 are looked up as "60004000".
    const std::string text = std::to_string(first) + std::to_string(second);
    for (const core::ImageSizeRow& size_row : core::Family().imageSizeList)
      if (text == size_row.text) return code = static_cast<int32_t>(size_row.value), true;
    return false;
  }
};

void PutU16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
void PutU32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i)); }

}  // namespace

// An empty part between separators is kept, one at the end is not: "1,,3" gives three parts and
// "1,2," gives two. Text without the separator, even empty text, comes back as one part.
std::vector<std::string> StringSplit(const std::string& text, char separator) {
  std::vector<std::string> parts;
  if (text.find(separator) == std::string::npos) return {text};
  size_t start = 0;
  while (start < text.size()) {
    const size_t next = text.find(separator, start);
    if (next == std::string::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, next - start));
    start = next + 1;
  }
  return parts;
}

// Codes keep the caller's order. An API code with several rows adds each row's device code, and an
// unknown one adds nothing. Two codes in total make 6 bytes: the count, then two bytes each.
std::vector<uint8_t> BuildPropListSelection(const uint16_t* apiCodes, size_t count) {
  std::vector<uint16_t> props;
  for (size_t i = 0; apiCodes && i < count; ++i)
    for (const SupportedRow& row : FamilyCommands().propListCodes) {
      if (row.apiCode > apiCodes[i]) break;
      if (row.apiCode == apiCodes[i]) props.push_back(static_cast<uint16_t>(row.devCode));
    }
  std::vector<uint8_t> data(2 + props.size() * 2);
  PutU16(data.data(), static_cast<uint16_t>(props.size()));
  for (size_t i = 0; i < props.size(); ++i) PutU16(data.data() + 2 + i * 2, props[i]);
  return data;
}

PropListResult ConvertCameraPropList(const uint8_t* data, size_t received, uint8_t* out, size_t capacity) {
  PropListResult result;
  DatasetReader r(data, received);
  uint16_t entries = 0;
  // Data too short for the count gives an empty result without an error.
  if (!r.u16(entries)) return result;
  result.entryCount = entries;
  PairedImageSize pairedSize;
  for (uint16_t i = 0; i < entries; ++i) {
    uint32_t valueSize = 0;
    uint16_t devCode = 0;
    if (!r.u32(valueSize) || !r.u16(devCode) || valueSize > r.remaining()) break;  // cut short: stop
    const uint8_t* value = data + r.offset();
    // Skipped before the row is looked up, so that each continue below leaves the reader at the
    // next entry.
    r.skip(valueSize);
    const SupportedRow* row = RowForDevCode(devCode);
    if (!row) continue;
    int32_t v[3] = {0, 0, 0};
    uint32_t error = 0;
    if (!ApplyRule(*row, value, valueSize, v, error)) {
      if (error) return result.error = error, result;
      continue;
    }
    if (PairedImageSize::Carries(*row) && !pairedSize.Take(*row, v[0], v[0])) continue;
    const size_t recordSize = 8 + static_cast<size_t>(row->valueSize);
    // Only whole records are written. A null out is a counting call and does not report missing
    // room. The loop goes on after a record that does not fit, so a later, smaller one may still
    // be written.
    if (!out || result.bytesWritten + recordSize > capacity) {
      result.outOfRoom = out != nullptr;
      continue;
    }
    uint8_t* rec = out + result.bytesWritten;
    PutU32(rec, static_cast<uint32_t>(recordSize));
    PutU16(rec + 4, row->apiCode);
    PutU16(rec + 6, row->subCode);
    // Writes one 32-bit value per four bytes of valueSize: 8 gives v[0] and v[1] in a 16-byte
    // record. A row's valueSize must be a multiple of 4 and at most 12, as v holds three values.
    for (size_t k = 0; k * 4 < row->valueSize; ++k) PutU32(rec + 8 + k * 4, static_cast<uint32_t>(v[k]));
    result.bytesWritten += recordSize;
  }
  return result;
}

}  // namespace commands
