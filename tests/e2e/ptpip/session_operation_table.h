/*
 * Builds an ordered list of library calls with their expected results, runs it, and then compares
 * what the calls left behind with the simulated camera's own state. Steps() returns lambdas that
 * write into members of SessionOperationTable, RunSteps() executes them one after another, and
 * CheckResults() reads those members afterwards, so the three have to run in that order. Rows
 * depend on earlier rows: a value set on the camera by one is read back by a later one. Rows that
 * expect a refusal are mixed in, and the members they share with good rows must come through
 * unchanged.
 */
#pragma once
// The session part of the client order, from QLN_PTP_OpenSession to QLN_PTP_CloseSession: one row
// an export call with its result and the public code of QLN_GetLastError. Both transport
// libraries run it unchanged against the simulated camera (this suite and the USB one).
#include <cstring>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "qln_library.h"
#include "sim/camera.h"

namespace qln_test {

// The call is stored, not made, when the row is built, so its arguments are read from the table's
// members at the moment the row runs. The public code is compared after successful calls too,
// where it has to be 0.
struct Step {
  const char* what;
  std::function<int32_t()> call;
  int32_t result;
  uint32_t publicError;
  bool askSession;  // QLN_GetLastError with the session (else with null)
};

// Runs the rows in order; askSession rows read QLN_GetLastError with the session.
inline void RunSteps(QlnLibrary& library, const void* const& session, const std::vector<Step>& steps) {
  // Mismatches are reported with EXPECT, so a failing row does not stop the later ones. One early
  // failure, such as a session that did not open, can therefore show up as many.
  for (const Step& s : steps) {
    const int32_t r = s.call();
    EXPECT_EQ(r, s.result) << s.what;
    // Asked straight after the row's call, before the next row can replace the code.
    EXPECT_EQ(library.QLN_GetLastError(s.askSession ? session : nullptr), s.publicError) << s.what;
  }
}

// The lambdas from Steps() capture this object by its address, so the table must stay in place and
// outlive the vector it handed out. The library and camera are held as plain pointers and belong
// to the caller.
class SessionOperationTable {
 public:
  // session: the caller's variable, opened by QLN_Open before the rows run.
  SessionOperationTable(QlnLibrary& library, sim::Camera& simCamera, const void* const& session)
      : lib(&library), camera(&simCamera), session(session), big(simCamera.big_object_handle()),
        object(simCamera.config().big_object_bytes + 4096), objectSize(static_cast<uint32_t>(object.size())) {}

  // The order of rows carries data: QLN_PTP_GetStorageIDs fills storages[0] for
  // QLN_PTP_GetStorageInfo, the set rows for 0x5005 and 0x5003 come before the rows that read them
  // back, and the vendor row that sends precedes the one that receives. A new row that writes to a
  // shared member can break CheckResults().
  std::vector<Step> Steps() {
    return {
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
           // Goes in as the room in descValues and comes back as the number of values: 16 in, 4
           // expected out.
           descInt.NumberOfValues = 16;
           descInt.pValues = descValues;
           return lib->QLN_PTP_GetDevicePropDesc_Int(session, 0x5005, &descInt, kTimeout);
         },
         0, 0, true},
        {"GetDevicePropDesc_Str 0x5003",
         [&] {
           // Room for eight texts of 256 bytes; CheckResults() expects 3 here afterwards.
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
           // The target's address travels in the integer value argument. The size is 0 for an
           // integer, while the text row further down passes its buffer size.
           return lib->QLN_PTP_GetDevicePropValue(session, 0x5005, QLN_PTP_DATA_TYPE_UINT16,
                                                  reinterpret_cast<uintptr_t>(&intValue), 0, kTimeout);
         },
         0, 0, true},
        {"SetDevicePropValue 0x5010 = -300 (INT16)",
         [&] {
           // The cast gives 0xFFFFFED4, whose low 16 bits 0xFED4 are -300 as INT16. CheckResults()
           // looks for -300 on the camera, which shows that the sign survived.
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
           // Uses intValue again, so the refused call must not write to it: CheckResults() still
           // expects the 4 from the earlier read.
           return lib->QLN_PTP_GetDevicePropValue(session, 0x5005, QLN_PTP_DATA_TYPE_INVALID,
                                                  reinterpret_cast<uintptr_t>(&intValue), 0, kTimeout);
         },
         -1, 3, true},
        {"vendor operation, data to the camera (0x1016 0xD100)",
         [&] {
           // A PTP string is a count byte followed by 16-bit little-endian characters, with the
           // closing zero included in the count. "NEW1" gives count 5 and 1 + 5 * 2 = 11 bytes.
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
           // Wipes the bytes the sending row left, so a match in CheckResults() can come only from
           // what the camera returned. The size is set to the full 64 bytes of room and the code
           // to 0 for the same reason.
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
           // vendorParams has four entries, so this row relies on the count of 5 being refused
           // before the parameters are read. The refusal must also leave vendorSize, vendorCode
           // and vendorData as the previous row set them.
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
           // A local size keeps objectSize at the length of the large object. vendorData serves
           // only as a target here and must still hold the vendor answer afterwards.
           uint32_t size = 64;
           return lib->QLN_PTP_GetObject(session, 0x7FFFFFF0, vendorData, &size, kTimeout);
         },
         -1, 0x2009, true},
        {"QLN_PTP_SetPtpEventCallback does nothing",
         [&] { return lib->QLN_PTP_SetPtpEventCallback(session, nullptr, 0); }, 0, 0, false},
        {"QLN_PTP_CloseSession", [&] { return lib->QLN_PTP_CloseSession(session, kTimeout); }, 0, 0, true},
    };
  }

  // What came back from the camera, and what the camera now holds.
  void CheckResults() {
    EXPECT_STREQ(ptpInfo.Model, camera->config().model.c_str());
    EXPECT_STREQ(ptpInfo.SerialNumber, camera->config().serial_number.c_str());
    // The unary plus hands gtest a value instead of a reference to the record's own field.
    EXPECT_GT(+ptpInfo.NumOperationsSupported, 10u);
    EXPECT_GE(storageCount, 1u);
    EXPECT_GT(+storageInfo.MaxCapacity, 0u);
    // Both rows asked with the same storage and format arguments, so the count and the list have
    // to agree, provided the handles fit in the 64 entries offered.
    EXPECT_EQ(handleCount, numObjects);
    EXPECT_EQ(+descInt.DataType, QLN_PTP_DATA_TYPE_UINT16);
    EXPECT_EQ(+descInt.FormFlag, QLN_PTP_FORM_ENUM);
    EXPECT_EQ(+descInt.NumberOfValues, 4u);
    EXPECT_EQ(descValues[3], 0x8001u);
    // The refused text request on integer property 0x5005 used the same descStr, so this also
    // shows that it left the record alone.
    EXPECT_EQ(+descStr.NumberOfValues, 3u);
    EXPECT_STREQ(descTexts[1], "4416x2944");
    EXPECT_EQ(intValue, 4u);
    EXPECT_STREQ(text, "4416x2944");
    // std::get throws if the camera holds the property as another type, which fails the test as
    // well.
    EXPECT_EQ(std::get<int64_t>(*camera->property_value(0x5010)), -300);
    EXPECT_EQ(std::get<std::string>(*camera->property_value(0xD100)), "NEW1");
    EXPECT_EQ(vendorCode, 0x2001);
    EXPECT_EQ(vendorSize, 11);
    // The literal is split before the 1 because "\01" would be read as a single octal escape and
    // lose a byte.
    EXPECT_EQ(std::memcmp(vendorData, "\x05N\0E\0W\0" "1\0\0\0", 11), 0);

    // The buffer is 4096 bytes longer than the object, so an unchanged objectSize would fail here.
    // This is an ASSERT because the length is used for the comparison below.
    ASSERT_EQ(objectSize, camera->config().big_object_bytes);
    EXPECT_EQ(+objectInfo.ObjectCompressedSize, objectSize);
    const auto stored = camera->object(big);
    ASSERT_TRUE(stored && stored->content);
    std::vector<uint8_t> expected(objectSize);
    stored->content->read(0, expected);
    EXPECT_EQ(std::memcmp(object.data(), expected.data(), objectSize), 0) << "object bytes differ";
  }

 private:
  static constexpr uint32_t kTimeout = 5000;
  QlnLibrary* lib;
  sim::Camera* camera;
  // A reference, so the rows see the caller's variable as it is when they run. That variable must
  // outlive the table.
  const void* const& session;
  const uint32_t big;
  std::vector<uint8_t> object;
  // Initialised from object.size(), so it must stay declared after object. It holds the room
  // before QLN_PTP_GetObject and the received length after it.
  uint32_t objectSize;
  _QLN_PTP_DEVICE_INFO ptpInfo{};
  // storageCount and handleCount start as the capacities of their arrays and are overwritten with
  // the numbers returned.
  uint32_t storages[4] = {}, storageCount = 4, handles[64] = {}, handleCount = 64, numObjects = 0;
  _QLN_PTP_STORAGE_INFO storageInfo{};
  _QLN_PTP_DEVICE_PROP_DESC_INT descInt{};
  uint32_t descValues[16] = {};
  _QLN_PTP_DEVICE_PROP_DESC_STR descStr{};
  char descTexts[8][256] = {};
  uint32_t intValue = 0;
  char text[64] = {};
  _QLN_PTP_OBJECT_INFO objectInfo{};
  uint8_t vendorData[64] = {};
  int vendorSize = 0;
  uint16_t vendorCode = 0;
  uint32_t vendorParams[4] = {0xD100};
  uint32_t vendorResponse[4] = {};
  int vendorResponseCount = 0;
};

}  // namespace qln_test
