#include "KV0023/prop_list_decoder.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "KV0023/image_size_codes.h"
#include "KV0023/prop_list_rows.h"
#include "core/trace.h"
#include "image/dataset_reader.h"

namespace variants::kv0023 {
namespace {

using commands::StringSplit;
using commands::SupportedRow;

constexpr size_t kMaxValues = 11;
constexpr size_t kFaceFields = 14;
constexpr uint32_t kBadExposureBias = 5;
using Values = std::array<int32_t, kMaxValues>;

const SupportedRow* RowOf(uint32_t devCode) {
  for (const SupportedRow& row : kPropListCodes)
    if (row.devCode == devCode) return &row;
  return nullptr;
}

const SupportedRow* RowOf(uint16_t api, uint16_t sub) {
  for (const SupportedRow& row : kPropListCodes)
    if (row.apiCode == api && row.subCode == sub) return &row;
  return nullptr;
}

int32_t Number(const std::string& s) { return static_cast<int32_t>(std::strtol(s.c_str(), nullptr, 0)); }

// Exactly n fields at the separator become values from `first` on; any other count leaves zeros.
void Fields(const std::string& text, char separator, size_t n, Values& v, size_t first = 0) {
  const auto parts = StringSplit(text, separator);
  if (parts.size() != n) return;
  for (size_t i = 0; i < n && first + i < kMaxValues; ++i) v[first + i] = Number(parts[i]);
}

// A value of the reply as text: every second byte after the count byte, up to the first zero.
std::string TextOf(const uint8_t* value, size_t size) {
  std::string text;
  for (size_t i = 1; i < size; i += 2) {
    if (value[i] == 0) break;
    text.push_back(static_cast<char>(value[i]));
  }
  return text;
}

// An integer of the reply's size, at most 4 bytes, widened by the row's type.
bool IntegerOf(const uint8_t* value, size_t size, uint64_t type, int32_t& out) {
  uint32_t raw = 0;
  for (size_t i = 0; i < size && i < 4; ++i) raw |= uint32_t{value[i]} << (8 * i);
  switch (type) {
    case 1: out = static_cast<int8_t>(raw); return true;
    case 3: out = static_cast<int16_t>(raw); return true;
    case 2: out = static_cast<uint8_t>(raw); return true;
    case 4: out = static_cast<uint16_t>(raw); return true;
    case 5: case 6: out = static_cast<int32_t>(raw); return true;
    default: return false;
  }
}

// Movie shutter speed "a,b": hundredths of each, rounded half away from zero, a in the high half.
void MovieShutter(const std::string& text, Values& v) {
  const auto parts = StringSplit(text, ',');
  if (parts.size() != 2) return;
  v[0] = static_cast<int32_t>(std::llround(std::strtod(parts[1].c_str(), nullptr) * 100));
  v[1] = static_cast<int32_t>(std::llround(std::strtod(parts[0].c_str(), nullptr) * 100));
}

// Time code "h:m:s.f".
void TimeCode(const std::string& text, Values& v) {
  const auto parts = StringSplit(text, ':');
  if (parts.size() != 3) return;
  const auto seconds = StringSplit(parts[2], '.');
  if (seconds.size() != 2) return;
  v[0] = Number(parts[0]), v[1] = Number(parts[1]), v[2] = Number(seconds[0]), v[3] = Number(seconds[1]);
}

// The text conversions of the rows that have one; false skips the entry.
bool ConvertText(uint32_t devCode, const std::string& text, Values& v) {
  switch (devCode) {
    case 0xD1C1: case 0xD395: case 0xD286: Fields(text, ',', 3, v); return true;
    case 0xD1C2: case 0xD1C3: case 0xD1C4: Fields(text, ',', 2, v); return true;
    case 0xD17E: case 0xD1C5: Fields(text, ',', 8, v); return true;
    case 0xD226: Fields(text, ',', 7, v); return true;
    case 0xD18B: Fields(text, ',', 4, v); return true;
    case 0xD284: case 0xD285: Fields(text, ':', 3, v); return true;
    case 0xD266: case 0xD292: TimeCode(text, v); return true;
    case 0xD280: Fields(text, ',', 11, v); return true;
    case 0xD2B6: Fields(text, ',', 5, v); return true;
    case 0xD36B: Fields(text, ',', 3, v); return true;
    case 0xD241: MovieShutter(text, v); return true;
    default: return true;
  }
}

// The integer conversions; false skips the entry, error fails the read.
bool ConvertInteger(uint32_t devCode, Values& v, uint32_t& error) {
  switch (devCode) {
    case 0x5010: case 0xD243:
      if (!commands::ExposureStepsToThirds(v[0], v[0])) return error = kBadExposureBias, false;
      return true;
    case 0x500D: v[1] = static_cast<uint32_t>(v[0]) == 0xFFFFFFFFu ? 1 : 0; return true;
    case 0xD023: if (v[0] == 6) v[0] = 1; return true;
    case 0xD211: case 0xD23F: v[1] = (v[0] >> 8) & 0xFF, v[0] &= 0xFF; return true;
    case 0xD36A: {
      const uint32_t bytes = static_cast<uint32_t>(v[0]);
      for (int i = 0; i < 4; ++i) v[i] = (bytes >> (8 * i)) & 0xFF;
      return true;
    }
    case 0xD3AB:
      for (const core::ValueRow& row : kImageSizeCodes)
        if (row.dev == v[0]) return v[0] = row.api, true;
      return false;
    default: return true;
  }
}

void PutU16(uint8_t* p, uint16_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
void PutU32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i)); }

// The caller's area, filled entry by entry and never past its capacity.
class Entries {
 public:
  Entries(uint8_t* out, size_t capacity) : out_(out), capacity_(out ? capacity : 0) {}

  // Room for an entry of `bytes` after its 8-byte header, or null (the area is full from then on).
  uint8_t* Begin(uint16_t api, uint16_t sub, size_t bytes) {
    const size_t size = 8 + bytes;
    if (full_ || used_ + size > capacity_) {
      full_ = out_ != nullptr;
      return nullptr;
    }
    uint8_t* entry = out_ + used_;
    std::memset(entry, 0, size);
    PutU32(entry, static_cast<uint32_t>(size));
    PutU16(entry + 4, api);
    PutU16(entry + 6, sub);
    used_ += size;
    ++count_;
    return entry + 8;
  }
  void Values(const SupportedRow& row, const kv0023::Values& v) {
    if (uint8_t* p = Begin(row.apiCode, row.subCode, row.valueSize))
      for (size_t k = 0; k * 4 < row.valueSize && k < kMaxValues; ++k) PutU32(p + 4 * k, static_cast<uint32_t>(v[k]));
  }
  void Text(const SupportedRow& row, const std::string& text) {
    const size_t n = std::min<size_t>(text.size(), row.valueSize - 1);
    if (uint8_t* p = Begin(row.apiCode, row.subCode, n + 1)) std::memcpy(p, text.data(), n);
  }
  long count() const { return count_; }
  size_t used() const { return used_; }
  bool full() const { return full_; }

 private:
  uint8_t* out_;
  size_t capacity_;
  size_t used_ = 0;
  long count_ = 0;
  bool full_ = false;
};

// The reply's entries one by one, inside the bytes received.
class Reply {
 public:
  Reply(const uint8_t* data, size_t received) : data_(data), r_(data, received) {}
  bool Count(uint16_t& n) { return r_.u16(n); }
  bool Next(uint16_t& code, const uint8_t*& value, size_t& size) {
    uint32_t s = 0;
    if (!r_.u32(s) || !r_.u16(code) || s > r_.remaining()) return false;
    value = data_ + r_.offset();
    size = s;
    r_.skip(s);
    return true;
  }
  // Consumes `n` further entries, taking their sizes only; false when the reply ends first.
  bool Skip(int n) {
    uint16_t code = 0;
    const uint8_t* value = nullptr;
    size_t size = 0;
    for (int i = 0; i < n; ++i)
      if (!Next(code, value, size)) return false;
    return true;
  }

 private:
  const uint8_t* data_;
  commands::DatasetReader r_;
};

// Media capacity: twelve fields, three entries of four values, sub-indices 26 to 28.
void MediaCapacity(const std::string& text, Entries& out) {
  const auto parts = StringSplit(text, ',');
  for (uint16_t slot = 0; slot < 3; ++slot) {
    const SupportedRow* row = RowOf(0x4068, static_cast<uint16_t>(26 + slot));
    Values v{};
    if (parts.size() == 12)
      for (size_t i = 0; i < 4; ++i) v[i] = Number(parts[slot * 4 + i]);
    if (row) out.Values(*row, v);
  }
}

// Lens texts: three fields, three text entries, sub-indices 29 to 31.
void LensTexts(const std::string& text, Entries& out) {
  auto parts = StringSplit(text, ',');
  if (parts.size() != 3) parts.assign(3, std::string());
  for (uint16_t i = 0; i < 3; ++i)
    if (const SupportedRow* row = RowOf(0x1044, static_cast<uint16_t>(29 + i))) out.Text(*row, parts[i]);
}

// Face frames: a count, then items at even steps through the value, each a text of 14 numbers.
void FaceFrames(const SupportedRow& row, const uint8_t* value, size_t size, Entries& out) {
  uint16_t items = 0;
  if (size >= 2) items = static_cast<uint16_t>(value[0] | value[1] << 8);
  const size_t kept = std::min<size_t>(items, kMaxFaces);
  uint8_t* p = out.Begin(row.apiCode, row.subCode, 4 + 56 * kept);
  if (!p) return;
  PutU32(p, static_cast<uint32_t>(kept));
  for (size_t j = 0; j < kept; ++j) {
    const size_t at = 2 + j * ((size - 2) / items);
    const std::string text = at < size ? TextOf(value + at, size - at) : std::string();
    const auto parts = StringSplit(text, ',');
    if (parts.size() != kFaceFields) continue;
    for (size_t k = 0; k < kFaceFields; ++k) PutU32(p + 4 + 56 * j + 4 * k, static_cast<uint32_t>(Number(parts[k])));
  }
}

}  // namespace

commands::PropListResult ConvertPropList(const uint8_t* data, size_t received, uint8_t* out, size_t capacity) {
  commands::PropListResult result;
  Reply reply(data, received);
  Entries entries(out, capacity);
  uint16_t n = 0;
  bool lensTextsWritten = false;
  if (reply.Count(n)) {
    for (uint16_t i = 0; i < n; ++i) {
      uint16_t code = 0;
      const uint8_t* value = nullptr;
      size_t size = 0;
      if (!reply.Next(code, value, size)) break;  // cut short: stop
      const SupportedRow* row = RowOf(code);
      if (!row) {
        DEBUG_LOG_PRINTF("  CCameraCommandCameraPropList::ExecGetCameraPropList() Not supported PropCode:0x%04X", code);
        continue;
      }
      if (code == 0xD20D || code == 0xD36D) {
        const std::string text = TextOf(value, size);
        if (code == 0xD20D) MediaCapacity(text, entries);
        else LensTexts(text, entries), lensTextsWritten = true;
        if (!reply.Skip(2)) break;
        i = static_cast<uint16_t>(i + 2);
        continue;
      }
      if (code == 0xD18A) {
        FaceFrames(*row, value, size, entries);
        continue;
      }
      Values v{};
      if (row->dataType == commands::kTypeString) {
        if (!ConvertText(code, TextOf(value, size), v)) continue;
      } else {
        uint32_t error = 0;
        if (!IntegerOf(value, size, row->dataType, v[0])) continue;
        if (!ConvertInteger(code, v, error)) {
          if (error == 0) continue;
          result.error = error;
          break;
        }
      }
      if (code == 0xD170) {
        // The zoom position after the lens texts keeps the lens row with 0; else it is the zoom.
        if (lensTextsWritten) {
          lensTextsWritten = false;
          entries.Values(*row, Values{});
          continue;
        }
        if (const SupportedRow* zoom = RowOf(0x1323, 0)) row = zoom;
      }
      entries.Values(*row, v);
    }
  }
  result.entryCount = entries.count();
  result.bytesWritten = entries.used();
  result.outOfRoom = entries.full();
  return result;
}

}  // namespace variants::kv0023
