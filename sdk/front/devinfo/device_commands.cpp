#include "devinfo/device_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "devinfo/api_code_list.h"
#include "devinfo/battery_text.h"
#include "core/camera_handle_data.h"
#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_api.h"
#include "core/sdk_errors.h"
#include "open/device_text.h"
#include "loader/front_location.h"
#include "devinfo/lens_text.h"
#include "params/param_generic.h"
#include "params/text_params.h"
#include "port/bundle.h"
#include "devinfo/version_texts.h"

namespace front {

using NsSDK::SDKErr;

namespace {

constexpr uint16_t kPropBodyVersion = 0xD153;
constexpr uint16_t kPropLensVersion = 0xD156;
constexpr uint16_t kPropLensText = 0xD36D;
constexpr uint16_t kPropLensValue1 = 0xD38A;
constexpr uint16_t kPropLensValue2 = 0xD38B;
constexpr uint16_t kPropLensZoomPosition = 0xD170;
constexpr uint16_t kPropBatteryStates = 0xD36A;
constexpr uint16_t kPropBatteryRatios = 0xD36B;
constexpr uint32_t kWiredConnection = 2;
constexpr std::size_t kVersionTextSize = 6;  // the longest text, "FF.FF", and its terminator

void CopyText(char* out, std::size_t capacity, const char* text) { params::CopyText(out, capacity, text, capacity); }

// One text property read inside a running command.
SDKErr ReadText(int api, ZSDK_CameraHandle handle, uint16_t property, char (&text)[256]) {
  CParamForGetStr request(api, handle, property, QLN_PTP_DATA_TYPE_STRING);
  request.GetApiParam(text, sizeof text);
  SDKErr e = request.InitializeCommonAPI(nullptr);
  return e != 0 ? e : request.GetParamFunc();
}

}  // namespace

// ---- the SDK's version ----

SDKErr CCameraCommandGetVersionString::CommandExec(CSDKAPI& sdk, CPTPCommand&) {
  CPlatformDependent* platform = GetPlatformDependent();
  if (sdk.GetBundleRef() == nullptr || platform == nullptr) return sdkerr::kInvalidOperation;
  // The host's reference is opaque: the version is the front bundle's own, found from its executable.
  std::unique_ptr<port::Bundle> front = port::Bundle::Create(front::FrontBundlePath());
  char version[256] = {};
  platform->GetToolUtility()->GetVersionString(front.get(), version, sizeof version, nullptr, 0);
  // A version longer than the caller's field is cut at the field's size.
  const int written = std::snprintf(m_pDestination, DESTINATION_SIZE, "%s%s", NsCamera::VERSION_STRING_PREFIX, version);
  return written < 0 ? sdkerr::kInvalidOperation : sdkerr::kOk;
}

// ---- device information ----

SDKErr CCameraCommandGetDeviceInfo::CheckParameter() {
  if (SDKErr e = CheckCameraHandle()) return e;
  if (!m_pDevInfo) return sdkerr::kNullArgument;
  if (GetApiNumber() == API_EX && (!m_plNumAPICode || (m_plAPICode && *m_plNumAPICode < 0)))
    return sdkerr::kNullArgument;
  std::memset(m_pDevInfo, 0, sizeof *m_pDevInfo);
  return sdkerr::kOk;
}

SDKErr CCameraCommandGetDeviceInfo::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  CHandleData* data = GetHandleData();
  if (!data) return sdkerr::kNoHandle;
  if (!data->m_hDevice) return sdkerr::kInvalidOperation;
  auto transport = std::make_unique<_QLN_DEVICEINFO>();
  std::memset(transport.get(), 0, sizeof *transport);
  const bool network = ptp.GetPTPTypeWithDeviceHandle(data->m_hDevice) == CPTPCommand::PTP_TYPE_NETWORK;
  if (network && ptp.GetDeviceInfo(data->m_hDevice, transport.get(), GetCmdTimeout()) != 0)
    return sdkerr::kInvalidOperation;
  if (!data->m_hSession) return sdkerr::kNoHandle;
  auto info = std::make_unique<_QLN_PTP_DEVICE_INFO>();
  std::memset(info.get(), 0, sizeof *info);
  if (SDKErr e = ptp.GetPTPDeviceInfo(data->m_hSession, info.get(), GetCmdTimeout())) return e;

  // Every network connection carries the camera's address; USB none.
  const char* framework = !network ? "USB" : transport->interfaceKind == kWiredConnection ? "ETHER" : "IP";
  CopyText(m_pDevInfo->strPTPVersion, sizeof m_pDevInfo->strPTPVersion, framework);
  if (network) {
    const std::string address = front::DottedAddress(transport->ipAddress);
    CopyText(m_pDevInfo->strReserved1, sizeof m_pDevInfo->strReserved1, address.c_str());
  }
  // The module's filling writes its PTP version text where the front keeps the connection type.
  char connection[sizeof m_pDevInfo->strPTPVersion];
  std::memcpy(connection, m_pDevInfo->strPTPVersion, sizeof connection);
  params::FillDeviceInformation(*info, *m_pDevInfo);
  std::memcpy(m_pDevInfo->strPTPVersion, connection, sizeof connection);
  if (GetApiNumber() == API_EX) FillApiCodes(*info);
  ReadDeviceName();
  return sdkerr::kOk;
}

void CCameraCommandGetDeviceInfo::FillApiCodes(const _QLN_PTP_DEVICE_INFO& info) {
  // The counts come from the camera: never past the lists the transport filled.
  const size_t properties = std::min<size_t>(info.NumDevicePropertiesSupported, std::size(info.DevicePropertiesSupported));
  const size_t operations = std::min<size_t>(info.NumOperationsSupported, std::size(info.OperationsSupported));
  const front::devinfo::CameraSupport camera{{info.DevicePropertiesSupported, properties},
                                             {info.OperationsSupported, operations}};
  // The caller's count is the room in its list; a null list asks for the count alone.
  const size_t room = m_plAPICode ? static_cast<size_t>(*m_plNumAPICode) : 0;
  const size_t counted = front::devinfo::BuildApiCodeList(camera, {m_plAPICode, room});
  *m_plNumAPICode = static_cast<long>(m_plAPICode ? std::min(counted, room) : counted);
}

void CCameraCommandGetDeviceInfo::ReadDeviceName() {
  // The name is read under the plain form's API code in both forms.
  CCameraParamCustomMemory name(API, GetCameraHandle());
  name.GetApiParam(m_pDevInfo->strDeviceName);
  SDKErr e = name.InitializeCommonAPI(nullptr);
  if (e == 0) e = name.GetParamFunc();
  // A camera without a readable name still describes itself.
  if (e != 0) std::memset(m_pDevInfo->strDeviceName, 0, sizeof m_pDevInfo->strDeviceName);
}

// ---- body and lens firmware versions ----

SDKErr CCameraCommandGetFirmwareVersion::CheckParameter() {
  if (!GetPlatformDependent()) return sdkerr::kInvalidOperation;
  if (!m_pDestination) return sdkerr::kNullArgument;
  return CheckCameraHandle();
}

SDKErr CCameraCommandGetFirmwareVersion::CommandExec(CSDKAPI&, CPTPCommand&) {
  uint16_t property = 0;
  if (GetApiNumber() == API_BODY) property = kPropBodyVersion;
  if (GetApiNumber() == API_LENS) property = kPropLensVersion;
  if (property == 0) return sdkerr::kInvalidOperation;
  long value = 0;
  GetDevicePropInt(property, QLN_PTP_DATA_TYPE_UINT16, &value);
  front::devinfo::FormatPropertyVersion(value, m_pDestination, kVersionTextSize);
  return sdkerr::kOk;
}

// ---- the mounted lens ----

SDKErr CCameraCommandCheckLensInfo::CheckParameter() {
  if (SDKErr e = CheckCameraHandle()) return e;
  if (!m_pLensInfo) return sdkerr::kNullArgument;
  std::memset(m_pLensInfo, 0, offsetof(ZSDK_LensInformation, lZoom));
  return sdkerr::kOk;
}

SDKErr CCameraCommandCheckLensInfo::CommandExec(CSDKAPI&, CPTPCommand& ptp) {
  char text[256] = {};
  if (SDKErr e = ReadText(GetApiNumber(), GetCameraHandle(), kPropLensText, text)) return e;
  const std::string_view view(text, strnlen(text, sizeof text));
  using front::devinfo::CopyLensField;
  CopyLensField(view, 0, true, m_pLensInfo->strModel, sizeof m_pLensInfo->strModel);
  CopyLensField(view, 1, true, m_pLensInfo->strProductName, sizeof m_pLensInfo->strProductName);
  CopyLensField(view, 2, false, m_pLensInfo->strSerialNo, sizeof m_pLensInfo->strSerialNo);
  // The record is packed: read into locals, then store by value.
  long value1 = 0, value2 = 0;
  GetDevicePropInt(kPropLensValue1, QLN_PTP_DATA_TYPE_UINT16, &value1);
  m_pLensInfo->lValue1 = value1;
  GetDevicePropInt(kPropLensValue2, QLN_PTP_DATA_TYPE_UINT16, &value2);
  m_pLensInfo->lValue2 = value2;
  m_pLensInfo->lZoom = 0;
  m_pLensInfo->lZoom = LensZooms(ptp) ? 1 : 0;
  return sdkerr::kOk;
}

bool CCameraCommandCheckLensInfo::LensZooms(CPTPCommand& ptp) {
  uint32_t values[2] = {};
  uint32_t count = 2;
  uint32_t step = 0;
  QLN_PTP_DATA_TYPE type = QLN_PTP_DATA_TYPE_UINT16;
  QLN_PTP_PROP_GET_SET access{};
  QLN_PTP_PROP_FORM_FLAG form{};
  const SDKErr e = ptp.GetDevicePropertyDesc(GetSessionHandle(), kPropLensZoomPosition, type, access,
                                             reinterpret_cast<GET_DEVICE_PROP_DATA>(values), &count, &form, &step,
                                             GetCmdTimeout());
  return e == 0 && count >= 2 && values[0] != values[1];
}

// ---- a firmware file's version ----

SDKErr CCameraCommandFirmwareFileVersion::CommandExec(CSDKAPI&, CPTPCommand&) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file(std::fopen(m_pFilePath, "rb"));
  if (!file) return sdkerr::kOutOfRange;
  uint32_t a = 0, b = 0;
  if (SDKErr e = front::devinfo::ReadFirmwareFileWords(file.get(), &a, &b)) return e;
  file.reset();
  char text[front::devinfo::FIRMWARE_FILE_VERSION_SIZE] = {};
  if (SDKErr e = front::devinfo::FormatFirmwareFileVersion(a, b, text)) return e;
  std::memcpy(m_pFirmwareVersion, text, sizeof text);
  return sdkerr::kOk;
}

// ---- batteries ----

CCameraCommandCheckBatteryInfo::CCameraCommandCheckBatteryInfo(ZSDK_CameraHandle handle,
                                                               long* const (&outputs)[OUTPUTS])
    : CCommand(API, handle) {
  for (int i = 0; i < OUTPUTS; ++i) m_pOut[i] = outputs[i];
}

SDKErr CCameraCommandCheckBatteryInfo::CheckParameter() {
  if (SDKErr e = CheckCameraHandle()) return e;
  for (long* p : m_pOut)
    if (!p) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandCheckBatteryInfo::CommandExec(CSDKAPI&, CPTPCommand&) {
  long states = 0;
  GetDevicePropInt(kPropBatteryStates, QLN_PTP_DATA_TYPE_UINT32, &states);
  char text[256] = {};
  if (SDKErr e = ReadText(GetApiNumber(), GetCameraHandle(), kPropBatteryRatios, text)) return e;
  front::devinfo::BatteryLevels b{};
  if (SDKErr parse = front::devinfo::ParseBattery(static_cast<uint32_t>(states), {text, strnlen(text, sizeof text)}, &b))
    return parse;
  const long values[OUTPUTS] = {b.level[0], b.level[1], b.level[2], b.ratio[0],
                                b.ratio[1], b.ratio[2], b.level[3], b.ratio[3]};
  for (int i = 0; i < OUTPUTS; ++i) *m_pOut[i] = values[i];
  return sdkerr::kOk;
}

}  // namespace front
