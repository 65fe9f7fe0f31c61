#pragma once
// Read-only lists and status records kept as texts: the user LUT file names of a category, the LUT
// assignment of the three video outputs, and the cloud upload status and transfer queue.
#include <cstddef>
#include <cstdint>

#include "core/command.h"
#include "params/param_generic.h"
#include "sdk_module/sdk_module_records.h"

class CCameraCommandLUTSettingsUserFileList : public CCommand {
 public:
  static constexpr int API_GET = 0x36D6;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned LUTLIST_BYTE_MAX_SIZE = 8178;
  static constexpr uint16_t PROP_BASE = 0xD308;  // + category 1..5
  static constexpr unsigned FILES = 16, NAME_SIZE = 256;
  CCameraCommandLUTSettingsUserFileList(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetLUTSettingsUserFileList(CPTPCommand& ptp);

  char* pUserFileList = nullptr;  // 16 names of 256 bytes
  long lPropertyCode = 0;
};

class CCameraCommandLUTList : public CCommand {
 public:
  static constexpr int API_GET = 0x369E;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned LUTLIST_BYTE_MAX_SIZE = 1535;
  static constexpr uint16_t PROP_LIST = 0xD2E4;
  CCameraCommandLUTList(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetLUTList(CPTPCommand& ptp);

  SDK_LUTInfo* pMedia = nullptr;
  SDK_LUTInfo* pVf = nullptr;
  SDK_LUTInfo* pOutput = nullptr;
};

class CCameraCommandCloudTransferQueue : public CCommand {
 public:
  static constexpr int API_GET = 0x4293;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned TRANSFERQUEUE_BYTE_MAX_SIZE = 5110002;
  static constexpr uint16_t PROP_QUEUE = 0xD319;
  CCameraCommandCloudTransferQueue(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetCloudTransferQueue(CPTPCommand& ptp);

  long* plNum = nullptr;
  SDK_CloudTransferQueue* pTransferQueue = nullptr;  // room for the count a first call returned
};

class CCameraCommandCloudUploadStatus : public CCommand {
 public:
  static constexpr int API_GET = 0x4292;
  CCameraCommandCloudUploadStatus(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetCloudUploadStatus();

  CParamForGetStr m_Getter;
  SDK_CloudUploadStatus* pUploadStatus = nullptr;
};
