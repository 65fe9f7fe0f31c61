#include "detect/command_detect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "detect/append_devices.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "detect/detected_camera.h"
#include "open/device_text.h"
#include "loader/front_location.h"
#include "loader/front_reference.h"
#include "detect/usb_vendor_id.h"

namespace front {

std::vector<CCommandDetect::EnumDevice> CCommandDetect::st_HDeviceArray;
bool CCommandDetect::st_bDeviceDetect = false;

namespace {

constexpr uint32_t kNoCameraPauseMs = 400;
constexpr uint32_t kConnectionWifi = 1;
constexpr uint32_t kConnectionEthernet = 2;

// Older models a host outside this system is not offered, ended by "END".
constexpr const char* kLegacyModels[] = {"Arven", "Belko", "Kelvo", "Gellin", "END"};

bool IsLegacyModel(const char* name) {
  for (const char* entry : kLegacyModels) {
    if (std::strcmp(entry, "END") == 0) break;
    if (std::strcmp(entry, name) == 0) return true;
  }
  return false;
}

// Keeps the low byte of every UTF-16 unit up to the terminating zero.
void NarrowText(const uint16_t* wide, std::size_t units, char* out, std::size_t size) {
  std::size_t n = 0;
  for (; n < units && n + 1 < size && wide[n] != 0; ++n) out[n] = static_cast<char>(wide[n] & 0xFF);
  out[n] = '\0';
}

void CopyText(char* out, std::size_t size, const char* text) {
  std::snprintf(out, size, "%s", text);
}

}  // namespace

const void* CCommandDetect::GetDeviceHandle(long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= st_HDeviceArray.size()) return nullptr;
  return st_HDeviceArray[static_cast<std::size_t>(index)].hDevice;
}

NsSDK::SDKErr CCommandDetect::GetUsbSerialNumber(long index, char* serial, char* name) {
  if (index < 0 || static_cast<std::size_t>(index) >= st_HDeviceArray.size()) return sdkerr::kOutOfRange;
  CSDKAPI* first = CSDKAPI::GetInstance(nullptr, true);
  if (!first) return sdkerr::kToolCreation;
  if (!first->GetPlatformDependent()) return sdkerr::kBadState;
  const EnumDevice& row = st_HDeviceArray[static_cast<std::size_t>(index)];
  if (serial) std::memcpy(serial, row.serialNumber, sizeof row.serialNumber);
  if (name) std::memcpy(name, row.productName, sizeof row.productName);
  return sdkerr::kOk;
}

NsSDK::SDKErr CCommandDetect::GetIPAddress(long index, uint32_t* address) {
  if (index < 0 || static_cast<std::size_t>(index) >= st_HDeviceArray.size()) return sdkerr::kOutOfRange;
  if (address) *address = st_HDeviceArray[static_cast<std::size_t>(index)].ipAddress;
  return sdkerr::kOk;
}

void CCommandDetect::ClearDeviceArray() {
  st_HDeviceArray.clear();
  st_bDeviceDetect = false;
}

void CCommandDetect::CheckDeviceHandle(CPTPCommand& ptp, const std::vector<const void*>& handles,
                                       const std::vector<uint8_t>& validFlags, const char* findName) {
  const bool offerLegacy = front::CheckLibName(front::HasFrontReference());
  for (std::size_t i = handles.size(); i-- > 0;) {
    const void* handle = handles[i];
    auto known = std::find_if(st_HDeviceArray.begin(), st_HDeviceArray.end(),
                              [&](const EnumDevice& row) { return row.hDevice == handle; });
    if (known != st_HDeviceArray.end()) {
      known->valid = i < validFlags.size() ? validFlags[i] : 0;
      continue;
    }
    _QLN_DEVICEINFO info;
    std::memset(&info, 0, sizeof info);
    if (ptp.GetDeviceInfo(handle, &info, GetCmdTimeout()) != 0) continue;
    EnumDevice row;
    row.hDevice = handle;
    row.valid = 1;
    if (ptp.GetPTPTypeWithDeviceHandle(handle) == CPTPCommand::PTP_TYPE_USB) {
      NarrowText(info.usbName, std::size(info.usbName), row.productName, sizeof row.productName);
      NarrowText(info.usbSerial, std::size(info.usbSerial), row.serialNumber, sizeof row.serialNumber);
    } else {
      std::memcpy(row.productName, info.cameraName, sizeof row.productName - 1);
      row.ipAddress = info.ipAddress;
      row.connectionType = info.interfaceKind;
    }
    if (findName && *findName && std::strcmp(row.productName, findName) != 0) continue;
    if (!offerLegacy && IsLegacyModel(row.productName)) continue;
    st_HDeviceArray.push_back(row);
  }
}

uint32_t CCameraCommandDetect::GetQlnUsbEnumVendorID() { return front::UsbVendorId(); }

void CCameraCommandDetect::FillRequest(_QLN_WIFI_ENUM& request, std::vector<char>& addressCopy) {
  std::memset(&request, 0, sizeof request);
  request.usbFilterFlags = GetQlnUsbEnumMode();
  request.usbVendorId = GetQlnUsbEnumVendorID();
  request.usbProductId1 = GetQlnUsbEnumProductID();
  request.usbProductId2 = GetQlnUsbEnumProductID_2();
  if (m_args.cameraName) CopyText(request.cameraName, sizeof request.cameraName, m_args.cameraName);
  if ((m_args.mask & MASK_ADDRESS) && m_args.address) {
    addressCopy.assign(m_args.address, m_args.address + std::strlen(m_args.address) + 1);
    request.addressList = addressCopy.data();
  }
  request.enumModeFlags = static_cast<uint32_t>(m_args.mask & MASK_NETWORK);
}

NsSDK::SDKErr CCameraCommandDetect::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  const bool append = GetApiNumber() == API_APPEND;
  st_bDeviceDetect = true;
  // The open-session count is left alone: it counts cameras that are still open.
  if (!append) st_HDeviceArray.clear();

  _QLN_WIFI_ENUM request;
  std::vector<char> addressCopy;
  FillRequest(request, addressCopy);
  uint64_t transports = 0;
  if (m_args.mask & MASK_USB) transports |= CPTPCommand::ENUM_TRANSPORT_USB;
  if (m_args.mask & MASK_NETWORK) transports |= CPTPCommand::ENUM_TRANSPORT_NETWORK;
  ptp.SetEnumTransports(transports);

  const uint32_t timeout = GetCmdTimeout() / 5;
  std::vector<const void*> handles;
  std::vector<uint8_t> valid;
  NsSDK::SDKErr err = 0;
  if (append) {
    err = front::AppendDevices(ptp, &request, sizeof request, handles, valid, timeout);
  } else {
    err = ptp.EnumDevice(&request, sizeof request, handles, timeout);
    valid.assign(handles.size(), 1);
    if (handles.empty() && GetPlatformDependent()) GetPlatformDependent()->GetToolUtility()->Wait(kNoCameraPauseMs);
  }
  if (err != 0) return err;

  CheckDeviceHandle(ptp, handles, valid, m_args.cameraName);
  if (append && m_args.records) WriteRecords();
  *m_args.count = static_cast<long>(st_HDeviceArray.size());
  return sdkerr::kOk;
}

void CCameraCommandDetect::WriteRecords() {
  const long capacity = std::min<long>(*m_args.count, static_cast<long>(st_HDeviceArray.size()));
  auto* records = static_cast<ZSDK_DetectedCamera*>(m_args.records);
  for (long i = 0; i < capacity; ++i) {
    const EnumDevice& row = st_HDeviceArray[static_cast<std::size_t>(i)];
    ZSDK_DetectedCamera& r = records[i];
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.productName, row.productName, sizeof r.productName);
    if (row.connectionType == CONNECTION_USB) std::memcpy(r.serialNumber, row.serialNumber, sizeof r.serialNumber);
    if (row.connectionType == kConnectionWifi || row.connectionType == kConnectionEthernet)
      CopyText(r.ipAddress, sizeof r.ipAddress, front::ZeroPaddedAddress(row.ipAddress).c_str());
    const char* framework = row.connectionType == CONNECTION_USB     ? "USB"
                            : row.connectionType == kConnectionWifi  ? "IP(Wi-Fi)"
                            : row.connectionType == kConnectionEthernet ? "ETHER(Ethernet)"
                                                                        : "";
    CopyText(r.framework, sizeof r.framework, framework);
    r.valid = row.valid;
  }
}

}  // namespace front
