#pragma once
// The model-independent half of the session operations of a model-family module: detection, open
// and close, device information and the serial number of a detected camera. A model family's
// subclasses fill in the hooks.
#include <cstdint>
#include <vector>

#include "core/command.h"
#include "core/sdk_types.h"
#include "params/device_information.h"

class CHandleData;
class CPlatformDependent;

class CCommandDetect : public CCommand {
 public:
  struct EnumDevice {
    const void* hDevice;
    char serialNumber[256];
  };
  static constexpr int ENUM_TRIES = 5;
  static constexpr unsigned ENUM_RETRY_WAIT_MS = 400;
  static constexpr uint32_t USB_REQUEST_SIZE = 272;
  // The maker's USB vendor id; CAPDECK_USB_VENDOR_ID (decimal or 0x hex) overrides it.
  static uint32_t KORVANE_VENDOR_ID();

  CCommandDetect(int apiNumber, ZSDK_CameraHandle camera);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual uint32_t GetQlnUsbEnumMode() = 0;
  virtual uint32_t GetQlnUsbEnumVendorID() { return KORVANE_VENDOR_ID(); }
  // The installed family's product id (core/family_tables.h).
  virtual uint32_t GetQlnUsbEnumProductID();
  virtual uint32_t GetQlnUsbEnumProductID_2() { return 0; }
  virtual NsSDK::SDKErr EvaluteDeviceNum(int count) = 0;

  static void ClearDeviceArray();
  static const void* GetDeviceHandle(long index);
  static NsSDK::SDKErr GetUsbSerialNumber(long index, char* out);
  void CheckDeviceHandle(CPTPCommand& ptp, std::vector<const void*>& devices);

  // Network part of the enumeration request (the USB part is the family's): the address list and
  // mode a host sets for a module that detects cameras by itself; empty means no network search.
  static void SetNetworkTargets(const char* addressList, uint32_t enumModeFlags);

  long* m_pCount = nullptr;

  static std::vector<EnumDevice> st_HDeviceArray;
  static bool st_bDeviceDetect;
};

class CCommandOpenClose : public CCommand {
 public:
  static constexpr int API_OPEN = 0x1021;
  static constexpr int API_CLOSE = 0x1022;

  CCommandOpenClose(int apiNumber, ZSDK_CameraHandle camera);
  void SetParam(long index, ZSDK_CameraHandle* destination, ZSDK_UserCallback callback, unsigned long user);
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override = 0;
  virtual CHandleData* CreateHandleData() = 0;
  virtual NsSDK::SDKErr Open_CheckParameter();
  virtual NsSDK::SDKErr Open_EvaluteSessionNum(int sessions) = 0;
  virtual NsSDK::SDKErr Close_CheckParameter();
  virtual NsSDK::SDKErr Open_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp);
  virtual NsSDK::SDKErr Close_CameraHandle(CSDKAPI& sdk, CPTPCommand& ptp);

  static void InitializeSessionInfo(CPlatformDependent* platform);
  static long OpenSessionCount() { return st_SessionCount; }
  // A camera that has gone away: its transport handle is closed without a PTP CloseSession.
  static NsSDK::SDKErr DisposeCameraHandle(CPTPCommand& ptp, ZSDK_CameraHandle camera, CPlatformDependent* platform);

  ZSDK_UserCallback m_pUserCallback = nullptr;
  unsigned long m_ulUserValue = 0;
  long m_lDeviceIndex = 0;
  ZSDK_CameraHandle* m_pHandleDestination = nullptr;

  static long st_SessionCount;
};

class CCommandGetDeviceInfo : public CCommand {
 public:
  CCommandGetDeviceInfo(int apiNumber, ZSDK_CameraHandle camera);
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual NsSDK::SDKErr ReceiveQlnDeviceInfo(_QLN_DEVICEINFO& info) = 0;
  virtual NsSDK::SDKErr ReceivePtpDeviceInfo(_QLN_PTP_DEVICE_INFO& info) = 0;
};

class CCommandGetUSBSerialNumber : public CCommand {
 public:
  static constexpr int API = 0x1030;
  explicit CCommandGetUSBSerialNumber(int apiNumber);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long m_lDeviceIndex = 0;
  char* m_pDestination = nullptr;
};
