// Custom settings sets written and read through ZAMOAPI.bundle against the simulated camera.
#include <cstring>
#include <mutex>

#include "front_camera_fixture.h"

namespace {

constexpr int kParameters = 29;
// Set and live property of each block entry, in block order.
constexpr uint16_t kSetProperty[kParameters] = {0xD18E, 0xD18F, 0xD190, 0xD191, 0xD192, 0xD193, 0xD194, 0xD195,
                                                0xD196, 0xD197, 0xD198, 0xD199, 0xD19A, 0xD19B, 0xD19C, 0xD19D,
                                                0xD19E, 0xD19F, 0xD1A0, 0xD1A1, 0xD1A2, 0xD1A3, 0xD1A4, 0xD1A6,
                                                0xD1A7, 0xD1A8, 0xD1A9, 0xD1AA, 0xD1AB};
constexpr uint16_t kLiveProperty[kParameters] = {0xD1A5, 0xD018, 0xD007, 0xD02E, 0xD001, 0xD104, 0xD031, 0xD023,
                                                 0xD029, 0xD030, 0xD189, 0x5005, 0xD00B, 0xD00C, 0xD017, 0xD320,
                                                 0xD321, 0xD008, 0x5015, 0xD01C, 0xD032, 0xD34D, 0xD00A, 0xD1C7,
                                                 0xD03A, 0xD03B, 0xD1CC, 0xD1CD, 0xD1CF};
constexpr bool kSigned[kParameters] = {false, false, false, false, false, true,  true,  false, false, false,
                                       false, false, true,  true,  false, true,  true,  true,  true,  false,
                                       true,  false, false, false, false, false, false, false, false};

class CustomSettings : public FrontCameraTest {
 protected:
  // Builds the camera; without the combined image-size code the camera lacks 0xD18E and 0xD1A5.
  void Start(bool combinedImageSize) {
    combined_ = combinedImageSize;
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    BindExport(set_, "ZSDK_SetCustomSettingParameter");
    BindExport(get_, "ZSDK_GetCustomSettingParameter");
    ASSERT_NO_FATAL_FAILURE(OpenCamera());
  }

  void Configure(sim::CameraConfig& config) override {
    using sim::PropertyModel;
    using T = sim::ptp::DataType;
    auto& p = config.properties;
    p.push_back(PropertyModel::Integer(0xD18C, T::UInt16, true, 0));
    p.push_back(PropertyModel::Text(0xD18D, true, "OLD"));
    for (int i = 0; i < kParameters; ++i) {
      const T type = kSigned[i] ? T::Int16 : T::UInt16;
      if (combined_ || i != 0) {
        p.push_back(PropertyModel::Integer(kSetProperty[i], type, true, 0));
        p.push_back(PropertyModel::Integer(kLiveProperty[i], type, true, 0));
      }
    }
  }

  void Prepare(sim::Camera& camera) override {
    for (uint16_t code : {uint16_t{0xD1A8}, uint16_t{0xD03A}, uint16_t{0xD03B}})
      camera.set_property_behaviour(code, {[this, code](sim::CameraState&, sim::PropertyModel&, sim::PropValue& v) {
                                             std::lock_guard<std::mutex> hold(lock_);
                                             writes_.push_back({code, std::get<int64_t>(v)});
                                             return sim::ptp::rc::OK;
                                           },
                                           nullptr});
  }

  int64_t Value(uint16_t code) {
    auto v = camera_->property_value(code);
    return v && std::holds_alternative<int64_t>(*v) ? std::get<int64_t>(*v) : -9999;
  }

  std::vector<std::pair<uint16_t, int64_t>> Writes() {
    std::lock_guard<std::mutex> hold(lock_);
    return writes_;
  }

  static void NumberedBlock(long (&block)[kParameters]) {
    for (int i = 0; i < kParameters; ++i) block[i] = kSigned[i] ? -(i + 1) : i + 1;
  }

  long (*set_)(Handle, long, const char*, long*, long*) = nullptr;
  long (*get_)(Handle, long, char*, long*, long*) = nullptr;
  bool combined_ = true;
  std::mutex lock_;
  std::vector<std::pair<uint16_t, int64_t>> writes_;
};

TEST_P(CustomSettings, SetThreeAndTheLiveSettingsGiveFiftyEightResults) {
  Start(true);
  long block[kParameters];
  NumberedBlock(block);
  long results[58];
  std::memset(results, 0x5A, sizeof results);
  ASSERT_EQ(set_(handle_, 0x8003, "PORTRAIT", block, results), 0) << LastError(api_, handle_);
  for (long r : results) EXPECT_EQ(r, 0);
  EXPECT_EQ(Value(0xD18C), 3);
  EXPECT_EQ(camera_->property_value(0xD18D), sim::PropValue(std::string("PORTRAIT")));
  for (int i = 0; i < kParameters; ++i) {
    EXPECT_EQ(Value(kSetProperty[i]), block[i]) << std::hex << kSetProperty[i];
    EXPECT_EQ(Value(kLiveProperty[i]), block[i]) << std::hex << kLiveProperty[i];
  }

  long back[kParameters] = {};
  char name[256];
  long readResults[kParameters];
  ASSERT_EQ(get_(handle_, 3, name, back, readResults), 0) << LastError(api_, handle_);
  EXPECT_STREQ(name, "PORTRAIT");
  for (int i = 0; i < kParameters; ++i) {
    EXPECT_EQ(readResults[i], 0) << i;
    EXPECT_EQ(back[i], block[i]) << i;
  }
}

TEST_P(CustomSettings, LiveSettingsOnlyLeaveTheStoredSetAlone) {
  Start(true);
  long block[kParameters];
  NumberedBlock(block);
  long results[58];
  std::memset(results, 0x5A, sizeof results);
  ASSERT_EQ(set_(handle_, 0x8000, "IGNORED", block, results), 0) << LastError(api_, handle_);
  for (int i = 0; i < 58; ++i) EXPECT_EQ(results[i], 0) << i;
  EXPECT_EQ(Value(0xD18C), 0);
  EXPECT_EQ(camera_->property_value(0xD18D), sim::PropValue(std::string("OLD")));
  for (int i = 0; i < kParameters; ++i) {
    EXPECT_EQ(Value(kSetProperty[i]), 0) << std::hex << kSetProperty[i];
    EXPECT_EQ(Value(kLiveProperty[i]), block[i]) << std::hex << kLiveProperty[i];
  }
}

TEST_P(CustomSettings, SelectorsAndArgumentsAreCheckedBeforeTheCamera) {
  Start(true);
  long block[kParameters] = {}, results[58] = {};
  char name[256];
  for (long selector : {0L, 8L}) {
    EXPECT_EQ(set_(handle_, selector, "X", block, results), -1) << selector;
    EXPECT_EQ(LastError(api_, handle_).number, 0x1002);
  }
  for (long selector : {0L, 9L, 0x8000L}) {
    EXPECT_EQ(get_(handle_, selector, name, block, results), -1) << selector;
    EXPECT_EQ(LastError(api_, handle_).number, 0x1002);
  }
  EXPECT_EQ(set_(handle_, 1, nullptr, block, results), -1);
  EXPECT_EQ(get_(handle_, 1, name, block, nullptr), -1);
  EXPECT_EQ(Value(0xD18C), 0);
}

TEST_P(CustomSettings, WithoutTheCombinedCodeTheImageSizeGoesApart) {
  Start(false);
  long block[kParameters];
  NumberedBlock(block);
  block[0] = 17;  // size 1, aspect 3
  long results[58];
  ASSERT_EQ(set_(handle_, 0x8002, "WIDE", block, results), 0) << LastError(api_, handle_);
  EXPECT_EQ(results[0], 0);
  EXPECT_EQ(results[29], 0);
  const std::vector<std::pair<uint16_t, int64_t>> writes = Writes();
  ASSERT_GE(writes.size(), 5u);
  // The fallback first, then the explicit aspect and size entries of the same block.
  EXPECT_EQ(writes[0], (std::pair<uint16_t, int64_t>{0xD1A8, 1}));
  EXPECT_EQ(writes[1], (std::pair<uint16_t, int64_t>{0xD1A8, block[25]}));
  EXPECT_EQ(writes[2], (std::pair<uint16_t, int64_t>{0xD03A, 3}));
  EXPECT_EQ(writes[3], (std::pair<uint16_t, int64_t>{0xD03B, 1}));

  // Reading: the stored still-image size 2 reads as the first code of its row.
  camera_->set_property_value(0xD1A8, int64_t{2});
  long back[kParameters] = {};
  char name[256];
  long readResults[kParameters];
  ASSERT_EQ(get_(handle_, 2, name, back, readResults), 0) << LastError(api_, handle_);
  EXPECT_EQ(readResults[0], 0);
  EXPECT_EQ(back[0], 24);
  camera_->set_property_value(0xD1A8, int64_t{5});
  back[0] = -1;
  ASSERT_EQ(get_(handle_, 2, name, back, readResults), 0) << LastError(api_, handle_);
  EXPECT_EQ(readResults[0], 19);
  EXPECT_EQ(back[1], block[1]);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, CustomSettings, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
