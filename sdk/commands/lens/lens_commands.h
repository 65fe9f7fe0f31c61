#pragma once
// The mounted lens: its identity, the F-numbers and focal lengths at a zoom position, the values
// declared for a lens without contacts, and focus position to subject distance for one power-zoom lens.
#include <cstddef>
#include <cstdint>

#include "core/command.h"
#include "sdk_module/sdk_module_records.h"

class CCameraCommandCheckLensInfo : public CCommand {
 public:
  static constexpr int API_CODE = 0x4056;
  static constexpr uint16_t PROP_LENS_TEXT = 0xD36D, PROP_VALUE1 = 0xD38A, PROP_VALUE2 = 0xD38B;
  CCameraCommandCheckLensInfo(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  SDK_LensInformation* pLensInfo = nullptr;
  char m_Text[256] = {};
  int32_t m_TextSize = 0;
};

class CCameraCommandGetLensParams : public CCommand {
 public:
  static constexpr int API_FNUMBERS = 0x4072, API_FOCAL_LENGTHS = 0x4073;
  static constexpr uint16_t PROP_ZOOM_POSITION = 0xD38C, PROP_FNUMBERS = 0xD38D, PROP_FOCAL_LENGTHS = 0xD38E;
  CCameraCommandGetLensParams(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetFNumberList();
  NsSDK::SDKErr Exec_GetFocusLengthList();

  long nZoomPos = 0;
  long* plCount = nullptr;  // capacity in (low 32 bits), number of values out
  long* plList = nullptr;

 private:
  NsSDK::SDKErr ReadList(uint16_t code);
};

// What SDK_GetLensFocusLengthList does around the list command: room for three values, success only
// with exactly two (the focal length and its 35 mm equivalent), else SDK error 34.
NsSDK::SDKErr TakeFocalLengths(NsSDK::SDKErr listResult, long count, const long (&list)[3], long* focalLength,
                               long* focalLength35mm);

class CCameraCommandNonCPULensData : public CCommand {
 public:
  static constexpr int API_SET = 0x4927, API_GET = 0x4928;
  static constexpr uint16_t PROP_FOCAL_LENGTH = 0xD14C, PROP_MAX_APERTURE = 0xD14D;
  CCameraCommandNonCPULensData(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr SetNonCPULensData();
  NsSDK::SDKErr GetNonCPULensData();

  long focalLength = 0;
  long maxAperture = 0;
  long* pFocalLength = nullptr;
  long* pMaxAperture = nullptr;
};

// Needs no camera: the distance comes from the lens's own tables (focus_distance_tables.h).
class CCameraCommandFocusPosToDistance : public CCommand {
 public:
  static constexpr int API_CODE = 0x4110;
  CCameraCommandFocusPosToDistance(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  void FocusPosToDistance(int pulse, int zoom, int* numerator, int* denominator);
  NsSDK::SDKErr Exec_FocusPosToDistance();

  int32_t pulse = 0;
  int32_t zoomPos = 0;
  int32_t* pNumerator = nullptr;
  int32_t* pDenominator = nullptr;
};
