#pragma once
// The commands of the model-common settings: the exposure program, the movie shutter speed (a
// text of two numbers on the camera) and the lens lists at a zoom position (F-numbers, focal lengths).
#include "core/command.h"

namespace front {

class CCameraCommandExposureProgramMode : public CCommand {
 public:
  static constexpr int API_SET = 0x1302, API_GET = 0x1303;
  static constexpr uint16_t PROPERTY = 0x500E;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long lAeMode = 0;
  long* pAeMode = nullptr;
};

class CCameraCommandMovieShutterSpeed : public CCommand {
 public:
  static constexpr int API_CAP = 0x1340, API_SET = 0x1341, API_GET = 0x1342;
  static constexpr uint16_t PROPERTY = 0xD241;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long long llShutterSpeed = 0;
  long long* pllShutterSpeed = nullptr;
  long* plNumShutterSpeed = nullptr;

 private:
  NsSDK::SDKErr Set();
  NsSDK::SDKErr Get();
  NsSDK::SDKErr Cap();
};

// 0x1324: the F-numbers at a zoom position (0xD38D); 0x1321: the focal lengths there (0xD38E).
class CCameraCommandGetLensParams : public CCommand {
 public:
  static constexpr int API_FOCAL_LENGTHS = 0x1321, API_FNUMBERS = 0x1324;
  static constexpr uint16_t PROP_ZOOM_POSITION = 0xD38C, PROP_FNUMBERS = 0xD38D, PROP_FOCAL_LENGTHS = 0xD38E;
  using CCommand::CCommand;
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long nZoomPos = 0;
  long* plCount = nullptr;  // capacity in, number of values out
  long* plList = nullptr;   // may be null: the count alone

 private:
  NsSDK::SDKErr ReadList(uint16_t code, bool unsupportedIsEmpty);
};

// The focal length and its 35 mm equivalent at a zoom position; -1 and -1 when the lens reports none.
long GetLensFocusLengthList(ZSDK_CameraHandle handle, long zoomPosition, long* focalLength, long* focalLength35mm);

}  // namespace front
