// ZSDK_GetDeviceInfoEx through ZAMOAPI.bundle against the simulated camera, on the network and on
// USB: the record as ZSDK_GetDeviceInfo fills it, the count alone, the list within the caller's
// room, and fewer codes from a camera that supports fewer properties.
#include <algorithm>
#include <cstring>

#include "devinfo/api_code_list.h"
#include "front_camera_fixture.h"
#include "params/device_information.h"
#include "common/prop_api_table.h"

namespace {

using front::devinfo::kNoOperation;
using front::devinfo::kNoProperty;
using front::devinfo::t_operationApiCnv;
using front::devinfo::t_propApiCnv;

using DeviceInformation = ZSDK_DeviceInformation;

// Holds the extended device-information export against what the simulated camera itself supports.
// The expected codes are worked out from the camera's state and the two conversion tables, then
// compared with the count and list that come back through the bound function pointer. The camera's
// properties are fixed before the links start, and each case opens the camera before its first
// call. A second suite derives from the first and runs with a smaller property set, so the same
// comparison must give a shorter list.
constexpr long kPublicBadArgument = 0x1002;
// Fills slots and counts before a call. The listed codes are positive, so a slot that still holds
// -7 was not written.
constexpr long kUntouched = -7;

// The camera's own view of what it supports: the rows its DeviceInfo lets count, in table order.
std::vector<long> ExpectedCodes(sim::Camera& camera) {
  // Both lists leave one with_state call as copies, so the table walk below works on values taken
  // at the same moment.
  auto [properties, operations] = camera.with_state(
      [](sim::CameraState& s) { return std::make_pair(s.properties.codes(), s.operations_supported); });
  auto has = [](const std::vector<uint16_t>& list, uint16_t code) {
    return std::find(list.begin(), list.end(), code) != list.end();
  };
  std::vector<long> codes;
  for (size_t i = 0; i < t_propApiCnv.size; ++i) {
    const auto& row = t_propApiCnv.rows[i];
    // A row marked kNoProperty needs no particular property, yet it still counts only when the
    // camera reports at least one. With an empty property list no row of this table is added.
    if (!properties.empty() && (row.property == kNoProperty || has(properties, row.property))) codes.push_back(row.apiCode);
  }
  // Operation codes follow the property codes and obey the same rule. The tests compare whole
  // vectors, so the order of the two loops matters as much as their content.
  for (const auto& row : t_operationApiCnv)
    if (!operations.empty() && (row.operation == kNoOperation || has(operations, row.operation)))
      codes.push_back(row.apiCode);
  return codes;
}

class DeviceInfoEx : public FrontCameraTest {
 protected:
  void Configure(sim::CameraConfig& config) override {
    using T = sim::ptp::DataType;
    config.properties.push_back(sim::PropertyModel::Integer(0xD153, T::UInt16, false, 0x0120));
    // The first test expects this text back in strDeviceName.
    config.properties.push_back(sim::PropertyModel::Text(0xD20B, true, "KV22-NAME"));
  }

  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    BindExport(getDeviceInfo_, "ZSDK_GetDeviceInfo");
    BindExport(getDeviceInfoEx_, "ZSDK_GetDeviceInfoEx");
  }

  // A null list asks for the number of codes alone. The count goes in as -7, which would be
  // refused as negative room if a list came with it, so success here also shows that the incoming
  // value does not matter without a list.
  long CountOnly() {
    DeviceInformation info{};
    long count = kUntouched;
    EXPECT_EQ(getDeviceInfoEx_(handle_, &info, &count, nullptr), 0) << LastError(api_, handle_);
    return count;
  }

  long (*getDeviceInfo_)(Handle, DeviceInformation*) = nullptr;
  long (*getDeviceInfoEx_)(Handle, DeviceInformation*, long*, long*) = nullptr;
};

TEST_P(DeviceInfoEx, RecordMatchesThePlainFormAndTheListTheCamerasSupport) {
  OpenCamera();
  DeviceInformation plain, extended;
  // A byte that the extended call skipped would keep 0x5A and could then differ from the plain
  // record in the memcmp below.
  std::memset(&extended, 0x5A, sizeof extended);
  ASSERT_EQ(getDeviceInfo_(handle_, &plain), 0) << LastError(api_, handle_);
  const std::vector<long> expected = ExpectedCodes(*camera_);
  // Four slots more than needed. The count goes in as the room and comes back as the number of
  // codes, and the spare slots must stay untouched.
  std::vector<long> codes(expected.size() + 4, kUntouched);
  long count = static_cast<long>(codes.size());
  ASSERT_EQ(getDeviceInfoEx_(handle_, &extended, &count, codes.data()), 0) << LastError(api_, handle_);
  EXPECT_EQ(std::memcmp(&plain, &extended, sizeof plain), 0);
  EXPECT_STREQ(extended.strDeviceName, "KV22-NAME");

  // Fatal on a mismatch, because the next line builds a range from count and a larger value would
  // run past the vector.
  ASSERT_EQ(count, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<long>(codes.begin(), codes.begin() + count), expected);
  for (size_t i = expected.size(); i < codes.size(); ++i) EXPECT_EQ(codes[i], kUntouched) << i;
  // Codes that need no property, and those of a property the camera has.
  for (long code : {0x1001L, 0x1047L, 0x1501L, 0x1043L, 0x1042L})
    EXPECT_NE(std::find(expected.begin(), expected.end(), code), expected.end()) << std::hex << code;
  EXPECT_EQ(CountOnly(), count);
}

TEST_P(DeviceInfoEx, ListNeverGoesPastTheCallersRoom) {
  OpenCamera();
  const std::vector<long> expected = ExpectedCodes(*camera_);
  // With five codes or fewer nothing would be cut off, and expected.begin() + 5 could pass the
  // end.
  ASSERT_GT(expected.size(), 5u);
  // The buffer has eight slots while the call is told of five, so a write too far lands in slots 5
  // to 7, where the last loop finds it.
  std::vector<long> codes(8, kUntouched);
  long count = 5;
  DeviceInformation info{};
  ASSERT_EQ(getDeviceInfoEx_(handle_, &info, &count, codes.data()), 0) << LastError(api_, handle_);
  // When the list is cut short, the count returned is the number written, not the number the
  // camera supports.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::vector<long>(codes.begin(), codes.begin() + 5), std::vector<long>(expected.begin(), expected.begin() + 5));
  for (size_t i = 5; i < codes.size(); ++i) EXPECT_EQ(codes[i], kUntouched) << i;
}

TEST_P(DeviceInfoEx, MissingCountOrNegativeRoomIsRefused) {
  OpenCamera();
  DeviceInformation info{};
  long codes[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
  long negative = -1;
  struct Case {
    long* count;
    long* list;
  };
  // The count pointer is required with or without a list. Negative room is refused when a list is
  // given.
  for (const Case& c : {Case{nullptr, nullptr}, Case{nullptr, codes}, Case{&negative, codes}}) {
    EXPECT_EQ(getDeviceInfoEx_(handle_, &info, c.count, c.list), -1);
    long api = 0, error = 0;
    api_.GetErrorNumber(handle_, &api, &error);
    // The API number recorded for the refusal is 0x1047, a code the first test also expects in the
    // list.
    EXPECT_EQ(api, 0x1047);
    EXPECT_EQ(error, kPublicBadArgument);
  }
  for (long code : codes) EXPECT_EQ(code, kUntouched);
  EXPECT_EQ(negative, -1);
}

INSTANTIATE_TEST_SUITE_P(Links, DeviceInfoEx, ::testing::Values(Link::Network, Link::Usb), LinkName);

// A camera without the firmware-version and device-name properties, nor aperture and exposure bias.
constexpr uint16_t kDropped[] = {0x5007, 0x5010};

class DeviceInfoExFewerProperties : public DeviceInfoEx {
 protected:
  // Replaces the base Configure without calling it, so 0xD153 and 0xD20B are not added by this
  // suite. The two codes in kDropped are then taken out of the default set.
  void Configure(sim::CameraConfig& config) override {
    std::erase_if(config.properties, [](const sim::PropertyModel& p) {
      return std::find(std::begin(kDropped), std::end(kDropped), p.code) != std::end(kDropped);
    });
  }
};

TEST_P(DeviceInfoExFewerProperties, GivesFewerCodes) {
  OpenCamera();
  const std::vector<long> expected = ExpectedCodes(*camera_);
  std::vector<long> codes(1004, kUntouched);
  long count = static_cast<long>(codes.size());
  DeviceInformation info{};
  ASSERT_EQ(getDeviceInfoEx_(handle_, &info, &count, codes.data()), 0) << LastError(api_, handle_);
  ASSERT_EQ(count, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<long>(codes.begin(), codes.begin() + count), expected);
  // Looks in the expected list, but that list was just found equal to the returned one, so the
  // absence holds for the export too.
  for (long code : {0x1042L, 0x1043L, 0x1307L, 0x1325L})
    EXPECT_EQ(std::find(expected.begin(), expected.end(), code), expected.end()) << std::hex << code;
  EXPECT_NE(std::find(expected.begin(), expected.end(), 0x1304L), expected.end());  // shutter speed stays
  EXPECT_STREQ(info.strDeviceName, "");  // an unreadable name leaves the record's name empty
  EXPECT_EQ(CountOnly(), count);
}

INSTANTIATE_TEST_SUITE_P(Links, DeviceInfoExFewerProperties, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
