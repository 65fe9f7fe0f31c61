#pragma once
// Camera detection: the process-wide detected-device table, its per-index services and the
// detection and append commands of ZSDK_Detect, ZSDK_Append and ZSDK_Detect_Logo.
#include <cstdint>
#include <vector>

#include <qln/qln.h>

#include "core/command.h"
#include "core/sdk_errors.h"

namespace front {

class CCommandDetect : public CCommand {
 public:
  static constexpr long API_DETECT = 0x1010;
  static constexpr long API_DETECT_LOGO = 0x1011;
  static constexpr long API_APPEND = 0x1012;
  static constexpr long MASK_USB = 0x01;
  static constexpr long MASK_NETWORK = 0x30;
  static constexpr long MASK_ADDRESS = 0x20;
  static constexpr uint32_t CONNECTION_USB = 0;

  struct EnumDevice {
    const void* hDevice = nullptr;
    char serialNumber[256] = {};
    char productName[256] = {};
    uint32_t ipAddress = 0;  // first number in the lowest byte
    uint8_t valid = 0;
    uint32_t connectionType = CONNECTION_USB;  // 0 USB, 1 Wi-Fi, 2 Ethernet
  };

  CCommandDetect(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}

  static std::vector<EnumDevice> st_HDeviceArray;
  static bool st_bDeviceDetect;

  static const void* GetDeviceHandle(long index);
  static NsSDK::SDKErr GetUsbSerialNumber(long index, char* serial, char* name);
  static NsSDK::SDKErr GetIPAddress(long index, uint32_t* address);
  static void ClearDeviceArray();

 protected:
  // Adds a row for every handle, from the last to the first, that is not in the table yet, whose
  // transport information can be read and that passes the name filter and the exclusion list;
  // a handle already in the table only gets its valid byte.
  void CheckDeviceHandle(CPTPCommand& ptp, const std::vector<const void*>& handles,
                         const std::vector<uint8_t>& validFlags, const char* findName);
};

// ZSDK_Detect (0x1010) and ZSDK_Append (0x1012).
class CCameraCommandDetect : public CCommandDetect {
 public:
  struct Arguments {
    long* count = nullptr;
    const char* cameraName = nullptr;
    const char* address = nullptr;
    long mask = 0;
    void* records = nullptr;  // ZSDK_DetectedCamera[*count], append only
  };
  CCameraCommandDetect(int apiCode, const Arguments& args) : CCommandDetect(apiCode, nullptr), m_args(args) {}
  NsSDK::SDKErr CheckParameter() override { return m_args.count ? sdkerr::kOk : sdkerr::kNullArgument; }
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  virtual uint32_t GetQlnUsbEnumMode() { return QLN_USB_FILTER_VENDOR; }
  virtual uint32_t GetQlnUsbEnumVendorID();
  virtual uint32_t GetQlnUsbEnumProductID() { return 0; }
  virtual uint32_t GetQlnUsbEnumProductID_2() { return 0; }

 private:
  void FillRequest(_QLN_WIFI_ENUM& request, std::vector<char>& addressCopy);
  void WriteRecords();
  Arguments m_args;
};

// ZSDK_Detect_Logo (0x1011): an entry without function.
class CCameraCommandDetectLogo : public CCommand {
 public:
  CCameraCommandDetectLogo(char* name, char* address, long* count)
      : CCommand(CCommandDetect::API_DETECT_LOGO, nullptr), m_name(name), m_address(address), m_count(count) {}
  NsSDK::SDKErr CheckParameter() override {
    return (m_name && m_address && m_count) ? sdkerr::kOk : sdkerr::kNullArgument;
  }
  NsSDK::SDKErr CommandExec(CSDKAPI&, CPTPCommand&) override {
    *m_count = 0;
    return sdkerr::kUnavailable;
  }

 private:
  char* m_name;
  char* m_address;
  long* m_count;
};

}  // namespace front
