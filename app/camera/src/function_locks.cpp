/*
 * Answers, from a property map read beforehand, whether camera functions are locked altogether or
 * by category. The map-based checks share ReadLockValue, so a property that is missing, failed or
 * not a long makes them answer false. The row check only validates its table index and leaves the
 * decision to the query passed in.
 */
#include "camera/function_locks.h"

#include <string_view>

bool ReadLockValue(DevicePropMap& reads, const char* key, long* value) {
  auto it = reads.find(key);
  if (it == reads.end() || it->second.m_lStatus != 0 || it->second.m_nType != kPropLong) return false;
  *value = it->second.LongValue();
  return true;
}

bool FunctionLockFromReads(DevicePropMap& reads) {
  long lock = 0;
  long category = 0;
  return ReadLockValue(reads, kFunctionLockKey, &lock) && lock != kFunctionLockNone &&
         ReadLockValue(reads, kFunctionCategoryLockKeys[0], &category) && (category & 1) != 0;
}

bool FunctionAllLockFromReads(DevicePropMap& reads, bool apiSupported, bool profileHasLockFlag) {
  long lock = 0;
  return ReadLockValue(reads, kFunctionLockKey, &lock) && lock == kFunctionLockAll && apiSupported &&
         profileHasLockFlag;
}

bool FunctionCategoryLockFromReads(DevicePropMap& reads, const std::string& key, int mask, bool apiSupported,
                                   bool profileAllows) {
  // The profile and API conditions come first, so the map isn't touched when either is off.
  if (!apiSupported || !profileAllows) return false;
  long lock = 0;
  if (!ReadLockValue(reads, kFunctionLockKey, &lock) || lock != kFunctionLockByCategory) return false;
  bool known = false;
  for (const char* name : kFunctionCategoryLockKeys) known = known || key == std::string_view(name);
  long bits = 0;
  if (!known || !ReadLockValue(reads, key.c_str(), &bits)) return false;
  // Each requested bit must be set: mask 6 against bits 2 leaves 4, so false; against 7 leaves 0,
  // so true. Going through 32 bits keeps a negative mask from sign-extending.
  const std::uint64_t wanted = static_cast<std::uint32_t>(mask);
  return (wanted & ~static_cast<std::uint64_t>(bits)) == 0;
}

bool IsCategoryLockRow(const FunctionLockRow* rows, std::size_t rowCount, long index,
                       const std::function<bool(const std::string& key, int mask)>& query) {
  if (rows == nullptr || index < 0 || static_cast<std::size_t>(index) >= rowCount || !query) return false;
  const FunctionLockRow& row = rows[index];
  return query(row.key ? row.key : "", static_cast<int>(row.mask));
}
