#include "image/object_info_dataset.h"

#include <cstring>

namespace commands {
namespace {

constexpr size_t kFixedPart = offsetof(_QLN_PTP_OBJECT_INFO, Filename);
static_assert(kFixedPart == 52);

void PutString(std::vector<uint8_t>& out, const char (&text)[256]) {
  const size_t n = strnlen(text, 254);  // a PTP string holds at most 255 units with its terminator
  if (n == 0) return out.push_back(0);
  out.push_back(static_cast<uint8_t>(n + 1));
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(text[i])), out.push_back(0);
  out.push_back(0), out.push_back(0);
}

}  // namespace

std::vector<uint8_t> EncodeObjectInfo(const _QLN_PTP_OBJECT_INFO& info) {
  std::vector<uint8_t> out(kFixedPart);
  std::memcpy(out.data(), &info, kFixedPart);  // packed, little-endian like the dataset
  PutString(out, info.Filename);
  PutString(out, info.CaptureDate);
  PutString(out, info.ModificationDate);
  PutString(out, info.Keywords);
  return out;
}

}  // namespace commands
