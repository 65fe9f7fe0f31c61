#include "datafile/zsdk_dat_codec.h"

#include <charconv>

#include "datafile/zsdk_dat_format.h"

namespace zsdkdat {
namespace {

uint64_t LoadLE(const uint8_t* p, std::size_t n) {
  uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
  return v;
}

void StoreLE(uint64_t v, std::size_t n, std::vector<uint8_t>& out) {
  for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint8_t ByteOf(uint64_t v, int i) { return static_cast<uint8_t>(v >> (8 * i)); }

bool IsPrintable(std::string_view s) {
  for (char c : s) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

uint64_t ByteSwap(uint64_t word, int phase) {
  const auto& perm = kPermutation[static_cast<std::size_t>(phase) % kPhases];
  uint64_t out = 0;
  for (int i = 0; i < 8; ++i) out |= uint64_t{ByteOf(word, perm[i])} << (8 * i);
  return out;
}

uint64_t ByteUnswap(uint64_t word, int phase) {
  const auto& perm = kPermutation[static_cast<std::size_t>(phase) % kPhases];
  uint64_t out = 0;
  for (int i = 0; i < 8; ++i) out |= uint64_t{ByteOf(word, i)} << (8 * perm[i]);
  return out;
}

std::vector<uint8_t> Scramble(std::string_view text, uint64_t per_file_value, uint64_t time_value) {
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + text.size());
  StoreLE(kSignature, kWordSize, out);
  StoreLE(per_file_value, kWordSize, out);
  StoreLE(time_value, kWordSize, out);
  const uint64_t key = per_file_value ^ kMask;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const std::size_t full = text.size() / kWordSize;
  int phase = 0;
  for (std::size_t w = 0; w < full; ++w) {
    uint64_t plain = LoadLE(bytes + w * kWordSize, kWordSize);
    StoreLE(ByteUnswap(plain, phase) ^ key, kWordSize, out);
    phase = (phase + 1) % kPhases;
  }
  if (std::size_t rest = text.size() % kWordSize; rest > 0) {
    StoreLE(LoadLE(bytes + full * kWordSize, rest) ^ key, rest, out);
  }
  return out;
}

std::optional<Decoded> Decode(std::span<const uint8_t> image) {
  if (image.size() < kHeaderSize || image.size() > kMaxFileSize) return std::nullopt;
  if (LoadLE(image.data() + kSignatureOffset, kWordSize) != kSignature) return std::nullopt;
  Decoded d;
  d.per_file_value = LoadLE(image.data() + kPerFileValueOffset, kWordSize);
  d.time_value = LoadLE(image.data() + kTimeValueOffset, kWordSize);
  const uint64_t key = d.per_file_value ^ kMask;
  const std::span<const uint8_t> body = image.subspan(kHeaderSize);
  const std::size_t full = body.size() / kWordSize;
  d.text.reserve(body.size());
  int phase = 0;
  for (std::size_t w = 0; w < full; ++w) {
    uint64_t v = ByteSwap(LoadLE(body.data() + w * kWordSize, kWordSize) ^ key, phase);
    for (int i = 0; i < 8; ++i) d.text.push_back(static_cast<char>(ByteOf(v, i)));
    phase = (phase + 1) % kPhases;
  }
  if (std::size_t rest = body.size() % kWordSize; rest > 0) {
    uint64_t v = LoadLE(body.data() + full * kWordSize, rest) ^ key;
    for (std::size_t i = 0; i < rest; ++i) d.text.push_back(static_cast<char>(ByteOf(v, static_cast<int>(i))));
  }
  return d;
}

std::string FormatPairs(const std::vector<ModulePair>& pairs) {
  std::string text = std::to_string(pairs.size());
  for (const auto& p : pairs) {
    text += ',';
    text += p.reported_name;
    text += ',';
    text += p.module_name;
  }
  return text;
}

std::optional<std::vector<ModulePair>> ParsePairs(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string_view field = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    if (field.size() > kMaxNameLength || !IsPrintable(field)) return std::nullopt;
    fields.push_back(field);
    if (fields.size() > 1 + 2 * kMaxPairs) return std::nullopt;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  std::size_t count = 0;
  const std::string_view n = fields.front();
  auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), count);
  if (n.empty() || ec != std::errc() || end != n.data() + n.size() || count > kMaxPairs) return std::nullopt;
  if (fields.size() != 1 + 2 * count) return std::nullopt;
  std::vector<ModulePair> pairs;
  pairs.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view name = fields[1 + 2 * i];
    std::string_view module = fields[2 + 2 * i];
    if (name.empty() || module.empty()) return std::nullopt;
    pairs.push_back({std::string(name), std::string(module)});
  }
  return pairs;
}

}  // namespace zsdkdat
