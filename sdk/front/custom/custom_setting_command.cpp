#include "custom/custom_setting_command.h"

#include <cstring>

#include "core/sdk_errors.h"
#include "core/trace.h"
#include "custom/custom_setting_tables.h"
#include "params/param_generic.h"

using NsSDK::SDKErr;
using namespace front::custom;

namespace {
constexpr SDKErr kNotSupported = 44;
constexpr SDKErr kNoImageSize = 19;

bool ValidSetNumber(long n) { return n >= 1 && n <= 7; }

template <class Request, class Run>
SDKErr RunInside(Request& request, Run run) {
  SDKErr e = request.InitializeCommonAPI(nullptr);
  return e != 0 ? e : run(request);
}
}  // namespace

SDKErr CCameraCommandCustomSettingParameter::CheckParameter() {
  const long number = m_lCustomSetting & SET_NUMBER_MASK;
  if (GetApiNumber() == API_GET) {
    if (!ValidSetNumber(number)) return sdkerr::kOutOfRange;
    m_lSetNumber = number;
  } else {
    m_lSetNumber = ValidSetNumber(number) ? number : 0;
    m_lCurrentSettings = (m_lCustomSetting & CURRENT_SETTINGS_BIT) ? 1 : 0;
    if (m_lSetNumber == 0 && m_lCurrentSettings == 0) return sdkerr::kOutOfRange;
  }
  if (!m_pName || !m_pParameters || !m_pResults) return sdkerr::kNullArgument;
  return CheckCameraHandle();
}

SDKErr CCameraCommandCustomSettingParameter::CommandExec(CSDKAPI&, CPTPCommand&) {
  SDKErr e = 22;
  if (GetApiNumber() == API_SET) e = Exec_SetCustomSettingParameter();
  if (GetApiNumber() == API_GET) e = Exec_GetCustomSettingParameter();
  if (e != 0)
    DEBUG_LOG_PRINTF("  CCameraCommandCustomSettingParameter::CommandExec() Error catch result=%d", static_cast<int>(e));
  return e;
}

SDKErr CCameraCommandCustomSettingParameter::WriteInt(uint16_t property, QLN_PTP_DATA_TYPE type, long value) {
  CCameraParamForSetInt request(API_SET, GetCameraHandle(), property, type);
  request.SetApiParam(value);
  return RunInside(request, [](auto& r) { return r.SetParamFunc(); });
}

SDKErr CCameraCommandCustomSettingParameter::ReadInt(uint16_t property, QLN_PTP_DATA_TYPE type, long* value) {
  CParamForGetInt request(API_GET, GetCameraHandle(), property, type);
  request.GetApiParam(value);
  return RunInside(request, [](auto& r) { return r.GetParamFunc(); });
}

void CCameraCommandCustomSettingParameter::WriteBlock(bool current, long* results) {
  const CustomParameter& size = kParameters[0];
  results[0] = WriteInt(current ? size.currentProperty : size.setProperty, size.type, m_pParameters[0]);
  SizeAndAspect pair{};
  if (results[0] == kNotSupported && FindImageSize(m_pParameters[0], &pair)) {
    // A camera without the combined code takes the size (and, live, the aspect) apart.
    if (current) {
      WriteInt(PROP_CURRENT_ASPECT, U16, pair.aspect);
      results[0] = WriteInt(PROP_CURRENT_STILL_SIZE, U16, pair.size);
    } else {
      results[0] = WriteInt(PROP_SET_STILL_SIZE, U16, pair.size);
    }
  }
  for (int i = 1; i < PARAMETER_COUNT; ++i) {
    const CustomParameter& p = kParameters[i];
    results[p.index] = WriteInt(current ? p.currentProperty : p.setProperty, p.type, m_pParameters[p.index]);
  }
}

SDKErr CCameraCommandCustomSettingParameter::Exec_SetCustomSettingParameter() {
  std::memset(m_pResults, 0, SET_RESULTS * sizeof(long));
  if (m_lSetNumber != 0) {
    if (SDKErr e = WriteInt(PROP_SET_NUMBER, U16, m_lSetNumber)) {
      DEBUG_LOG_PRINTF("<-- SetCustomSettingNumber return %d", static_cast<int>(e));
      return e;
    }
    CParamForSetStr name(API_SET, GetCameraHandle(), PROP_SET_NAME, QLN_PTP_DATA_TYPE_STRING);
    name.SetApiParam(m_pName);
    if (SDKErr e = RunInside(name, [](auto& r) { return r.SetParamFunc(); })) {
      DEBUG_LOG_PRINTF("<-- SetCustomSettingName return %d", static_cast<int>(e));
      return e;
    }
    WriteBlock(false, m_pResults);
  }
  if (m_lCurrentSettings) WriteBlock(true, m_pResults + PARAMETER_COUNT);
  return sdkerr::kOk;
}

SDKErr CCameraCommandCustomSettingParameter::Exec_GetCustomSettingParameter() {
  std::memset(m_pResults, 0, GET_RESULTS * sizeof(long));
  if (m_lSetNumber == 0) return sdkerr::kOutOfRange;
  if (SDKErr e = WriteInt(PROP_SET_NUMBER, U16, m_lSetNumber)) {
    DEBUG_LOG_PRINTF("<-- GetCustomSettingNumber return %d", static_cast<int>(e));
    return e;
  }
  CParamForGetStr name(API_GET, GetCameraHandle(), PROP_SET_NAME, QLN_PTP_DATA_TYPE_STRING);
  name.GetApiParam(m_pName, NAME_SIZE);
  if (SDKErr e = RunInside(name, [](auto& r) { return r.GetParamFunc(); })) {
    DEBUG_LOG_PRINTF("<-- GetCustomSettingName return %d", static_cast<int>(e));
    return e;
  }
  const CustomParameter& size = kParameters[0];
  m_pResults[0] = ReadInt(size.setProperty, size.type, &m_pParameters[0]);
  if (m_pResults[0] == kNotSupported) {
    long stillSize = 0;
    m_pResults[0] = ReadInt(PROP_SET_STILL_SIZE, U16, &stillSize);
    if (m_pResults[0] == 0) {
      if (stillSize >= 1 && stillSize <= 3) m_pParameters[0] = tblImageSize[stillSize - 1][0];
      else m_pResults[0] = kNoImageSize;
    }
  }
  for (int i = 1; i < PARAMETER_COUNT; ++i) {
    const CustomParameter& p = kParameters[i];
    long value = 0;
    m_pResults[p.index] = ReadInt(p.setProperty, p.type, &value);
    if (m_pResults[p.index] == 0) m_pParameters[p.index] = value;
  }
  return sdkerr::kOk;
}
