// The polling schedule: key hash, insertion rules, promotion and the constant lists.
#include "camera/device_key_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the polling schedule as an ordered list of keys, each with a hash, a wait limit and a
// current count. Names reduces a map to its key names, so that most checks on order can compare
// plain lists. The tests insert keys at either end, move or promote them, and then follow the
// counts as passes lower them and writes raise them. The last test checks the constant lists that
// supply limits and dependent keys.
std::vector<std::string> Names(const DeviceKeyMap& map) {
  std::vector<std::string> out;
  for (const DeviceKeyItem& item : map) out.push_back(item.name);
  return out;
}

TEST(KeyHash, GivesTheValuesTheKeySwitchesRelyOn) {
  EXPECT_EQ(to_int("Mode"), 6382382054ULL);
  EXPECT_EQ(to_int("AEMode"), 6950414058754ULL);
  EXPECT_EQ(to_int(""), 5381u);
  EXPECT_EQ(to_intexr("FocusArea"), to_int("FocusArea"));
  // Bytes above 0x7f are sign-extended before the XOR.
  const char high[] = {'\xe9', 0};
  // One hash step multiplies by 33 and XORs the character. With 5381 as the start, the product is
  // 177573, and the byte 0xe9 enters as -23, which sets all the upper bits.
  EXPECT_EQ(to_int(high), (5381ULL * 33) ^ 0xFFFFFFFFFFFFFFE9ULL);
}

TEST(DeviceKeyItem, BuiltOrAssignedFromANameStartsAtZero) {
  DeviceKeyItem item("WBMode");
  item.limit = 7;
  item.count = 3;
  // Assigning a name rebuilds the whole item: limit 7 and count 3 are lost and the hash follows
  // the new name.
  item = "AEMode";
  EXPECT_EQ(item.name, "AEMode");
  EXPECT_EQ(item.limit, 0);
  EXPECT_EQ(item.count, 0);
  EXPECT_EQ(item.hash, to_int("AEMode"));
}

struct InsertCase {
  const char* name;
  bool network;
  std::int32_t limit;
  std::int32_t count;
};

TEST(DeviceKeyMap, NewItemsTakeTheirWaitLimit) {
  const InsertCase cases[] = {
      {"AEMode", false, 0, 0}, {"WBMode", false, 2, 0}, {"Copyright", false, 5, 0},
      {"AEMode", true, 0, 0},  {"WBMode", true, 2, 2},  {"Copyright", true, 5, 5},
  };
  for (const InsertCase& c : cases) {
    DeviceKeyMap map;
    map.insert(c.name, false, c.network);
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map[0].limit, c.limit) << c.name;
    EXPECT_EQ(map[0].count, c.count) << c.name << " network " << c.network;
  }
}

TEST(DeviceKeyMap, APresentKeyStaysAtTheBackAndMovesFirstAtTheFront) {
  DeviceKeyMap map;
  map.insert("WBMode", false, false);
  map.insert("AEMode", false, false);
  map[0].count = 1;
  // Inserting a present key at the back changes neither its place nor its count, so the 1 set
  // above survives.
  map.insert("WBMode", false, false);
  EXPECT_EQ(Names(map), (std::vector<std::string>{"WBMode", "AEMode"}));
  EXPECT_EQ(map[0].count, 1);
  map.insert("AEMode", true, true);
  // Inserting at the front moves the key and works out its count again. For a network connection
  // WBMode goes from 1 back to its limit of 2.
  map.insert("WBMode", true, true);
  EXPECT_EQ(Names(map), (std::vector<std::string>{"WBMode", "AEMode"}));
  EXPECT_EQ(map[0].count, 2);  // recomputed
}

TEST(DeviceKeyMap, ListsKeepTheirOrderAtEitherEnd) {
  DeviceKeyMap map;
  map.insert("X", false, false);
  // A list put at the front keeps its own order instead of ending up reversed as C, B, A.
  map.insertList({"A", "B", "C"}, true);
  EXPECT_EQ(Names(map), (std::vector<std::string>{"A", "B", "C", "X"}));
  // A is already present and stays where it is, so only D is appended.
  map.insertList({"D", "A"}, false);
  EXPECT_EQ(Names(map), (std::vector<std::string>{"A", "B", "C", "X", "D"}));
}

TEST(DeviceKeyMap, RotateUpgradeAndEraseActOnlyOnPresentKeys) {
  DeviceKeyMap map;
  map.insertList({"A", "B", "C"}, false);
  const DeviceKeyMap before = map;
  map.rotate(DeviceKeyItem("Z"));
  map.UpgradeExecWaitCount(to_int("Z"), 0);
  map.erase("Z");
  EXPECT_EQ(Names(map), Names(before));

  DeviceKeyItem a("A");
  a.limit = 9;
  a.count = 4;
  // The passed item replaces the stored one at the back, so its limit 9 and count 4 are taken
  // over.
  map.rotate(a);
  EXPECT_EQ(Names(map), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(map[2].limit, 9);
  EXPECT_EQ(map[2].count, 4);

  // From B, C, A, promoting A gives A, B, C, and promoting C then gives C, A, B. Promotion also
  // sets A's count from 4 to the given 0.
  map.UpgradeExecWaitCount(to_int("A"), 0);
  map.UpgradeExecWaitCount(to_int("C"), 0);  // the last promoted ends up first
  EXPECT_EQ(Names(map), (std::vector<std::string>{"C", "A", "B"}));
  EXPECT_EQ(map[1].count, 0);
  map.erase("A");
  EXPECT_EQ(Names(map), (std::vector<std::string>{"C", "B"}));
}

TEST(DeviceKeyMap, PassesCountDownAndWritesCountUpToTheLimit) {
  DeviceKeyMap map;
  map.insert("WBMode", false, true);      // limit 2, count 2
  map.insert("AEMode", false, true);      // limit 0
  map.insert("Copyright", false, false);  // limit 5, count 0
  // WBMode drops from 2 to 1, while counts already at 0 stay there.
  map.CountDownWaiting();
  EXPECT_EQ(map[0].count, 1);
  EXPECT_EQ(map[1].count, 0);
  EXPECT_EQ(map[2].count, 0);
  map.DelayExecWaitCount();
  map.DelayExecWaitCount();
  EXPECT_EQ(map[0].count, 2);
  EXPECT_EQ(map[1].count, 0);
  EXPECT_EQ(map[2].count, 2);
}

TEST(CameraKeyMapLists, HoldTheirRows) {
  int zero = 0, two = 0;
  for (const KeyWaitLimit& row : CameraKeyMapPriorityList()) (row.limit == 0 ? zero : two) += 1;
  EXPECT_EQ(zero, 25);
  EXPECT_EQ(two, 11);
  EXPECT_EQ(CameraKeyMapPriority(to_int("FocusAreaCustom")), 0);
  EXPECT_EQ(CameraKeyMapPriority(to_int("CustomWBSize")), 2);
  EXPECT_EQ(CameraKeyMapPriority(to_int("Battery")), 5);

  ASSERT_EQ(CameraKeyMapDependenceList().size(), 33u);
  std::vector<std::string> wbr;
  // Dependents are collected in list order, so the check below covers their sequence as well as
  // their names.
  for (const KeyDependence& d : CameraKeyMapDependenceList())
    if (std::string(d.key) == "WideDynamicRange") wbr.push_back(d.dependent);
  EXPECT_EQ(wbr, (std::vector<std::string>{"DynamicRange", "HighLightTone", "ShadowTone", "ShutterSpeed"}));
}

}  // namespace
