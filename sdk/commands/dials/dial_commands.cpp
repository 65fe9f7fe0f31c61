#include "dials/dial_commands.h"

#include "changed/sdk_property.h"
#include "exposure/group_conversion.h"
#include "exposure/property_steps.h"
#include "image/caught.h"
#include "params/param_caps.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {
constexpr uint16_t kDialProperties[4] = {0xD147, 0xD148, 0xD149, 0xD14A};
constexpr settings::GroupMember kLockCategories[3] = {
    {0xD36F, QLN_PTP_DATA_TYPE_UINT32},
    {0xD370, QLN_PTP_DATA_TYPE_UINT32},
    {0xD306, QLN_PTP_DATA_TYPE_UINT32},
};
}  // namespace

// ---- command dial ----

SDKErr CCameraCommandCommandDialSetting::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && (!pRotateDir || !pChangeMainSub || !pApertureSetting || !pMenusAndPlayback))
    return 3;
  return 0;
}

SDKErr CCameraCommandCommandDialSetting::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetCommandDialSetting();
  if (GetApiNumber() == API_GET) return Exec_GetCommandDialSetting();
  return 22;
}

SDKErr CCameraCommandCommandDialSetting::Exec_SetCommandDialSetting() {
  const long values[4] = {rotateDir, changeMainSub, apertureSetting, menusAndPlayback};
  for (int i = 0; i < 4; ++i)
    RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), kDialProperties[i], QLN_PTP_DATA_TYPE_UINT16,
                                  values[i]));
  return 0;
}

SDKErr CCameraCommandCommandDialSetting::Exec_GetCommandDialSetting() {
  long* const outs[4] = {pRotateDir, pChangeMainSub, pApertureSetting, pMenusAndPlayback};
  for (int i = 0; i < 4; ++i)
    RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), kDialProperties[i], QLN_PTP_DATA_TYPE_UINT16,
                                  outs[i]));
  return 0;
}

// ---- function-lock categories ----

SDKErr CCameraCommandFunctionLockCategory::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET) {
    for (long* p : plCategory)
      if (!p) return 3;
    for (long* p : plCategory) *p = 0;
  }
  if (GetApiNumber() == API_CAP)
    for (long* p : plCount)
      if (!p) return 3;
  return 0;
}

SDKErr CCameraCommandFunctionLockCategory::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_SET: return Exec_SetFunctionLockCategory();
    case API_GET: return Exec_GetFunctionLockCategory();
    case API_CAP: return Exec_CapFunctionLockCategory();
    default: return 22;
  }
}

SDKErr CCameraCommandFunctionLockCategory::Exec_SetFunctionLockCategory() {
  for (int i = 0; i < 3; ++i)
    RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), kLockCategories[i].code,
                                  kLockCategories[i].type, lCategory[i]));
  return 0;
}

SDKErr CCameraCommandFunctionLockCategory::Exec_GetFunctionLockCategory() {
  for (int i = 0; i < 3; ++i)
    RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), kLockCategories[i].code,
                                  kLockCategories[i].type, plCategory[i]));
  return 0;
}

void CCameraCommandFunctionLockCategory::CapsApiConvert(long mask, long, long* values, long* count) {
  const auto bits = static_cast<uint32_t>(mask);
  long n = 0;
  for (int bit = 0; bit < MAX_FUNCTIONS; ++bit) {
    if (!(bits & (uint32_t{1} << bit))) continue;
    if (values) values[n] = long{1} << bit;
    ++n;
  }
  *count = n;
}

SDKErr CCameraCommandFunctionLockCategory::Exec_CapFunctionLockCategory() {
  long masks[3] = {};
  int last = 0;
  for (int i = 0; i < 3; ++i) {
    long described[2] = {};
    long count = 2;
    CParamForGetCapsInt caps(GetApiNumber(), GetCameraHandle(), kLockCategories[i].code, kLockCategories[i].type);
    caps.GetApiCapsBuffer(described, &count);
    if (caps.InitializeCommonAPI(nullptr) != 0) return 22;
    if (commands::Caught([&] { RaiseIf(caps.GetCapsFunc()); }) != 0) return 22;
    last = caps.GetCapsFunc_ReturnValue(0);
    masks[i] = described[1];
  }
  for (int i = 0; i < 3; ++i) CapsApiConvert(masks[i], 0, plValues[i], plCount[i]);
  return last == 0 ? 0 : 22;
}

SDKErr CCameraCommandFunctionLockCategory::DevPropToApiParam(ZSDK_CameraHandle handle,
                                                             params::PendingChanges& changes, SDK_PROPERTY* record) {
  long values[3] = {};
  const SDKErr e = settings::ConvertGroup(handle, changes, {API_GET, kLockCategories}, values);
  if (e != 0) return e;
  for (int i = 0; i < 3; ++i) record->value[i] = values[i];
  return 0;
}
