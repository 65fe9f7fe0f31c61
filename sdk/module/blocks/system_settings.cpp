// System settings that are not plain triples: date and time, setting and frame-number resets, the
// comment, artist and file-name prefix texts and the camera password. Texts and passwords are
// handed to their request unchanged and never traced.
#include <array>

#include "blocks/action_categories.h"
#include "blocks/text_requests.h"
#include "core/family_tables.h"
#include "module/frame.h"
#include "sdk_module/sdk_module.h"
#include "params/composite_params.h"
#include "params/text_params.h"

namespace {

constexpr int kSetDateTime = 0x4001;
constexpr int kGetDateTime = 0x4002;
constexpr int kResetSetting = 0x4020;
constexpr int kCapResetSetting = 0x4029;
constexpr int kResetFrameNumber = 0x4060;
constexpr int kSetComment = 0x4043;
constexpr int kGetComment = 0x4044;
constexpr int kSetArtist = 0x407D;
constexpr int kGetArtist = 0x407E;
constexpr int kSetFilenamePrefix = 0x4047;
constexpr int kGetFilenamePrefix = 0x4048;
constexpr int kSetPassword = 0x4049;
constexpr int kChangePassword = 0x4050;

constexpr uint16_t kArtistProperty = 0xD237;
// The artist text is read into a caller buffer of the same room as the other free texts.
constexpr int kArtistReceiveSize = 255;
constexpr long kFrameNumberResetAction = 3;

constexpr std::array<module::ActionCategory, 3> kResetCategories{{
    {1, 4},
    {2, 5},
    {3, 7},
}};

// The prefix property of an interface colour-space selector (0: none).
uint16_t PrefixProperty(long which) {
  if (which == 1) return 0xD365;  // sRGB
  if (which == 2) return 0xD366;  // the wide-gamut RGB space
  return 0;
}

long WriteCameraAction(int api, ZSDK_CameraHandle h, long action) {
  CCameraParamForSetInt request(api, h, module::kCameraActionProperty, QLN_PTP_DATA_TYPE_UINT16);
  request.SetApiParam(action);
  return module::RunSet(request);
}

}  // namespace

long SDK_SetDateTime(ZSDK_CameraHandle hCamera, long year, long month, long day, long hour, long minute,
                     long second) {
  return module::Exported("SetDateTime", hCamera, [&] {
    CCameraParamDateTime request(kSetDateTime, hCamera);
    request.m_Year = year;
    request.m_Month = month;
    request.m_Day = day;
    request.m_Hour = hour;
    request.m_Minute = minute;
    request.m_Second = second;
    return module::RunSet(request);
  });
}

long SDK_GetDateTime(ZSDK_CameraHandle hCamera, long* pYear, long* pMonth, long* pDay, long* pHour, long* pMinute,
                     long* pSecond) {
  return module::Exported("GetDateTime", hCamera, [&] {
    CCameraParamDateTime request(kGetDateTime, hCamera);
    request.m_YearDestination = pYear;
    request.m_MonthDestination = pMonth;
    request.m_DayDestination = pDay;
    request.m_HourDestination = pHour;
    request.m_MinuteDestination = pMinute;
    request.m_SecondDestination = pSecond;
    return module::RunGet(request);
  });
}

long SDK_CapResetSetting(ZSDK_CameraHandle hCamera, long* plNum, long* plCategory) {
  return module::Exported("CapResetSetting", hCamera, [&] {
    return module::CapActionCategories(kCapResetSetting, hCamera, kResetCategories, plNum, plCategory);
  });
}

long SDK_ResetSetting(ZSDK_CameraHandle hCamera, long nWhich) {
  return module::Exported("ResetSetting", hCamera, [&] {
    // The older families reset the menu (1) and the setup (2) only.
    const bool offered = !core::Family().older.twoResetKinds || nWhich == 1 || nWhich == 2;
    const long action = offered ? module::ActionFor(kResetCategories, nWhich) : 0;
    if (action == 0) return module::DirectError(kResetSetting, hCamera, 4);
    return WriteCameraAction(kResetSetting, hCamera, action);
  });
}

long SDK_ResetFrameNumber(ZSDK_CameraHandle hCamera) {
  return module::Exported("ResetFrameNumber", hCamera,
                          [&] { return WriteCameraAction(kResetFrameNumber, hCamera, kFrameNumberResetAction); });
}

long SDK_SetComment(ZSDK_CameraHandle hCamera, const char* pComment) {
  return module::SetText<CCameraParamComment>(kSetComment, "SetComment", hCamera, pComment);
}

long SDK_GetComment(ZSDK_CameraHandle hCamera, char* pComment) {
  return module::GetText<CCameraParamComment>(kGetComment, "GetComment", hCamera, pComment);
}

long SDK_SetArtist(ZSDK_CameraHandle hCamera, const char* pArtist) {
  return module::Exported("SetArtist", hCamera, [&] {
    CParamForSetStr request(kSetArtist, hCamera, kArtistProperty, QLN_PTP_DATA_TYPE_STRING);
    request.SetApiParam(const_cast<char*>(pArtist));
    return module::RunSet(request);
  });
}

long SDK_GetArtist(ZSDK_CameraHandle hCamera, char* pArtist) {
  return module::Exported("GetArtist", hCamera, [&] {
    CParamForGetStr request(kGetArtist, hCamera, kArtistProperty, QLN_PTP_DATA_TYPE_STRING);
    request.GetApiParam(pArtist, kArtistReceiveSize);
    return module::RunGet(request);
  });
}

long SDK_SetFilenamePrefix(ZSDK_CameraHandle hCamera, long nWhich, const char* pFilename) {
  return module::Exported("SetFilenamePrefix", hCamera, [&] {
    const uint16_t property = PrefixProperty(nWhich);
    if (property == 0) return module::DirectError(kSetFilenamePrefix, hCamera, 4);
    CCameraParamFilenamePrefix request(kSetFilenamePrefix, hCamera, property);
    request.m_Text = const_cast<char*>(pFilename);
    return module::RunSet(request);
  });
}

long SDK_GetFilenamePrefix(ZSDK_CameraHandle hCamera, long nWhich, char* pFilename) {
  return module::Exported("GetFilenamePrefix", hCamera, [&] {
    const uint16_t property = PrefixProperty(nWhich);
    if (property == 0) return module::DirectError(kGetFilenamePrefix, hCamera, 4);
    CCameraParamFilenamePrefix request(kGetFilenamePrefix, hCamera, property);
    request.m_Text = pFilename;
    return module::RunGet(request);
  });
}

long SDK_SetPassword(ZSDK_CameraHandle hCamera, const char* pPassword) {
  return module::Exported("SetPassword", hCamera, [&] {
    CCameraParamPasswordInput request(kSetPassword, hCamera);
    request.m_Password = const_cast<char*>(pPassword);
    return module::RunSet(request);
  });
}

long SDK_ChangePassword(ZSDK_CameraHandle hCamera, const char* pCurrentPassword, const char* pNewPassword) {
  return module::Exported("ChangePassword", hCamera, [&] {
    CCameraParamPasswordChange request(kChangePassword, hCamera);
    request.m_Current = const_cast<char*>(pCurrentPassword);
    request.m_New = const_cast<char*>(pNewPassword);
    return module::RunSet(request);
  });
}
