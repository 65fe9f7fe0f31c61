#pragma once
// Colour settings: monochrome toning on two axes (stills and movies) and the tune items of a chosen
// film simulation (addressed through the selector 0xD002).
#include <cstdint>

#include "core/command.h"

class CCameraCommandMonochromaticColor : public CCommand {
 public:
  static constexpr int API_SET = 0x216A, API_GET = 0x216B;
  CCameraCommandMonochromaticColor(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandMonochromaticColor(apiCode, handle, API_SET, API_GET, 0xD104, 0xD031) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetMonochromaticColor();
  NsSDK::SDKErr Exec_GetMonochromaticColor();

  long lWarmCool = 0;
  long lRedGreen = 0;
  long* plWarmCool = nullptr;
  long* plRedGreen = nullptr;

 protected:
  CCameraCommandMonochromaticColor(int apiCode, ZSDK_CameraHandle handle, int apiSet, int apiGet, uint16_t warmCool,
                                   uint16_t redGreen)
      : CCommand(apiCode, handle), m_ApiSet(apiSet), m_ApiGet(apiGet), m_WarmCool(warmCool), m_RedGreen(redGreen) {}

 private:
  int m_ApiSet, m_ApiGet;
  uint16_t m_WarmCool, m_RedGreen;
};

class CCameraCommandMovieMonochromaticColor : public CCameraCommandMonochromaticColor {
 public:
  static constexpr int API_SET = 0x3608, API_GET = 0x3609;
  CCameraCommandMovieMonochromaticColor(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandMonochromaticColor(apiCode, handle, API_SET, API_GET, 0xD273, 0xD274) {}
  NsSDK::SDKErr Exec_SetMovieMonochromaticColor() { return Exec_SetMonochromaticColor(); }
  NsSDK::SDKErr Exec_GetMovieMonochromaticColor() { return Exec_GetMonochromaticColor(); }
};

class CCameraCommandFilmSimulationTune : public CCommand {
 public:
  static constexpr int API_SET = 0x2123, API_GET = 0x2124;
  static constexpr uint16_t PROP_SELECTOR = 0xD002, PROP_ITEM_BASE = 0xD003;
  CCameraCommandFilmSimulationTune(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_SetFilmSimulationTune();
  NsSDK::SDKErr Exec_GetFilmSimulationTune();

  long mode = 0;
  long item = 0;
  long tune = 0;
  long* pTune = nullptr;

 private:
  // Writes the selector; the item's property, or raises 4 for an unknown film simulation or item.
  uint16_t SelectItem();
};
