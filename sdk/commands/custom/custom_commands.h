#pragma once
// Custom settings (user presets) of stills and movies: a slot's parameters, its name, and the
// items the custom display can show. Each writes a selector first, then the property it addresses.
#include <cstdint>

#include "core/command.h"

class CCameraCommandCustomSetting : public CCommand {
 public:
  static constexpr int API_SET = 0x2147;
  CCameraCommandCustomSetting(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandCustomSetting(apiCode, handle, API_SET, 0xD34C) {}
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long lItem = 0;
  long lValue = 0;
  long lValue2 = 0;

 protected:
  CCameraCommandCustomSetting(int apiCode, ZSDK_CameraHandle handle, int api, uint16_t firstItem)
      : CCommand(apiCode, handle), m_Api(api), m_FirstItem(firstItem) {}

 private:
  int m_Api;
  uint16_t m_FirstItem;
};

class CCameraCommandMovieCustomSetting : public CCameraCommandCustomSetting {
 public:
  static constexpr int API_SET = 0x219A;
  CCameraCommandMovieCustomSetting(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandCustomSetting(apiCode, handle, API_SET, 0xD25F) {}
};

class CCameraCommandCustomName : public CCommand {
 public:
  static constexpr int API_SET = 0x2198, API_GET = 0x2199;
  static constexpr uint16_t PROP_SLOT = 0xD18C;
  static constexpr int NAME_BUFFER = 512;
  CCameraCommandCustomName(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandCustomName(apiCode, handle, API_SET, API_GET, 0xD18D) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long lSetSlot = 0;
  char* pSetName = nullptr;
  long lGetSlot = 0;
  char* pGetName = nullptr;  // at least 512 bytes

 protected:
  CCameraCommandCustomName(int apiCode, ZSDK_CameraHandle handle, int apiSet, int apiGet, uint16_t nameProperty)
      : CCommand(apiCode, handle), m_ApiSet(apiSet), m_ApiGet(apiGet), m_NameProperty(nameProperty) {}

 private:
  int m_ApiSet, m_ApiGet;
  uint16_t m_NameProperty;
};

class CCameraCommandMovieCustomName : public CCameraCommandCustomName {
 public:
  static constexpr int API_SET = 0x219B, API_GET = 0x219C;
  CCameraCommandMovieCustomName(int apiCode, ZSDK_CameraHandle handle)
      : CCameraCommandCustomName(apiCode, handle, API_SET, API_GET, 0xD263) {}
};

class CCameraCommandCustomDispInfo : public CCommand {
 public:
  static constexpr int API_CAP = 0x423A;
  CCameraCommandCustomDispInfo(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long* plCount[3] = {};   // 0xD36E, 0xD23A, 0xD1CA
  long* plValues[3] = {};  // room for 32 each; may be null
  int items = 3;           // the family's item groups, read in this order (two: not 0xD1CA)
};
