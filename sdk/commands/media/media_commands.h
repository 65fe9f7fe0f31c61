#pragma once
// Card formatting, still-picture and movie capacity; the settings backup has a unit of its own.
#include <cstdint>
#include <vector>

#include "core/command.h"
#include "media/backup_settings_command.h"

class CSDKAPI;
class CPTPCommand;
struct SDK_PROPERTY;

class CCameraCommandFormat : public CCommand {
 public:
  static constexpr int API_CODE = 0x4064;
  CCameraCommandFormat(int apiCode, ZSDK_CameraHandle handle, long category)
      : CCommand(apiCode, handle), lCategory(category) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  long lCategory;

 private:
  NsSDK::SDKErr ReadSlotStatus(uint32_t& status);
};

class CCameraCommandGetMediaCapacity : public CCommand {
 public:
  static constexpr int API_CODE = 0x4068;
  static constexpr unsigned TEXT_SIZE = 256;
  CCameraCommandGetMediaCapacity(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  // The change-report converter of the capacity property.
  template <class Entry>
  static NsSDK::SDKErr DevPropToApiParam(ZSDK_CameraHandle handle, std::vector<Entry>& list, SDK_PROPERTY* out);
  // Reads the capacity text inside a running command of `api`.
  static NsSDK::SDKErr ReadCapacityText(int api, ZSDK_CameraHandle handle, char (&text)[TEXT_SIZE]);
  static NsSDK::SDKErr FillReport(ZSDK_CameraHandle handle, SDK_PROPERTY* out);

  long lCategory = 0;
  long* pBlankFrameNum = nullptr;
  long* pRemainSectorNum = nullptr;
  long* pSectorSize = nullptr;
  long* pCardSize = nullptr;
};

class CCameraCommandMovieMediaCapacity : public CCommand {
 public:
  static constexpr int API_CODE = 0x36C7;
  CCameraCommandMovieMediaCapacity(int apiCode, ZSDK_CameraHandle handle) : CCommand(apiCode, handle) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;
  NsSDK::SDKErr Exec_GetMovieMediaCapacity(CPTPCommand& ptp);

  char* pCFCapacity = nullptr;
  char* pSDCapacity = nullptr;
  char* pSSDCapacity = nullptr;
};

// ---- template body ----

#include "core/sdk_property.h"

template <class Entry>
NsSDK::SDKErr CCameraCommandGetMediaCapacity::DevPropToApiParam(ZSDK_CameraHandle handle, std::vector<Entry>& list,
                                                                SDK_PROPERTY* out) {
  for (size_t i = list.size(); i-- > 0;)
    if (list[i].code == 0xD20D) {
      list.erase(list.begin() + static_cast<long>(i));
      break;
    }
  return FillReport(handle, out);
}
