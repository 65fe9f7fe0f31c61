// The guideline controller: shown flag, colour and the colour list.
#include "controllers/liveview/kvt_ctrl_guideline.h"

#include "camera/value_naming.h"
#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "platform/localized_text.h"
#include "restricted_camera_mode.h"

// Offers a fixed list of line colours and keeps the current choice and the shown flag, telling the
// live view after each change. The table holds colours as 0xRRGGBB, so red is 0xFF0000, and ends
// with a null nameKey that stops the loops over it. Display names are filled into the table on
// first use, which is why it is not const and why that step takes the table lock.
CAPS_TABLE_CONSTINIT CapsNameValue CapNameValue_GuideLineColor[] = {
    {"GUIDELINE_COLOR_BLACK", 0x000000},  {"GUIDELINE_COLOR_BLUE", 0x0000FF},
    {"GUIDELINE_COLOR_GREEN", 0x00FF00},  {"GUIDELINE_COLOR_CYAN", 0x00FFFF},
    {"GUIDELINE_COLOR_RED", 0xFF0000},    {"GUIDELINE_COLOR_VIOLET", 0xFF00FF},
    {"GUIDELINE_COLOR_YELLOW", 0xFFFF00}, {"GUIDELINE_COLOR_WHITE", 0xFFFFFF},
    {nullptr, 0},
};

KVTCtrlGuideline::KVTCtrlGuideline() : KVTViewController(kKind), m_pLiveview(KVTCtrlLiveview::GetInstance()) {
  m_pLiveview->RegisterGuidelineControl(this);
}

// Passing this limits the removal to the controller's own registration.
KVTCtrlGuideline::~KVTCtrlGuideline() { liveview_assist::Unregister(m_pLiveview->m_pGuideline, this); }

void KVTCtrlGuideline::PropertyRegisterSetList() {
  KVTViewController::PropertyRegisterSetList();
  constexpr auto kFile = PropertyRegister::kLifetimeFile;
  PropertyRegisterAdd(kPropBool, "m_GuidelineOn", &m_GuidelineOn, sizeof m_GuidelineOn, kFile);
  PropertyRegisterAdd(kPropInt32, "m_CurrentGidelineColor", &m_CurrentGidelineColor, sizeof m_CurrentGidelineColor,
                      kFile);
}

void KVTCtrlGuideline::ShowOnGuideline() {
  m_GuidelineOn = true;
  m_pLiveview->UpdateShowOnGuideline();
}

void KVTCtrlGuideline::ShowOffGuideline() {
  m_GuidelineOn = false;
  m_pLiveview->UpdateShowOffGuideline();
}

// The colour is stored before the live view is told, so a redraw started by the call finds the new
// one. The value is not checked against the table.
void KVTCtrlGuideline::SetGuideLineColor(long color) {
  m_CurrentGidelineColor = color;
  m_pLiveview->UpdateChangeColorGuideline();
}

std::vector<std::string> KVTCtrlGuideline::GetGuideLineColorCapNames() {
  std::vector<std::string> names;
  KorvaneLRLockGuard lock(CapsNameTableLock());
  for (CapsNameValue* row = CapNameValue_GuideLineColor; row->nameKey != nullptr; ++row) {
    // The text is looked up once per row and then kept in the table, which other users of the
    // table share; hence the lock.
    if (row->displayName.empty()) row->displayName = LocalizedText(row->nameKey);
    names.push_back(row->displayName);
  }
  return names;
}

// Rows come out in the same order as in GetGuideLineColorCapNames, so an index into one list fits
// the other. No lock is needed for nameKey and value, as the name lookup changes displayName
// alone.
std::vector<long> KVTCtrlGuideline::GetGuideLineColorCapValues() {
  std::vector<long> values;
  for (const CapsNameValue* row = CapNameValue_GuideLineColor; row->nameKey != nullptr; ++row)
    values.push_back(static_cast<long>(row->value));
  return values;
}

std::string KVTCtrlGuideline::GetGuideLineColorName() {
  return value2name(CapNameValue_GuideLineColor, m_CurrentGidelineColor);
}
