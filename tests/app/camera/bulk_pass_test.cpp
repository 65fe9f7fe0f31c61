// Condition passes with bulk getting on: one property-list read fills the table's keys, the other
// keys are read one by one, and malformed replies leave the record as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "camera/bulk_getting_properties.h"
#include "property_camera_fixture.h"

namespace {

struct Entry {
  std::uint32_t size;
  std::uint16_t api, sub;
  std::vector<std::int32_t> values;
};

Entry Of(std::uint16_t api, std::uint16_t sub, std::initializer_list<std::int32_t> values) {
  return {static_cast<std::uint32_t>(8 + 4 * values.size()), api, sub, values};
}

class BulkPass : public PropertyCameraTest {
 protected:
  void SetUp() override {
    PropertyCameraTest::SetUp();
    services_.bulk = true;
    forwarder_.onProp = [this](const std::string& kind, long api, std::vector<long>& args) {
      if (kind != "Get" || api != 0x4281) return 0L;
      auto* list = reinterpret_cast<SDK_CameraPropList*>(args[0]);
      auto* out = static_cast<unsigned char*>(list->data);
      for (const Entry& e : reply_) {
        std::memcpy(out, &e.size, 4);
        std::memcpy(out + 4, &e.api, 2);
        std::memcpy(out + 6, &e.sub, 2);
        for (std::size_t i = 0; i < e.values.size(); ++i) std::memcpy(out + 8 + 4 * i, &e.values[i], 4);
        out += 8 + 4 * e.values.size();
      }
      list->count = count_ < 0 ? static_cast<long>(reply_.size()) : count_;
      return bulkResult_;
    };
  }
  std::vector<Entry> reply_;
  long count_ = -1;
  long bulkResult_ = 0;
};

TEST_F(BulkPass, OneBulkReadFillsTheTableKeysAndTheOthersAreReadOneByOne) {
  reply_ = {Of(0x1303, 0, {4}), Of(0x2106, 0, {2}), Of(0x1326, 0, {560})};
  Schedule({"AEMode", "Color", "Copyright", "Aperture"});
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x4281), 1);
  EXPECT_EQ(forwarder_.CountOf("GetAEMode"), 0);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2106), 0);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x4046), 1);  // Copyright is not in the list
  EXPECT_EQ(record.AEMode, 4);
  EXPECT_EQ(record.Color, 2);
  EXPECT_EQ(record.base.aperture, 560);
  EXPECT_EQ(record.ShadowToneStatus, -1);  // in the table, absent from the reply
  EXPECT_EQ(services_.conditionCopies, 1);
  EXPECT_TRUE(SameCameraCondition(record, Cached()));
}

TEST_F(BulkPass, AnEntryTheSdkSkippedLeavesTheRestOfTheReplyInUse) {
  // An image-size text the SDK does not know: counted, never written.
  reply_ = {Of(0x1303, 0, {4}), Of(0x2106, 0, {2})};
  count_ = 3;
  Schedule({"AEMode"});  // a scheduled pass keeps the cached mode unless the schedule polls it
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(record.AEMode, 4);
  EXPECT_EQ(record.Color, 2);
  EXPECT_EQ(record.ImageSizeStatus, -1);
}

struct FaultCase {
  const char* what;
  std::vector<Entry> reply;
  long count;
  bool used;  // the reply reached the record
};

TEST_F(BulkPass, MalformedRepliesLeaveTheRecordAsItWas) {
  const FaultCase cases[] = {
      {"an entry of size 8", {Of(0x2106, 0, {2}), {8, 0x1303, 0, {}}}, -1, false},
      {"a size past the end", {Of(0x2106, 0, {2}), {4000, 0x1303, 0, {1}}}, -1, false},
      {"a huge count", {Of(0x2106, 0, {2})}, 0x7fffffffffffffffL, true},
      {"no AEMode", {Of(0x2106, 0, {2})}, -1, true},
  };
  for (const FaultCase& c : cases) {
    reply_ = c.reply;
    count_ = c.count;
    KVCAMERA_CONDITION before = Cached();
    before.AEMode = 9;
    before.Color = 5;
    camera_->StoreCondition(before);
    KVCAMERA_CONDITION record;
    ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0) << c.what;
    EXPECT_EQ(record.Color, c.used ? 2 : 5) << c.what;
    EXPECT_EQ(record.AEMode, 9) << c.what;
    EXPECT_EQ(record.AEModeStatus, c.used ? -1 : before.AEModeStatus) << c.what;
  }
}

TEST_F(BulkPass, AFailedBulkReadKeepsTheCopiedValuesAndSkipsTheTableKeys) {
  bulkResult_ = -1;
  Schedule({"Color"});
  KVCAMERA_CONDITION before = Cached();
  before.Color = 5;
  camera_->StoreCondition(before);
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(record.Color, 5);
  EXPECT_EQ(forwarder_.CountOf("GetProp", 0x2106), 0);
  // The failure's error number is asked for at once, for the log.
  const auto calls = forwarder_.Calls();
  const auto bulkRead = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.api == 0x4281; });
  ASSERT_NE(bulkRead, calls.end());
  ASSERT_NE(bulkRead + 1, calls.end());
  EXPECT_EQ((bulkRead + 1)->method, "GetErrorNumber");
}

TEST_F(BulkPass, RegisteringTheListSendsTheTableCodes) {
  std::vector<std::uint16_t> sent;
  forwarder_.onProp = [&](const std::string& kind, long api, std::vector<long>& args) {
    if (kind == "Set" && api == 0x4280) {
      auto* list = reinterpret_cast<SDK_CameraPropList*>(args[0]);
      auto* codes = static_cast<std::uint16_t*>(list->data);
      sent.assign(codes, codes + list->count);
    }
    return 0L;
  };
  services_.bulk = false;
  EXPECT_TRUE(camera_->SetCameraPropList());
  EXPECT_TRUE(services_.bulk);
  ASSERT_EQ(sent.size(), 59u);
  EXPECT_EQ(sent.front(), 0x1313);
  forwarder_.onProp = [](const std::string&, long, std::vector<long>&) { return -1L; };
  EXPECT_FALSE(camera_->SetCameraPropList());
  EXPECT_FALSE(services_.bulk);
}

}  // namespace

namespace {

class CapsAfterPass : public BulkPass {
 protected:
  std::size_t CachedCaps() {
    KorvaneLRLockGuard caps(camera_->m_csCapsCache);
    return camera_->m_CapsCache.size();
  }
  bool Cached(const char* key) {
    KorvaneLRLockGuard caps(camera_->m_csCapsCache);
    return camera_->m_CapsCache.count(key) != 0;
  }
};

TEST_F(CapsAfterPass, AChangedExposureModeRebuildsTheCapabilityCache) {
  reply_ = {Of(0x1303, 0, {4})};
  Schedule({"AEMode"});
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(record.AEMode, 4);
  EXPECT_TRUE(Cached("AEMode"));
  EXPECT_GT(CachedCaps(), 10u);
}

TEST_F(CapsAfterPass, AModeChangeWhileANetworkCameraShootsKeepsTheCachedMode) {
  entries_.network = true;
  services_.wifi = true;
  forwarder_.SetValue("ReleaseStatus", 0x100);
  reply_ = {Of(0x1303, 0, {4})};
  Schedule({"AEMode"});
  KVCAMERA_CONDITION record;
  ASSERT_EQ(camera_->GetCameraCondition(&record, 0, 1, kRunningNone), 0);
  EXPECT_EQ(record.AEMode, -1);            // the cached mode
  EXPECT_FALSE(Cached("FilmSimulation"));  // no rebuild of the whole cache
}

}  // namespace
