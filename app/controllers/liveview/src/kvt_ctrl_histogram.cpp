// The histogram controller's life, events, warning settings and saved copy.
#include "controllers/liveview/kvt_ctrl_histogram.h"

#include <cstring>

#include "controllers/liveview/kvt_ctrl_liveview.h"
#include "restricted_camera_mode.h"

// Holds the brightness counts with a backup of them, and the settings for marking over- and
// underexposed areas, and passes a chosen set of events to the view. It registers with the live
// view when built and unregisters when destroyed. The warning settings are changed as a group
// under m_warningLock, so a reader taking that lock never meets a new level with an old colour.
// The counts are cleared, saved and restored here without a lock.
KVTCtrlHistogram::KVTCtrlHistogram() : KVTController(kKind), m_pLiveview(KVTCtrlLiveview::GetInstance()) {
  m_pLiveview->RegisterHistogramControl(this);
}

KVTCtrlHistogram::~KVTCtrlHistogram() { liveview_assist::Unregister(m_pLiveview->m_pHistogram, this); }

// Events outside this list stop here and do not reach the view.
void KVTCtrlHistogram::Update(long event, void* data) {
  switch (event) {
    case KVT_EVENTTYPE_LIVEVIEW_IMAGE:
    case KVT_EVENTTYPE_CAMERA_DISCONNECTED:
    case KVT_EVENTTYPE_IMAGECAPTURED:
    case KVT_EVENTTYPE_SETTINGS_WRITTEN:
    case KVT_EVENTTYPE_WHITEBLACKWARN_ON:
    case KVT_EVENTTYPE_WHITEBLACKWARN_OFF:
    case KVT_EVENTTYPE_HISTOGRAM_UPDATE:
      CallViewCallback(event, 0, data);
      break;
    default:
      break;
  }
}

// Restricted mode answers 0 before the base class is asked, so it overrides whatever the base
// would say.
long KVTCtrlHistogram::isActive(long appPriorityMode, ZSDK_DeviceInformation* info) {
  if (liveview_assist::OpenedInRestrictedMode(m_pCamera)) return 0;
  return KVTController::isActive(appPriorityMode, info);
}

void KVTCtrlHistogram::InitHistogram() { std::memset(m_Histogram, 0, sizeof m_Histogram); }

namespace {

const unsigned char kDefaultOverColor[3] = {255, 0, 0};
const unsigned char kDefaultUnderColor[3] = {0, 0, 255};
constexpr unsigned kDefaultOverLevel = 250, kDefaultUnderLevel = 5;

// The caller holds m_warningLock. The colour is taken as a reference to an array of three, so
// sizeof color is 3; as a plain pointer it would give the pointer's size and copy the wrong number
// of bytes.
void StoreWarning(unsigned int& level, unsigned char (&color)[3], bool& on, unsigned int newLevel,
                  const unsigned char* newColor, bool newOn) {
  level = newLevel;
  std::memcpy(color, newColor, sizeof color);
  on = newOn;
}

}  // namespace

// Restores the default level of 250 and its colour, and switches the warning off.
void KVTCtrlHistogram::InitOverExposedWarningArea() {
  std::lock_guard<std::mutex> g(m_warningLock);
  StoreWarning(m_nOverExposedLevel, m_OverExposedColor, m_bOverExposedWarning, kDefaultOverLevel, kDefaultOverColor,
               false);
}

void KVTCtrlHistogram::InitUnderExposedWarningArea() {
  std::lock_guard<std::mutex> g(m_warningLock);
  StoreWarning(m_nUnderExposedLevel, m_UnderExposedColor, m_bUnderExposedWarning, kDefaultUnderLevel,
               kDefaultUnderColor, false);
}

// Setting an area also switches its warning on. A level above 255 or a null colour changes
// nothing, so the earlier settings and the on flag stay. Three bytes are read from color.
void KVTCtrlHistogram::SetOverExposedWarningArea(unsigned int level, unsigned char* color) {
  if (level > 255 || color == nullptr) return;
  std::lock_guard<std::mutex> g(m_warningLock);
  StoreWarning(m_nOverExposedLevel, m_OverExposedColor, m_bOverExposedWarning, level, color, true);
}

void KVTCtrlHistogram::SetUnderExposedWarningArea(unsigned int level, unsigned char* color) {
  if (level > 255 || color == nullptr) return;
  std::lock_guard<std::mutex> g(m_warningLock);
  StoreWarning(m_nUnderExposedLevel, m_UnderExposedColor, m_bUnderExposedWarning, level, color, true);
}

// Saves the counts together with the four pixel totals. RestoreHistogram has to cover the same
// members, or the counts and totals would come from different frames.
void KVTCtrlHistogram::BackupHistogram() {
  std::memcpy(m_BackupHistogram, m_Histogram, sizeof m_Histogram);
  m_BackupPixelY = m_PixelY;
  m_BackupPixelR = m_PixelR;
  m_BackupPixelG = m_PixelG;
  m_BackupPixelB = m_PixelB;
}

void KVTCtrlHistogram::RestoreHistogram() {
  std::memcpy(m_Histogram, m_BackupHistogram, sizeof m_Histogram);
  m_PixelY = m_BackupPixelY;
  m_PixelR = m_BackupPixelR;
  m_PixelG = m_BackupPixelG;
  m_PixelB = m_BackupPixelB;
}
