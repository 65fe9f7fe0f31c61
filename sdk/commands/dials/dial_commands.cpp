#include "dials/dial_commands.h"

#include <span>

#include "core/sdk_property.h"
#include "core/family_tables.h"
#include "core/sdk_errors.h"
#include "dials/function_masks.h"
#include "exposure/group_conversion.h"
#include "exposure/property_steps.h"

using NsSDK::RaiseIf;
using NsSDK::SDKErr;

namespace {
constexpr uint16_t kDialProperties[4] = {0xD147, 0xD148, 0xD149, 0xD14A};
constexpr settings::GroupMember kLockCategories[3] = {
    {0xD36F, QLN_PTP_DATA_TYPE_UINT32},
    {0xD370, QLN_PTP_DATA_TYPE_UINT32},
    {0xD306, QLN_PTP_DATA_TYPE_UINT32},
};

// The categories the family's cameras have: the first two or all three.
size_t LockCategoryCount() {
  const int32_t n = core::Family().older.lockCategories;
  return n > 0 && n < static_cast<int32_t>(std::size(kLockCategories)) ? static_cast<size_t>(n)
                                                                       : std::size(kLockCategories);
}
}  // namespace

// ---- command dial ----

SDKErr CCameraCommandCommandDialSetting::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  if (GetApiNumber() == API_GET && (!pRotateDir || !pChangeMainSub || !pApertureSetting || !pMenusAndPlayback))
    return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandCommandDialSetting::CommandExec(CSDKAPI&, CPTPCommand&) {
  if (GetApiNumber() == API_SET) return Exec_SetCommandDialSetting();
  if (GetApiNumber() == API_GET) return Exec_GetCommandDialSetting();
  return sdkerr::kInvalidOperation;
}

SDKErr CCameraCommandCommandDialSetting::Exec_SetCommandDialSetting() {
  const long values[4] = {rotateDir, changeMainSub, apertureSetting, menusAndPlayback};
  for (int i = 0; i < 4; ++i)
    RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), kDialProperties[i], QLN_PTP_DATA_TYPE_UINT16,
                                  values[i]));
  return sdkerr::kOk;
}

SDKErr CCameraCommandCommandDialSetting::Exec_GetCommandDialSetting() {
  long* const outs[4] = {pRotateDir, pChangeMainSub, pApertureSetting, pMenusAndPlayback};
  for (int i = 0; i < 4; ++i)
    RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), kDialProperties[i], QLN_PTP_DATA_TYPE_UINT16,
                                  outs[i]));
  return sdkerr::kOk;
}

// ---- function-lock categories ----

SDKErr CCameraCommandFunctionLockCategory::CheckParameter() {
  const SDKErr e = CCommand::CheckParameter();
  if (e != 0) return e;
  const size_t n = LockCategoryCount();
  if (GetApiNumber() == API_GET) {
    for (size_t i = 0; i < n; ++i)
      if (!plCategory[i]) return sdkerr::kNullArgument;
    for (size_t i = 0; i < n; ++i) *plCategory[i] = 0;
  }
  if (GetApiNumber() == API_CAP)
    for (long* p : plCount)
      if (!p) return sdkerr::kNullArgument;
  return sdkerr::kOk;
}

SDKErr CCameraCommandFunctionLockCategory::CommandExec(CSDKAPI&, CPTPCommand&) {
  switch (GetApiNumber()) {
    case API_SET: return Exec_SetFunctionLockCategory();
    case API_GET: return Exec_GetFunctionLockCategory();
    case API_CAP:
      return core::Family().older.lockCategoryCaps ? Exec_CapFunctionLockCategory() : sdkerr::kInvalidOperation;
    default: return sdkerr::kInvalidOperation;
  }
}

SDKErr CCameraCommandFunctionLockCategory::Exec_SetFunctionLockCategory() {
  for (size_t i = 0; i < LockCategoryCount(); ++i)
    RaiseIf(settings::SetIntParam(GetApiNumber(), GetCameraHandle(), kLockCategories[i].code,
                                  kLockCategories[i].type, lCategory[i]));
  return sdkerr::kOk;
}

SDKErr CCameraCommandFunctionLockCategory::Exec_GetFunctionLockCategory() {
  for (size_t i = 0; i < LockCategoryCount(); ++i)
    RaiseIf(settings::GetIntParam(GetApiNumber(), GetCameraHandle(), kLockCategories[i].code,
                                  kLockCategories[i].type, plCategory[i]));
  return sdkerr::kOk;
}

void CCameraCommandFunctionLockCategory::CapsApiConvert(long mask, long, long* values, long* count) {
  settings::ExpandMask(mask, values, count);
}

SDKErr CCameraCommandFunctionLockCategory::Exec_CapFunctionLockCategory() {
  static constexpr uint16_t codes[3] = {kLockCategories[0].code, kLockCategories[1].code, kLockCategories[2].code};
  return settings::QueryFunctionMasks(*this, codes, {plCount[0], plCount[1], plCount[2]},
                                      {plValues[0], plValues[1], plValues[2]});
}

SDKErr CCameraCommandFunctionLockCategory::DevPropToApiParam(ZSDK_CameraHandle handle,
                                                             params::PendingChanges& changes, SDK_PROPERTY* record) {
  long values[3] = {};
  const size_t n = LockCategoryCount();
  const SDKErr e = settings::ConvertGroup(handle, changes, {API_GET, std::span(kLockCategories, n)}, values);
  if (e != 0) return e;
  for (size_t i = 0; i < n; ++i) record->value[i] = values[i];
  return sdkerr::kOk;
}
