// Device information, versions, the lens, the firmware-file version and the RAW development
// settings through ZAMOAPI.bundle against the simulated camera, on the network and on USB.
#include <cstring>
#include <mutex>

#include "front_camera_fixture.h"
#include "zsdk/zsdk.h"

namespace {

using DeviceInformation = ZSDK_DeviceInformation;
using LensInformation = ZSDK_LensInformation;
using RAWSettings = ZSDK_RAWSettings;

// Checks that values held by the camera come out of the exports decoded, and that values given to
// the exports reach the camera encoded. Configure supplies the encoded properties, and Prepare
// installs handlers that record the RAW upload in upload_, which the test body reads under the
// same lock. SetUp starts the links and binds the exports but does not open the camera, because
// two cases work without one and initialise the front themselves. Those two are skipped for the
// network parameter and so run once.
constexpr std::size_t kRawBlobSize = 645;
constexpr uint16_t kOpSendRawInfo = 0x900C, kOpSendRaw = 0x900D;

// BindExport casts the looked-up symbol to the type of its slot, so the compiler cannot check
// these signatures. A changed export needs the same change here, or the call passes wrong
// arguments.
struct Exports {
  long (*GetVersionString)(char*);
  long (*GetDeviceInfo)(Handle, DeviceInformation*);
  long (*WriteDeviceName)(Handle, char*);
  long (*GetFirmwareVersion)(Handle, char*);
  long (*GetLensVersion)(Handle, char*);
  long (*GetLensInfo)(Handle, LensInformation*);
  long (*GetFirmwareFileVersion)(char*, char*);
  long (*CheckBatteryInfo)(Handle, long*, long*, long*, long*, long*, long*, long*, long*);
  long (*SendRAWFromPC)(Handle, unsigned char*, unsigned long);
  long (*SetRAWSettings)(Handle, RAWSettings*);
  long (*GetRAWSettings)(Handle, RAWSettings*);
  long (*ConvertRAWImage)(Handle, long);
  long (*GetIOPCode)(Handle, char*);
  long (*GetTetherRAWConditionCode)(Handle, char*);
  long (*GetTetherRawCompatibilityCode)(Handle, char*);
};

// What the camera received for the RAW file's two operations.
struct RawUpload {
  // Held by the handlers while they record and by the test while it reads.
  std::mutex lock;
  std::vector<uint16_t> operations;
  std::vector<uint8_t> info, data;
};

class DeviceAndRaw : public FrontCameraTest {
 protected:
  void Configure(sim::CameraConfig& config) override {
    using sim::PropertyModel;
    using T = sim::ptp::DataType;
    auto& p = config.properties;
    // The version is read as hexadecimal digits, high byte before the point and low byte after it:
    // 0x0120 gives "1.20", and 0x1005 in the next property gives "10.05".
    p.push_back(PropertyModel::Integer(0xD153, T::UInt16, false, 0x0120));
    p.push_back(PropertyModel::Integer(0xD156, T::UInt16, false, 0x1005));
    // Commas separate model, product name and serial number, and @@ stands for a comma inside the
    // first two. "XF@@18" comes back as "XF,18", while the serial number "SN@@9" is expected
    // unchanged.
    p.push_back(PropertyModel::Text(0xD36D, false, "XF@@18,Zoom a@@b,SN@@9"));
    // 160 here and 800 in the next property come back unscaled as lValue1 and lValue2.
    p.push_back(PropertyModel::Integer(0xD38A, T::UInt16, false, 160));
    p.push_back(PropertyModel::Integer(0xD38B, T::UInt16, false, 800));
    p.push_back(PropertyModel::Integer(0xD170, T::UInt16, true, 1).Enumeration({int64_t{1}, int64_t{2}, int64_t{3}}));
    p.push_back(PropertyModel::Text(0xD20B, true, "KV22-NAME"));
    // The blob starts as zeros, so the non-zero bytes checked later must come from SetRAWSettings.
    p.push_back(PropertyModel::Raw(0xD185, true, std::vector<uint8_t>(kRawBlobSize, 0)));
    p.push_back(PropertyModel::Integer(0xD183, T::UInt16, true, 0));
    p.push_back(PropertyModel::Text(0xD184, false, "IOP-0042"));
    p.push_back(PropertyModel::Text(0xD186, false, "COND-7"));
    p.push_back(PropertyModel::Text(0xD187, false, "COMPAT-3"));
    // The low byte 2 and the next byte 3 become the first two battery outputs. The numbers 90 and
    // 40 of the text below arrive as the fourth and fifth.
    p.push_back(PropertyModel::Integer(0xD36A, T::UInt32, false, 0x00000302));
    p.push_back(PropertyModel::Text(0xD36B, false, "90,40,0"));
  }

  void Prepare(sim::Camera& camera) override {
    // Each operation gets its own handler with op captured by value. The code is appended as the
    // request arrives, so operations keeps the order in which the camera saw them.
    for (uint16_t op : {kOpSendRawInfo, kOpSendRaw})
      camera.set_operation(op, {sim::DataPhase::ToCamera, true, [this, op](sim::OperationContext& ctx) {
                                  std::lock_guard<std::mutex> hold(upload_.lock);
                                  upload_.operations.push_back(op);
                                  (op == kOpSendRawInfo ? upload_.info : upload_.data) = ctx.request.data;
                                  return sim::Response::Code(sim::ptp::rc::OK);
                                }});
  }

  void SetUp() override {
    // Must come first, since the exports are looked up in the library that StartLinks loads. The
    // macro is needed because a fatal failure inside a helper returns from that helper alone.
    ASSERT_NO_FATAL_FAILURE(StartLinks());
    BindExport(x_.GetVersionString, "ZSDK_GetVersionString");
    BindExport(x_.GetDeviceInfo, "ZSDK_GetDeviceInfo");
    BindExport(x_.WriteDeviceName, "ZSDK_WriteDeviceName");
    BindExport(x_.GetFirmwareVersion, "ZSDK_GetFirmwareVersion");
    BindExport(x_.GetLensVersion, "ZSDK_GetLensVersion");
    BindExport(x_.GetLensInfo, "ZSDK_GetLensInfo");
    BindExport(x_.GetFirmwareFileVersion, "ZSDK_GetFirmwareFileVersion");
    BindExport(x_.CheckBatteryInfo, "ZSDK_CheckBatteryInfo");
    BindExport(x_.SendRAWFromPC, "ZSDK_SendRAWFromPC");
    BindExport(x_.SetRAWSettings, "ZSDK_SetRAWSettings");
    BindExport(x_.GetRAWSettings, "ZSDK_GetRAWSettings");
    BindExport(x_.ConvertRAWImage, "ZSDK_ConvertRAWImage");
    BindExport(x_.GetIOPCode, "ZSDK_GetIOPCode");
    BindExport(x_.GetTetherRAWConditionCode, "ZSDK_GetTetherRAWConditionCode");
    BindExport(x_.GetTetherRawCompatibilityCode, "ZSDK_GetTetherRawCompatibilityCode");
  }

  // Gives an empty vector when the camera has no value for the property, so a size check fails
  // instead of the bytes being read.
  std::vector<uint8_t> RawBlob() {
    auto v = camera_->property_value(0xD185);
    return v ? std::get<std::vector<uint8_t>>(*v) : std::vector<uint8_t>{};
  }

  Exports x_{};
  RawUpload upload_;
};

TEST_P(DeviceAndRaw, DeviceInformationDescribesTheCameraAndItsLink) {
  OpenCamera();
  DeviceInformation info;
  // Filled with a non-zero pattern so that the zero checks on the reserved fields prove the call
  // wrote them.
  std::memset(&info, 0x5A, sizeof info);
  ASSERT_EQ(x_.GetDeviceInfo(handle_, &info), 0) << LastError(api_, handle_);
  EXPECT_STRNE(info.strVendorName, "");
  EXPECT_STREQ(info.strVendorName, info.strManufacturer);
  EXPECT_STREQ(info.strProductName, camera_->config().model.c_str());
  EXPECT_STREQ(info.strDeviceName, "KV22-NAME");
  EXPECT_EQ(info.bReserved2, 0);
  for (char c : info.strReserved3) EXPECT_EQ(c, 0);
  // The kind of link is reported in strPTPVersion and the camera's address in strReserved1, which
  // is an empty string on USB.
  if (GetParam() == Link::Usb) {
    EXPECT_STREQ(info.strPTPVersion, "USB");
    EXPECT_STREQ(info.strReserved1, "");
  } else {
    EXPECT_STREQ(info.strPTPVersion, "ETHER");  // loopback counts as wired
    EXPECT_STREQ(info.strReserved1, "127.0.0.1");
  }
  EXPECT_EQ(x_.GetDeviceInfo(handle_, nullptr), -1);
  EXPECT_EQ(LastError(api_, handle_).number, 0x1002);
}

TEST_P(DeviceAndRaw, VersionsLensAndDeviceName) {
  OpenCamera();
  char version[16];
  ASSERT_EQ(x_.GetFirmwareVersion(handle_, version), 0) << LastError(api_, handle_);
  EXPECT_STREQ(version, "1.20");
  ASSERT_EQ(x_.GetLensVersion(handle_, version), 0) << LastError(api_, handle_);
  EXPECT_STREQ(version, "10.05");
  LensInformation lens;
  std::memset(&lens, 0x5A, sizeof lens);
  ASSERT_EQ(x_.GetLensInfo(handle_, &lens), 0) << LastError(api_, handle_);
  EXPECT_STREQ(lens.strModel, "XF,18");
  EXPECT_STREQ(lens.strProductName, "Zoom a,b");
  EXPECT_STREQ(lens.strSerialNo, "SN@@9");
  EXPECT_EQ(long{lens.lValue1}, 160);  // packed record: compare copies
  EXPECT_EQ(long{lens.lValue2}, 800);
  EXPECT_EQ(long{lens.lZoom}, 1);
  ASSERT_EQ(x_.WriteDeviceName(handle_, const_cast<char*>("STUDIO-A")), 0) << LastError(api_, handle_);
  EXPECT_EQ(camera_->property_value(0xD20B), sim::PropValue(std::string("STUDIO-A")));
  // Seventeen characters are refused as a bad argument, while the eight of "STUDIO-A" were
  // accepted.
  EXPECT_EQ(x_.WriteDeviceName(handle_, const_cast<char*>("SEVENTEEN-LETTERS")), -1);
  EXPECT_EQ(LastError(api_, handle_).number, 0x1002);
  // A null name is not an error here: it writes an empty name to the camera, unlike the null
  // record that GetDeviceInfo refuses.
  ASSERT_EQ(x_.WriteDeviceName(handle_, nullptr), 0) << LastError(api_, handle_);
  EXPECT_EQ(camera_->property_value(0xD20B), sim::PropValue(std::string()));
}

TEST_P(DeviceAndRaw, BatteriesInTheExportsOrder) {
  OpenCamera();
  long v[8];
  // Starts at -1 so that the zeros expected below must have been written by the call.
  std::fill(std::begin(v), std::end(v), -1);
  ASSERT_EQ(x_.CheckBatteryInfo(handle_, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]), 0)
      << LastError(api_, handle_);
  EXPECT_EQ(std::vector<long>(v, v + 8), (std::vector<long>{2, 3, 0, 90, 40, 0, 0, 0}));
  // One missing output is enough for the whole call to be refused, even the last.
  EXPECT_EQ(x_.CheckBatteryInfo(handle_, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], nullptr), -1);
  EXPECT_EQ(LastError(api_, handle_).number, 0x1002);
}

TEST_P(DeviceAndRaw, VersionStringNeedsTheFrontReference) {
  if (GetParam() == Link::Network) GTEST_SKIP() << "no camera involved";
  // Without the bundle reference Init succeeds but the version text cannot be had, which gives
  // 0x9001. After Exit, a second Init with the reference makes the same call work.
  ASSERT_EQ(api_.Init(nullptr), 0);
  char text[64];
  EXPECT_EQ(x_.GetVersionString(text), -1);
  EXPECT_EQ(LastError(api_).number, 0x9001);
  api_.Exit();
  ASSERT_EQ(api_.Init(app_->Reference()), 0);
  std::memset(text, 0x5A, sizeof text);
  ASSERT_EQ(x_.GetVersionString(text), 0) << LastError(api_);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the text free.
  EXPECT_EQ(std::string(text).rfind("Tavrel Series Shooting SDK ", 0), 0u) << text;
  EXPECT_LT(std::strlen(text), sizeof text);
  EXPECT_EQ(x_.GetVersionString(nullptr), -1);
  EXPECT_EQ(LastError(api_).number, 0x1002);
}

TEST_P(DeviceAndRaw, FirmwareFileVersionWithoutACamera) {
  if (GetParam() == Link::Network) GTEST_SKIP() << "no camera involved";
  ASSERT_EQ(api_.Init(nullptr), 0);
  const auto path = app_->Root() / "update.dat";
  {
    // The inner block ends the stream's life, so the bytes are flushed and the file closed before
    // the export opens it.
    std::ofstream out(path, std::ios::binary);
    const uint8_t head[4] = {2, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(head), 4);
    out.write(std::string(128, '\0').data(), 128);
    // Two little-endian 32-bit words at offset 132, after the 4-byte head and 128 zeros. 0x12 and
    // 0x34 print as hexadecimal digits, giving "12.34".
    const uint8_t words[8] = {0x12, 0, 0, 0, 0x34, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(words), 8);
  }
  // Exactly the five characters of "12.34" and the terminator.
  char version[6];
  ASSERT_EQ(x_.GetFirmwareFileVersion(const_cast<char*>(path.c_str()), version), 0) << LastError(api_);
  EXPECT_STREQ(version, "12.34");
  EXPECT_EQ(x_.GetFirmwareFileVersion(const_cast<char*>((app_->Root() / "absent.dat").c_str()), version), -1);
  EXPECT_EQ(LastError(api_).number, 0x1002);
  EXPECT_EQ(x_.GetFirmwareFileVersion(nullptr, version), -1);
}

TEST_P(DeviceAndRaw, RawSettingsRoundTripThroughTheCamerasBlob) {
  OpenCamera();
  RAWSettings in{};
  // The version this call accepts. The same record with 1 is refused at the end of the test.
  in.lStructVer = 0x10000;
  std::strcpy(in.IOPCode, "IOP-0042");
  long fields[32];  // the 32 numbers from ShootCond on, in the record's order
  // Each field starts with a different number, 10 to 41, so two swapped fields would show after
  // the round trip.
  for (int i = 0; i < 32; ++i) fields[i] = 10 + i;
  fields[4] = -2;   // exposure, thirds
  fields[16] = -7;  // white-balance shift red, signed
  // Copies across member boundaries, which relies on the 32 longs lying one after another from
  // ShootCond. A member inserted among them would shift the rest.
  std::memcpy(&in.ShootCond, fields, sizeof fields);
  ASSERT_EQ(x_.SetRAWSettings(handle_, &in), 0) << LastError(api_, handle_);
  const std::vector<uint8_t> blob = RawBlob();
  ASSERT_EQ(blob.size(), kRawBlobSize);
  EXPECT_EQ(blob[0], 33);
  // "IOP-0042" has eight characters, nine with the terminator, and its first letter follows the
  // length.
  EXPECT_EQ(blob[2], 9);
  EXPECT_EQ(blob[3], 'I');
  // -2 thirds is about -0.67, stored as -67 in a little-endian 32-bit number. Offset 513 + 16 is
  // index 4 of the four-byte numbers that begin at 513, matching fields[4].
  const uint8_t exposure[4] = {0xBD, 0xFF, 0xFF, 0xFF};  // -67
  EXPECT_EQ(std::memcmp(blob.data() + 513 + 16, exposure, 4), 0);
  RAWSettings out;
  std::memset(&out, 0x5A, sizeof out);
  ASSERT_EQ(x_.GetRAWSettings(handle_, &out), 0) << LastError(api_, handle_);
  // Compares the whole record, so the bytes that were zero in the input must also replace the 0x5A
  // filling.
  EXPECT_EQ(std::memcmp(&out, &in, sizeof out), 0);

  in.lStructVer = 1;
  EXPECT_EQ(x_.SetRAWSettings(handle_, &in), -1);
  EXPECT_EQ(LastError(api_, handle_).number, 0x1002);
  // A refused record leaves the camera's blob as the earlier call wrote it.
  EXPECT_EQ(RawBlob(), blob);
}

TEST_P(DeviceAndRaw, RawFileGoesToTheCameraAfterItsObjectInformation) {
  OpenCamera();
  std::vector<unsigned char> raw(70000);
  // The pattern repeats every 256 bytes, so lost or reordered data shows unless it moves by a
  // multiple of 256. The 70000 bytes also need more than a 16-bit length.
  for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<unsigned char>(i * 7);
  EXPECT_EQ(x_.SendRAWFromPC(handle_, raw.data(), 0), -1);
  EXPECT_EQ(LastError(api_, handle_).number, 0x1002);
  EXPECT_EQ(x_.SendRAWFromPC(handle_, nullptr, 10), -1);
  {
    // Scoped so that the lock is free again before the upload. The handlers take the same lock,
    // and holding it here would block them while the export waits.
    std::lock_guard<std::mutex> hold(upload_.lock);
    EXPECT_TRUE(upload_.operations.empty());
  }
  ASSERT_EQ(x_.SendRAWFromPC(handle_, raw.data(), raw.size()), 0) << LastError(api_, handle_);
  std::lock_guard<std::mutex> hold(upload_.lock);
  EXPECT_EQ(upload_.operations, (std::vector<uint16_t>{kOpSendRawInfo, kOpSendRaw}));
  ASSERT_EQ(upload_.info.size(), 114u);
  // High byte of the format code, which follows the four-byte storage id in a PTP object
  // information record.
  EXPECT_EQ(upload_.info[5], 0xF8);
  // The fixed fields of that record take 52 bytes, so this is the file name's length in
  // characters, terminator included.
  EXPECT_EQ(upload_.info[52], 13);
  EXPECT_EQ(upload_.data, std::vector<uint8_t>(raw.begin(), raw.end()));
}

TEST_P(DeviceAndRaw, ConversionTriggerAndCodeTexts) {
  OpenCamera();
  ASSERT_EQ(x_.ConvertRAWImage(handle_, 2), 0) << LastError(api_, handle_);
  // The property starts at 0 in Configure, so finding 2 shows that the argument was written to the
  // camera.
  EXPECT_EQ(camera_->property_value(0xD183), sim::PropValue(int64_t{2}));
  char text[256];
  ASSERT_EQ(x_.GetIOPCode(handle_, text), 0) << LastError(api_, handle_);
  EXPECT_STREQ(text, "IOP-0042");
  ASSERT_EQ(x_.GetTetherRAWConditionCode(handle_, text), 0);
  EXPECT_STREQ(text, "COND-7");
  ASSERT_EQ(x_.GetTetherRawCompatibilityCode(handle_, text), 0);
  EXPECT_STREQ(text, "COMPAT-3");
  EXPECT_EQ(x_.GetIOPCode(handle_, nullptr), -1);
}

INSTANTIATE_TEST_SUITE_P(BothLinks, DeviceAndRaw, ::testing::Values(Link::Network, Link::Usb), LinkName);

}  // namespace
