#pragma once
// Free-text properties: comment, extended comment, file-name prefixes, device name, and the
// camera's access password (entry and change). Texts are checked, then sent unchanged; none of these
// classes writes the text it handles (a password above all) into a trace line.
#include "params/change_converter.h"
#include "params/param_generic.h"
#include "params/text_rules.h"

// The shape of the four texts that can be read and written: the caller's text or read buffer.
class CCameraParamTextBase : public CParamForSetFunc, public CParamForGetFunc {
 public:
  static constexpr const char* NULL_STRING = "";

  CCameraParamTextBase(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode, int receiveSize,
                       int (*check)(uint16_t, const char*));
  ~CCameraParamTextBase() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;
  NsSDK::SDKErr GetFunc_BeforeGetParam() override;
  GET_DEVICE_PROP_DATA GetFunc_ReceiveValue() override;
  uint32_t GetFunc_ReceiveSize() override;
  void GetFunc_AfterGetParam(NsSDK::SDKErr readResult) override;

  char* m_Text = nullptr;
  const char* m_SendLocation = nullptr;
  char* m_ReceiveLocation = nullptr;

 private:
  int m_ReceiveSize;
  int (*m_Check)(uint16_t, const char*);
};

class CCameraParamComment : public CCameraParamTextBase {
 public:
  static constexpr uint16_t PROPERTY = params::kCommentProperty;
  CCameraParamComment(int apiNumber, ZSDK_CameraHandle camera);
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);
};

class CCameraParamCommentEx : public CCameraParamTextBase {
 public:
  static constexpr uint16_t PROPERTY = params::kCommentExProperty;
  CCameraParamCommentEx(int apiNumber, ZSDK_CameraHandle camera);
};

class CCameraParamFilenamePrefix : public CCameraParamTextBase {
 public:
  CCameraParamFilenamePrefix(int apiNumber, ZSDK_CameraHandle camera, uint16_t propertyCode);
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle camera, params::PendingChanges& changes,
                                         SDK_PROPERTY* record);
};

class CCameraParamCustomMemory : public CCameraParamTextBase {
 public:
  static constexpr uint16_t PROPERTY = params::kDeviceNameProperty;
  CCameraParamCustomMemory(int apiNumber, ZSDK_CameraHandle camera);
  virtual void GetApiParam(char* buffer) { m_Text = buffer; }
};

class CCameraParamPasswordInput : public CParamForSetFunc, public CParamForGetStr {
 public:
  static constexpr unsigned PASSWORD_LENGTH = params::kPasswordLength;
  CCameraParamPasswordInput(int apiNumber, ZSDK_CameraHandle camera);
  ~CCameraParamPasswordInput() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;

  char* m_Password = nullptr;
  const char* m_SendLocation = nullptr;
};

class CCameraParamPasswordChange : public CParamForSetFunc {
 public:
  static constexpr unsigned PASSWORD_LENGTH = params::kPasswordLength;
  CCameraParamPasswordChange(int apiNumber, ZSDK_CameraHandle camera);
  // Clears the current-and-new text so it does not outlive the request.
  ~CCameraParamPasswordChange() override;
  NsSDK::SDKErr SetFunc_BeforeSetParam() override;
  SET_DEVICE_PROP_DATA SetFunc_SendValue() override;

  char* m_Current = nullptr;
  char* m_New = nullptr;
  char m_Text[2 * PASSWORD_LENGTH + 1] = {};
  const char* m_SendLocation = nullptr;
};
