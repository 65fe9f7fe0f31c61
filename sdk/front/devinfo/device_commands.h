#pragma once
// The front's commands telling the caller what it talks to: the SDK version, the camera's
// identity record, body and lens firmware versions, the mounted lens and a firmware file's version.
#include <cstdint>

#include "core/command.h"
#include "core/sdk_errors.h"
#include "devinfo/device_records.h"

namespace NsCamera {
inline constexpr const char* VERSION_STRING_PREFIX = "Tavrel Series Shooting SDK ";
}

namespace front {

class CCameraCommandGetVersionString : public CCommand {
 public:
  static constexpr int API = 0x1032;
  static constexpr unsigned DESTINATION_SIZE = 64;
  explicit CCameraCommandGetVersionString(char* destination) : CCommand(API, nullptr), m_pDestination(destination) {}
  NsSDK::SDKErr CheckParameter() override { return m_pDestination ? sdkerr::kOk : sdkerr::kNullArgument; }
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  char* m_pDestination;
};

class CCameraCommandGetDeviceInfo : public CCommand {
 public:
  static constexpr int API = 0x1041;
  static constexpr int API_EX = 0x1047;
  CCameraCommandGetDeviceInfo(ZSDK_CameraHandle handle, ZSDK_DeviceInformation* record)
      : CCommand(API, handle), m_pDevInfo(record) {}
  // The extended form: *numApiCodes is the room in apiCodes on entry (when a list is given) and
  // the number of codes on return; a null list asks for the count only.
  CCameraCommandGetDeviceInfo(ZSDK_CameraHandle handle, ZSDK_DeviceInformation* record, long* numApiCodes,
                              long* apiCodes)
      : CCommand(API_EX, handle), m_pDevInfo(record), m_plNumAPICode(numApiCodes), m_plAPICode(apiCodes) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  void ReadDeviceName();
  void FillApiCodes(const _QLN_PTP_DEVICE_INFO& info);
  ZSDK_DeviceInformation* m_pDevInfo;
  long* m_plNumAPICode = nullptr;
  long* m_plAPICode = nullptr;
};

class CCameraCommandGetFirmwareVersion : public CCommand {
 public:
  static constexpr int API_BODY = 0x1043;
  static constexpr int API_LENS = 0x1045;
  CCameraCommandGetFirmwareVersion(int apiCode, ZSDK_CameraHandle handle, char* destination)
      : CCommand(apiCode, handle), m_pDestination(destination) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  char* m_pDestination;
};

class CCameraCommandCheckLensInfo : public CCommand {
 public:
  static constexpr int API = 0x1044;
  CCameraCommandCheckLensInfo(ZSDK_CameraHandle handle, ZSDK_LensInformation* record)
      : CCommand(API, handle), m_pLensInfo(record) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  bool LensZooms(CPTPCommand& ptp);
  ZSDK_LensInformation* m_pLensInfo;
};

class CCameraCommandFirmwareFileVersion : public CCommand {
 public:
  static constexpr int API = 0x1503;
  CCameraCommandFirmwareFileVersion(const char* path, char* destination)
      : CCommand(API, nullptr), m_pFilePath(path), m_pFirmwareVersion(destination) {}
  NsSDK::SDKErr CheckParameter() override {
    return (m_pFilePath && m_pFirmwareVersion) ? sdkerr::kOk : sdkerr::kNullArgument;
  }
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  const char* m_pFilePath;
  char* m_pFirmwareVersion;
};

class CCameraCommandCheckBatteryInfo : public CCommand {
 public:
  static constexpr int API = 0x1046;
  static constexpr int OUTPUTS = 8;
  // Outputs in the export's order: body, grip and second grip levels, their ratios, then the
  // second body's level and ratio.
  CCameraCommandCheckBatteryInfo(ZSDK_CameraHandle handle, long* const (&outputs)[OUTPUTS]);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

 private:
  long* m_pOut[OUTPUTS];
};

}  // namespace front
