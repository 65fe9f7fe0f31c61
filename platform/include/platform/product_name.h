#pragma once
// Model names stored scrambled and turned back into text when a model check needs them.
//
// Entry layout: [0,8) signature, [8,16) key ^ mask, [16,24) unused, [24,24+N) the scrambled name.
// Body word i (little-endian) is unscrambled as ByteSwap(word ^ key, i % 4); a tail shorter than
// a word only as tail ^ key.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Results of the routines below.
enum EnumCapdeckLibError : int {
  kCapdeckLibSuccess = 0,
  kCapdeckLibNullArgument = -1,
  kCapdeckLibBadEntry = -3,  // 24 bytes or less, or a wrong signature
  kCapdeckLibFailure = -4,
};

namespace platform {

constexpr std::uint64_t kProductNameSignature = 0x314D414E44504B56ull;
constexpr std::uint64_t kProductNameMask = 0x6A09E667F3BCC908ull;
constexpr std::uint32_t kProductNameHeaderSize = 24;
// Entries PRODUCT_ID_001 to PRODUCT_ID_023 (platform/product_ids.h).
constexpr int kProductEntryCount = 23;

// Byte order n: byte i of the result is byte kByteOrders[n][i] of the value (bytes counted from
// the least significant).
constexpr std::uint8_t kByteOrders[4][8] = {
    {7, 6, 5, 4, 3, 2, 1, 0},
    {1, 0, 3, 2, 5, 4, 7, 6},
    {4, 5, 6, 7, 0, 1, 2, 3},
    {2, 7, 0, 5, 6, 1, 4, 3},
};

// The entry of a name: the exact inverse of the unscrambling (per word the inverse byte order, then
// the key). spare fills the unread bytes [16,24). Used by the build's table writer and by tests.
std::vector<unsigned char> ScrambleProductName(std::string_view name, std::uint64_t key, std::uint64_t spare);

}  // namespace platform

std::uint64_t ByteSwap(std::uint64_t value, int order);

// In: *length = the entry size. Out: *bytes = N unscrambled bytes (malloc'ed), *length = N.
int KVInvertDataImpl(const unsigned char* entry, unsigned char** bytes, std::uint32_t* length);
int KVInvertData(const unsigned char* entry, unsigned char** bytes, std::uint32_t* length);
// As above with a terminating zero after the N bytes.
int KVInvertData(const unsigned char* entry, char** text, std::uint32_t* length);
void KVDeallocateOutputBuffer(void* buffer);

// The model name, or "" (logged "product name decode failure") when the entry is refused.
std::string DecodeProductName(const unsigned char* entry, std::uint32_t size);

void DEBUG_LOG_PRINTF(const char* format, ...);
