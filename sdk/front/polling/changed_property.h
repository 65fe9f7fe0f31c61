#pragma once
// ZSDK_GetChangedProperty: the changed-property store as API-level records, the front's rows first,
// then the records of the camera's model-family module. The store changes only when the whole
// report succeeds.
#include "zsdk/zsdk.h"
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/camera_property_list.h"
#include "core/command.h"

namespace front {

class CCameraCommandGetChangedProperty : public CCommand {
 public:
  using PropData = CCameraPropertyList::PropData;
  static constexpr int MAX_RECORDS = 200;
  enum class Converter { None, BufferCapacity, ExposureTime, ExposureBias, FNumber };
  struct Row {
    uint32_t property;
    uint32_t apiCode;
    Converter converter;
  };
  static constexpr Row TBL_PROP_CODE_LIST[] = {
      {0xD20E, 0x1200, Converter::BufferCapacity},
      {0x500E, 0x1303, Converter::None},
      {0x500D, 0x1306, Converter::ExposureTime},
      {0x5010, 0x1309, Converter::ExposureBias},
      {0x500F, 0x1313, Converter::None},
      {0xD007, 0x1316, Converter::None},
      {0x500B, 0x1319, Converter::None},
      {0x5007, 0x1326, Converter::FNumber},
      {0xD170, 0x1323, Converter::None},
      {0xD36D, 0x1044, Converter::None},
  };

  CCameraCommandGetChangedProperty(int apiCode, ZSDK_CameraHandle handle, ZSDK_CHANGEDPROPERTY* out)
      : CCommand(apiCode, handle), m_pOut(out) {}
  NsSDK::SDKErr CheckParameter() override;
  NsSDK::SDKErr CommandExec(CSDKAPI& sdk, CPTPCommand& ptp) override;

  // After a successful CommandExec: the store as the command found it, and the entries its rows
  // took out of it (already gone from the store, given back if the module's step fails).
  const std::vector<PropData>& StoreBefore() const { return m_StoreBefore; }
  const std::vector<PropData>& Taken() const { return m_Taken; }

 private:
  ZSDK_CHANGEDPROPERTY* m_pOut;
  std::vector<PropData> m_StoreBefore;
  std::vector<PropData> m_Taken;
};

// The module's step, after the command has left the camera's API lock (the module's hook runs
// requests of its own on the same instance): its records appended (never beyond 200 in all). On
// its failure the store gets back what the command took and the caller an empty record set; on
// success the entries nobody reports leave the store, unless the module's own report holds them.
NsSDK::SDKErr FinishChangedProperty(ZSDK_CameraHandle handle, const CCameraCommandGetChangedProperty& command,
                                    ZSDK_CHANGEDPROPERTY& out);

}  // namespace front
