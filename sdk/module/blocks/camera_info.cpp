// Camera information over commands that touch several properties in one run: time difference,
// function-lock categories, copyright texts, folder-name suffix and folder list, battery states,
// shutter counters, PROM data and the command dials. PROM writes leave a trace line that they ran;
// no data of theirs is traced.
#include "camerainfo/camera_info_commands.h"
#include "core/trace.h"
#include "dials/dial_commands.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"
#include "module/replaceable.h"

long SDK_CapTimeDifference(ZSDK_CameraHandle hCamera, long* plDiffHourNum, long* plTimeDiffminuteNum,
                           long* plTimeDiffHour, long* plTimeDiffminute) {
  return module::Exported("CapTimeDifference", hCamera, [&] {
    CCameraCommandTimeDifference request(CCameraCommandTimeDifference::API_CAP, hCamera);
    request.plHourCount = plDiffHourNum;
    request.plMinuteCount = plTimeDiffminuteNum;
    request.plHourList = plTimeDiffHour;
    request.plMinuteList = plTimeDiffminute;
    return module::RunCommand(request);
  });
}

long SDK_SetTimeDifference(ZSDK_CameraHandle hCamera, long timeDiffHour, long timeDiffMinute) {
  return module::Exported("SetTimeDifference", hCamera, [&] {
    CCameraCommandTimeDifference request(CCameraCommandTimeDifference::API_SET, hCamera);
    request.lHours = timeDiffHour;
    request.lMinutes = timeDiffMinute;
    return module::RunCommand(request);
  });
}

long SDK_GetTimeDifference(ZSDK_CameraHandle hCamera, long* pTimeDiffHour, long* pTimeDiffMinute) {
  return module::Exported("GetTimeDifference", hCamera, [&] {
    CCameraCommandTimeDifference request(CCameraCommandTimeDifference::API_GET, hCamera);
    request.plHours = pTimeDiffHour;
    request.plMinutes = pTimeDiffMinute;
    return module::RunCommand(request);
  });
}

long SDK_CapFunctionLockCategory(ZSDK_CameraHandle hCamera, long* plCategory1Num, long* pulCategory1,
                                 long* plCategory2Num, long* pulCategory2, long* plCategory3Num, long* pulCategory3) {
  return module::Exported("CapFunctionLockCategory", hCamera, [&] {
    CCameraCommandFunctionLockCategory request(CCameraCommandFunctionLockCategory::API_CAP, hCamera);
    request.plCount[0] = plCategory1Num;
    request.plCount[1] = plCategory2Num;
    request.plCount[2] = plCategory3Num;
    request.plValues[0] = pulCategory1;
    request.plValues[1] = pulCategory2;
    request.plValues[2] = pulCategory3;
    return module::RunCommand(request);
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_SetFunctionLockCategory(ZSDK_CameraHandle hCamera, long category1, long category2, long category3) {
  return module::Exported("SetFunctionLockCategory", hCamera, [&] {
    CCameraCommandFunctionLockCategory request(CCameraCommandFunctionLockCategory::API_SET, hCamera);
    request.lCategory[0] = category1;
    request.lCategory[1] = category2;
    request.lCategory[2] = category3;
    return module::RunCommand(request);
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_GetFunctionLockCategory(ZSDK_CameraHandle hCamera, long* pCategory1, long* pCategory2, long* pCategory3) {
  return module::Exported("GetFunctionLockCategory", hCamera, [&] {
    CCameraCommandFunctionLockCategory request(CCameraCommandFunctionLockCategory::API_GET, hCamera);
    request.plCategory[0] = pCategory1;
    request.plCategory[1] = pCategory2;
    request.plCategory[2] = pCategory3;
    return module::RunCommand(request);
  });
}

long SDK_SetCopyright(ZSDK_CameraHandle hCamera, const char* pCopyright1, const char* pCopyright2) {
  return module::Exported("SetCopyright", hCamera, [&] {
    CCameraCommandCopyright request(CCameraCommandCopyright::API_SET, hCamera);
    request.SetTexts(const_cast<char*>(pCopyright1), const_cast<char*>(pCopyright2));
    return module::RunCommand(request);
  });
}

long SDK_GetCopyright(ZSDK_CameraHandle hCamera, char* pCopyright1, char* pCopyright2) {
  return module::Exported("GetCopyright", hCamera, [&] {
    CCameraCommandCopyright request(CCameraCommandCopyright::API_GET, hCamera);
    request.SetBuffers(pCopyright1, pCopyright2);
    return module::RunCommand(request);
  });
}

namespace {
// Folder-name suffix categories the camera has: only 1.
constexpr long kFolderCategory = 1;
}  // namespace

long SDK_SetFoldernameSuffix(ZSDK_CameraHandle hCamera, long lCategory, const char* pFoldername, long lFolderNumber) {
  return module::Exported("SetFoldernameSuffix", hCamera, [&] {
    if (lCategory != kFolderCategory)
      return module::DirectError(CCameraCommandFoldernameSuffix::API_SET, hCamera, 4);
    CCameraCommandFoldernameSuffix request(CCameraCommandFoldernameSuffix::API_SET, hCamera);
    request.pName = const_cast<char*>(pFoldername);
    request.lFolderNum = lFolderNumber;
    return module::RunCommand(request);
  });
}

long SDK_GetFoldernameSuffix(ZSDK_CameraHandle hCamera, long lCategory, char* pFoldername, long* plFolderNumber) {
  return module::Exported("GetFoldernameSuffix", hCamera, [&] {
    if (lCategory != kFolderCategory)
      return module::DirectError(CCameraCommandFoldernameSuffix::API_GET, hCamera, 4);
    CCameraCommandFoldernameSuffix request(CCameraCommandFoldernameSuffix::API_GET, hCamera);
    request.pName = pFoldername;
    request.plFolderNum = plFolderNumber;
    return module::RunCommand(request);
  });
}

long SDK_GetFoldernameList(ZSDK_CameraHandle hCamera, long* plNumFolders, long* plCurrentFolderIndex,
                           long lPriorityIndex, _SDK_FOLDER_INFO* plFolderInfo) {
  return module::Exported("GetFoldernameList", hCamera, [&] {
    CCameraCommandFoldernameSuffix request(CCameraCommandFoldernameSuffix::API_LIST, hCamera);
    request.plFolderCount = plNumFolders;
    request.plCurrentIndex = plCurrentFolderIndex;
    request.lPriorityIndex = lPriorityIndex;
    request.pFolderInfo = plFolderInfo;
    return module::RunCommand(request);
  });
}

CAPDECK_FAMILY_REPLACEABLE long SDK_CheckBatteryInfo(ZSDK_CameraHandle hCamera, long* pBodyBatteryInfo, long* pGripBatteryInfo,
                          long* pGripBattery2Info, long* pBodyBatteryRatio, long* pGripBatteryRatio,
                          long* pGripBattery2Ratio, long* pBodyBattery2Info, long* pBodyBattery2Ratio) {
  return module::Exported("CheckBatteryInfo", hCamera, [&] {
    CCameraCommandCheckBatteryInfo request(CCameraCommandCheckBatteryInfo::API_CODE, hCamera);
    long* const outputs[8] = {pBodyBatteryInfo,  pGripBatteryInfo,   pGripBattery2Info, pBodyBatteryRatio,
                              pGripBatteryRatio, pGripBattery2Ratio, pBodyBattery2Info, pBodyBattery2Ratio};
    for (int i = 0; i < 8; ++i) request.pOut[i] = outputs[i];
    return module::RunCommand(request);
  });
}

namespace {

long ReadShutterCounts(int api, const char* name, ZSDK_CameraHandle h, long* first, long* total, long* exchange) {
  return module::Exported(name, h, [&] {
    CCameraCommandGetShutterCount request(api, h);
    request.pShutterCount = first;
    request.pTotalShutterCount = total;
    request.pExchangeCount = exchange;
    return module::RunCommand(request);
  });
}

}  // namespace

long SDK_GetShutterCount(ZSDK_CameraHandle hCamera, long* pShutterCount, long* pTotalShutterCount,
                         long* pExchangeCount) {
  return ReadShutterCounts(CCameraCommandGetShutterCount::API_COUNT, "GetShutterCount", hCamera, pShutterCount,
                           pTotalShutterCount, pExchangeCount);
}

long SDK_GetShutterCountEx(ZSDK_CameraHandle hCamera, long* plShutterCount, long* plTotalShutterCount,
                           long* plExchangeCount) {
  return ReadShutterCounts(CCameraCommandGetShutterCount::API_COUNT_EX, "GetShutterCountEx", hCamera, plShutterCount,
                           plTotalShutterCount, plExchangeCount);
}

namespace {

long RunPROM(int api, ZSDK_CameraHandle h, long lOffset, long lDataSize, unsigned char* pData) {
  if (lDataSize < 1 || lDataSize > CCameraCommandPROMData::SIZE_MAX_BYTES) return module::DirectError(api, h, 4);
  CCameraCommandPROMData request(api, h);
  request.lOffset = lOffset;
  request.lSize = lDataSize;
  request.pData = pData;
  return module::RunCommand(request);
}

}  // namespace

long SDK_SetPROMData(ZSDK_CameraHandle hCamera, long lOffset, long lDataSize, const unsigned char* pData) {
  return module::Exported("SetPROMData", hCamera, [&] {
    const long result =
        RunPROM(CCameraCommandPROMData::API_SET, hCamera, lOffset, lDataSize, const_cast<unsigned char*>(pData));
    DEBUG_LOG_PRINTF("maintenance: SetPROMData ran, result %d", static_cast<int>(result));
    return result;
  });
}

long SDK_GetPROMData(ZSDK_CameraHandle hCamera, long lOffset, long lDataSize, unsigned char* pData) {
  return module::Exported("GetPROMData", hCamera,
                          [&] { return RunPROM(CCameraCommandPROMData::API_GET, hCamera, lOffset, lDataSize, pData); });
}

long SDK_SetCommandDialSetting(ZSDK_CameraHandle hCamera, long rotateDir, long changeMainSub, long apertureSetting,
                               long menusAndPlayback) {
  return module::Exported("SetCommandDialSetting", hCamera, [&] {
    CCameraCommandCommandDialSetting request(CCameraCommandCommandDialSetting::API_SET, hCamera);
    request.rotateDir = rotateDir;
    request.changeMainSub = changeMainSub;
    request.apertureSetting = apertureSetting;
    request.menusAndPlayback = menusAndPlayback;
    return module::RunCommand(request);
  });
}

long SDK_GetCommandDialSetting(ZSDK_CameraHandle hCamera, long* pRotateDir, long* pChangeMainSub,
                               long* pApertureSetting, long* pMenusAndPlayback) {
  return module::Exported("GetCommandDialSetting", hCamera, [&] {
    CCameraCommandCommandDialSetting request(CCameraCommandCommandDialSetting::API_GET, hCamera);
    request.pRotateDir = pRotateDir;
    request.pChangeMainSub = pChangeMainSub;
    request.pApertureSetting = pApertureSetting;
    request.pMenusAndPlayback = pMenusAndPlayback;
    return module::RunCommand(request);
  });
}
