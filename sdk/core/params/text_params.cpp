#include "params/text_params.h"

#include <cstring>
#include "core/sdk_errors.h"

namespace {

int CheckCommentText(uint16_t, const char* text) { return params::CheckComment(text); }
int CheckCommentExText(uint16_t, const char* text) { return params::CheckCommentEx(text); }
int CheckDeviceNameText(uint16_t, const char* text) { return params::CheckDeviceName(text); }

// Overwrites a secret in a way the optimiser keeps.
void Wipe(char* text, size_t size) {
  volatile char* p = text;
  for (size_t i = 0; i < size; ++i) p[i] = 0;
}

}  // namespace

// ---- readable and writable texts ----

CCameraParamTextBase::CCameraParamTextBase(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode,
                                           int receiveSize, int (*check)(uint16_t, const char*))
    : CParam(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      CParamForSetFunc(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      CParamForGetFunc(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      m_ReceiveSize(receiveSize),
      m_Check(check) {}

CCameraParamTextBase::~CCameraParamTextBase() = default;

NsSDK::SDKErr CCameraParamTextBase::SetFunc_BeforeSetParam() {
  if (GetPlatformDependent() == nullptr) return sdkerr::kBadState;
  const char* text = m_Text != nullptr ? m_Text : NULL_STRING;
  const int err = m_Check(m_PropertyCode, text);
  if (err != 0) return static_cast<NsSDK::SDKErr>(err);
  m_SendLocation = text;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamTextBase::SetFunc_SendValue() {
  return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_SendLocation);
}

NsSDK::SDKErr CCameraParamTextBase::GetFunc_BeforeGetParam() {
  if (m_Text == nullptr) return sdkerr::kNullArgument;
  m_ReceiveLocation = m_Text;
  return sdkerr::kOk;
}

GET_DEVICE_PROP_DATA CCameraParamTextBase::GetFunc_ReceiveValue() {
  return reinterpret_cast<GET_DEVICE_PROP_DATA>(m_ReceiveLocation);
}

uint32_t CCameraParamTextBase::GetFunc_ReceiveSize() { return static_cast<uint32_t>(m_ReceiveSize); }

// The caller's buffer holds the receive size; a camera text that fills it still ends inside it.
void CCameraParamTextBase::GetFunc_AfterGetParam(NsSDK::SDKErr readResult) {
  if (readResult == 0 && m_Text != nullptr) m_Text[m_ReceiveSize - 1] = '\0';
}

CCameraParamComment::CCameraParamComment(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_STRING),
      CCameraParamTextBase(apiNumber, camera, PROPERTY, params::kCommentReceiveSize, CheckCommentText) {}

NsSDK::SDKErr CCameraParamComment::DevPropToApiParam(ZSDK_CameraHandle, params::PendingChanges& changes,
                                                     SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  params::TakeNewest(changes, PROPERTY);
  record->value[0] = 0;  // the text itself is read with the comment getter
  return sdkerr::kOk;
}

CCameraParamCommentEx::CCameraParamCommentEx(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_STRING),
      CCameraParamTextBase(apiNumber, camera, PROPERTY, params::kCommentExReceiveSize, CheckCommentExText) {}

CCameraParamFilenamePrefix::CCameraParamFilenamePrefix(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode)
    : CParam(apiNumber, camera, propertyCode, QLN_PTP_DATA_TYPE_STRING),
      CCameraParamTextBase(apiNumber, camera, propertyCode, params::kPrefixReceiveSize, params::CheckFilenamePrefix) {}

NsSDK::SDKErr CCameraParamFilenamePrefix::DevPropToApiParam(ZSDK_CameraHandle, params::PendingChanges& changes,
                                                            SDK_PROPERTY* record) {
  if (record == nullptr) return sdkerr::kNullArgument;
  const auto entry = params::TakeNewest(changes, params::kPrefixStillProperty, params::kPrefixSecondProperty);
  record->value[0] = !entry ? 0 : entry->code == params::kPrefixStillProperty ? 1 : 2;
  return sdkerr::kOk;
}

CCameraParamCustomMemory::CCameraParamCustomMemory(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, PROPERTY, QLN_PTP_DATA_TYPE_STRING),
      CCameraParamTextBase(apiNumber, camera, PROPERTY, params::kDeviceNameReceiveSize, CheckDeviceNameText) {}

// ---- passwords ----

CCameraParamPasswordInput::CCameraParamPasswordInput(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, params::kPasswordInputProperty, QLN_PTP_DATA_TYPE_STRING),
      CParamForSetFunc(apiNumber, camera, params::kPasswordInputProperty, QLN_PTP_DATA_TYPE_STRING),
      CParamForGetStr(apiNumber, camera, params::kPasswordInputProperty, QLN_PTP_DATA_TYPE_STRING) {}

CCameraParamPasswordInput::~CCameraParamPasswordInput() = default;

NsSDK::SDKErr CCameraParamPasswordInput::SetFunc_BeforeSetParam() {
  if (m_Password == nullptr) return sdkerr::kNullArgument;
  if (GetPlatformDependent() == nullptr) return sdkerr::kBadState;
  const int err = params::CheckPasswordInput(m_Password);
  if (err != 0) return static_cast<NsSDK::SDKErr>(err);
  m_SendLocation = m_Password;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamPasswordInput::SetFunc_SendValue() {
  return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_SendLocation);
}

CCameraParamPasswordChange::CCameraParamPasswordChange(int apiNumber, ZSDK_CameraHandle camera)
    : CParam(apiNumber, camera, params::kPasswordChangeProperty, QLN_PTP_DATA_TYPE_STRING),
      CParamForSetFunc(apiNumber, camera, params::kPasswordChangeProperty, QLN_PTP_DATA_TYPE_STRING) {}

CCameraParamPasswordChange::~CCameraParamPasswordChange() { Wipe(m_Text, sizeof m_Text); }

NsSDK::SDKErr CCameraParamPasswordChange::SetFunc_BeforeSetParam() {
  if (m_Current == nullptr || m_New == nullptr) return sdkerr::kNullArgument;
  if (GetPlatformDependent() == nullptr) return sdkerr::kBadState;
  const int err = params::CheckPasswordChange(m_Current, m_New);
  if (err != 0) return static_cast<NsSDK::SDKErr>(err);
  std::memcpy(m_Text, m_Current, PASSWORD_LENGTH);
  std::memcpy(m_Text + PASSWORD_LENGTH, m_New, PASSWORD_LENGTH);
  m_Text[2 * PASSWORD_LENGTH] = '\0';
  m_SendLocation = m_Text;
  return sdkerr::kOk;
}

SET_DEVICE_PROP_DATA CCameraParamPasswordChange::SetFunc_SendValue() {
  return reinterpret_cast<SET_DEVICE_PROP_DATA>(m_SendLocation);
}
