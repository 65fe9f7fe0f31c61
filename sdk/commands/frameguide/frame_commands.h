#pragma once
// Overlay information the camera draws or computes over its live picture: detected faces, the
// tracking-AF frame, the crop area, the framing guide grids, the movie frame guides with the custom
// frame size, and the movie focus meter.
#include <cstdint>

#include "core/command.h"
#include "params/param_generic.h"
#include "sdk_module/sdk_module_records.h"

class CCameraCommandFaceFrame : public CCommand {
 public:
  static constexpr int API_GET = 0x2166, API_SET = 0x2167;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned FACEINFO_BYTE_MAX_SIZE = 8178;
  static constexpr uint16_t PROP_FACES = 0xD18A;
  static constexpr unsigned FACE_FIELDS = 14;
  CCameraCommandFaceFrame(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecGetDetectedFaceFrame(CPTPCommand& ptp);
  NsSDK::SDKErr ExecSetDetectedFaceFrame(CPTPCommand& ptp);

  long* plNum = nullptr;
  SDK_FaceFrameInfo* pFrameInfoGet = nullptr;  // as many faces as the camera reports, at most 16
  SDK_FaceFrameInfo* pFrameInfoSet = nullptr;  // one face
};

// Reads a number text of a fixed count of values through its embedded string getter.
class CCameraCommandNumberTextInfo : public CCommand {
 public:
  static constexpr unsigned TEXT_SIZE = 256;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  CParamForGetStr m_Getter;
  long* pFrameInfo = nullptr;

 protected:
  CCameraCommandNumberTextInfo(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode, int apiGet,
                               unsigned fields, bool checkAnyCode);
  NsSDK::SDKErr ReadFields();

 private:
  int m_ApiGet;
  unsigned m_Fields;
  bool m_CheckAnyCode;
};

class CCameraCommandTrackingAfFrameInfo : public CCameraCommandNumberTextInfo {
 public:
  static constexpr int API_GET = 0x228A;
  CCameraCommandTrackingAfFrameInfo(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode)
      : CCameraCommandNumberTextInfo(apiCode, handle, propertyCode, API_GET, 8, false) {}
  NsSDK::SDKErr Exec_GetTrackingAfFrameInfo() { return ReadFields(); }
};

class CCameraCommandCropAreaFrameInfo : public CCameraCommandNumberTextInfo {
 public:
  static constexpr int API_GET = 0x2269;
  CCameraCommandCropAreaFrameInfo(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode)
      : CCameraCommandNumberTextInfo(apiCode, handle, propertyCode, API_GET, 8, true) {}
  NsSDK::SDKErr Exec_GetCropAreaFrameInfo() { return ReadFields(); }
};

class CCameraCommandGuideGridInfo : public CCommand {
 public:
  static constexpr int API_SET = 0x4211, API_GET = 0x4212;
  static constexpr uint16_t PROP_GRID_BASE = 0xD374;  // + grid number 1..4
  static constexpr unsigned TEXT_SIZE = 256;
  CCameraCommandGuideGridInfo(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetGuideGridInfo();
  NsSDK::SDKErr Exec_GetGuideGridInfo();

  CParamForSetStr m_Setter;
  CParamForGetStr m_Getter;
  SDK_FrameGuideGridInfo* pGridInfo = nullptr;
};

class CCameraCommandMovieFrameGuideInfo : public CCommand {
 public:
  static constexpr int API_GET = 0x3673;
  static constexpr long COMMAND_TIMEOUT = 60000;
  static constexpr unsigned MOVIEFRAMEGUIDEINFO_BYTE_MAX_SIZE = 1535;
  static constexpr uint16_t PROP_GUIDES = 0xD2D2;
  CCameraCommandMovieFrameGuideInfo(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr ExecGetMovieFrameGuideInfo(CPTPCommand& ptp);

  long* plNum = nullptr;
  SDK_MovieFrameGuideInfo* pGuideInfo = nullptr;  // null: the count only
};

// The custom movie frame as "VV.vv:HH.hh", vertical first, each in hundredths 0..9999.
class CCameraCommandMovieFrameGuideCustom : public CCommand {
 public:
  static constexpr int API_SET = 0x3671, API_GET = 0x3672;
  static constexpr uint16_t PROP_CUSTOM = 0xD2D1;
  static constexpr unsigned LENGTH_MAX = 11;
  CCameraCommandMovieFrameGuideCustom(int apiCode, ZSDK_CameraHandle handle);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual void GetApiParam(long* vertical, long* horizontal);
  virtual NsSDK::SDKErr Exec_SetMovieFrameGuideCustom(CPTPCommand& ptp);
  virtual NsSDK::SDKErr Exec_GetMovieFrameGuideCustom(CPTPCommand& ptp);

  long lHorizontalFrame = 0;
  long lVerticalFrame = 0;
  long* plHorizontalFrame = nullptr;
  long* plVerticalFrame = nullptr;
  CParamForSetStr m_Setter;
  CParamForGetStr m_Getter;
};

class CCameraCommandGetMovieFocusMeter : public CCommand {
 public:
  static constexpr int API_GET = 0x3632;
  static constexpr unsigned TEXT_SIZE = 256;
  CCameraCommandGetMovieFocusMeter(int apiCode, ZSDK_CameraHandle handle, uint16_t propertyCode);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  virtual NsSDK::SDKErr Exec_GetMovieFocusMeter();

  CParamForGetStr m_Getter;
  long* plPosition = nullptr;
  long* plDisplay = nullptr;
  long* plColor = nullptr;
};

namespace settings {
// "VV.vv:HH.hh" of two values in hundredths; false outside 0..9999.
bool FormatCustomFrame(long vertical, long horizontal, char (&out)[12]);
// The two values of a custom frame text; false when the text is not of that form.
bool ParseCustomFrame(const char* text, long& vertical, long& horizontal);
// Reads a number text through a string getter into n values (4 for a missing field).
NsSDK::SDKErr ReadNumberTextProperty(CParamForGetStr& getter, long* const* outs, unsigned n);
NsSDK::SDKErr ReadNumberTextProperty(CParamForGetStr& getter, long* out, unsigned n);
}  // namespace settings
