// The byte orders and the scrambling of one entry: the part of the model-name table that the
// build's table writer shares with the layer.
#include <cstddef>

#include "platform/product_name.h"

namespace {

using Bytes = std::vector<unsigned char>;

void PutLE(Bytes& b, std::uint64_t v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

std::uint64_t GetLE(const unsigned char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

std::uint64_t InverseByteSwap(std::uint64_t value, int order) {
  std::uint64_t out = 0;
  for (int i = 0; i < 8; ++i) out |= ((value >> (8 * i)) & 0xFF) << (8 * platform::kByteOrders[order][i]);
  return out;
}

}  // namespace

std::uint64_t ByteSwap(std::uint64_t value, int order) {
  if (order < 0 || order > 3) return value;
  std::uint64_t out = 0;
  for (int i = 0; i < 8; ++i) out |= ((value >> (8 * platform::kByteOrders[order][i])) & 0xFF) << (8 * i);
  return out;
}

namespace platform {

Bytes ScrambleProductName(std::string_view name, std::uint64_t key, std::uint64_t spare) {
  Bytes entry;
  entry.reserve(kProductNameHeaderSize + name.size());
  PutLE(entry, kProductNameSignature, 8);
  PutLE(entry, key ^ kProductNameMask, 8);
  PutLE(entry, spare, 8);
  const auto* text = reinterpret_cast<const unsigned char*>(name.data());
  const std::size_t words = name.size() / 8;
  for (std::size_t i = 0; i < words; ++i)
    PutLE(entry, InverseByteSwap(GetLE(text + 8 * i, 8), static_cast<int>(i % 4)) ^ key, 8);
  const std::size_t tail = name.size() % 8;
  if (tail) PutLE(entry, GetLE(text + 8 * words, tail) ^ key, tail);
  return entry;
}

}  // namespace platform
