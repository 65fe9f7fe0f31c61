// The model-common setting exports. The front serves them itself: each builds one parameter
// object or command and runs it through the instance's pipeline; none goes to the module.
#include <memory>
#include "zsdk/zsdk.h"

#include "core/export_guard.h"
#include "core/sdk_api.h"
#include "frame/error_recording.h"
#include "common/setting_commands.h"
#include "common/setting_params.h"
#include "common/setting_table.h"
// The parameter entries of the pipeline need the parameter classes above.
#include "core/param_pipeline.h"
#include "core/sdk_errors.h"

namespace {

using front::settings::FindSetting;

template <typename Body>
long WithInstance(ZSDK_CameraHandle h, Body body) {
  CSDKAPI* instance = CSDKAPI::GetInstance(h, true);
  return instance ? body(*instance) : -1L;
}

long CapInt(int api, ZSDK_CameraHandle h, uint16_t code, QLN_PTP_DATA_TYPE type, long* count, long* values) {
  return WithInstance(h, [&](CSDKAPI& s) -> long {
    CParamForGetCapsInt caps(api, h, code, type);
    caps.GetApiCapsBuffer(values, count);
    return s.API_GetParamCapsFunc(caps);
  });
}

// A range is stepped into the caller's list, as many values as the count the caller passed in.
long CapExpanding(int api, ZSDK_CameraHandle h, uint16_t code, QLN_PTP_DATA_TYPE type, long* count, long* values) {
  return WithInstance(h, [&](CSDKAPI& s) -> long {
    const long capacity = count ? *count : 0;
    CParamForGetCapsInt caps(api, h, code, type);
    caps.GetApiCapsBuffer(values, count);
    if (s.API_GetParamCapsFunc(caps) != 0) return -1;
    *count = capacity;
    return caps.ConvertToEnum(count, values) != 0 ? 0 : -1;
  });
}

long SetInt(int api, ZSDK_CameraHandle h, uint16_t code, QLN_PTP_DATA_TYPE type, long value) {
  return WithInstance(h, [&](CSDKAPI& s) -> long {
    CCameraParamForSetInt set(api, h, code, type);
    set.SetApiParam(value);
    return s.API_SetParamFunc(set);
  });
}

long GetInt(int api, ZSDK_CameraHandle h, uint16_t code, QLN_PTP_DATA_TYPE type, long* value) {
  return WithInstance(h, [&](CSDKAPI& s) -> long {
    CParamForGetInt get(api, h, code, type);
    get.GetApiParam(value);
    return s.API_GetParamFunc(get);
  });
}

// The property and type of a setting function, from the one table.
#define ROW_OF(api) (*FindSetting(api))
#define EXPORT_BODY(name, body) return CatchAllExport(name, -1, [&]() -> long { body; })

template <typename Param>
long SetWith(ZSDK_CameraHandle h, Param& param, long value) {
  return WithInstance(h, [&](CSDKAPI& s) -> long {
    param.SetApiParam(value);
    return s.API_SetParamFunc(param);
  });
}

template <typename Param>
long GetWith(ZSDK_CameraHandle h, Param& param, long* value) {
  return WithInstance(h, [&](CSDKAPI& s) -> long {
    param.GetApiParam(value);
    return s.API_GetParamFunc(param);
  });
}

template <typename Param>
long CapWith(ZSDK_CameraHandle h, Param& param, long* count, long* values) {
  return WithInstance(h, [&](CSDKAPI& s) -> long {
    param.GetApiCapsBuffer(values, count);
    return s.API_GetParamCapsFunc(param);
  });
}

long RunCommand(ZSDK_CameraHandle h, CCommand& command) {
  return WithInstance(h, [&](CSDKAPI& s) -> long { return s.API_CommandExec(command); });
}

}  // namespace

extern "C" {

#define SETTING_EXPORTS(name, cap, set, get, code, type, capability)                                      \
  CAPDECK_EXPORT long ZSDK_Cap##name(ZSDK_CameraHandle h, long* count, long* values) {                    \
    EXPORT_BODY("ZSDK_Cap" #name, return capability(cap, h, code, QLN_PTP_DATA_TYPE_##type, count, values)); \
  }                                                                                                        \
  CAPDECK_EXPORT long ZSDK_Set##name(ZSDK_CameraHandle h, long value) {                                   \
    EXPORT_BODY("ZSDK_Set" #name, return SetInt(set, h, code, QLN_PTP_DATA_TYPE_##type, value));           \
  }                                                                                                        \
  CAPDECK_EXPORT long ZSDK_Get##name(ZSDK_CameraHandle h, long* value) {                                  \
    EXPORT_BODY("ZSDK_Get" #name, return GetInt(get, h, code, QLN_PTP_DATA_TYPE_##type, value));           \
  }
#define STANDARD(name, cap, set, get, code, type) SETTING_EXPORTS(name, cap, set, get, code, type, CapInt)
#define EXPANDING(name, cap, set, get, code, type) SETTING_EXPORTS(name, cap, set, get, code, type, CapExpanding)
#include "common/standard_settings.def"
#undef STANDARD
#undef EXPANDING
#undef SETTING_EXPORTS

// ---- priority mode ----

CAPDECK_EXPORT long ZSDK_CapPriorityMode(ZSDK_CameraHandle h, long* count, long* values) {
  front::CCameraParamPriority p(0x1101, h);
  EXPORT_BODY("ZSDK_CapPriorityMode", return CapWith(h, p, count, values));
}
CAPDECK_EXPORT long ZSDK_SetPriorityMode(ZSDK_CameraHandle h, long value) {
  front::CCameraParamPriority p(0x1102, h);
  EXPORT_BODY("ZSDK_SetPriorityMode", return SetWith(h, p, value));
}
CAPDECK_EXPORT long ZSDK_GetPriorityMode(ZSDK_CameraHandle h, long* value) {
  front::CCameraParamPriority p(0x1103, h);
  EXPORT_BODY("ZSDK_GetPriorityMode", return GetWith(h, p, value));
}

// ---- exposure program ----

CAPDECK_EXPORT long ZSDK_CapAEMode(ZSDK_CameraHandle h, long* count, long* values) {
  const auto& row = ROW_OF(0x1301);
  EXPORT_BODY("ZSDK_CapAEMode", return CapInt(row.cap, h, row.property, row.type, count, values));
}
CAPDECK_EXPORT long ZSDK_SetAEMode(ZSDK_CameraHandle h, long mode) {
  EXPORT_BODY("ZSDK_SetAEMode", front::CCameraCommandExposureProgramMode c(0x1302, h); c.lAeMode = mode;
              return RunCommand(h, c));
}
CAPDECK_EXPORT long ZSDK_GetAEMode(ZSDK_CameraHandle h, long* pAeMode) {
  EXPORT_BODY("ZSDK_GetAEMode", front::CCameraCommandExposureProgramMode c(0x1303, h); c.pAeMode = pAeMode;
              return RunCommand(h, c));
}

// ---- shutter speed ----

CAPDECK_EXPORT long ZSDK_CapShutterSpeed(ZSDK_CameraHandle h, long* plNumShutterSpeed, long* plShutterSpeed,
                                         long* plBulbCapable) {
  EXPORT_BODY("ZSDK_CapShutterSpeed", front::CCameraParamExposureTime p(0x1304, h); p.SetBulbCapable(plBulbCapable);
              return CapWith(h, p, plNumShutterSpeed, plShutterSpeed));
}
CAPDECK_EXPORT long ZSDK_SetShutterSpeed(ZSDK_CameraHandle h, long shutterSpeed, long extensionBit) {
  EXPORT_BODY("ZSDK_SetShutterSpeed", front::CCameraParamExposureTime p(0x1305, h);
              p.SetShutterSpeed(shutterSpeed, extensionBit);
              return WithInstance(h, [&](CSDKAPI& s) -> long { return s.API_SetParamFunc(p); }));
}
CAPDECK_EXPORT long ZSDK_GetShutterSpeed(ZSDK_CameraHandle h, long* pShutterSpeed, long* pExtensionBit) {
  EXPORT_BODY("ZSDK_GetShutterSpeed", front::CCameraParamExposureTime p(0x1306, h);
              p.GetShutterSpeed(pShutterSpeed, pExtensionBit);
              return WithInstance(h, [&](CSDKAPI& s) -> long { return s.API_GetParamFunc(p); }));
}

// ---- exposure bias, stills and movies ----

#define BIAS_EXPORTS(name, cap, set, get, code)                                                            \
  CAPDECK_EXPORT long ZSDK_Cap##name(ZSDK_CameraHandle h, long* count, long* values) {                    \
    EXPORT_BODY("ZSDK_Cap" #name, front::CCameraParamExposureBias p(cap, h, code); return CapWith(h, p, count, values)); \
  }                                                                                                        \
  CAPDECK_EXPORT long ZSDK_Set##name(ZSDK_CameraHandle h, long value) {                                   \
    EXPORT_BODY("ZSDK_Set" #name, front::CCameraParamExposureBias p(set, h, code); return SetWith(h, p, value)); \
  }                                                                                                        \
  CAPDECK_EXPORT long ZSDK_Get##name(ZSDK_CameraHandle h, long* value) {                                  \
    EXPORT_BODY("ZSDK_Get" #name, front::CCameraParamExposureBias p(get, h, code); return GetWith(h, p, value)); \
  }
BIAS_EXPORTS(ExposureBias, 0x1307, 0x1308, 0x1309, 0x5010)
BIAS_EXPORTS(MovieExposureBias, 0x1343, 0x1344, 0x1345, 0xD243)
#undef BIAS_EXPORTS

// ---- dynamic range ----

CAPDECK_EXPORT long ZSDK_CapDynamicRange(ZSDK_CameraHandle h, long* count, long* values) {
  const auto& row = ROW_OF(0x1314);
  EXPORT_BODY("ZSDK_CapDynamicRange", return CapExpanding(row.cap, h, row.property, row.type, count, values));
}
CAPDECK_EXPORT long ZSDK_SetDynamicRange(ZSDK_CameraHandle h, long value) {
  EXPORT_BODY("ZSDK_SetDynamicRange", front::CCameraParamDrangeMode p(0x1315, h); return SetWith(h, p, value));
}
CAPDECK_EXPORT long ZSDK_GetDynamicRange(ZSDK_CameraHandle h, long* value) {
  EXPORT_BODY("ZSDK_GetDynamicRange", front::CCameraParamDrangeMode p(0x1316, h); return GetWith(h, p, value));
}

// ---- lens zoom position ----

CAPDECK_EXPORT long ZSDK_CapLensZoomPos(ZSDK_CameraHandle h, long* plNumZoomPos, long* plZoomPos, long* plFocusLength,
                                        long* pl35mmFocusLength) {
  EXPORT_BODY("ZSDK_CapLensZoomPos", {
    constexpr int api = 0x1321;
    const bool focalLengths = plFocusLength != nullptr || pl35mmFocusLength != nullptr;
    std::unique_ptr<long[]> scratch;
    long* positions = plZoomPos;
    if (positions == nullptr && focalLengths && plNumZoomPos != nullptr) {
      if (*plNumZoomPos < 1) return front::RecordError(api, h, sdkerr::kOutOfRange);
      scratch = std::make_unique<long[]>(static_cast<size_t>(*plNumZoomPos));
      positions = scratch.get();
    }
    return WithInstance(h, [&](CSDKAPI& s) -> long {
      long received = plNumZoomPos ? *plNumZoomPos : 0;
      CParamForGetCapsInt caps(api, h, 0xD38C, QLN_PTP_DATA_TYPE_UINT16);
      caps.GetApiCapsBuffer(positions, plNumZoomPos ? &received : nullptr);
      if (s.API_GetParamCapsFunc(caps) != 0) return -1;
      if (caps.ConvertToEnum(plNumZoomPos, positions) == 0) return -1;
      long focal = 0, focal35 = 0;
      if (focalLengths) {
        for (long i = 0; i < *plNumZoomPos; ++i) {
          if (front::GetLensFocusLengthList(h, positions[i], &focal, &focal35) != 0) return -1;
          if (plFocusLength) plFocusLength[i] = focal;
          if (pl35mmFocusLength) pl35mmFocusLength[i] = focal35;
        }
      } else if (*plNumZoomPos >= 1) {
        if (front::GetLensFocusLengthList(h, 1, &focal, &focal35) != 0) return -1;
        if (focal == -1 && focal35 == -1) *plNumZoomPos = 0;  // a lens without focal-length data
      }
      return 0;
    });
  });
}
CAPDECK_EXPORT long ZSDK_SetLensZoomPos(ZSDK_CameraHandle h, long value) {
  const auto& row = ROW_OF(0x1322);
  EXPORT_BODY("ZSDK_SetLensZoomPos", return SetInt(row.set, h, row.property, row.type, value));
}
CAPDECK_EXPORT long ZSDK_GetLensZoomPos(ZSDK_CameraHandle h, long* value) {
  const auto& row = ROW_OF(0x1323);
  EXPORT_BODY("ZSDK_GetLensZoomPos", return GetInt(row.get, h, row.property, row.type, value));
}

// ---- aperture ----

CAPDECK_EXPORT long ZSDK_CapAperture(ZSDK_CameraHandle h, long nZoomPos, long* pFNumberCount, long* pFNumberList) {
  EXPORT_BODY("ZSDK_CapAperture", front::CCameraCommandGetLensParams c(0x1324, h); c.nZoomPos = nZoomPos;
              c.plCount = pFNumberCount; c.plList = pFNumberList; return RunCommand(h, c));
}
CAPDECK_EXPORT long ZSDK_SetAperture(ZSDK_CameraHandle h, long value) {
  EXPORT_BODY("ZSDK_SetAperture", front::CCameraParamFNumber p(0x1325, h); return SetWith(h, p, value));
}
CAPDECK_EXPORT long ZSDK_GetAperture(ZSDK_CameraHandle h, long* value) {
  EXPORT_BODY("ZSDK_GetAperture", front::CCameraParamFNumber p(0x1326, h); return GetWith(h, p, value));
}

// ---- movie shutter speed ----

CAPDECK_EXPORT long ZSDK_CapMovieShutterSpeed(ZSDK_CameraHandle h, long* plNumShutterSpeed, long long* pllShutterSpeed) {
  EXPORT_BODY("ZSDK_CapMovieShutterSpeed", front::CCameraCommandMovieShutterSpeed c(0x1340, h);
              c.plNumShutterSpeed = plNumShutterSpeed; c.pllShutterSpeed = pllShutterSpeed; return RunCommand(h, c));
}
CAPDECK_EXPORT long ZSDK_SetMovieShutterSpeed(ZSDK_CameraHandle h, long long llShutterSpeed) {
  EXPORT_BODY("ZSDK_SetMovieShutterSpeed", front::CCameraCommandMovieShutterSpeed c(0x1341, h);
              c.llShutterSpeed = llShutterSpeed; return RunCommand(h, c));
}
CAPDECK_EXPORT long ZSDK_GetMovieShutterSpeed(ZSDK_CameraHandle h, long long* pllShutterSpeed) {
  EXPORT_BODY("ZSDK_GetMovieShutterSpeed", front::CCameraCommandMovieShutterSpeed c(0x1342, h);
              c.pllShutterSpeed = pllShutterSpeed; return RunCommand(h, c));
}

// ---- force mode, error details ----

CAPDECK_EXPORT long ZSDK_CapForceMode(ZSDK_CameraHandle h, long* count, long* values) {
  const auto& row = ROW_OF(0x1371);
  EXPORT_BODY("ZSDK_CapForceMode", return CapInt(row.cap, h, row.property, row.type, count, values));
}
CAPDECK_EXPORT long ZSDK_SetForceMode(ZSDK_CameraHandle h, long value) {
  const auto& row = ROW_OF(0x1372);
  EXPORT_BODY("ZSDK_SetForceMode", return SetInt(row.set, h, row.property, row.type, value));
}
CAPDECK_EXPORT long ZSDK_GetErrorDetails(ZSDK_CameraHandle h, long* plERRCode) {
  const auto& row = ROW_OF(0x1033);
  EXPORT_BODY("ZSDK_GetErrorDetails", return GetInt(row.get, h, row.property, row.type, plERRCode));
}

}  // extern "C"
