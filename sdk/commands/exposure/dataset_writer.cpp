#include "exposure/dataset_writer.h"

#include <cstring>

namespace settings {

std::string EncodePtpString(const char* text) {
  const size_t len = text ? strnlen(text, 254) : 0;
  if (len == 0) return std::string(1, '\0');
  std::string out;
  out.push_back(static_cast<char>(len + 1));
  for (size_t i = 0; i < len; ++i) {
    out.push_back(text[i]);
    out.push_back('\0');
  }
  out.append(2, '\0');
  return out;
}

void PutU16(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* at, uint32_t v) {
  PutU16(at, v);
  PutU16(at + 2, v >> 16);
}

}  // namespace settings
