#pragma once
// Number texts of the vendor properties ("a,b,c," decimal fields) and lists of them (a u16 count,
// then PTP strings), read within the bytes received and written within the buffer given.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/sdk_errors.h"
#include "core/sdk_types.h"

namespace settings {

// Longest PTP string a dataset may hold per entry (a length byte and 255 units).
inline constexpr size_t kPtpStringMaxBytes = 511;
// Entries of the longest strings a text-list dataset of `bytes` holds: a fixed capacity for a
// record array whose interface gives no room.
constexpr size_t MaxListEntries(size_t bytes) { return bytes < 2 ? 0 : (bytes - 2) / kPtpStringMaxBytes; }

// Fields 0..n-1 of text into out[0..n-1]; a missing or empty field is SDK error 4, the fields before
// it stay written.
NsSDK::SDKErr ReadNumberFields(std::string_view text, long* out, size_t n);
NsSDK::SDKErr ReadNumberFields(std::string_view text, long* const* outs, size_t n);

// "v0,v1,...,", each value as a 32-bit number, into out (size bytes, terminated); false when it
// would not fit (out then holds the pieces that did).
bool WriteNumberText(const long* values, size_t n, char* out, size_t size);

// A u16 count, then count number texts of `fields` fields each into records (fields longs a record,
// each record cleared before it is read). With records, *count on entry is the caller's room in
// records, checked (below zero: CheckListRoom) before the camera is asked. The camera's count goes
// to *count; a list longer than the room is SDK error 22 ("more values than the module can hold")
// before a record is written. Entries are read only as far as the data received goes: a string past
// the data or a missing field is 4. Null records: only the count.
NsSDK::SDKErr ReadNumberTextList(const uint8_t* data, size_t received, size_t fields, long* count, long* records);

// A caller's room for a list: with a buffer, a room below zero is SDK error 4.
inline NsSDK::SDKErr CheckListRoom(const long* room, const void* records) {
  return (records != nullptr && room != nullptr && *room < 0) ? sdkerr::kOutOfRange : sdkerr::kOk;
}

}  // namespace settings
