#pragma once
// Image size (text on the camera, an index for the SDK, depending on the crop mode), its capability
// list, the digital zoom and the live-view settings.
#include "core/command.h"
#include "params/change_converter.h"
#include "params/table_param.h"

// A family with numeric image sizes (core::FamilyTables::numericImageSizes) works on 0xD3AB
// (UINT16) instead, its camera codes translated through that table.
class CCameraParamImageSize : public CCameraParamForSetFunc, public CParamForGetFunc {
 public:
  static constexpr uint16_t PROPERTY = 0x5003;
  static constexpr uint16_t NUMERIC_PROPERTY = 0xD3AB;
  static constexpr int GET_API = 0x2102;
  static constexpr uint32_t RECEIVE_SIZE = 21;

  CCameraParamImageSize(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamImageSize() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  int GetFunc_ReturnValue(NsSDK::SDKErr err) override;

  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);
  // Size texts (entries 256 bytes apart) to indexes; unknown texts are skipped.
  void CnvImageSize(long* count, char* texts, long* values);

  long m_ApiValue = 0;
  const char* m_SendLocation = nullptr;
  long* m_Destination = nullptr;
  char m_ReceiveBuffer[RECEIVE_SIZE] = {};
  char* m_ReceiveLocation = nullptr;
  int32_t m_SendNumber = 0;     // numeric sizes: the camera code sent
  int32_t m_ReceiveNumber = 0;  // numeric sizes: the camera code read
};

// The capability list of image sizes: a command, since it reads the texts and converts them.
class CCameraParamCapImageSize : public CCommand {
 public:
  static constexpr int API = 0x2180;
  CCameraParamCapImageSize(int apiNumber, ZSDK_CameraHandle camera);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_CapImageSize();
  NsSDK::SDKErr Exec_CapNumericImageSize();

  long* m_Values = nullptr;
  long* m_Count = nullptr;
};

class CCameraParamDigitalZoom : public CTableMappedParam<CParamForSetFunc, CParamForGetFunc, int32_t> {
 public:
  static constexpr uint16_t PROPERTY = 0x5016;
  CCameraParamDigitalZoom(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamLiveViewZoom : public CTableMappedParam<CParamForSetFunc, CParamForGetFunc, long> {
 public:
  static constexpr uint16_t PROPERTY = 0xD01B;
  CCameraParamLiveViewZoom(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamLiveViewColorMode : public CTableMappedParam<CParamForSetFunc, CParamForGetFunc, long> {
 public:
  static constexpr uint16_t PROPERTY = 0xD019;
  CCameraParamLiveViewColorMode(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamLiveImageTuning : public CTableMappedParam<CParamForSetFunc, CParamForGetFunc, int32_t> {
 public:
  static constexpr uint16_t PROPERTY = 0xD17A;
  CCameraParamLiveImageTuning(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamLiveImageManualExposure : public CTableMappedParam<CParamForSetFunc, CParamForGetFunc, long> {
 public:
  static constexpr uint16_t PROPERTY = 0xD177;
  CCameraParamLiveImageManualExposure(int apiNumber, ZSDK_CameraHandle camera);
};
