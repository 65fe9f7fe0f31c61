#pragma once
// The camera's function locks as the interface mirrors them: all controls, or controls by category
// (a bit set per category property). The answers are worked out from one read of the lock
// properties; a property that was not read counts as no lock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "camera/device_prop_value.h"

inline constexpr const char* kFunctionLockKey = "FunctionLock";
inline constexpr const char* kFunctionCategoryLockKeys[3] = {"FunctionCategoryLock1", "FunctionCategoryLock2",
                                                             "FunctionCategoryLock3"};
// "FunctionLock" values.
inline constexpr long kFunctionLockNone = 1;
inline constexpr long kFunctionLockAll = 2;
inline constexpr long kFunctionLockByCategory = 3;

// The value of a property read as a number with status 0; false otherwise.
bool ReadLockValue(DevicePropMap& reads, const char* key, long* value);

// "FunctionLock" read and not 1, "FunctionCategoryLock1" read with bit 0 set.
bool FunctionLockFromReads(DevicePropMap& reads);
// "FunctionLock" read and 2, the camera offers the lock-category call and the profile has its flag.
bool FunctionAllLockFromReads(DevicePropMap& reads, bool apiSupported, bool profileHasLockFlag);
// "FunctionLock" read and 3, key one of the three category properties and read, every bit of mask set
// in it, the camera offers the lock-category call, and no profile or a profile with its flag.
bool FunctionCategoryLockFromReads(DevicePropMap& reads, const std::string& key, int mask, bool apiSupported,
                                   bool profileAllows);

// One row of a settings view's lock table: a category property and the bits of one control.
struct FunctionLockRow {
  const char* key;
  std::uint32_t mask;
};
// The lock of the row at index, asked through query; false for an index outside the table.
bool IsCategoryLockRow(const FunctionLockRow* rows, std::size_t rowCount, long index,
                       const std::function<bool(const std::string& key, int mask)>& query);
