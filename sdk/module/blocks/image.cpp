// Image settings that are not standard shapes: the image-size list, monochromatic colour ranges and
// values, the grain effect groups, the bracketing frames and the film-simulation tune items.
#include "blocks/command_export.h"
#include "module/frame.h"
#include "module/replaceable.h"
#include "module/sdk_functions.h"
#include "colour/colour_commands.h"
#include "core/family_tables.h"
#include "exposure/exposure_commands.h"
#include "params/image_params.h"

// Replaced where a family's cameras give the size as two numbers (sdk/variants/KV0021).
CAPDECK_FAMILY_REPLACEABLE long SDK_CapImageSize(ZSDK_CameraHandle hCamera, long* plNum, long* plImageSize) {
  return module::Exported("CapImageSize", hCamera, [&] {
    CCameraParamCapImageSize request(CCameraParamCapImageSize::API, hCamera);
    request.m_Values = plImageSize;
    request.m_Count = plNum;
    return module::RunCommand(request);
  });
}

namespace {

constexpr int kCapMonochromaticColor = 0x2196;
constexpr uint16_t kWarmCoolProperty = 0xD104;
constexpr uint16_t kRedGreenProperty = 0xD031;

constexpr int kCapGrainEffect = 0x2190;
constexpr int kSetGrainEffect = 0x2152;
constexpr uint16_t kGrainEffectProperty = 0xD023;
// The device value 1 belongs to both groups of grain settings; the interface names it 7 in the
// group of 4, 5 and 7 and 1 in the group of 2, 3 and 6.
constexpr long kSharedGrainValue = 1;
constexpr long kSharedGrainAlias = 7;
bool InAliasGroup(long device) { return device == 4 || device == 5 || device == 7; }
bool InPlainGroup(long device) { return device == 2 || device == 3 || device == 6; }

long ReadGrainEffect(int api, ZSDK_CameraHandle h, long* value) {
  CParamForGetInt request(api, h, kGrainEffectProperty, QLN_PTP_DATA_TYPE_UINT16);
  request.GetApiParam(value);
  return module::RunGet(request);
}

}  // namespace

long SDK_CapMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCoolNum, long* plRedGreenNum,
                               long* plWarmCool, long* plRedGreen) {
  return module::Exported("CapMonochromaticColor", hCamera, [&] {
    if (module::RunRangeCap(kCapMonochromaticColor, hCamera, kWarmCoolProperty, QLN_PTP_DATA_TYPE_INT16,
                            plWarmCoolNum, plWarmCool) != 0)
      return -1L;
    return module::RunRangeCap(kCapMonochromaticColor, hCamera, kRedGreenProperty, QLN_PTP_DATA_TYPE_INT16,
                               plRedGreenNum, plRedGreen);
  });
}

long SDK_CapGrainEffect(ZSDK_CameraHandle hCamera, long* plNum, long* plEffect) {
  return module::Exported("CapGrainEffect", hCamera, [&] {
    CParamForGetCapsInt caps(kCapGrainEffect, hCamera, kGrainEffectProperty, QLN_PTP_DATA_TYPE_UINT16);
    caps.GetApiCapsBuffer(plEffect, plNum);
    if (module::RunCaps(caps) != 0) return -1L;
    if (plEffect == nullptr || core::Family().older.grainCapsAsGiven) return 0L;
    long current = 0;
    if (ReadGrainEffect(kCapGrainEffect, hCamera, &current) != 0) return -1L;
    if (!InAliasGroup(current)) return 0L;
    for (long i = 0; i < *plNum; ++i) {
      if (plEffect[i] == kSharedGrainValue) {
        plEffect[i] = kSharedGrainAlias;
        break;
      }
    }
    return 0L;
  });
}

long SDK_SetGrainEffect(ZSDK_CameraHandle hCamera, long lEffect) {
  return module::Exported("SetGrainEffect", hCamera, [&] {
    // Families whose cameras take the interface's values as they are send every value unchanged.
    const bool mapped = !core::Family().older.grainValuesAsGiven;
    if (mapped && (lEffect == kSharedGrainValue || lEffect == kSharedGrainAlias)) {
      long current = 0;
      if (ReadGrainEffect(kSetGrainEffect, hCamera, &current) != 0) return -1L;
      const bool refused = (lEffect == kSharedGrainAlias && InPlainGroup(current)) ||
                           (lEffect == kSharedGrainValue && InAliasGroup(current));
      if (refused) return module::DirectError(kSetGrainEffect, hCamera, 4);
    }
    CCameraParamForSetInt request(kSetGrainEffect, hCamera, kGrainEffectProperty, QLN_PTP_DATA_TYPE_UINT16);
    request.SetApiParam(mapped && lEffect == kSharedGrainAlias ? kSharedGrainValue : lEffect);
    return module::RunSet(request);
  });
}

long SDK_GetCommandDialStatus(ZSDK_CameraHandle hCamera, long* plShutterSpeed, long* plExposureBias,
                              long* plSensitivity, long* plAperture) {
  constexpr int kGetCommandDialStatus = 0x216E;
  return module::Exported("GetCommandDialStatus", hCamera, [&] {
    const struct {
      uint16_t code;
      long* destination;
    } reads[] = {{0xD033, plShutterSpeed}, {0xD034, plExposureBias}, {0xD035, plSensitivity}, {0xD036, plAperture}};
    for (const auto& read : reads) {
      CParamForGetInt request(kGetCommandDialStatus, hCamera, read.code, QLN_PTP_DATA_TYPE_UINT16);
      request.GetApiParam(read.destination);
      if (module::RunGet(request) != 0) return -1L;
    }
    return 0L;
  });
}

long SDK_SetBKTFrame(ZSDK_CameraHandle hCamera, long bktFrame) {
  using C = CCameraCommandBKTFrame;
  return module::CommandExport<C>("SetBKTFrame", C::API_SET, hCamera, [&](C& c) { c.m_lFrames = bktFrame; });
}

long SDK_GetBKTFrame(ZSDK_CameraHandle hCamera, long* pBKTFrame) {
  using C = CCameraCommandBKTFrame;
  return module::CommandExport<C>("GetBKTFrame", C::API_GET, hCamera, [&](C& c) { c.m_plFrames = pBKTFrame; });
}

long SDK_SetMonochromaticColor(ZSDK_CameraHandle hCamera, long lWarmCool, long lRedGreen) {
  using C = CCameraCommandMonochromaticColor;
  return module::CommandExport<C>("SetMonochromaticColor", C::API_SET, hCamera, [&](C& c) {
    c.lWarmCool = lWarmCool;
    c.lRedGreen = lRedGreen;
  });
}

long SDK_GetMonochromaticColor(ZSDK_CameraHandle hCamera, long* plWarmCool, long* plRedGreen) {
  using C = CCameraCommandMonochromaticColor;
  return module::CommandExport<C>("GetMonochromaticColor", C::API_GET, hCamera, [&](C& c) {
    c.plWarmCool = plWarmCool;
    c.plRedGreen = plRedGreen;
  });
}

long SDK_SetFilmSimulationTune(ZSDK_CameraHandle hCamera, long mode, long item, long tune) {
  using C = CCameraCommandFilmSimulationTune;
  return module::CommandExport<C>("SetFilmSimulationTune", C::API_SET, hCamera, [&](C& c) {
    c.mode = mode;
    c.item = item;
    c.tune = tune;
  });
}

long SDK_GetFilmSimulationTune(ZSDK_CameraHandle hCamera, long mode, long item, long* pTune) {
  using C = CCameraCommandFilmSimulationTune;
  return module::CommandExport<C>("GetFilmSimulationTune", C::API_GET, hCamera, [&](C& c) {
    c.mode = mode;
    c.item = item;
    c.pTune = pTune;
  });
}
