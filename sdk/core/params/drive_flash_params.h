#pragma once
// Drive, flash and mode properties mapped through small fixed tables. The three flash classes record
// their writes in the camera's property list; the others do not.
#include "params/table_param.h"

class CCameraParamPriority : public CTableMappedParam<CParamForSetFunc, CParamForGetFunc, long> {
 public:
  static constexpr uint16_t PROPERTY = 0xD207;
  CCameraParamPriority(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamStandbyMode : public CTableMappedParam<CParamForSetFunc, CParamForGetFunc, int32_t> {
 public:
  static constexpr uint16_t PROPERTY = 0xD176;
  CCameraParamStandbyMode(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamBurstInterval : public CTableMappedParam<CCameraParamForSetInt, CParamForGetInt, long> {
 public:
  static constexpr uint16_t PROPERTY = 0x5019;
  CCameraParamBurstInterval(int apiNumber, ZSDK_CameraHandle camera);
  // Into this class's own fields; those of the integer templates stay unused.
  void SetApiParam(long value) override { m_ApiValue = value; }
  void GetApiParam(long* destination) override { m_Destination = destination; }
};

class CCameraParamFlashMode : public CTableMappedParam<CCameraParamForSetFunc, CParamForGetFunc, long> {
 public:
  static constexpr uint16_t PROPERTY = 0x500C;
  CCameraParamFlashMode(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamFlashShutterLimit : public CTableMappedParam<CCameraParamForSetFunc, CParamForGetFunc, long> {
 public:
  static constexpr uint16_t PROPERTY = 0xD120;
  CCameraParamFlashShutterLimit(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamFlashRepeatVolume : public CTableMappedParam<CCameraParamForSetFunc, CParamForGetFunc, long> {
 public:
  static constexpr uint16_t PROPERTY = 0xD123;
  CCameraParamFlashRepeatVolume(int apiNumber, ZSDK_CameraHandle camera);
  // 0 and the API value of a device value; 21 (api untouched) without a row.
  static NsSDK::SDKErr GetApiValueFromDevValue(int deviceValue, int& apiValue);
};
