#pragma once
// The guideline controller: whether the guidelines over the live view are shown and in which colour,
// and the fixed colour list the settings cell offers.
#include <string>
#include <vector>

#include "camera/caps_name_value.h"
#include "controllers/liveview/kvt_view_controller.h"

class KVTCtrlLiveview;

// Rows of {key, 0xRRGGBB}: black, blue, green, cyan, red, violet, yellow, white; then the end row.
extern CapsNameValue CapNameValue_GuideLineColor[];

class KVTCtrlGuideline : public KVTViewController {
 public:
  static constexpr KVTKind kKind = KVTKind_Guideline;
  static constexpr long kDefaultColor = 0xFFFF00;  // yellow

  // Registers itself with the live-view controller.
  KVTCtrlGuideline();
  ~KVTCtrlGuideline() override;

  void PropertyRegisterSetList() override;

  void ShowOnGuideline();
  void ShowOffGuideline();
  bool IsGuidelineOn() const { return m_GuidelineOn; }
  void SetGuideLineColor(long color);
  long GetGuideLineColor() const { return m_CurrentGidelineColor; }
  // The rows' texts and values in table order.
  std::vector<std::string> GetGuideLineColorCapNames();
  std::vector<long> GetGuideLineColorCapValues();
  // The text of the current colour's row; empty when no row has it.
  std::string GetGuideLineColorName();

 private:
  bool m_GuidelineOn = false;
  long m_CurrentGidelineColor = kDefaultColor;
  KVTCtrlLiveview* m_pLiveview;
};
