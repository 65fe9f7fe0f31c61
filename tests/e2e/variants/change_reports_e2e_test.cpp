// The families' change reports and reset expansions end to end: the camera announces changes and
// resets in its change report, the front's polling hands them to the family's module, and the
// records and the values read again are the family's own. The camera holds every property the
// reference module reads or reports, so what differs comes from the module's tables alone.
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "command_behaviours.h"
#include "family_camera_fixture.h"
#include "zsdk/zsdk.h"

namespace {

constexpr uint16_t kReset = 0xD17F;
constexpr int64_t kSetupReset = 5, kMenuReset = 4;
constexpr uint16_t kImageSize = 0x5003;

struct ReportRow : FamilyLink {
  std::set<long> reported;  // of the getters 0x2204, 0x2206, 0x4113, 0x4042 and 0x2102
  size_t setupReads, menuReads;  // values a setup and a menu reset read again
  // The camera's size text when its size change (0x5003) is announced too; "": the camera has none.
  const char* imageSize = nullptr;
};
void PrintTo(const ReportRow& row, std::ostream* os) { PrintFamilyLink(row, os); }

class ChangeReports : public FamilyCameraTest<ReportRow> {
 protected:
  void Configure(sim::CameraConfig& config) override {
    FamilyCameraTest::Configure(config);
    // Everything the reference resets or reports beyond this family's own camera.
    const uint32_t ownProductId = config.usb_product_id;
    sim::families::AddFamilyProperties(config, 22);
    config.usb_product_id = ownProductId;
    const char* size = GetParam().imageSize;
    if (size && *size) sim::ReplaceProperty(config.properties, sim::PropertyModel::Text(kImageSize, true, size));
  }
  void Prepare(sim::Camera& camera) override {
    behaviours_ = sim::commands::CommandBehaviours::Install(camera);
    EmptyCards(camera);
    reads_ = PropertyReads::Install(camera);
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    BindExport(getBufferCapacity_, "ZSDK_GetBufferCapacity");
    BindExport(getChangedProperty_, "ZSDK_GetChangedProperty");
    // As the camera access bundle starts the front: the older models are offered too.
    ASSERT_NO_FATAL_FAILURE(OpenCamera(app_->Reference()));
  }

  // One polling pass: the change report read into the front's store. The codes read in it.
  std::set<uint16_t> Pass() {
    reads_->Take();
    long shot = 0, total = 0;
    EXPECT_EQ(getBufferCapacity_(handle_, &shot, &total), 0) << LastError(api_, handle_);
    return reads_->Take();
  }
  std::set<long> Reported() {
    auto block = std::make_unique<ZSDK_CHANGEDPROPERTY>();
    EXPECT_EQ(getChangedProperty_(handle_, block.get()), 0) << LastError(api_, handle_);
    std::set<long> codes;
    for (int i = 0; i < block->count; ++i) codes.insert(long{block->records[i].apiCode});
    return codes;
  }
  // The values a reset notice makes the module read again, beyond what a plain pass reads.
  std::set<uint16_t> ReadAgainAfter(int64_t reset) {
    const std::set<uint16_t> plain = Pass();
    behaviours_->announce(kReset, static_cast<uint32_t>(reset));
    std::set<uint16_t> read = Pass();
    for (uint16_t code : plain) read.erase(code);
    Reported();
    return read;
  }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  std::shared_ptr<PropertyReads> reads_;
  long (*getBufferCapacity_)(Handle, long*, long*) = nullptr;
  long (*getChangedProperty_)(Handle, ZSDK_CHANGEDPROPERTY*) = nullptr;
};

TEST_P(ChangeReports, ReportsTheChangesItsTableConverts) {
  for (uint16_t code : {0xD02A, 0xD02B, 0xD02C, 0xD02D, 0xD395, 0xD16D, 0xD306}) behaviours_->announce(code, 1);
  if (GetParam().imageSize) behaviours_->announce(kImageSize, 0);
  Pass();
  std::set<long> reported = Reported();
  const std::set<long> watched{0x2204, 0x2206, 0x4113, 0x4042, 0x2102};
  std::erase_if(reported, [&](long api) { return !watched.count(api); });
  EXPECT_EQ(reported, GetParam().reported);
}

TEST_P(ChangeReports, SetupResetReadsTheFamilysRowsAgain) {
  const std::set<uint16_t> read = ReadAgainAfter(kSetupReset);
  EXPECT_EQ(read.size(), GetParam().setupReads);
  EXPECT_EQ(read.count(0xD306), GetParam().setupReads == 27 ? 1u : 0u);
}

TEST_P(ChangeReports, MenuResetReadsTheFamilysRowsAgain) {
  const std::set<uint16_t> read = ReadAgainAfter(kMenuReset);
  EXPECT_EQ(read.size(), GetParam().menuReads);
  for (uint16_t code : {0xD02A, 0xD02B, 0xD02C, 0xD02D})
    EXPECT_EQ(read.count(code), GetParam().menuReads == 43 ? 1u : 0u) << std::hex << code;
}

// A setup reset has 33 rows (27 values and 6 texts) or 32 without 0xD306; a menu reset 49 rows
// (43 values, 6 texts) or KV0001's 44 without 0xD02A-0xD02D and the text 0xD395. KV0021 has no
// row for a size change.
const ReportRow kRows[] = {
    {{"KV0001"}, {}, 26, 39},
    {{"KV0012"}, {0x2204, 0x2206, 0x4113}, 26, 43},
    {{"KV0013"}, {0x2204, 0x2206, 0x4113, 0x4042}, 27, 43},
    {{"KV0021"}, {0x2204, 0x2206, 0x4113, 0x4042}, 27, 43, ""},
    {{"KV0022"}, {0x2204, 0x2206, 0x4113, 0x4042, 0x2102}, 27, 43, "4000x2664"},
};
INSTANTIATE_TEST_SUITE_P(Families, ChangeReports, ::testing::ValuesIn(kRows), FamilyRowName<ReportRow>);

}  // namespace
