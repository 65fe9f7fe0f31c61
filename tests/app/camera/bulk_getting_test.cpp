// Bulk property getting: the request, the parse of a reply and its spread into the record.
#include "camera/bulk_getting_properties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "camera/kv_camera_condition.h"

namespace {

// A reply area as the SDK leaves it: entries back to back, the rest zero.
class Reply {
 public:
  Reply() : bytes_(CKVCameraBulkGettingProperties::ReplyBufferSize(), 0) {}
  Reply& Entry(std::uint16_t api, std::uint16_t sub, std::initializer_list<std::int32_t> values) {
    return Raw(static_cast<std::uint32_t>(8 + 4 * values.size()), api, sub, values);
  }
  Reply& Raw(std::uint32_t size, std::uint16_t api, std::uint16_t sub, std::initializer_list<std::int32_t> values) {
    Put(size);
    Put(api);
    Put(sub);
    for (std::int32_t v : values) Put(v);
    ++entries_;
    return *this;
  }
  SDK_CameraPropList List(long count = -1) { return {0, count < 0 ? entries_ : count, bytes_.data()}; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  template <class T>
  void Put(T v) {
    std::memcpy(bytes_.data() + at_, &v, sizeof v);
    at_ += sizeof v;
  }
  std::vector<unsigned char> bytes_;
  std::size_t at_ = 0;
  long entries_ = 0;
};

KVCAMERA_CONDITION Blank() {
  KVCAMERA_CONDITION r;
  ClearCameraCondition(r);
  return r;
}

TEST(BulkGettingRequest, ListsTheTableCodesAndItsLargestReply) {
  EXPECT_EQ(BulkGettingPropList().size(), 59u);
  EXPECT_EQ(CKVCameraBulkGettingProperties::CalcMaxSize(), 804u);
  EXPECT_EQ(CKVCameraBulkGettingProperties::ReplyBufferSize(), kCameraPropListDataArea);

  SDK_CameraPropList list{0, 0, nullptr};
  CKVCameraBulkGettingProperties::CreateCameraPropList(&list);
  EXPECT_EQ(list.count, 59);
  EXPECT_EQ(list.size, 118);
  std::vector<std::uint16_t> codes(list.count);
  list.data = codes.data();
  CKVCameraBulkGettingProperties::CreateCameraPropList(&list);
  EXPECT_EQ(codes.front(), 0x1313);
  EXPECT_EQ(codes[12], 0x216e);
  EXPECT_EQ(codes.back(), 0x429b);

  BulkGettingPropInfo info;
  ASSERT_TRUE(GetBulkGettingPropInfo("FocusAreaCustom", &info));
  EXPECT_EQ(info.apiCode, 0x2289);
  EXPECT_EQ(info.subCodes, (std::map<std::uint16_t, std::int64_t>{{7, 2}, {8, 2}, {9, 2}}));
  EXPECT_FALSE(CKVCameraBulkGettingProperties::IsExistProperty("Battery"));
}

TEST(BulkGettingParse, FillsPresentKeysAndMarksAbsentOnes) {
  Reply good;
  good.Entry(0x1306, 0, {0x1234, 1})
      .Entry(0x2206, 0, {10, 20, 3})
      .Entry(0x2204, 0, {0x8002})
      .Entry(0x2305, 5, {-3})
      .Entry(0x2305, 6, {4})
      .Entry(0x216e, 2, {7})
      .Entry(0x2289, 8, {11, 12})
      .Entry(0x2289, 9, {13, 14})
      .Entry(0x1316, 0, {200, 99});  // longer than asked: cut
  CKVCameraBulkGettingProperties bulk;
  ASSERT_TRUE(bulk.AnalyzeCameraPropList(good.List(), good.Size()));
  ASSERT_EQ(bulk.Items().size(), 9u);

  KVCAMERA_CONDITION r = Blank();
  r.AEMode = 3;
  r.FocusAreaStatus[3] = 42;
  bulk.GetCameraCondition(&r);
  EXPECT_EQ(r.base.shutterSpeed, 0x1234);
  EXPECT_EQ(r.base.shutterSpeedExtension, 1);
  EXPECT_EQ(r.base.shutterSpeedResult, 0);
  EXPECT_EQ(r.FocusArea[0].value[0], 10);
  EXPECT_EQ(r.FocusArea[0].value[2], 3);
  EXPECT_EQ(r.FocusAreaStatus[0], 0);
  for (int i : {1, 2, 4}) EXPECT_EQ(r.FocusAreaStatus[i], -1);
  EXPECT_EQ(r.FocusAreaStatus[3], 42);
  EXPECT_EQ(r.AFMode[0], 0x8002);
  EXPECT_EQ(r.AFModeStatus[0], 0);
  EXPECT_EQ(r.AFModeStatus[4], -1);
  EXPECT_EQ(r.WBTune.red, -3);
  EXPECT_EQ(r.WBTune.blue, 4);
  EXPECT_EQ(r.WBTuneStatus, 0);
  EXPECT_EQ(r.CommandDialStatus.value[1], 7);
  EXPECT_EQ(r.CommandDialStatusStatus, -1);   // sub-code 4 is missing and decides
  EXPECT_EQ(r.FocusAreaCustomStatus[0], -1);  // missing 7, then 8 and 9 present
  EXPECT_EQ(r.FocusAreaCustomStatus[1], 0);
  EXPECT_EQ(r.FocusAreaCustom.value[5], 14);
  EXPECT_EQ(r.DynamicRange, 200);
  EXPECT_EQ(r.DynamicRangeStatus, 0);
  EXPECT_EQ(r.AEModeStatus, -1);  // absent: status -1, copied value kept
  EXPECT_EQ(r.AEMode, 3);
  EXPECT_EQ(r.base.whiteBalanceModeResult, -1);
}

// The custom zones are filled in sub-code order 7, 8, 9, and a missing one marks all three unread:
// so a missing 9 leaves none read, while a missing 7 is overwritten by the two after it.
TEST(BulkGettingParse, AMissingCustomZoneSubCodeMarksTheZonesInSubCodeOrder) {
  const struct {
    const char* name;
    std::vector<std::uint16_t> present;
    int statuses[3];
  } cases[] = {
      {"all three", {7, 8, 9}, {0, 0, 0}},
      {"9 missing", {7, 8}, {-1, -1, -1}},
      {"8 missing", {7, 9}, {-1, -1, 0}},
      {"7 missing", {8, 9}, {-1, 0, 0}},
      {"none", {}, {-1, -1, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reply reply;
    for (std::uint16_t sub : c.present) reply.Entry(0x2289, sub, {sub * 10, sub * 10 + 1});
    CKVCameraBulkGettingProperties bulk;
    ASSERT_TRUE(bulk.AnalyzeCameraPropList(reply.List(), reply.Size()));
    KVCAMERA_CONDITION r = Blank();
    bulk.GetCameraCondition(&r);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(r.FocusAreaCustomStatus[k], c.statuses[k]) << "zone " << k + 1;
    if (c.statuses[2] == 0) {
      EXPECT_EQ(r.FocusAreaCustom.value[5], 91);
    }
  }
}

TEST(BulkGettingParse, ShortDataLeavesMissingValuesZero) {
  Reply reply;
  reply.Raw(10, 0x2206, 0, {0x00050004});  // two data bytes of the three values
  CKVCameraBulkGettingProperties bulk;
  ASSERT_TRUE(bulk.AnalyzeCameraPropList(reply.List(), reply.Size()));
  KVCAMERA_CONDITION r = Blank();
  bulk.GetCameraCondition(&r);
  EXPECT_EQ(r.FocusAreaStatus[0], 0);
  EXPECT_EQ(r.FocusArea[0].value[0], 0);
  EXPECT_EQ(r.FocusArea[0].value[1], 0);
}

struct ParseCase {
  const char* what;
  std::uint32_t badSize;  // 0: no bad entry
  long count;             // -1: the entries written
  bool ok;
  std::size_t items;
};

TEST(BulkGettingParse, ChecksEveryEntryAgainstTheBuffer) {
  const ParseCase cases[] = {
      {"no entries", 0, 0, true, 0},
      {"an entry of size 8", 8, -1, false, 0},
      {"an entry of size 5", 5, -1, false, 0},
      {"a size past the end", 4000, -1, false, 0},
      {"a size of 2^31 + 8", 0x80000008u, -1, false, 0},
      {"a huge count over zeroed space", 0, 0x7fffffffffffffffL, true, 2},
      {"a count above the entries written (a skipped entry)", 0, 3, true, 2},
      {"a negative count", 0, -5, true, 0},
  };
  for (const ParseCase& c : cases) {
    Reply reply;
    reply.Entry(0x1303, 0, {2}).Entry(0x1313, 0, {400});
    if (c.badSize) reply.Raw(c.badSize, 0x2102, 0, {1});
    SDK_CameraPropList list = reply.List(c.count);
    if (c.count == -5) list.count = -5;
    CKVCameraBulkGettingProperties bulk;
    EXPECT_EQ(bulk.AnalyzeCameraPropList(list, reply.Size()), c.ok) << c.what;
    EXPECT_EQ(bulk.Items().size(), c.ok ? c.items : 0u) << c.what;
  }
}

TEST(BulkGettingParse, AFullBufferEndsTheListAtItsEnd) {
  std::vector<unsigned char> bytes(24, 0);
  const std::uint32_t size = 12;
  const std::uint16_t code = 0x1303;
  for (int i = 0; i < 2; ++i) {
    std::memcpy(bytes.data() + 12 * i, &size, 4);
    std::memcpy(bytes.data() + 12 * i + 4, &code, 2);
  }
  CKVCameraBulkGettingProperties bulk;
  EXPECT_TRUE(bulk.AnalyzeCameraPropList({0, 5, bytes.data()}, bytes.size()));
  EXPECT_EQ(bulk.Items().size(), 2u);
  // A header cut by the end of the buffer is malformed.
  EXPECT_FALSE(bulk.AnalyzeCameraPropList({0, 3, bytes.data()}, bytes.size() - 10));
}

TEST(BulkGettingItem, CopiesReferToTheHoldersData) {
  Reply reply;
  reply.Entry(0x2305, 6, {9}).Entry(0x2305, 5, {8});
  CKVCameraBulkGettingProperties bulk;
  ASSERT_TRUE(bulk.AnalyzeCameraPropList(reply.List(), reply.Size()));
  BulkGettingItem item;
  ASSERT_TRUE(bulk.GetItem(&item, 0x2305, std::nullopt));
  EXPECT_EQ(item.subCode, 6);
  ASSERT_TRUE(bulk.GetItem(&item, 0x2305, 5));
  long v = 0;
  item.GetValue(&v, 1);
  EXPECT_EQ(v, 8);
  EXPECT_EQ(item.data, bulk.Items()[1].data);
  EXPECT_FALSE(bulk.GetItem(nullptr, 0x2305, 7));
}

}  // namespace
