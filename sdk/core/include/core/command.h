#pragma once
// Commands: one interface call turned into PTP work. CommandExec runs under the instance's API
// lock; a command never enters a pipeline entry of its own camera.
#include <cstdint>
#include <vector>

#include <qln/qln.h>

#include "core/common_api.h"
#include "core/sdk_errors.h"

class CSDKAPI;
class CPTPCommand;

class CCommand : public CCommonAPI {
 public:
  CCommand(int apiCode, ZSDK_CameraHandle handle) : CCommonAPI(apiCode, handle) {}
  virtual NsSDK::SDKErr CheckParameter() { return CheckCameraHandle(); }
  // Returns or raises (NsSDK::Raise) its error.
  virtual NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) = 0;

  // Storage and object helpers on this request's session and time-out; raise on failure.
  void GetStorageIDs(CPTPCommand& ptp, std::vector<uint32_t>& ids);
  void GetStorageInfo(CPTPCommand& ptp, uint32_t storageId, _QLN_PTP_STORAGE_INFO* info);
  void GetObjectInfo(CPTPCommand& ptp, uint32_t objectHandle, _QLN_PTP_OBJECT_INFO& info);
  void GetNumObjects(CPTPCommand& ptp, uint32_t storageId, long* count);
  void GetObjectHandles(CPTPCommand& ptp, uint32_t storageId, uint32_t* handles, uint32_t count);
  // One integer property write or read inside a running command (no pipeline, no second lock).
  void SetDevicePropInt(uint16_t code, QLN_PTP_DATA_TYPE type, long value);
  void GetDevicePropInt(uint16_t code, QLN_PTP_DATA_TYPE type, long* value);
};

// The instance's pre-process hook; its time-out field is the instance's command time-out. It does
// nothing, but for a family that clears the camera's error status before every call.
class CCameraCommandApiPreProcess : public CCommand {
 public:
  static constexpr int CLOSE_API = 0x1022;
  static constexpr int IMAGE_INFO_API = 0x3101;
  static constexpr int IMAGE_API = 0x3102;
  CCameraCommandApiPreProcess() : CCommand(0, nullptr) {}
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override;
};
