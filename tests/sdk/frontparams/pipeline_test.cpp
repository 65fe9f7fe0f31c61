// The front's parameter classes through the pipeline on a camera of the fake transport: the
// recording setter, the integer getter, the device-name getter, the value lookups and the
// date-time parser.
#include <gtest/gtest.h>

#include <cstring>

#include "core/convert_model_dependence.h"
#include "core_fixture.h"
#include "params/param_caps.h"
#include "params/param_generic.h"
#include "params/text_params.h"
// The parameter entries of the pipeline need the parameter classes above.
#include "core/param_pipeline.h"
#include "params/param_value_conversion.h"

namespace {

constexpr uint16_t kShutterSpeed = 0x500D;
constexpr uint16_t kFNumber = 0x5007;

class FrontParams : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    handle = OpenCamera();
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(camera->GetPropertyList().CreateCriticalSection());
  }
  std::vector<CCameraPropertyList::PropData>& Pending() { return camera->GetPropertyList().m_PropDataList; }
  long Set(uint16_t code, long value) {
    CCameraParamForSetInt request(0x1305, handle, code, QLN_PTP_DATA_TYPE_UINT32);
    request.SetApiParam(value);
    return sdk->API_SetParamFunc(request);
  }
  ZSDK_CameraHandle handle = nullptr;
};

TEST_F(FrontParams, RecordingSetterUpdatesOnlyAPendingChange) {
  Pending() = {{kShutterSpeed, 10, 0}, {kFNumber, 56, 0}};
  ASSERT_EQ(Set(kShutterSpeed, 250), 0);
  EXPECT_EQ(usb->props[kShutterSpeed], 250);
  ASSERT_EQ(Pending().size(), 2u);
  EXPECT_EQ(Pending()[0].code, kFNumber);
  EXPECT_EQ(Pending()[1].code, kShutterSpeed) << "the updated change moves to the end";
  EXPECT_EQ(Pending()[1].value, 250);

  // The interface value's low 32 bits are written and recorded.
  ASSERT_EQ(Set(kShutterSpeed, 0x1FFFFFFFFL), 0);
  EXPECT_EQ(Pending().back().value, -1);

  // No change pending for the property: nothing is added.
  ASSERT_EQ(Set(0x5005, 4), 0);
  EXPECT_EQ(Pending().size(), 2u);

  // A failed write leaves the store as it was.
  usb->failPtpWith = 0x2019;
  EXPECT_EQ(Set(kShutterSpeed, 500), -1);
  EXPECT_EQ(Pending().back().value, -1);
}

TEST_F(FrontParams, RecordingSetterWithoutACameraFailsBeforeWriting) {
  const int sets = usb->propSets;
  CCameraParamForSetInt request(0x1305, nullptr, kShutterSpeed, QLN_PTP_DATA_TYPE_UINT32);
  request.InitializeCommonAPI(sdk);
  EXPECT_EQ(request.SetParamFunc(), 6);
  EXPECT_EQ(usb->propSets, sets);
}

// The fake transport writes no integer it is asked for without a size; the received value is set
// as a UINT32 read of 0xFFFFFFFF leaves it.
class GetIntProbe : public CParamForGetInt {
 public:
  GetIntProbe(int api, ZSDK_CameraHandle h, uint16_t code, QLN_PTP_DATA_TYPE type)
      : CParam(api, h, code, type), CParamForGetInt(api, h, code, type) {}
  void Receive(int32_t value) { m_Received = value; }
};

TEST_F(FrontParams, IntegerGetterWidensWithItsSignAndNeedsADestination) {
  long value = 0;
  GetIntProbe get(0x1306, handle, kShutterSpeed, QLN_PTP_DATA_TYPE_UINT32);
  get.GetApiParam(&value);
  ASSERT_EQ(get.GetFunc_BeforeGetParam(), 0);
  EXPECT_EQ(get.GetFunc_ReceiveSize(), 0u) << "an integer's width follows from its type";
  get.Receive(static_cast<int32_t>(0xFFFFFFFFu));
  get.GetFunc_AfterGetParam(0);
  EXPECT_EQ(value, -1);

  CParamForGetInt noDestination(0x1306, handle, kShutterSpeed, QLN_PTP_DATA_TYPE_UINT32);
  const int gets = usb->propGets;
  EXPECT_EQ(sdk->API_GetParamFunc(noDestination), -1);
  EXPECT_EQ(camera->m_iLastErrorNumber, 0x1002) << "SDK error 3";
  EXPECT_EQ(usb->propGets, gets) << "refused before the camera is asked";
}

TEST_F(FrontParams, DeviceNameGetterReceivesIntoTheCallersBuffer) {
  std::memcpy(&usb->props[0xD20B], "CAM1", 4);
  char name[32];
  std::memset(name, '#', sizeof name);
  CCameraParamCustomMemory get(0x1041, handle);
  get.GetApiParam(name);
  ASSERT_EQ(sdk->API_GetParamFunc(get), 0);
  EXPECT_EQ(std::memcmp(name, "CAM1", 4), 0);
  EXPECT_EQ(name[16], '\0') << "17 bytes received, the last one ends the text";
  EXPECT_EQ(name[17], '#');

  CCameraParamCustomMemory noBuffer(0x1041, handle);
  noBuffer.GetApiParam(nullptr);
  EXPECT_EQ(sdk->API_GetParamFunc(noBuffer), -1);
  EXPECT_EQ(camera->m_iLastErrorNumber, 0x1002) << "SDK error 3";
}

TEST_F(FrontParams, IntegerCapabilityThroughThePipelineExpandsItsRange) {
  usb->props[0x500F] = 5;  // the fake describes every property as the range 1..value by 1
  long count = 0;
  CParamForGetCapsInt caps(0x1311, handle, 0x500F, QLN_PTP_DATA_TYPE_INT32);
  caps.GetApiCapsBuffer(nullptr, &count);
  ASSERT_EQ(sdk->API_GetParamCapsFunc(caps), 0);
  EXPECT_EQ(count, 2);
  long values[8] = {};
  count = 8;
  EXPECT_EQ(caps.ConvertToEnum(&count, values), 1);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(values[4], 5);

  // The release capability's range {1, 6}: 6 reaches the caller as 16, 1 (no row) as 1.
  usb->props[0xD208] = 6;
  long release[2] = {};
  count = 2;
  CParamForGetCapsInt releaseCaps(0x1111, handle, 0xD208, QLN_PTP_DATA_TYPE_UINT16);
  releaseCaps.GetApiCapsBuffer(release, &count);
  ASSERT_EQ(sdk->API_GetParamCapsFunc(releaseCaps), 0);
  EXPECT_EQ(release[0], 1);
  EXPECT_EQ(release[1], 16);
}

TEST_F(FrontParams, SingleValueLookupsInTheFrontsTable) {
  EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTblCount(0x1111, 0), 3);
  EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTblCount(0x1111, 1), 0);
  EXPECT_EQ(CConvertModelDependenceSetting::GetConvertTblCount(0x1304, 0), 0);

  front::CParamForGetInt release(0x1111, handle, 0xD208, QLN_PTP_DATA_TYPE_UINT16);
  front::CParamForGetInt plain(0x1306, handle, kShutterSpeed, QLN_PTP_DATA_TYPE_UINT32);
  front::CParamForSetInt releaseSet(0x1111, handle, 0xD208, QLN_PTP_DATA_TYPE_UINT16);
  struct Case {
    front::CParamForGetInt* request;
    long device, api;
    bool ok;
  } toApi[] = {{&release, 5, 32, true}, {&release, 14, 15, true}, {&release, 7, 7, false}, {&plain, 5, 5, true}};
  for (const Case& c : toApi) {
    long value = c.device;
    EXPECT_EQ(c.request->ConvertTOAPIValue(&value, 0), c.ok) << c.device;
    EXPECT_EQ(value, c.api) << c.device;
  }
  long kindOne = 5;
  EXPECT_TRUE(release.ConvertTOAPIValue(&kindOne, 1)) << "no table of kind 1";
  EXPECT_EQ(kindOne, 5);
  int device = 16;
  EXPECT_TRUE(releaseSet.ConvertTODevPropValue(&device, 0));
  EXPECT_EQ(device, 6);
  device = 17;
  EXPECT_FALSE(releaseSet.ConvertTODevPropValue(&device, 0));
  EXPECT_EQ(device, 17);
  EXPECT_FALSE(release.ConvertTOAPIValue(nullptr, 0));
}

TEST_F(FrontParams, DateTimeTextOfFifteenCharacters) {
  CParamForGetInt bound(0x1306, handle, kShutterSpeed, QLN_PTP_DATA_TYPE_UINT32);
  ASSERT_EQ(bound.InitializeCommonAPI(sdk), 0);
  long y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  ASSERT_TRUE(bound.ConvertDateTimeStrToInt("20240131T235959", &y, &mo, &d, &h, &mi, &s));
  EXPECT_EQ((std::vector<long>{y, mo, d, h, mi, s}), (std::vector<long>{2024, 1, 31, 23, 59, 59}));
  EXPECT_FALSE(bound.ConvertDateTimeStrToInt("20240131T2359590", &y, &mo, &d, &h, &mi, &s));
  EXPECT_FALSE(bound.ConvertDateTimeStrToInt("20240131T23595", &y, &mo, &d, &h, &mi, &s));
  EXPECT_FALSE(bound.ConvertDateTimeStrToInt(nullptr, &y, &mo, &d, &h, &mi, &s));
  EXPECT_FALSE(bound.ConvertDateTimeStrToInt("20240131T235959", &y, &mo, &d, &h, &mi, nullptr));
  CParamForGetInt unbound(0x1306, handle, kShutterSpeed, QLN_PTP_DATA_TYPE_UINT32);
  EXPECT_FALSE(unbound.ConvertDateTimeStrToInt("20240131T235959", &y, &mo, &d, &h, &mi, &s))
      << "no platform tools";
}

}  // namespace
