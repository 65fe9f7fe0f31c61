#pragma once
// Capability queries under the SDK's capability-list convention: integer descriptions of up to 760
// values, string descriptions of up to TextCapacity() texts of 256 bytes (100 in the library).
#include <memory>

#include "params/caps_convention.h"
#include "params/param.h"
#include "params/param_builds.h"

class CParamForGetCapsInt : public CParamForGetCapsFunc {
 public:
  CParamForGetCapsInt(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                      QLN_PTP_DATA_TYPE dataType);
  ~CParamForGetCapsInt() override;
  NsSDK::SDKErr GetCapsFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetCapsFunc_ReceiveBuffer() override;
  uint32_t* GetCapsFunc_ReceiveSize() override;
  int GetCapsFunc_ReturnValue(NsSDK::SDKErr err) override;
  virtual void GetApiCapsBuffer(long* values, long* count);

  // Turns the stored description into a list: CONVERTED_RANGE, CONVERTED_ENUM, or 0 on failure.
  static constexpr int CONVERTED_RANGE = 1;
  static constexpr int CONVERTED_ENUM = 2;
  int ConvertToEnum(long* count, long* values);

 protected:
  friend struct params::ModuleBuild;
  friend struct front::ParamBuild;
  long* m_Values;
  long* m_Count;
  int32_t* m_ReceiveLocation;
  int32_t m_ReceiveBuffer[params::kCapsIntCapacity];
  uint32_t m_ReceivedCount;
  bool m_Received;
};

class CParamForGetCapsStr : public CParamForGetCapsFunc {
 public:
  CParamForGetCapsStr(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                      QLN_PTP_DATA_TYPE dataType);
  ~CParamForGetCapsStr() override;
  NsSDK::SDKErr GetCapsFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetCapsFunc_ReceiveBuffer() override;
  uint32_t* GetCapsFunc_ReceiveSize() override;
  int GetCapsFunc_ReturnValue(NsSDK::SDKErr err) override;
  virtual void GetApiCapsBuffer(char** values, long* count);

  // The API numbers whose callers pass one flat block of TextCapacity() x 256 bytes as their first
  // element, and the number of texts a description may hold: both per deliverable
  // (params/param_builds.h).
  static bool TakesFlatBuffer(int apiNumber);
  static int32_t TextCapacity();
  static size_t BufferSize();

 protected:
  char** m_Values;
  long* m_Count;
  char* m_ReceiveLocation;
  std::unique_ptr<char[]> m_OwnedBuffer;
  uint32_t m_ReceivedCount;
};
