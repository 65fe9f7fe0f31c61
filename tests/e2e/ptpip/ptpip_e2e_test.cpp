// QLNPTPIP.dylib loaded by path and driven against the simulated camera on loopback, in the order
// a client calls it; each step checks its result and the public code of QLN_GetLastError.
#include <cstring>
#include <functional>
#include <vector>

#include "sim_fixture.h"

namespace qln_test {
namespace {

struct Step {
  const char* what;
  std::function<int32_t()> call;
  int32_t result;
  uint32_t publicError;
  bool askSession;  // QLN_GetLastError with the session (else with null)
};

class PtpIpEndToEnd : public SimCameraTest {
 protected:
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      const int32_t r = s.call();
      EXPECT_EQ(r, s.result) << s.what;
      EXPECT_EQ(lib->QLN_GetLastError(s.askSession ? session : nullptr), s.publicError) << s.what;
    }
  }
  const void* device = nullptr;
  const void* session = nullptr;
};

TEST_F(PtpIpEndToEnd, ExportsEveryName) {
  EXPECT_TRUE(lib->missing().empty()) << lib->missing().front();
}

TEST_F(PtpIpEndToEnd, ClientOrderFromInitToExit) {
  const void* devices[4] = {};
  _QLN_WIFI_ENUM request{};
  request.addressList = address_list;
  request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
  _QLN_DEVICEINFO devInfo{};
  _QLN_PTP_DEVICE_INFO ptpInfo{};
  uint32_t storages[4] = {}, storageCount = 4, handles[64] = {}, handleCount = 64, numObjects = 0;
  _QLN_PTP_STORAGE_INFO storageInfo{};
  _QLN_PTP_DEVICE_PROP_DESC_INT descInt{};
  uint32_t descValues[16] = {};
  _QLN_PTP_DEVICE_PROP_DESC_STR descStr{};
  char descTexts[8][256] = {};
  uint32_t intValue = 0;
  char text[64] = {};
  const uint32_t big = camera->big_object_handle();
  _QLN_PTP_OBJECT_INFO objectInfo{};
  std::vector<uint8_t> object(camera->config().big_object_bytes + 4096);
  uint32_t objectSize = static_cast<uint32_t>(object.size());
  uint8_t vendorData[64] = {};
  int vendorSize = 0;
  uint16_t vendorCode = 0;
  uint32_t vendorParams[4] = {0xD100};
  uint32_t vendorResponse[4] = {};
  int vendorResponseCount = 0;

  Run({
      {"QLN_Init", [&] { return lib->QLN_Init(nullptr); }, 0, 0, false},
      {"QLN_Init twice", [&] { return lib->QLN_Init(nullptr); }, -1, 5, false},
      {"QLN_EnumDevice list 127.0.0.1", [&] { return lib->QLN_EnumDevice(&request, sizeof request, devices, 4); }, 1, 0,
       false},
      {"QLN_GetDeviceInfo", [&] { return lib->QLN_GetDeviceInfo(devices[0], &devInfo); }, 0, 0, false},
      {"QLN_GetDeviceInfo unknown handle", [&] { return lib->QLN_GetDeviceInfo(reinterpret_cast<const void*>(uintptr_t{99}), &devInfo); },
       -1, 255, false},
      {"QLN_Open", [&] { return (session = lib->QLN_Open(devices[0])) ? 0 : -1; }, 0, 0, false},
      {"QLN_Open twice", [&] { return lib->QLN_Open(devices[0]) ? 0 : -1; }, -1, 5, false},
      {"QLN_PTP_OpenSession", [&] { return lib->QLN_PTP_OpenSession(session, kTimeout); }, 0, 0, true},
      {"QLN_PTP_OpenSession again (already open)", [&] { return lib->QLN_PTP_OpenSession(session, kTimeout); }, 0, 0,
       true},
      {"QLN_PTP_GetDeviceInfo", [&] { return lib->QLN_PTP_GetDeviceInfo(session, &ptpInfo, kTimeout); }, 0, 0, true},
      {"QLN_PTP_GetDeviceInfo null record", [&] { return lib->QLN_PTP_GetDeviceInfo(session, nullptr, kTimeout); }, -1, 5,
       false},
      {"QLN_PTP_GetStorageIDs", [&] { return lib->QLN_PTP_GetStorageIDs(session, storages, &storageCount, kTimeout); },
       0, 0, true},
      {"QLN_PTP_GetStorageInfo", [&] { return lib->QLN_PTP_GetStorageInfo(session, storages[0], &storageInfo, kTimeout); },
       0, 0, true},
      {"QLN_PTP_GetNumObjects",
       [&] { return lib->QLN_PTP_GetNumObjects(session, 0xFFFFFFFF, 0, &numObjects, kTimeout); }, 0, 0, true},
      {"QLN_PTP_GetObjectHandles",
       [&] { return lib->QLN_PTP_GetObjectHandles(session, 0xFFFFFFFF, 0, handles, &handleCount, kTimeout); }, 0, 0,
       true},
      {"GetDevicePropDesc_Int 0x5005",
       [&] {
         descInt.NumberOfValues = 16;
         descInt.pValues = descValues;
         return lib->QLN_PTP_GetDevicePropDesc_Int(session, 0x5005, &descInt, kTimeout);
       },
       0, 0, true},
      {"GetDevicePropDesc_Str 0x5003",
       [&] {
         descStr.NumberOfValues = 8;
         descStr.pValues = descTexts;
         return lib->QLN_PTP_GetDevicePropDesc_Str(session, 0x5003, &descStr, kTimeout);
       },
       0, 0, true},
      {"GetDevicePropDesc_Str on an integer property",
       [&] { return lib->QLN_PTP_GetDevicePropDesc_Str(session, 0x5005, &descStr, kTimeout); }, -1, 0x201B, true},
      {"SetDevicePropValue 0x5005 = 4",
       [&] { return lib->QLN_PTP_SetDevicePropValue(session, 0x5005, QLN_PTP_DATA_TYPE_UINT16, 4, kTimeout); }, 0, 0,
       true},
      {"GetDevicePropValue 0x5005",
       [&] {
         return lib->QLN_PTP_GetDevicePropValue(session, 0x5005, QLN_PTP_DATA_TYPE_UINT16,
                                                reinterpret_cast<uintptr_t>(&intValue), 0, kTimeout);
       },
       0, 0, true},
      {"SetDevicePropValue 0x5010 = -300 (INT16)",
       [&] {
         return lib->QLN_PTP_SetDevicePropValue(session, 0x5010, QLN_PTP_DATA_TYPE_INT16,
                                                static_cast<uint32_t>(-300), kTimeout);
       },
       0, 0, true},
      {"SetDevicePropValue 0x5003 text",
       [&] {
         return lib->QLN_PTP_SetDevicePropValue(session, 0x5003, QLN_PTP_DATA_TYPE_STRING,
                                                reinterpret_cast<uintptr_t>("4416x2944"), kTimeout);
       },
       0, 0, true},
      {"GetDevicePropValue 0x5003 text",
       [&] {
         return lib->QLN_PTP_GetDevicePropValue(session, 0x5003, QLN_PTP_DATA_TYPE_STRING,
                                                reinterpret_cast<uintptr_t>(text), sizeof text, kTimeout);
       },
       0, 0, true},
      {"GetDevicePropValue data type 0",
       [&] {
         return lib->QLN_PTP_GetDevicePropValue(session, 0x5005, QLN_PTP_DATA_TYPE_INVALID,
                                                reinterpret_cast<uintptr_t>(&intValue), 0, kTimeout);
       },
       -1, 3, true},
      {"vendor operation, data to the camera (0x1016 0xD100)",
       [&] {
         const std::vector<uint8_t> ptpText = {5, 'N', 0, 'E', 0, 'W', 0, '1', 0, 0, 0};
         std::memcpy(vendorData, ptpText.data(), ptpText.size());
         vendorSize = static_cast<int>(ptpText.size());
         vendorResponseCount = 0;
         return lib->QLN_PTP_VendorExtensionOperation(session, 0x1016, QLN_PTP_DATA_DIR_TO_CAMERA, vendorParams, 1,
                                                      vendorData, &vendorSize, &vendorCode, vendorResponse,
                                                      &vendorResponseCount, kTimeout);
       },
       0, 0, true},
      {"vendor operation, data from the camera (0x1015 0xD100)",
       [&] {
         std::memset(vendorData, 0, sizeof vendorData);
         vendorSize = sizeof vendorData;
         vendorCode = 0;
         return lib->QLN_PTP_VendorExtensionOperation(session, 0x1015, QLN_PTP_DATA_DIR_FROM_CAMERA, vendorParams, 1,
                                                      vendorData, &vendorSize, &vendorCode, vendorResponse,
                                                      &vendorResponseCount, kTimeout);
       },
       0, 0, true},
      {"vendor operation with 5 parameters",
       [&] {
         return lib->QLN_PTP_VendorExtensionOperation(session, 0x1015, QLN_PTP_DATA_DIR_FROM_CAMERA, vendorParams, 5,
                                                      vendorData, &vendorSize, &vendorCode, vendorResponse,
                                                      &vendorResponseCount, kTimeout);
       },
       -1, 3, true},
      {"GetObjectInfo of the large object",
       [&] { return lib->QLN_PTP_GetObjectInfo(session, big, &objectInfo, kTimeout); }, 0, 0, true},
      {"GetObject of the large object",
       [&] { return lib->QLN_PTP_GetObject(session, big, object.data(), &objectSize, 30000); }, 0, 0, true},
      {"GetObject of a missing object",
       [&] {
         uint32_t size = 64;
         return lib->QLN_PTP_GetObject(session, 0x7FFFFFF0, vendorData, &size, kTimeout);
       },
       -1, 0x2009, true},
      {"QLN_PTP_SetPtpEventCallback does nothing",
       [&] { return lib->QLN_PTP_SetPtpEventCallback(session, nullptr, 0); }, 0, 0, false},
      {"QLN_PTP_CloseSession", [&] { return lib->QLN_PTP_CloseSession(session, kTimeout); }, 0, 0, true},
      {"QLN_Close", [&] { return lib->QLN_Close(session); }, 0, 0, false},
      {"QLN_GetLastError of the closed session", [&] { return 0; }, 0, 255, true},
      {"QLN_Close again", [&] { return lib->QLN_Close(session); }, 0, 5, false},
  });

  EXPECT_EQ(+devInfo.interfaceKind, 2u);
  EXPECT_EQ(+devInfo.ipAddress, inet_addr("127.0.0.1"));
  EXPECT_STREQ(devInfo.cameraName, camera->config().name.c_str());
  EXPECT_STREQ(ptpInfo.Model, camera->config().model.c_str());
  EXPECT_STREQ(ptpInfo.SerialNumber, camera->config().serial_number.c_str());
  EXPECT_GT(+ptpInfo.NumOperationsSupported, 10u);
  EXPECT_GE(storageCount, 1u);
  EXPECT_GT(+storageInfo.MaxCapacity, 0u);
  EXPECT_EQ(handleCount, numObjects);
  EXPECT_EQ(+descInt.DataType, QLN_PTP_DATA_TYPE_UINT16);
  EXPECT_EQ(+descInt.FormFlag, QLN_PTP_FORM_ENUM);
  EXPECT_EQ(+descInt.NumberOfValues, 4u);
  EXPECT_EQ(descValues[3], 0x8001u);
  EXPECT_EQ(+descStr.NumberOfValues, 3u);
  EXPECT_STREQ(descTexts[1], "4416x2944");
  EXPECT_EQ(intValue, 4u);
  EXPECT_STREQ(text, "4416x2944");
  EXPECT_EQ(std::get<int64_t>(*camera->property_value(0x5010)), -300);
  EXPECT_EQ(std::get<std::string>(*camera->property_value(0xD100)), "NEW1");
  EXPECT_EQ(vendorCode, 0x2001);
  EXPECT_EQ(vendorSize, 11);
  EXPECT_EQ(std::memcmp(vendorData, "\x05N\0E\0W\0" "1\0\0\0", 11), 0);

  ASSERT_EQ(objectSize, camera->config().big_object_bytes);
  EXPECT_EQ(+objectInfo.ObjectCompressedSize, objectSize);
  const auto stored = camera->object(big);
  ASSERT_TRUE(stored && stored->content);
  std::vector<uint8_t> expected(objectSize);
  stored->content->read(0, expected);
  EXPECT_EQ(std::memcmp(object.data(), expected.data(), objectSize), 0) << "object bytes differ";
}

TEST_F(PtpIpEndToEnd, ArgumentAndStateChecksBeforeInit) {
  const void* devices[2] = {};
  _QLN_WIFI_ENUM request{};
  _QLN_DEVICEINFO info{};
  Run({
      {"QLN_EnumDevice before QLN_Init", [&] { return lib->QLN_EnumDevice(&request, 0, devices, 2); }, -1, 5, false},
      {"QLN_EnumDevice null array before QLN_Init", [&] { return lib->QLN_EnumDevice(&request, 0, nullptr, 2); }, -1,
       5, false},
      {"QLN_GetDeviceInfo before QLN_Init", [&] { return lib->QLN_GetDeviceInfo(devices[0], &info); }, -1, 5, false},
      {"QLN_Open before QLN_Init", [&] { return lib->QLN_Open(devices[0]) ? 0 : -1; }, -1, 5, false},
      {"QLN_Close before QLN_Init", [&] { return lib->QLN_Close(nullptr); }, 0, 5, false},
      {"QLN_Exit before QLN_Init", [&] { return lib->QLN_Exit(), 0; }, 0, 0, false},
      {"QLN_Init", [&] { return lib->QLN_Init(nullptr); }, 0, 0, false},
      {"QLN_EnumDevice null request", [&] { return lib->QLN_EnumDevice(nullptr, 0, devices, 2); }, -1, 5, false},
      {"QLN_GetDeviceInfo null record", [&] { return lib->QLN_GetDeviceInfo(devices[0], nullptr); }, -1, 5, false},
      {"QLN_Open of a handle never listed",
       [&] { return lib->QLN_Open(reinterpret_cast<const void*>(uintptr_t{7})) ? 0 : -1; }, -1, 5, false},
      {"QLN_PTP_OpenSession of an unknown session",
       [&] { return lib->QLN_PTP_OpenSession(reinterpret_cast<const void*>(uintptr_t{0x1000}), kTimeout); }, -1, 5,
       false},
      {"QLN_SetDeviceBusyRetryInfo leaves the last error", [&] { return lib->QLN_SetDeviceBusyRetryInfo(nullptr, 500, 5000); }, 0, 5,
       false},
  });
  EXPECT_EQ(lib->QLN_GetLastError(reinterpret_cast<const void*>(uintptr_t{0x1000})), 255u);
}

TEST_F(PtpIpEndToEnd, AppendMarksTheKnownCameraAsFoundAgain) {
  const void* device = InitAndFind();
  ASSERT_NE(device, nullptr);
  _QLN_WIFI_ENUM request{};
  request.addressList = address_list;
  request.enumModeFlags = QLN_ENUM_MODE_ADDRESS_LIST;
  const void* devices[4] = {};
  bool flags[4] = {};
  EXPECT_EQ(lib->QLN_AppendDevice(&request, sizeof request, devices, flags, 4), 1);
  EXPECT_EQ(devices[0], device);
  EXPECT_TRUE(flags[0]);
}

TEST_F(PtpIpEndToEnd, OpenOfACameraThatNoLongerAnswers) {
  const void* device = InitAndFind();
  ASSERT_NE(device, nullptr);
  discovery->stop();
  server->stop();
  EXPECT_EQ(lib->QLN_Open(device), nullptr);
  EXPECT_EQ(lib->QLN_GetLastError(nullptr), 3u);
}

}  // namespace
}  // namespace qln_test
