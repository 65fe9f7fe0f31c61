// The clipping-warning flag, its notices and its saved attribute.
#include "controllers/liveview/kvt_ctrl_white_black_warn.h"

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "restricted_camera_mode.h"

// Holds the clipping-warning flag, saves it as an attribute and tells the live-view controller
// about each switch. It registers with that controller on construction and unregisters on
// destruction.
KVTCtrlWhiteBlackWarn::KVTCtrlWhiteBlackWarn() : KVTViewController(kKind), m_pLiveview(KVTCtrlLiveview::GetInstance()) {
  m_pLiveview->RegisterWhiteBlackWarnControl(this);
}

KVTCtrlWhiteBlackWarn::~KVTCtrlWhiteBlackWarn() { liveview_assist::Unregister(m_pLiveview->m_pWhiteBlackWarn, this); }

// The saved attribute is the flag's one byte.
static_assert(sizeof(std::atomic<bool>) == sizeof(bool) && std::atomic<bool>::is_always_lock_free);

void KVTCtrlWhiteBlackWarn::PropertyRegisterSetList() {
  KVTViewController::PropertyRegisterSetList();
  // Registers the atomic's address as a plain bool, which works only while the size assertion
  // above holds.
  PropertyRegisterAdd(kPropBool, "m_isWhiteBlackWarn", &m_isWhiteBlackWarn, sizeof m_isWhiteBlackWarn,
                      PropertyRegister::kLifetimeFile);
}

void KVTCtrlWhiteBlackWarn::ShowOnWhiteBlackWarn() {
  // Stored before the notice, so code reached through the live view already reads the new state.
  m_isWhiteBlackWarn = true;
  m_pLiveview->UpdateShowOnWhiteBlackWarn();
}

void KVTCtrlWhiteBlackWarn::ShowOffWhiteBlackWarn() {
  m_isWhiteBlackWarn = false;
  m_pLiveview->UpdateShowOffWhiteBlackWarn();
}
