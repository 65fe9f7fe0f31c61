// The newer families' own forms end to end, each module against its family's camera: how many card
// slots it formats and measures and which media-status categories it reads, how it decodes the
// focus map and on which property it keeps the crop zoom, and what its bulk property list gives
// for the image size and the tilt-shift lens status.
#include <cstring>
#include <memory>
#include <optional>
#include <algorithm>
#include <utility>
#include <vector>

#include "prop_list_records.h"
#include "command_behaviours.h"
#include "sdk_module/sdk_module_records.h"
#include "family_camera_fixture.h"

namespace {

using T = sim::ptp::DataType;
using V = std::vector<sim::PropValue>;
constexpr long kBadValue = 0x1002;  // public number of SDK errors 3 and 4
constexpr uint16_t kReset = 0xD17F, kCapacity = 0xD20D, kSlotStatus = 0xD211, kThirdSlotStatus = 0xD23F;
constexpr uint16_t kCropZoom16 = 0xD1C8, kCropZoom32 = 0xD1B3;

using Record = test_support::PropListRecord;

struct NewerRow : FamilyLink {
  bool threeSlots;                // format and capacity take slot 3 (0xD23F, the third group of 0xD20D)
  bool statusCategories3And4;     // the media status reads 0xD23F for categories 3 and 4
  std::vector<long> focusRecord;  // the camera's 0xFF 0xFF 0x80 0x00 0x7F as the family decodes it
  uint16_t cropZoom;              // the crop zoom's property: 16 bits on 0xD1C8, else 32 on 0xD1B3
  const char* sizeText;           // the camera's size text; nullptr: sized by 0xD03A = 2 and 0xD03B = 2
  Record listedSize;              // the bulk list's image-size record for it
  bool listsLensStatus;           // the bulk list has the tilt-shift lens status (0x227F)
};
void PrintTo(const NewerRow& row, std::ostream* os) { PrintFamilyLink(row, os); }

class NewerFamilies : public FamilyCameraTest<NewerRow> {
 protected:
  void Configure(sim::CameraConfig& config) override {
    FamilyCameraTest::Configure(config);
    // A camera that could format a third card: what the module offers is its own rule.
    sim::ReplaceProperty(config.properties,
                         sim::PropertyModel::Integer(kReset, T::UInt16, true, 0)
                             .Enumeration(V{int64_t{0}, int64_t{2}, int64_t{4}, int64_t{5}, int64_t{6}, int64_t{8}}));
    sim::ReplaceProperty(
        config.properties,
        sim::PropertyModel::Text(kCapacity, false, "250,65536,120000,9,100,32768,60000,10,300,16384,90000,11"));
  }
  void Prepare(sim::Camera& camera) override {
    behaviours_ = sim::commands::CommandBehaviours::Install(camera);
    writes_ = PropertyWrites::Install(camera);
  }
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    ASSERT_NO_FATAL_FAILURE(OpenCamera(app_->Reference()));
  }

  static int64_t A(const void* p) { return reinterpret_cast<int64_t>(p); }
  ErrorPair Error() const { return LastError(api_, handle_); }
  std::vector<long> Caps(long code) {
    std::vector<long> values(16, -7);
    long count = static_cast<long>(values.size());
    if (api_.CapProp(handle_, code, 2, A(&count), A(values.data())) != 0) return {-1};
    values.resize(std::max(0L, count));
    return values;
  }
  std::vector<Record> ReadList(std::vector<uint16_t> apis) {
    SDK_CameraPropList selection{0, static_cast<long>(apis.size()), apis.data()};
    EXPECT_EQ(api_.SetProp(handle_, 0x4280, 1, A(&selection)), 0) << Error();
    std::vector<uint8_t> area(1 << 14, 0);
    SDK_CameraPropList list{static_cast<long>(area.size()), -1, area.data()};
    EXPECT_EQ(api_.GetProp(handle_, 0x4281, 1, A(&list)), 0) << Error();
    return test_support::ParsePropListRecords(area, static_cast<size_t>(std::max(list.count, 0L)));
  }

  std::shared_ptr<sim::commands::CommandBehaviours> behaviours_;
  std::shared_ptr<PropertyWrites> writes_;
};

TEST_P(NewerFamilies, CardSlotsAndMediaStatusCategories) {
  const bool three = GetParam().threeSlots;
  EXPECT_EQ(Caps(0x4079), three ? (std::vector<long>{1, 2, 3}) : (std::vector<long>{1, 2}));

  long values[4] = {-1, -1, -1, -1};
  EXPECT_EQ(api_.GetProp(handle_, 0x4068, 5, 3L, A(&values[0]), A(&values[1]), A(&values[2]), A(&values[3])),
            three ? 0 : -1);
  if (three)
    EXPECT_EQ(values[0], 300);  // the third group of the capacity text
  else
    EXPECT_EQ(Error(), (ErrorPair{0x4068, kBadValue}));

  writes_->Take();
  const long formatted = api_.SetProp(handle_, 0x4064, 1, 3L);
  const std::vector<PropertyWrites::Write> sent = writes_->Take();
  if (three) {
    EXPECT_TRUE(std::count(sent.begin(), sent.end(), PropertyWrites::Write{kReset, 2, 8}));
  } else {
    EXPECT_EQ(formatted, -1);
    EXPECT_EQ(Error(), (ErrorPair{0x4064, kBadValue}));
    EXPECT_FALSE(std::count_if(sent.begin(), sent.end(), [](const auto& w) { return w.code == kReset; }));
  }

  ASSERT_TRUE(camera_->set_property_value(kSlotStatus, int64_t{0x0201}));
  ASSERT_TRUE(camera_->set_property_value(kThirdSlotStatus, int64_t{0x0503}));
  for (long category : {1L, 2L, 3L, 4L}) {
    long status = -9;
    const bool read = category <= 2 || GetParam().statusCategories3And4;
    EXPECT_EQ(api_.GetProp(handle_, 0x4070, 2, category, A(&status)), read ? 0 : -1) << category;
    const long expected[] = {1, 2, 3, 5};
    if (read)
      EXPECT_EQ(status, expected[category - 1]) << category;
    else
      EXPECT_EQ(Error(), (ErrorPair{0x4070, kBadValue})) << category;
  }
}

TEST_P(NewerFamilies, FocusMapAndCropZoom) {
  std::vector<long> map(10, 99);
  long count = 2;
  EXPECT_EQ(api_.GetProp(handle_, 0x3556, 2, A(&count), A(map.data())), 0) << Error();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(std::vector<long>(map.begin(), map.begin() + 5), GetParam().focusRecord);
  EXPECT_EQ(map[5], 99);

  writes_->Take();
  EXPECT_EQ(api_.SetProp(handle_, 0x2270, 1, 20L), 0) << Error();
  const size_t bytes = GetParam().cropZoom == kCropZoom16 ? 2 : 4;
  EXPECT_EQ(writes_->Take(), (std::vector<PropertyWrites::Write>{{GetParam().cropZoom, bytes, 20}}));
  EXPECT_EQ(camera_->property_value(GetParam().cropZoom), sim::PropValue(int64_t{20}));
  long zoom = 0;
  EXPECT_EQ(api_.GetProp(handle_, 0x2271, 1, A(&zoom)), 0) << Error();
  EXPECT_EQ(zoom, 20);
}

TEST_P(NewerFamilies, BulkListImageSizeAndLensStatus) {
  const NewerRow& row = GetParam();
  if (row.sizeText) {
    ASSERT_TRUE(camera_->set_property_value(sim::families::kImageSizeText, std::string(row.sizeText)));
  } else {
    ASSERT_TRUE(camera_->set_property_value(0xD03A, int64_t{2}));
    ASSERT_TRUE(camera_->set_property_value(0xD03B, int64_t{2}));
  }
  EXPECT_EQ(ReadList({0x2102}), std::vector<Record>{row.listedSize});
  const std::vector<Record> lens = ReadList({0x227F});
  if (row.listsLensStatus)
    EXPECT_EQ(lens, (std::vector<Record>{{0x227F, 0, {0, 0, 0}}}));
  else
    EXPECT_TRUE(lens.empty()) << ::testing::PrintToString(lens);
}

const std::vector<long> kSigned{-1, -1, -128, 0, 127};
const std::vector<long> kUnsigned{-1, 255, 128, 0, 127};
const NewerRow kRows[] = {
    {{"KV0014"}, false, false, kSigned, kCropZoom32, "4992x3328", {0x2102, 0, {4}}, false},
    {{"KV0014", Link::Usb}, false, false, kSigned, kCropZoom32, "4992x3328", {0x2102, 0, {4}}, false},
    {{"KV0015"}, true, true, kSigned, kCropZoom32, "4992x4000", {0x2102, 0, {20}}, false},
    {{"KV0016"}, false, true, kSigned, kCropZoom32, "4992x4000", {0x2102, 0, {20}}, false},
    {{"KV0017"}, false, true, kSigned, kCropZoom32, "4992x3328", {0x2102, 0, {4}}, false},
    {{"KV0017", Link::Usb}, false, true, kSigned, kCropZoom32, "4992x3328", {0x2102, 0, {4}}, false},
    {{"KV0018"}, true, true, kSigned, kCropZoom32, "9552x6368", {0x2102, 0, {7}}, true},
    {{"KV0019"}, true, true, kSigned, kCropZoom32, "9552x6368", {0x2102, 0, {7}}, true},
    {{"KV0020"}, true, true, kSigned, kCropZoom32, "4992x3328", {0x2102, 0, {4}}, true},
    {{"KV0021"}, true, true, kUnsigned, kCropZoom16, nullptr, {0x2102, 11, {6}}, true},
    {{"KV0021", Link::Usb}, true, true, kUnsigned, kCropZoom16, nullptr, {0x2102, 11, {6}}, true},
    {{"KV0022"}, true, true, kSigned, kCropZoom32, "9552x6368", {0x2102, 0, {7}}, true},
};
INSTANTIATE_TEST_SUITE_P(Families, NewerFamilies, ::testing::ValuesIn(kRows), FamilyRowName<NewerRow>);

}  // namespace
