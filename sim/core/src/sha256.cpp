/*
 * Computes SHA-256 digests as lowercase hex for a buffer, a byte source or a file, feeding the
 * last two in pieces so that they need not fit in memory. Each function fills one DigestContext
 * with add and finishes with hex. An empty string reports failure; empty input still has a digest
 * of its own.
 */
#include "sim/sha256.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace sim {

namespace {
constexpr size_t kPiece = 1 << 20;

struct DigestContext {
  DigestContext() : ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    if (ctx) EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr);
  }
  bool add(const void* p, size_t n) { return ctx && EVP_DigestUpdate(ctx.get(), p, n) == 1; }
  // Finishes the digest, so it must be called once, after the last add.
  std::string hex() {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!ctx || EVP_DigestFinal_ex(ctx.get(), md, &n) != 1) return {};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
      // The high half comes first: byte 0xA5 gives "a5".
      out += kDigits[md[i] >> 4];
      out += kDigits[md[i] & 0xF];
    }
    return out;
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx;
};
}  // namespace

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  DigestContext d;
  return d.add(bytes.data(), bytes.size()) ? d.hex() : std::string();
}

std::string Sha256Hex(const ByteSource& source) {
  DigestContext d;
  std::vector<uint8_t> piece;
  // The step uses the size set inside the body, so a source of 2.5 MiB is read as 1, 1 and 0.5
  // MiB.
  for (uint64_t offset = 0; offset < source.size(); offset += piece.size()) {
    piece.resize(static_cast<size_t>(std::min<uint64_t>(kPiece, source.size() - offset)));
    source.read(offset, piece);
    if (!d.add(piece.data(), piece.size())) return {};
  }
  return d.hex();
}

std::string Sha256OfFile(const std::string& path) {
  std::unique_ptr<FILE, decltype(&std::fclose)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return {};
  DigestContext d;
  std::vector<uint8_t> piece(kPiece);
  size_t n;
  while ((n = std::fread(piece.data(), 1, piece.size(), f.get())) > 0)
    if (!d.add(piece.data(), n)) return {};
  // fread returns 0 both at the end and on an error; without this test a partly read file would
  // get a digest.
  if (std::ferror(f.get())) return {};
  return d.hex();
}

}  // namespace sim
