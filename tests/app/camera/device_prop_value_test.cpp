// Property values, request maps and capability records.
#include "camera/device_prop_value.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Tests the tagged property value, the request map built from it and the capability records. A
// DevicePropValue holds one kind of data at a time: setters replace the data and its kind, and
// accessors throw DevicePropValueError when the kind does not match. DevicePropMap finds values by
// key name with or without a sequence prefix. The capability types are checked for deep copies, by
// changing or clearing one side and reading the other.
TEST(DevicePropValue, NewValueIsEmptyAndAccessorsNameTheirKind) {
  DevicePropValue value;
  EXPECT_EQ(value.m_nType, kPropNone);
  EXPECT_EQ(value.m_lStatus, -1);
  EXPECT_EQ(value.m_pData, nullptr);
  EXPECT_EQ(value.m_bAlloc, 0);
  // Pairs each accessor with the message it must raise. The lambdas capture nothing, so they
  // convert to plain function pointers.
  const struct {
    const char* text;
    void (*access)(DevicePropValue&);
  } cases[] = {
      {"Not Alloc", [](DevicePropValue& v) { v.PVoidValue(); }},
      {"Not long", [](DevicePropValue& v) { v.LongValue(); }},
      {"Not String", [](DevicePropValue& v) { v.StringValue(); }},
      {"Not FocusArea", [](DevicePropValue& v) { v.FocusAreaValue(); }},
      {"Not MediaCapacity", [](DevicePropValue& v) { v.MediaCapacityValue(); }},
      {"Not WhiteBalanceTune", [](DevicePropValue& v) { v.WhiteBalanceTuneValue(); }},
      {"Not vector<long>", [](DevicePropValue& v) { v.VectorLongValue(); }},
      {"Not map<string, long>", [](DevicePropValue& v) { v.MapLongValue(); }},
      {"Not FocusAreaCustom", [](DevicePropValue& v) { v.FocusAreaCustomValue(); }},
      {"Not TransparentFrameInfo", [](DevicePropValue& v) { v.TransparentFrameInfoValue(); }},
  };
  for (const auto& c : cases) {
    try {
      c.access(value);
      ADD_FAILURE() << c.text << " not raised";
    } catch (const DevicePropValueError& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  // Failed accesses must not give the value a kind.
  EXPECT_EQ(value.m_nType, kPropNone);
}

TEST(DevicePropValue, SettersCopyAndSetTheirKind) {
  DevicePropValue value;
  value = 42L;
  EXPECT_EQ(value.m_nType, kPropLong);
  EXPECT_EQ(static_cast<long>(value), 42);
  EXPECT_THROW(value.StringValue(), DevicePropValueError);

  char text[] = "Velvia";
  value = text;
  // Changing the caller's buffer after the assignment shows that the text was copied; the tune
  // record and the list below are tested the same way.
  text[0] = 'X';
  EXPECT_EQ(value.m_nType, kPropString);
  EXPECT_STREQ(static_cast<const char*>(value), "Velvia");

  _WB_TUNE tune{3, -2};
  value = tune;
  tune.red = 9;
  EXPECT_EQ(value.m_nType, kPropWhiteBalanceTune);
  EXPECT_EQ(value.WhiteBalanceTuneValue()->red, 3);
  EXPECT_EQ(value.WhiteBalanceTuneValue()->blue, -2);
  value.WhiteBalanceTuneValue()->blue = 5;  // callers may change the held record
  EXPECT_EQ(static_cast<_WB_TUNE*>(value)->blue, 5);

  std::vector<long> list{1, 2, 3};
  // The list is passed by pointer but copied, so the 4 appended afterwards does not appear in the
  // value.
  value.setVectorLongValue(&list);
  list.push_back(4);
  EXPECT_EQ(*value.VectorLongValue(), (std::vector<long>{1, 2, 3}));

  std::map<std::string, long> map{{"a", 1}};
  value = map;
  EXPECT_EQ(value.m_nType, kPropMapLong);
  EXPECT_EQ(value.MapLongValue()->at("a"), 1);
  // The flag is 1 while the value owns its data, unlike a merely stored pointer, which leaves it
  // at 0.
  EXPECT_EQ(value.m_bAlloc, 1);
}

TEST(DevicePropValue, AssigningAPointerLeavesAnEmptyPlaceholder) {
  DevicePropValue value;
  value = 7L;
  value.m_lStatus = 0;
  // Drops the held 7, changes the kind to kPropPVoid and puts the status back from 0 to -1.
  // PVoidValue then returns null without throwing, because the kind now matches.
  value = static_cast<void*>(nullptr);
  EXPECT_EQ(value.m_nType, kPropPVoid);
  EXPECT_EQ(value.m_pData, nullptr);
  EXPECT_EQ(value.m_lStatus, -1);
  EXPECT_EQ(value.PVoidValue(), nullptr);

  // Clearing a placeholder without data changes nothing.
  value.m_vecParam = {4};
  value.clearData();
  EXPECT_EQ(value.m_nType, kPropPVoid);
  EXPECT_EQ(value.m_vecParam, std::vector<long>{4});
}

// Replacing held data also clears m_vecParam. When a value is reused, its parameters must
// therefore be set after the new value; on a fresh value they may come first.
TEST(DevicePropValue, ParameterListSurvivesOnlyWhenNoDataWasHeld) {
  DevicePropValue fresh;
  fresh.m_vecParam = {2};
  fresh.setLogValue(0x8001);
  EXPECT_EQ(fresh.m_vecParam, std::vector<long>{2});

  DevicePropValue held;
  held.setLogValue(1);
  held.m_vecParam = {2};
  held.setLogValue(0x8001);
  EXPECT_TRUE(held.m_vecParam.empty());
}

TEST(DevicePropValue, PVoidStoresOrCopies) {
  unsigned char bytes[16];
  for (int i = 0; i < 16; ++i) bytes[i] = static_cast<unsigned char>(i);
  DevicePropValue stored;
  // Length 0 stores the caller's pointer, so the bytes must outlive the value. A nonzero length
  // makes an owned copy of that many bytes.
  stored.setPVoidValue(bytes, 0);
  EXPECT_EQ(stored.PVoidValue(), bytes);
  EXPECT_EQ(stored.m_bAlloc, 0);
  stored.clearData();  // must not free the caller's bytes
  EXPECT_EQ(stored.m_pData, nullptr);
  EXPECT_EQ(bytes[15], 15);

  DevicePropValue copied;
  copied.setPVoidValue(bytes, 16);
  EXPECT_NE(copied.PVoidValue(), bytes);
  EXPECT_EQ(copied.m_bAlloc, 1);
  EXPECT_EQ(std::memcmp(copied.PVoidValue(), bytes, 16), 0);
}

TEST(DevicePropMap, KeyNamesAndSequenceKeys) {
  const struct {
    const char* key;
    const char* name;
  } names[] = {{"0012:WBTune", "WBTune"}, {"WBTune", "WBTune"}, {"a:b:c", "b:c"}, {"x:", ""}};
  // The name is what follows the first colon: "a:b:c" gives "b:c", and a key without a colon is
  // returned whole.
  for (const auto& c : names) EXPECT_EQ(DevicePropMap::GetOrgKeyName(c.key), c.name) << c.key;
  EXPECT_EQ(DevicePropMap::MakeSeqKeyName(3, "AFMode"), "0003:AFMode");
  // The number is padded to at least four digits but not cut, so 12345 keeps all five.
  EXPECT_EQ(DevicePropMap::MakeSeqKeyName(12345, "X"), "12345:X");
  // A name of 400 characters is cut: the finished key has 263, of which the prefix "0001:" takes
  // 5.
  EXPECT_EQ(DevicePropMap::MakeSeqKeyName(1, std::string(400, 'k').c_str()).size(), 263u);
}

TEST(DevicePropMap, OrderFindAndStatus) {
  DevicePropMap map;
  // An empty map has no failed value and so counts as all OK.
  EXPECT_TRUE(map.CheckAllStatusOK());
  map["sRGBFilenamePrefix"];
  map["FocusMode"];
  map["0003:FocusMode"];
  map["0002:AFMode"];
  std::vector<std::string> keys;
  for (auto& [key, value] : map) keys.push_back(key);
  // Digits sort before capitals and capitals before small letters, so numbered keys come first, in
  // the order of their numbers.
  EXPECT_EQ(keys, (std::vector<std::string>{"0002:AFMode", "0003:FocusMode", "FocusMode", "sRGBFilenamePrefix"}));

  // The search compares names without their prefix and returns the first match in map order.
  // "0003:FocusMode" therefore wins over the plain "FocusMode", and "AF" does not match AFMode
  // because the whole name must agree.
  EXPECT_EQ(map.find("AFMode")->first, "0002:AFMode");
  EXPECT_EQ(map.find("FocusMode")->first, "0003:FocusMode");
  EXPECT_EQ(map.find("AF"), map.end());

  // The entries were only created, so each still has the initial status -1.
  EXPECT_FALSE(map.CheckAllStatusOK());
  for (auto& [key, value] : map) value.m_lStatus = 0;
  EXPECT_TRUE(map.CheckAllStatusOK());
  map["FocusMode"].m_lStatus = 0x2003;
  EXPECT_FALSE(map.CheckAllStatusOK());
}

TEST(DeviceCapInfo, CopyIsDeepAndClearGivesFreshLists) {
  DeviceCapInfo source;
  source.m_nForm = 1;
  source.m_vecValue = {1, 2};
  source.m_vecValueName = {"One", "Two"};
  source.m_lRange[7] = 9;
  source.m_pValueList2->m_vecValue1 = {5};
  source.m_pValueList3->m_vecValue3 = {6, 7};

  DeviceCapInfo copy(&source);
  EXPECT_NE(copy.m_pValueList2, source.m_pValueList2);
  EXPECT_EQ(copy.m_vecValueName, source.m_vecValueName);
  EXPECT_EQ(copy.m_lRange[7], 9);
  // Clear empties the record but leaves usable nested lists, not null pointers. The source keeps
  // its 5, 6 and 7 because the copy has lists of its own.
  copy.Clear();
  EXPECT_EQ(copy.m_nForm, 0u);
  EXPECT_TRUE(copy.m_vecValue.empty());
  EXPECT_EQ(copy.m_lRange[7], 0);
  ASSERT_NE(copy.m_pValueList2, nullptr);
  EXPECT_TRUE(copy.m_pValueList2->m_vecValue1.empty());
  EXPECT_EQ(source.m_pValueList2->m_vecValue1, std::vector<long>{5});
  EXPECT_EQ(source.m_pValueList3->m_vecValue3, (std::vector<long>{6, 7}));

  // A null source gives an empty record that still has its nested lists.
  DeviceCapInfo empty(nullptr);
  EXPECT_EQ(empty.m_nForm, 0u);
  EXPECT_NE(empty.m_pValueList3, nullptr);
}

TEST(DeviceCapMap, CopyOwnsItsRecordsAndFillsNullEntries) {
  DeviceCapMap source;
  source["AEMode"] = new DeviceCapInfo;
  source["AEMode"]->m_vecValue = {1, 2, 3};
  // A null entry must not stay null in the copy: it becomes a fresh record with form 0, so readers
  // of the copy can use it directly.
  source["Missing"] = nullptr;
  DeviceCapMap copy(source);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_NE(copy["AEMode"], source["AEMode"]);
  EXPECT_EQ(copy["AEMode"]->m_vecValue, (std::vector<long>{1, 2, 3}));
  ASSERT_NE(copy["Missing"], nullptr);
  EXPECT_EQ(copy["Missing"]->m_nForm, 0u);
  // The copy must still hold its three values after the source has been cleared.
  source.clear();
  EXPECT_EQ(copy["AEMode"]->m_vecValue.size(), 3u);
  copy.Copy(copy);  // copying onto itself keeps the records
  EXPECT_EQ(copy.size(), 2u);
}

}  // namespace
