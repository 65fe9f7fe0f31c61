#pragma once
// The transparent frame of the mask setting, for stills and for movies: five numbers of the text
// property 0xD2B6.
#include "core/command.h"
#include "params/param_generic.h"
#include "sdk_module/sdk_module_records.h"

class CCameraCommandGetTransparentFrameInfo : public CCommand {
 public:
  static constexpr int API = 0x424A;
  static constexpr uint16_t PROPERTY = 0xD2B6;
  static constexpr int TEXT_SIZE = 256;
  CCameraCommandGetTransparentFrameInfo(int apiCode, ZSDK_CameraHandle handle);
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetTransparentFrameInfo();

  SDK_TransparentFrameInfo* pFrameInfo = nullptr;

 protected:
  virtual int OwnApi() const { return API; }
  CParamForGetStr m_Getter;
};

class CCameraCommandGetMovieTransparentFrameInfo : public CCameraCommandGetTransparentFrameInfo {
 public:
  static constexpr int API = 0x357B;
  using CCameraCommandGetTransparentFrameInfo::CCameraCommandGetTransparentFrameInfo;
  NsSDK::SDKErr Exec_GetMovieTransparentFrameInfo() { return Exec_GetTransparentFrameInfo(); }

 protected:
  int OwnApi() const override { return API; }
};
