// Movie focus and guides: AF-C custom parameters, the focus meter, the seesaw drives of zoom and
// focus, the custom frame and guide list, and the frame-guide grids of the display block.
#include "afarea/af_custom_commands.h"
#include "focus/drive_commands.h"
#include "frameguide/frame_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"

namespace {

constexpr uint16_t kMovieFocusMeterProperty = 0xD286;
constexpr long kGridCount = 4;

long* Pair(SDK_MovieAFCCustom* record) { return record ? &record->lValue1 : nullptr; }

template <class Drive>
long DriveCaps(const char* name, ZSDK_CameraHandle h, long* plNum, long* plSetting, long* plNumSpeed, long* plSpeed,
               long* plPosition_Min, long* plPosition_Max) {
  return module::Exported(name, h, [&] {
    Drive request(Drive::API_CAP, h);
    request.plNum = plNum;
    request.plSetting = plSetting;
    request.plNumSpeed = plNumSpeed;
    request.plSpeed = plSpeed;
    request.plPosition_Min = plPosition_Min;
    request.plPosition_Max = plPosition_Max;
    return module::RunCommand(request);
  });
}

template <class Drive>
long DriveSet(const char* name, ZSDK_CameraHandle h, long lSetting, long lDirection, long lSpeed, long lPosition) {
  return module::Exported(name, h, [&] {
    Drive request(Drive::API_SET, h);
    request.lSetting = lSetting;
    request.lDirection = lDirection;
    request.lSpeed = lSpeed;
    request.lPosition = lPosition;
    return module::RunCommand(request);
  });
}

long RunGrid(int api, ZSDK_CameraHandle h, long nDir, SDK_FrameGuideGridInfo* grid) {
  if (nDir < 1 || nDir > kGridCount) return module::DirectError(api, h, 4);
  CCameraCommandGuideGridInfo request(api, h,
                                      static_cast<uint16_t>(CCameraCommandGuideGridInfo::PROP_GRID_BASE + nDir));
  request.pGridInfo = grid;
  return module::RunCommand(request);
}

}  // namespace

long SDK_CapMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam_Min, SDK_MovieAFCCustom* pParam_Max) {
  return module::Exported("CapMovieAFCCustom", hCamera, [&] {
    CCameraCommandMovieAFCCustom request(CCameraCommandMovieAFCCustom::API_CAP, hCamera);
    request.pParam_Min = Pair(pParam_Min);
    request.pParam_Max = Pair(pParam_Max);
    return module::RunCommand(request);
  });
}

long SDK_SetMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam) {
  return module::Exported("SetMovieAFCCustom", hCamera, [&] {
    CCameraCommandMovieAFCCustom request(CCameraCommandMovieAFCCustom::API_SET, hCamera);
    request.pParamSet = Pair(pParam);
    return module::RunCommand(request);
  });
}

long SDK_GetMovieAFCCustom(ZSDK_CameraHandle hCamera, SDK_MovieAFCCustom* pParam) {
  return module::Exported("GetMovieAFCCustom", hCamera, [&] {
    CCameraCommandMovieAFCCustom request(CCameraCommandMovieAFCCustom::API_GET, hCamera);
    request.pParamGet = Pair(pParam);
    return module::RunCommand(request);
  });
}

long SDK_GetMovieFocusMeter(ZSDK_CameraHandle hCamera, long* plPosition, long* plDisplay, long* plColor) {
  return module::Exported("GetMovieFocusMeter", hCamera, [&] {
    CCameraCommandGetMovieFocusMeter request(CCameraCommandGetMovieFocusMeter::API_GET, hCamera,
                                             kMovieFocusMeterProperty);
    request.plPosition = plPosition;
    request.plDisplay = plDisplay;
    request.plColor = plColor;
    return module::RunCommand(request);
  });
}

long SDK_CapSeasawZoomOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed,
                                long* plSpeed, long* plPosition_Min, long* plPosition_Max) {
  return DriveCaps<CCameraCommandSeasawZoomOperation>("CapSeasawZoomOperation", hCamera, plNum, plSetting, plNumSpeed,
                                                      plSpeed, plPosition_Min, plPosition_Max);
}

long SDK_SetSeasawZoomOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed,
                                long lPosition) {
  return DriveSet<CCameraCommandSeasawZoomOperation>("SetSeasawZoomOperation", hCamera, lSetting, lDirection, lSpeed,
                                                     lPosition);
}

long SDK_CapSeasawFocusOperation(ZSDK_CameraHandle hCamera, long* plNum, long* plSetting, long* plNumSpeed,
                                 long* plSpeed, long* plPosition_Min, long* plPosition_Max) {
  return DriveCaps<CCameraCommandSeasawFocusOperation>("CapSeasawFocusOperation", hCamera, plNum, plSetting,
                                                       plNumSpeed, plSpeed, plPosition_Min, plPosition_Max);
}

long SDK_SetSeasawFocusOperation(ZSDK_CameraHandle hCamera, long lSetting, long lDirection, long lSpeed,
                                 long lPosition) {
  return DriveSet<CCameraCommandSeasawFocusOperation>("SetSeasawFocusOperation", hCamera, lSetting, lDirection,
                                                      lSpeed, lPosition);
}

long SDK_SetMovieFrameGuideCustom(ZSDK_CameraHandle hCamera, long lVerticalFrame, long lHorizontalFrame) {
  return module::Exported("SetMovieFrameGuideCustom", hCamera, [&] {
    CCameraCommandMovieFrameGuideCustom request(CCameraCommandMovieFrameGuideCustom::API_SET, hCamera);
    request.lVerticalFrame = lVerticalFrame;
    request.lHorizontalFrame = lHorizontalFrame;
    return module::RunCommand(request);
  });
}

long SDK_GetMovieFrameGuideCustom(ZSDK_CameraHandle hCamera, long* plVerticalFrame, long* plHorizontalFrame) {
  return module::Exported("GetMovieFrameGuideCustom", hCamera, [&] {
    CCameraCommandMovieFrameGuideCustom request(CCameraCommandMovieFrameGuideCustom::API_GET, hCamera);
    request.GetApiParam(plVerticalFrame, plHorizontalFrame);
    return module::RunCommand(request);
  });
}

long SDK_GetMovieFrameGuideInfo(ZSDK_CameraHandle hCamera, long* plNum, SDK_MovieFrameGuideInfo* pGuideInfo) {
  return module::Exported("GetMovieFrameGuideInfo", hCamera, [&] {
    CCameraCommandMovieFrameGuideInfo request(CCameraCommandMovieFrameGuideInfo::API_GET, hCamera);
    request.plNum = plNum;
    request.pGuideInfo = pGuideInfo;
    return module::RunCommand(request);
  });
}

long SDK_SetFrameGuideGridInfo(ZSDK_CameraHandle hCamera, long nDir, const SDK_FrameGuideGridInfo* pGridInfo) {
  return module::Exported("SetFrameGuideGridInfo", hCamera, [&] {
    return RunGrid(CCameraCommandGuideGridInfo::API_SET, hCamera, nDir, const_cast<SDK_FrameGuideGridInfo*>(pGridInfo));
  });
}

long SDK_GetFrameGuideGridInfo(ZSDK_CameraHandle hCamera, long nDir, SDK_FrameGuideGridInfo* pGridInfo) {
  return module::Exported("GetFrameGuideGridInfo", hCamera,
                          [&] { return RunGrid(CCameraCommandGuideGridInfo::API_GET, hCamera, nDir, pGridInfo); });
}
