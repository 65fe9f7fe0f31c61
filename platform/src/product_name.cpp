#include "platform/product_name.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/debuglog.h"

namespace {

std::uint64_t ReadLE(const unsigned char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return v;
}

void WriteLE(unsigned char* p, std::uint64_t v, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Frees the output on every failure path.
struct MallocBuffer {
  unsigned char* p = nullptr;
  ~MallocBuffer() { std::free(p); }
  unsigned char* release() {
    unsigned char* out = p;
    p = nullptr;
    return out;
  }
};

// Unscrambles the body into a buffer of N + extra zeroed bytes; throws the routine's error.
unsigned char* Invert(const unsigned char* entry, std::uint32_t size, std::size_t extra) {
  if (size <= platform::kProductNameHeaderSize) throw kCapdeckLibBadEntry;
  const std::size_t n = size - platform::kProductNameHeaderSize;
  MallocBuffer out;
  out.p = static_cast<unsigned char*>(std::calloc(n + extra, 1));
  if (!out.p) throw kCapdeckLibFailure;
  if (ReadLE(entry, 8) != platform::kProductNameSignature) throw kCapdeckLibBadEntry;
  const std::uint64_t key = ReadLE(entry + 8, 8) ^ platform::kProductNameMask;
  const unsigned char* body = entry + platform::kProductNameHeaderSize;
  const std::size_t words = n / 8;
  for (std::size_t i = 0; i < words; ++i)
    WriteLE(out.p + 8 * i, ByteSwap(ReadLE(body + 8 * i, 8) ^ key, static_cast<int>(i % 4)), 8);
  const std::size_t tail = n % 8;
  if (tail) WriteLE(out.p + 8 * words, ReadLE(body + 8 * words, tail) ^ key, tail);
  return out.release();
}

template <class Out>
int InvertInto(const unsigned char* entry, Out** out, std::uint32_t* length, std::size_t extra) {
  if (!entry || !out || !length) return kCapdeckLibNullArgument;
  try {
    unsigned char* bytes = Invert(entry, *length, extra);
    *out = reinterpret_cast<Out*>(bytes);
    *length -= platform::kProductNameHeaderSize;
    return kCapdeckLibSuccess;
  } catch (EnumCapdeckLibError e) {
    *out = nullptr;
    *length = 0;
    return e;
  } catch (...) {
    *out = nullptr;
    *length = 0;
    return kCapdeckLibFailure;
  }
}

}  // namespace

int KVInvertDataImpl(const unsigned char* entry, unsigned char** bytes, std::uint32_t* length) {
  return InvertInto(entry, bytes, length, 0);
}

int KVInvertData(const unsigned char* entry, unsigned char** bytes, std::uint32_t* length) {
  return KVInvertDataImpl(entry, bytes, length);
}

int KVInvertData(const unsigned char* entry, char** text, std::uint32_t* length) {
  return InvertInto(entry, text, length, 1);  // calloc'ed, so the extra byte is the terminator
}

void KVDeallocateOutputBuffer(void* buffer) { std::free(buffer); }

std::string DecodeProductName(const unsigned char* entry, std::uint32_t size) {
  char* text = nullptr;
  std::uint32_t length = size;
  if (KVInvertData(entry, &text, &length) != kCapdeckLibSuccess) {
    debugmsg("product name decode failure");
    return std::string();
  }
  std::string name(text, length);
  KVDeallocateOutputBuffer(text);
  return name;
}

void DEBUG_LOG_PRINTF(const char*, ...) {}
