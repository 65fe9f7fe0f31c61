// Exposure functions that are not standard shapes: shutter speed with the bulb bit, exposure
// bias, aperture with its widest and narrowest value, the sensor-gain fine tune and its range, and
// the exposure commands (AE mode, ISO auto, metering level per mode).
#include "blocks/command_export.h"
#include "module/frame.h"
#include "module/sdk_functions.h"
#include "exposure/exposure_commands.h"
#include "params/exposure_params.h"
#include "module/replaceable.h"

namespace {
constexpr int kSetShutterSpeed = 0x2003;
constexpr int kGetShutterSpeed = 0x2004;
constexpr int kSetExposureBias = 0x2005;
constexpr int kGetExposureBias = 0x2006;
constexpr uint16_t kExposureBiasProperty = 0x5010;
constexpr int kSetAperture = 0x2039;
constexpr int kGetAperture = 0x2040;
constexpr int kGetApertureCaps = 0x2041;
constexpr int kCapSensitivityFineTune = 0x2062;
constexpr uint16_t kGainLoProperty = 0xD222;
constexpr uint16_t kGainHiProperty = 0xD223;
}  // namespace

long SDK_SetShutterSpeed(ZSDK_CameraHandle hCamera, long shutterSpeed, long extensionBit) {
  return module::Exported("SetShutterSpeed", hCamera, [&] {
    CCameraParamExposureTime request(kSetShutterSpeed, hCamera);
    request.m_ShutterSpeed = shutterSpeed;
    request.m_ExtensionBit = extensionBit;
    return module::RunSet(request);
  });
}

long SDK_GetShutterSpeed(ZSDK_CameraHandle hCamera, long* pShutterSpeed, long* pExtensionBit) {
  return module::Exported("GetShutterSpeed", hCamera, [&] {
    CCameraParamExposureTime request(kGetShutterSpeed, hCamera);
    request.m_SpeedDestination = pShutterSpeed;
    request.m_ExtensionDestination = pExtensionBit;
    return module::RunGet(request);
  });
}

long SDK_SetExposureBias(ZSDK_CameraHandle hCamera, long exposureBias) {
  return module::ConvertingSet<CCameraParamExposureBias>(kSetExposureBias, "SetExposureBias", hCamera, exposureBias,
                                                         kExposureBiasProperty);
}

long SDK_GetExposureBias(ZSDK_CameraHandle hCamera, long* pExposureBias) {
  return module::ConvertingGet<CCameraParamExposureBias>(kGetExposureBias, "GetExposureBias", hCamera, pExposureBias,
                                                         kExposureBiasProperty);
}

long SDK_SetAperture(ZSDK_CameraHandle hCamera, long aperture) {
  return module::ConvertingSet<CCameraParamFNumber>(kSetAperture, "SetAperture", hCamera, aperture);
}

long SDK_GetAperture(ZSDK_CameraHandle hCamera, long* pAperture) {
  return module::ConvertingGet<CCameraParamFNumber>(kGetAperture, "GetAperture", hCamera, pAperture);
}

long SDK_GetApertureCaps(ZSDK_CameraHandle hCamera, long* pValidIrisOpen, long* pValidIrisClose) {
  return module::Exported("GetApertureCaps", hCamera, [&] {
    CCameraParamFNumber request(kGetApertureCaps, hCamera);
    request.m_OpenDestination = pValidIrisOpen;
    request.m_ClosedDestination = pValidIrisClose;
    return module::RunCaps(request);
  });
}

long SDK_CapSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGainLo_Min, long* plGainHi_Min,
                                long* plGainLo_Max, long* plGainHi_Max) {
  return module::Exported("CapSensitivityFineTune", hCamera, [&] {
    if (!plGainLo_Min || !plGainHi_Min || !plGainLo_Max || !plGainHi_Max)
      return module::DirectError(kCapSensitivityFineTune, hCamera, 3);
    long count = 2;
    long gainLo[2] = {};
    long gainHi[2] = {};
    {
      CParamForGetCapsInt low(kCapSensitivityFineTune, hCamera, kGainLoProperty, QLN_PTP_DATA_TYPE_UINT16);
      low.GetApiCapsBuffer(gainLo, &count);
      if (module::RunCaps(low) != 0) return -1L;
    }
    {
      // The second query takes the count as the first one left it.
      CParamForGetCapsInt high(kCapSensitivityFineTune, hCamera, kGainHiProperty, QLN_PTP_DATA_TYPE_UINT16);
      high.GetApiCapsBuffer(gainHi, &count);
      if (module::RunCaps(high) != 0) return -1L;
    }
    *plGainLo_Min = gainLo[0];
    *plGainLo_Max = gainLo[1];
    *plGainHi_Min = gainHi[0];
    *plGainHi_Max = gainHi[1];
    return 0L;
  });
}

long SDK_SetAEMode(ZSDK_CameraHandle hCamera, long aeMode) {
  using C = CCameraCommandExposureProgramMode;
  return module::CommandExport<C>("SetAEMode", C::API_SET, hCamera, [&](C& c) { c.m_lAEMode = aeMode; });
}

long SDK_GetAEMode(ZSDK_CameraHandle hCamera, long* pAEMode) {
  using C = CCameraCommandExposureProgramMode;
  long reserved = 0;  // the command's second output, which this interface has no place for
  return module::CommandExport<C>("GetAEMode", C::API_GET, hCamera, [&](C& c) {
    c.m_plAEMode = pAEMode;
    c.m_plReserved = &reserved;
  });
}

long SDK_SetISOAutoSetting(ZSDK_CameraHandle hCamera, long nISOAuto, ZSDK_ISOAutoSetting* pSetting) {
  using C = CCameraCommandISOAutoSetting;
  return module::CommandExport<C>("SetISOAutoSetting", C::API_SET, hCamera, [&](C& c) {
    c.m_lSetCount = nISOAuto;
    c.m_pSetRecord = pSetting;
  });
}

long SDK_GetISOAutoSetting(ZSDK_CameraHandle hCamera, long nISOAuto, ZSDK_ISOAutoSetting* pSetting) {
  using C = CCameraCommandISOAutoSetting;
  return module::CommandExport<C>("GetISOAutoSetting", C::API_GET, hCamera, [&](C& c) {
    c.m_lGetCount = nISOAuto;
    c.m_pGetRecord = pSetting;
  });
}

long SDK_SetPhotometryLevel(ZSDK_CameraHandle hCamera, long meteringMode, long photometryLevel) {
  using C = CCameraCommandPhotometryLevel;
  return module::CommandExport<C>("SetPhotometryLevel", C::API_SET, hCamera, [&](C& c) {
    c.m_lMeteringMode = meteringMode;
    c.m_lLevel = photometryLevel;
  });
}

long SDK_GetPhotometryLevel(ZSDK_CameraHandle hCamera, long meteringMode, long* pPhotometryLevel) {
  using C = CCameraCommandPhotometryLevel;
  return module::CommandExport<C>("GetPhotometryLevel", C::API_GET, hCamera, [&](C& c) {
    c.m_lMeteringMode = meteringMode;
    c.m_plLevel = pPhotometryLevel;
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_SetSensitivityFineTune(ZSDK_CameraHandle hCamera, long lGainLo, long lGainHi) {
  using C = CCameraCommandSensitivityFineTune;
  return module::CommandExport<C>("SetSensitivityFineTune", C::API_SET, hCamera, [&](C& c) {
    c.m_lGainLow = lGainLo;
    c.m_lGainHigh = lGainHi;
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_GetSensitivityFineTune(ZSDK_CameraHandle hCamera, long* plGainLo, long* plGainHi) {
  using C = CCameraCommandSensitivityFineTune;
  return module::CommandExport<C>("GetSensitivityFineTune", C::API_GET, hCamera, [&](C& c) {
    c.m_plGainLow = plGainLo;
    c.m_plGainHigh = plGainHi;
  });
}
