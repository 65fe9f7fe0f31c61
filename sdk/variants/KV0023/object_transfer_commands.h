#pragma once
// The family's object transfer: images read through the camera's extension object interface,
// object counts and handles over all storages, counts by date, and files sent to the camera.
#include <cstdint>

#include "KV0023/object_transfer_records.h"
#include "core/command.h"

class CCameraCommandExtensionReadImage : public CCommand {
 public:
  static constexpr int API_INFO = 0x441B, API_THUMB = 0x441C, API_PARTIAL = 0x441D;
  CCameraCommandExtensionReadImage(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetExtensionObjectInfo(CPTPCommand& ptp);
  NsSDK::SDKErr Exec_GetExtensionThumb(CPTPCommand& ptp);
  NsSDK::SDKErr Exec_GetExtensionPartialObject(CPTPCommand& ptp);

  long hImage = 0;
  SDK_ExtensionObjectInfo* pImgInfoArray = nullptr;
  void* pData = nullptr;
  long* plDataSize = nullptr;
  long lOffset1 = 0, lOffset2 = 0;
  long lObjectFormat = 0;  // stored, never sent
};

class CCameraCommandGetSpecifiedObjectCount : public CCommand {
 public:
  static constexpr int API = 0x441F;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  long* plCount = nullptr;
};

class CCameraCommandGetSpecifiedObjectHandles : public CCommand {
 public:
  static constexpr int API = 0x4420;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  long* plHandleArray = nullptr;
  long* plCount = nullptr;
};

class CCameraCommandSpecifiedObjectCountGroupByDate : public CCommand {
 public:
  static constexpr int API = 0x441A;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  long lOffset = 0;
  long lCount = 0;
  SDK_ObjectCountByDateAll* pSdkObjCntByDateAll = nullptr;
};

class CCameraCommandFSendObjectInfo : public CCommand {
 public:
  static constexpr int API = 0x4421;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  long lObjectFormat = 0;
  long lObjectSize = 0;
  const char* pFileName = nullptr;
};

class CCameraCommandFSendObject : public CCommand {
 public:
  static constexpr int API = 0x4422;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  long* plDataSize = nullptr;
  void* pData = nullptr;
};

class CCameraCommandFSendPartialObject : public CCommand {
 public:
  static constexpr int API = 0x4423;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  long lOffset = 0;
  long* plDataSize = nullptr;
  void* pData = nullptr;
};
