#include "firmware/firmware_commands.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/platform_tools.h"
#include "core/ptp_command.h"
#include "core/sdk_errors.h"
#include "firmware/firmware_header.h"

using NsSDK::SDKErr;

// ---- body and lens versions ----

SDKErr CCameraCommandGetFirmwareVersion::CheckParameter() {
  if (!GetPlatformDependent()) return sdkerr::kInvalidOperation;
  if (GetApiNumber() == API_BODY) return pBodyVersion ? sdkerr::kOk : sdkerr::kNullArgument;
  return pLensVersion ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandGetFirmwareVersion::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_BODY) return Exec_GetFirmwareVersion();
  if (GetApiNumber() == API_LENS) return Exec_GetLensVersion();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandGetFirmwareVersion::Exec_GetFirmwareVersion() {
  long value = 0;
  GetDevicePropInt(PROP_BODY, QLN_PTP_DATA_TYPE_UINT16, &value);
  return WriteVersionString(value, pBodyVersion);
}

SDKErr CCameraCommandGetFirmwareVersion::Exec_GetLensVersion() {
  long value = 0;
  GetDevicePropInt(PROP_LENS, QLN_PTP_DATA_TYPE_UINT16, &value);
  return WriteVersionString(value, pLensVersion);
}

SDKErr CCameraCommandGetFirmwareVersion::WriteVersionString(long value, char* text) {
  const unsigned v = static_cast<unsigned>(value) & 0xFFFF;
  return std::snprintf(text, 6, "%X.%02X", v >> 8, v & 0xFF) > 0 ? sdkerr::kOk : sdkerr::kOutOfRange;
}

// ---- version inside a firmware file ----

SDKErr CCameraCommandFirmwareFileVersion::CheckParameter() {
  return (pPath && pVersion) ? sdkerr::kOk : sdkerr::kNullArgument;
}

SDKErr CCameraCommandFirmwareFileVersion::CommandExec(CSDKAPI&, CPTPCommand&) { return ReadFileVersion(); }

SDKErr CCameraCommandFirmwareFileVersion::ReadFileVersion() {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(pPath, "rb"), &std::fclose);
  if (!file) return sdkerr::kOutOfRange;
  uint8_t head[4 + 512 + 8] = {};
  const size_t got = std::fread(head, 1, sizeof head, file.get());
  settings::FirmwareHeader header;
  const SDKErr e = settings::ParseFirmwareHeader(head, got, header);
  if (e != 0) return e;
  char text[6];
  settings::FirmwareVersionText(header, text);
  std::memcpy(pVersion, text, sizeof text);
  return sdkerr::kOk;
}
