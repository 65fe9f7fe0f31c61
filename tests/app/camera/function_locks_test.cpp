// Function-lock answers from one read of the lock properties, and the settings views' row lookup.
#include "camera/function_locks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A read of the lock properties: a value per property, or none for a failed read.
struct Reads {
  std::optional<long> lock, cat1, cat2, cat3;
};

// Every key goes into the map, even for a failed read: that entry is present with status -1, not
// absent. The code under test must therefore look at the status and not just at whether the key
// exists.
DevicePropMap MapOf(const Reads& r) {
  DevicePropMap map;
  const auto put = [&map](const char* key, const std::optional<long>& v) {
    DevicePropValue& value = map[key];
    if (v) {
      value = *v;
      // Set after the assignment, so the status is 0 whatever assigning a long does to it.
      value.m_lStatus = 0;
    } else {
      value.m_lStatus = -1;
    }
  };
  put("FunctionLock", r.lock);
  put("FunctionCategoryLock1", r.cat1);
  put("FunctionCategoryLock2", r.cat2);
  put("FunctionCategoryLock3", r.cat3);
  return map;
}

// Lock values 2 and 3 count, 1 does not. 0x3 has bit 0 set beside another bit and still locks; 0x2
// lacks it and does not. The last two rows fail one read each, and either failure must answer
// unlocked.
TEST(FunctionLocks, FunctionLockNeedsALockAndBitZeroOfTheFirstCategory) {
  const struct {
    Reads reads;
    bool locked;
  } cases[] = {
      {{3, 0x1, 0, 0}, true},
      {{2, 0x3, 0, 0}, true},
      {{1, 0x1, 0, 0}, false},
      {{3, 0x2, 0, 0}, false},
      {{std::nullopt, 0x1, 0, 0}, false},
      {{3, std::nullopt, 0, 0}, false},
  };
  for (const auto& c : cases) {
    DevicePropMap map = MapOf(c.reads);
    EXPECT_EQ(FunctionLockFromReads(map), c.locked) << c.reads.lock.value_or(-1) << " " << c.reads.cat1.value_or(-1);
  }
}

// Value 3, which is enough for the function lock above, must not give the all-lock.
TEST(FunctionLocks, AllLockNeedsValueTwoTheCallAndTheProfileFlag) {
  const struct {
    std::optional<long> lock;
    bool api, flag, locked;
  } cases[] = {
      {2, true, true, true},   {2, true, false, false}, {2, false, true, false},
      {3, true, true, false},  {std::nullopt, true, true, false},
  };
  for (const auto& c : cases) {
    // The categories are all 0, so the one locked row shows that this answer does not depend on
    // them.
    DevicePropMap map = MapOf({c.lock, 0, 0, 0});
    EXPECT_EQ(FunctionAllLockFromReads(map, c.api, c.flag), c.locked) << c.lock.value_or(-1) << c.api << c.flag;
  }
}

// All bits of the mask must be set: 0x1010 & 0x30 leaves 0x10, which is not zero but not the whole
// mask either, so that row is unlocked. The 0x80000000 row has a negative int mask; widened with
// its sign to a 64-bit long it would gain high bits that the property value lacks.
TEST(FunctionLocks, CategoryLockComparesTheMaskAsABitSet) {
  const struct {
    Reads reads;
    const char* key;
    int mask;
    bool api, profileAllows, locked;
  } cases[] = {
      {{3, 0, 0x1010, 0}, "FunctionCategoryLock2", 0x10, true, true, true},
      {{3, 0, 0x1010, 0}, "FunctionCategoryLock2", 0x30, true, true, false},
      {{3, 0, 0x1010, 0}, "FunctionCategoryLock2", 0x1010, true, true, true},
      {{3, 0, 0, 0x80000000L}, "FunctionCategoryLock3", static_cast<int>(0x80000000u), true, true, true},
      {{3, 0xFF, 0, 0}, "FunctionLock", 0x1, true, true, false},
      {{3, 0xFF, 0, 0}, "FunctionCategoryLock4", 0x1, true, true, false},
      {{2, 0xFF, 0xFF, 0xFF}, "FunctionCategoryLock1", 0x1, true, true, false},
      {{3, 0xFF, 0, 0}, "FunctionCategoryLock1", 0x1, false, true, false},
      {{3, 0xFF, 0, 0}, "FunctionCategoryLock1", 0x1, true, false, false},
      {{3, std::nullopt, 0, 0}, "FunctionCategoryLock1", 0x1, true, true, false},
  };
  for (const auto& c : cases) {
    DevicePropMap map = MapOf(c.reads);
    EXPECT_EQ(FunctionCategoryLockFromReads(map, c.key, c.mask, c.api, c.profileAllows), c.locked)
        << c.key << " mask " << std::hex << c.mask;
  }
}

// The query agrees to everything it is asked, so a false can only come from the index check.
TEST(FunctionLocks, RowLookupRefusesIndicesOutsideTheTable) {
  const FunctionLockRow rows[] = {{"FunctionCategoryLock1", 0x1}, {"FunctionCategoryLock2", 0x10}};
  std::vector<std::string> asked;
  const auto query = [&asked](const std::string& key, int mask) {
    asked.push_back(key + ":" + std::to_string(mask));
    return true;
  };
  EXPECT_TRUE(IsCategoryLockRow(rows, 2, 1, query));
  EXPECT_FALSE(IsCategoryLockRow(rows, 2, 2, query)) << "index equal to the row count";
  EXPECT_FALSE(IsCategoryLockRow(rows, 2, -1, query));
  // One entry shows that the refused indices never reached the query. The mask 0x10 is recorded in
  // decimal, as 16.
  EXPECT_EQ(asked, (std::vector<std::string>{"FunctionCategoryLock2:16"}));
}

}  // namespace
