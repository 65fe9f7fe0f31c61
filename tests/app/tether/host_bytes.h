/*
 * Appends integers, doubles and tagged strings to a byte vector by copying their in-memory form,
 * so the fixtures rely on a little-endian machine.
 */
#pragma once
// Little-endian byte building for host-channel fixtures.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void AddInt(Bytes& b, std::int32_t v) {
  std::uint8_t raw[4];
  std::memcpy(raw, &v, 4);
  b.insert(b.end(), raw, raw + 4);
}
inline void AddDouble(Bytes& b, double v) {
  std::uint8_t raw[8];
  std::memcpy(raw, &v, 8);
  b.insert(b.end(), raw, raw + 8);
}
// The length counts the closing zero: "ab" becomes tag 3, length 3, 'a', 'b', 0.
inline void AddString(Bytes& b, const std::string& s) {
  AddInt(b, 3);
  AddInt(b, static_cast<std::int32_t>(s.size() + 1));
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
}
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
