// The two lookups of the profile base on a small fixture profile.
#include <gtest/gtest.h>

#include "models/camera_dependent.h"

namespace {

class FixtureProfile : public CKVCameraDependent {
 public:
  FixtureProfile() {
    Store("List", {{{"_VAL", 5}}, {{"_VAL", 7}}, {{"_VAL", 9}}});
    // The second record lacks "W": a column walk stops there.
    Store("Gappy", {{{"_VAL", 1}, {"W", 10}}, {{"_VAL", 2}}, {{"_VAL", 3}, {"W", 30}}});
    // The first two records share _VAL and differ in _PARAM1, so one key cannot tell them apart;
    // the third has no X.
    Store("Keyed", {{{"_VAL", 1}, {"_PARAM1", 10}, {"X", 100}},
                    {{"_VAL", 1}, {"_PARAM1", 20}, {"X", 200}},
                    {{"_VAL", 2}, {"_PARAM1", 10}}});
    Store("HardSwitch", {{{"ISO", 1}, {"FOCUS_MODE", 16}}});
    Store("Empty", {});
  }
  void SetCameraSupportFunctionDefault() override {}
};

// A null buffer asks for the number of records, whatever the count held before. With a buffer the
// count is the caller's room and is read, not written.
TEST(ProfileLookup, CapsInfoCountsThenFillsWithinTheCallersRoom) {
  FixtureProfile p;
  long count = -5;
  ASSERT_EQ(p.GetCameraCapsInfo("List", nullptr, &count, nullptr), 0);
  EXPECT_EQ(count, 3);

  long values[5] = {-1, -1, -1, -1, -1};
  long small = 2;
  EXPECT_EQ(p.GetCameraCapsInfo("List", nullptr, &small, values), -1);
  EXPECT_EQ(values[0], -1) << "nothing written when the room is short";
  long negative = -1;
  EXPECT_EQ(p.GetCameraCapsInfo("List", nullptr, &negative, values), -1) << "a negative count is no room";

  long large = 5;
  ASSERT_EQ(p.GetCameraCapsInfo("List", "_VAL", &large, values), 0);
  EXPECT_EQ(large, 5) << "the count is not changed when values are read";
  EXPECT_EQ(values[0], 5);
  EXPECT_EQ(values[2], 9);
  EXPECT_EQ(values[3], -1);
}

// Unlike a call with too little room, this failure can leave part of the buffer written: 10 from
// the first record is stored before the second ends the walk.
TEST(ProfileLookup, CapsInfoStopsAtTheFirstRecordWithoutTheColumn) {
  FixtureProfile p;
  long values[3] = {-1, -1, -1};
  long count = 3;
  EXPECT_EQ(p.GetCameraCapsInfo("Gappy", "W", &count, values), -1);
  EXPECT_EQ(values[0], 10);
  EXPECT_EQ(values[1], -1);
  EXPECT_EQ(values[2], -1);

  long iso = 0, one = 1;
  EXPECT_EQ(p.GetCameraCapsInfo("HardSwitch", "ISO", &one, &iso), 0);
  EXPECT_EQ(iso, 1);
  EXPECT_EQ(p.GetCameraCapsInfo("HardSwitch", "DRIVE_MODE", &one, &iso), -1);
  EXPECT_EQ(p.GetCameraCapsInfo("Missing", nullptr, &one, &iso), -1);
  // A stored but empty list succeeds even with room for nothing; a name that was never stored
  // fails.
  long zero = 0;
  EXPECT_EQ(p.GetCameraCapsInfo("Empty", nullptr, &zero, &iso), 0);
}

// Keys are matched by position, the first against _VAL and the next against _PARAM1. {1, 20}
// passes over the first record, as 20 is not 10, and yields 200 from the second.
TEST(ProfileLookup, KeyedLookupTakesTheFirstRecordWhoseKeysMatch) {
  FixtureProfile p;
  struct Row {
    std::vector<long> keys;
    const char* column;
    long result, value;
  } rows[] = {
      {{1, 20}, "X", 0, 200},
      {{1}, "X", 0, 100},      // fewer keys: the first record with them
      {{}, "X", 0, 100},       // none: the first record
      {{2, 10}, "X", -1, 77},  // matching record without the column: no later record is looked at
      {{1, 30}, "X", -1, 77},
      {{1, 10, 0}, "X", -1, 77},  // more keys than the records have columns
  };
  for (const Row& r : rows) {
    // Set to 77 so that a failed lookup can be seen to leave it alone.
    long value = 77;
    EXPECT_EQ(p.GetCameraPropWithKeys("Keyed", r.column, &value, r.keys), r.result) << r.keys.size();
    EXPECT_EQ(value, r.value);
  }
  long value = 77;
  // The argument before the keys tells how many follow.
  EXPECT_EQ(p.GetCameraProp("Keyed", "X", &value, 2, 1L, 20L), 0);
  EXPECT_EQ(value, 200);
  EXPECT_EQ(p.GetCameraProp("Nothing", "X", &value, 0), -1);
  EXPECT_EQ(p.GetCameraProp("Keyed", nullptr, &value, 0), -1);
}

}  // namespace
