// The capability cache and the capability maps the controllers own. Most cameras list capabilities
// only with live view stopped and the live-view zoom at 1, so the reads run inside a frame that puts
// both back. m_csCapsCache comes before m_csCamera (taken by every key read), never after it.
#include <string>
#include <vector>

#include "camera/kv_camera.h"
#include "camera/zsdk_call.h"

namespace {

constexpr long kStopLiveView = 0x3302;
constexpr long kStartLiveView = 0x3301;
constexpr long kGetThroughImageZoom = 0x3328;
constexpr long kFrameZoomTimeoutMs = 5000;
constexpr long kRefreshTimeoutMs = 10000;

constexpr const char* kFocusPosKey = "FocusPos";

constexpr const char* kCacheKeys[] = {
    "AEMode",        "Aperture",          "ShutterSpeed",         "Sensitivity",     "WBMode",
    "WBColorTemp",   "ExposureBias",      "MeteringMode",         "DynamicRange",    kFocusPosKey,
    "CapRelease",    "FocusMode",         "DriveMode",            "LensZoomPos",     "LensZoomSpeed",
    "CapLensZoomOperation", "ImageSize",  "ImageQuality",         "FilmSimulation",  "BlackImageTone",
    "LocalToneMapping", "DRangePriorityEx", "WideDynamicRange",   "GrainEffect",     "Shadowing",
    "SmoothSkinEffect", "HighLightTone",  "ShadowTone",           "Color",           "Sharpness",
    "AIAssist",      "NoiseReducation",   "LongExposureNR",       "ColorSpace",      "FocusLimiterMode",
    "SportsFinderMode", "ISMode",         "CropMode",             "FocusSizeSingle", "FocusSizeZone",
    "CustomWBSize",  "ColorMonochrome",   "WBTune",               "MaskSetting",     "TransparentFrameInfo",
    "HardSwitch"};
// Pins the length of the list, so adding or dropping a key stops the build until the number is
// changed with it.
static_assert(std::size(kCacheKeys) == 46);

constexpr const char* kDefaultMapKeys[] = {
    "AEMode",        "Aperture",          "ShutterSpeed",         "Sensitivity",     "WBMode",
    "WBColorTemp",   "ExposureBias",      "MeteringMode",         "DynamicRange",    "LensZoomPos",
    "CapRelease",    "FocusMode",         "LensZoomSpeed",        "CapLensZoomOperation", "ImageFormat",
    "DigitalTeleconverter", "ImageSize",  "ImageQuality",         "FilmSimulation",  "BlackImageTone",
    "LocalToneMapping", "DRangePriorityEx", "WideDynamicRange",   "GrainEffect",     "Shadowing",
    "SmoothSkinEffect", "HighLightTone",  "ShadowTone",           "Color",           "Sharpness",
    "AIAssist",      "NoiseReducation",   "LongExposureNR",       "ColorSpace",      "FocusLimiterMode",
    "SportsFinderMode", "ISMode",         "CropMode",             "ColorMonochrome", "WBTune",
    "MaskSetting",   "TransparentFrameInfo", "HardSwitch"};
static_assert(std::size(kDefaultMapKeys) == 43);

}  // namespace

// State carried from BeginCapsLiveViewFrame to EndCapsLiveViewFrame, so that the end undoes just
// what the beginning did. The defaults mean nothing to undo: a zoom of 1 makes the end skip the
// zoom step.
struct CKVCamera::CapsLiveViewFrame {
  bool stopAllowed = false;
  bool stopped = false;  // live view was running and the frame stopped it
  long zoom = 1;
};

std::span<const char* const> CKVCamera::CapsCacheKeys() { return kCacheKeys; }

std::span<const char* const> CKVCamera::DefaultCapsMapKeys() { return kDefaultMapKeys; }

// The map owns its records: the old one is deleted and the new one taken over. Null is a valid
// record and means the key is known without a list. The comparison keeps a record that is stored
// over itself from being deleted.
void CKVCamera::StoreCaps(DeviceCapMap* map, const char* key, DeviceCapInfo* caps) {
  DeviceCapInfo*& slot = (*map)[key];
  if (slot != caps) delete slot;
  slot = caps;
}

// An existing entry, with its record, stays untouched, because emplace does nothing when the key
// is present.
void CKVCamera::EnsureKey(DeviceCapMap* map, const char* key) { map->emplace(key, nullptr); }

void CKVCamera::EnsureKeys(DeviceCapMap* map, std::initializer_list<const char*> keys) {
  for (const char* key : keys) EnsureKey(map, key);
}

// Stops live view first and moves the zoom second; the end runs in the opposite order. With
// stopAllowed set and a zoom of 4, this sets 1 and the end sets 4 again. Without stopAllowed a
// zoom of 4 may be read and remembered, but neither side moves it.
CKVCamera::CapsLiveViewFrame CKVCamera::BeginCapsLiveViewFrame(RunningFunction fn, signed char zoomFlag,
                                                               bool askZoomAlways) {
  CapsLiveViewFrame frame;
  // Live view may be interrupted when some function is running, or when the model is not seamless.
  // A seamless model with kRunningNone keeps its picture.
  frame.stopAllowed = fn != kRunningNone || !IsLiveviewSeanlessSupport();
  if (m_pZSDKAPI == nullptr) return frame;
  frame.stopped = m_pCameraServices != nullptr && m_pCameraServices->IsAppStartLiveView() && frame.stopAllowed;
  if (frame.stopped) camera::KlrSetProp(m_pZSDKAPI, kStopLiveView);
  if (IsDrisk() || !(askZoomAlways || frame.stopAllowed)) return frame;
  long zoom = 1;
  // A failed read leaves frame.zoom at 1, so the end does not write back a value nobody knows.
  if (camera::KlrGetProp(m_pZSDKAPI, kGetThroughImageZoom, &zoom) != 0) return frame;
  frame.zoom = zoom;
  if (zoom != 1 && frame.stopAllowed) CapsZoomWithRetry(1, kFrameZoomTimeoutMs, zoomFlag);
  return frame;
}

void CKVCamera::EndCapsLiveViewFrame(const CapsLiveViewFrame& frame, signed char zoomFlag) {
  if (m_pZSDKAPI == nullptr) return;
  if (!IsDrisk() && frame.zoom != 1 && frame.stopAllowed) CapsZoomWithRetry(frame.zoom, kFrameZoomTimeoutMs, zoomFlag);
  // Only what the frame stopped: live view started meanwhile by its own road is running already.
  if (frame.stopped && m_pCameraServices != nullptr && m_pCameraServices->IsAppStartLiveView())
    camera::KlrSetProp(m_pZSDKAPI, kStartLiveView);
}

// Rebuilds the whole cache inside one live-view frame. The hold is taken first, then the frame,
// then the cache lock; the frame ends after the cache lock is released.
void CKVCamera::GetCameraCaps(RunningFunction fn, signed char avoidForceMode) {
  if (m_bExiting) return;
  // While a zoom on another thread stops and restarts live view the frame's own stop and start
  // would land inside it: the cache is kept and rebuilt by the next condition pass.
  const LiveViewRestartHold bracket(*this);
  if (!bracket.held()) {
    m_bCapsRebuildPending.store(true);
    return;
  }
  // Cleared before the reads, so a request raised by another thread during this rebuild stays
  // pending and is not lost.
  m_bCapsRebuildPending.store(false);
  const CapsLiveViewFrame frame = BeginCapsLiveViewFrame(fn, 0, true);
  // Asked before the cache lock: the lock state comes from a condition pass, whose locks come first.
  const bool leaveOutFocusPos = CapsAFAELocked();
  {
    // Held over all the reads, so GetDeviceCaps waits for the finished cache and does not copy
    // from a half-filled one.
    KorvaneLRLockGuard hold(m_csCapsCache);
    m_CapsCache.clear();
    for (const char* key : kCacheKeys)
      if (!(leaveOutFocusPos && std::string_view(key) == kFocusPosKey)) EnsureKey(&m_CapsCache, key);
    // The loop walks a copy of the names, so it keeps no iterator into the map while StoreCaps
    // writes to it.
    std::vector<std::string> keys;
    for (const auto& entry : m_CapsCache) keys.push_back(entry.first);
    for (const std::string& key : keys) {
      long error = 0;
      StoreCaps(&m_CapsCache, key.c_str(), GetCameraCapsInfo(key.c_str(), &error, 0, avoidForceMode));
    }
  }
  EndCapsLiveViewFrame(frame, 0);
}

// Refreshes just the keys the map already has. A failed read replaces the old record with null, so
// no outdated list survives here; the cached road in GetDeviceCaps keeps the old record instead.
void CKVCamera::GetCameraCaps(DeviceCapMap* map, RunningFunction fn, signed char avoidForceMode) {
  if (m_bExiting || map == nullptr) return;
  // Only condition passes read maps from the camera; the next one asks again.
  const LiveViewRestartHold bracket(*this);
  if (!bracket.held()) return;
  const CapsLiveViewFrame frame = BeginCapsLiveViewFrame(fn, avoidForceMode, false);
  for (auto& entry : *map) {
    long error = 0;
    DeviceCapInfo* caps = GetCameraCapsInfo(entry.first.c_str(), &error, 0, avoidForceMode);
    if (entry.second != caps) delete entry.second;
    entry.second = caps;
  }
  EndCapsLiveViewFrame(frame, avoidForceMode);
}

void CKVCamera::GetDeviceCaps(DeviceCapMap* map, signed char fromCache, RunningFunction fn,
                              signed char avoidForceMode) {
  if (map == nullptr) return;
  // An empty map asks for the default set; a map with keys in it is taken as the caller's own
  // choice and is not extended.
  if (map->empty())
    for (const char* key : kDefaultMapKeys) EnsureKey(map, key);
  if (!fromCache) {
    GetCameraCaps(map, fn, avoidForceMode);
    return;
  }
  KorvaneLRLockGuard hold(m_csCapsCache);
  for (auto& entry : *map) {
    auto cached = m_CapsCache.find(entry.first);
    // A key the cache lacks, or holds as null, leaves the caller's present record in place.
    if (cached == m_CapsCache.end() || cached->second == nullptr) continue;
    delete entry.second;
    // The caller gets a record of its own. Both maps delete what they hold, so a shared pointer
    // would be freed twice.
    entry.second = new DeviceCapInfo(cached->second);
  }
}

// The returned pointer still belongs to the map and is valid until the key is stored again or
// removed. The old record is dropped before the read, so null comes back when the read fails.
DeviceCapInfo* CKVCamera::GetDeviceCaps(const char* key, DeviceCapMap* map, long* errorNumber, long timeoutMs,
                                        signed char avoidForceMode) {
  if (key == nullptr || map == nullptr) return nullptr;
  StoreCaps(map, key, nullptr);
  long ignored = 0;
  StoreCaps(map, key, GetCameraCapsInfo(key, errorNumber ? errorNumber : &ignored, timeoutMs, avoidForceMode));
  return (*map)[key];
}

// In camera-capability mode nothing is read: the key is only made present, an existing record is
// kept and 0 is returned. Otherwise the list is read at once, with forced mode avoided.
long CKVCamera::GetPropertyCapsForDevicePropChange(DeviceCapMap* map, const char* key) {
  if (map == nullptr || key == nullptr) return 0;
  if (IsUseCameraCapInfoSupport()) {
    EnsureKey(map, key);
    return 0;
  }
  long error = 0;
  StoreCaps(map, key, GetCameraCapsInfo(key, &error, 0, 1));
  return error;
}

// Refreshes one key with live view stopped and the zoom at 1, then puts the zoom back before the
// restart. On a seamless model neither is touched and only the read takes place.
long CKVCamera::UpdateCameraCapsInfo(const char* key, DeviceCapMap* map) {
  if (key == nullptr || map == nullptr) return 0;
  const bool seamless = IsLiveviewSeanlessSupport();
  const bool started = m_pCameraServices != nullptr && m_pCameraServices->IsAppStartLiveView();
  // Its stop and restart wait for a zoom's (before the cache lock, which a zoom's rebuild takes).
  const LiveViewRestartHold bracket(*this, started && !seamless, kRefreshTimeoutMs);
  KorvaneLRLockGuard hold(m_csCapsCache);
  const long stopResult = started && !seamless ? CapsStopLiveView(kRefreshTimeoutMs) : 0;
  const long zoom = CapsLastZoom();
  long error = 0;
  if (zoom != 1 && !seamless) CapsZoomWithRetry(1, kRefreshTimeoutMs, 0);
  GetDeviceCaps(key, map, &error, 0, 0);
  if (zoom != 1 && !seamless) CapsZoomWithRetry(zoom, kRefreshTimeoutMs, 0);
  if (started) {
    // On a seamless model stopResult is 0, because no stop was sent, so the branch below does
    // nothing. Otherwise a failed restart is followed by a stop with no waiting time.
    const long restarted = seamless ? stopResult : CapsStartLiveView(kRefreshTimeoutMs);
    if (restarted != 0) CapsStopLiveView(0);
  }
  return error;
}

void CKVCamera::GetFocusPosCaps() {
  if (m_pZSDKAPI == nullptr) return;
  const bool seamless = IsLiveviewSeanlessSupport();
  // Asked again at each use instead of being stored, since live view can end or begin between the
  // stop and the restart.
  const auto liveViewRunning = [this] { return m_pCameraServices != nullptr && m_pCameraServices->IsAppStartLiveView(); };
  // Its stop and restart wait for a zoom's instead of landing inside it.
  const LiveViewRestartHold bracket(*this, liveViewRunning() && !seamless, kFrameZoomTimeoutMs);
  if (liveViewRunning() && !seamless) camera::KlrSetProp(m_pZSDKAPI, kStopLiveView);
  long zoom = 1;
  if (!IsDrisk()) {
    // Read into a separate variable, so that a failed call leaves zoom at 1 and both zoom moves
    // are skipped.
    long read = 1;
    if (camera::KlrGetProp(m_pZSDKAPI, kGetThroughImageZoom, &read) == 0) zoom = read;
    if (zoom != 1 && !seamless) CapsZoomWithRetry(1, kFrameZoomTimeoutMs, 0);
  }
  {
    KorvaneLRLockGuard hold(m_csCapsCache);
    // Dropped before the read, so a failure leaves the key with null and not with the range from
    // before.
    StoreCaps(&m_CapsCache, kFocusPosKey, nullptr);
    long error = 0;
    StoreCaps(&m_CapsCache, kFocusPosKey, GetCameraCapsInfo(kFocusPosKey, &error, 0, 0));
  }
  if (!IsDrisk() && zoom != 1 && !seamless) CapsZoomWithRetry(zoom, kFrameZoomTimeoutMs, 0);
  if (liveViewRunning() && !seamless) camera::KlrSetProp(m_pZSDKAPI, kStartLiveView);
}

bool CKVCamera::IsDisableUIForForceEqualZoom() { return m_nForceEqualZoom == 1; }

// Renews one cache entry without stopping live view or moving the zoom. The last argument asks the
// read to give up, on models that support the check, when the camera refuses forced mode.
void CKVCamera::UpdateExposureBiasCaps() {
  KorvaneLRLockGuard hold(m_csCapsCache);
  StoreCaps(&m_CapsCache, "ExposureBias", nullptr);
  long error = 0;
  StoreCaps(&m_CapsCache, "ExposureBias", GetCameraCapsInfo("ExposureBias", &error, 0, true));
}
