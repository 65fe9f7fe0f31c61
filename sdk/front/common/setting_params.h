#pragma once
// The front's parameter classes of the model-common settings. Each combines the recording setter,
// the integer getter and, where it serves a capability, the integer capability query over one
// CParam; the converting ones override the steps where the interface value differs from the
// camera's. They live in namespace front: the module library has classes of these names with
// other rules (bulb 0xFFF0, bias of +-90 thirds).
#include <vector>

#include "core/camera_property_list.h"
#include "params/param_caps.h"
#include "params/param_generic.h"
#include "polling/changed_property.h"

namespace front {

// Setter, getter and capability with the standard behaviour.
class CCameraParamStandard : public CCameraParamForSetInt, public CParamForGetInt, public CParamForGetCapsInt {
 public:
  CCameraParamStandard(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, QLN_PTP_DATA_TYPE dataType);
  ~CCameraParamStandard() override;
};

class CCameraParamPriority : public CCameraParamStandard {
 public:
  static constexpr uint16_t PROPERTY = 0xD207;
  CCameraParamPriority(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamFNumber : public CCameraParamForSetInt, public CParamForGetInt {
 public:
  static constexpr uint16_t PROPERTY = 0x5007;
  CCameraParamFNumber(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamFNumber() override;
  static NsSDK::SDKErr DevPropToApiParam(int32_t value, ZSDK_PROPERTY* record);
};

class CCameraParamDrangeMode : public CCameraParamForSetInt, public CParamForGetInt {
 public:
  static constexpr uint16_t PROPERTY = 0xD007;
  CCameraParamDrangeMode(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamDrangeMode() override;
};

// Shutter speed 0x500D: 0xFFFFFFFF is bulb, given to the caller as -1 with extension bit 1.
class CCameraParamExposureTime : public CCameraParamStandard {
 public:
  static constexpr uint16_t PROPERTY = 0x500D;
  CCameraParamExposureTime(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamExposureTime() override;
  void SetShutterSpeed(long shutterSpeed, long extensionBit);
  void GetShutterSpeed(long* shutterSpeed, long* extensionBit);
  void SetBulbCapable(long* bulbCapable) { m_pBulbCapable = bulbCapable; }
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  void GetFunc_AfterGetParam(NsSDK::SDKErr readResult) override;
  int GetCapsFunc_ReturnValue(NsSDK::SDKErr err) override;
  static NsSDK::SDKErr DevPropToApiParam(int32_t value, ZSDK_PROPERTY* record);

 private:
  long* m_pExtensionBit = nullptr;
  long* m_pBulbCapable = nullptr;
};

// Exposure bias 0x5010 (stills) or 0xD243 (movies): thirds of a stop for the caller, hundredths
// on the camera.
class CCameraParamExposureBias : public CCameraParamStandard {
 public:
  CCameraParamExposureBias(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode);
  ~CCameraParamExposureBias() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  void GetApiParam(long* destination) override;
  NsSDK::SDKErr GetParamFunc() override;
  int GetCapsFunc_ReturnValue(NsSDK::SDKErr err) override;
  static NsSDK::SDKErr DevPropToApiParam(int32_t value, ZSDK_PROPERTY* record);

 private:
  long* m_pCaller = nullptr;
  long m_Raw = 0;
};

}  // namespace front
