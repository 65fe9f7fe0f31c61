#pragma once
// The session record: one per session, from Init to Exit. The host holds only its address.
// Flags that threads share without a lock are atomics; the rest is guarded as each comment says.
#include <atomic>
#include <cstdint>
#include <string>

#include "access/camera_condition.h"
#include "access/korvanelr.h"
#include "access/korvanelr_property.h"
#include "platform/win_types.h"
#include "session/host_call_gate.h"
#include "zsdk/zsdk_entry_points.h"

class CKorvaneSDK;

constexpr std::size_t kLiveViewBufferBytes = 1u << 20;

struct _KORVANELR_INFO {
  CKorvaneSDK* loader = nullptr;  // null when loading failed
  std::atomic<bool> connected{false};  // written under cs_boOpen
  ZSDK_DeviceInformation deviceInfo{};  // guarded by cs_cameraDeviceInfo
  std::atomic<ZSDK_CameraHandle> cameraHandle{nullptr};
  _KORVANELR_PROPERTY settings{};  // written only by the bundle's own threads
  _CAMERA_CONDITION condition{};   // guarded by cs_cameraCondition
  HANDLE sessionThread = nullptr;
  HANDLE exitEvent = nullptr;  // auto reset: set to stop the connection thread
  std::atomic<bool> commonModel{false};
  std::atomic<bool> asleep{false};
  std::atomic<bool> useSerialTag{false};
  EventCallback callback = nullptr;
  void* user = nullptr;
  std::atomic<std::int64_t> networkSessionInterval{-1};  // -1: automatic
  std::atomic<bool> disconnectAfterOpen{false};
  std::atomic<std::int64_t> appPriorityMode{1};
  std::atomic<bool> appLiveView{false};
  std::atomic<bool> restartLiveView{false};
  std::atomic<std::int32_t> shootMode{0};
  unsigned char liveViewBuffers[2][kLiveViewBufferBytes]{};
  std::atomic<std::int64_t> liveViewSizes[2]{};
  std::atomic<std::int32_t> liveViewIndex{0};
  std::string subFolderName;  // guarded by cs_subFolderName
  char copyright1[256]{};
  char copyright2[257]{};
  char comment[256]{};
  std::atomic<bool> dummyShot{false};
  std::atomic<std::int32_t> dummyShotCounter{0};
  HANDLE dummyShotEvent = nullptr;  // manual reset
  std::atomic<std::int64_t> throughImageZoom{0};
  std::int32_t connectionStatus = 0;  // under cs_boOpen: 0 none, 1 opened as USB only, 2 otherwise
  int lockFile = -1;
  std::atomic<bool> canShoot{true};
  std::atomic<std::int64_t> bufferCapacity[2]{};
  std::int64_t openMode = 0;  // under cs_boOpen; 0 when closed
  std::atomic<std::int64_t> savedViewMode{0};
  std::atomic<std::int64_t> jpegRemovalCount{0};
  std::atomic<std::int64_t> rawRemovalCount{0};
  std::atomic<bool> removalNotice{false};
  // What the image before was, when it was transferred: 0 none (or deleted), 1 RAW, 2 another kind.
  std::atomic<std::int32_t> lastTransferredKind{0};
  std::atomic<bool> mfAssistSupport{false};
  std::atomic<std::int64_t> savedMfAssistMode{0};
  std::atomic<bool> seamlessLiveView{false};
  std::atomic<bool> restartLiveViewForShooting{false};
  std::atomic<bool> errorAnalysis{false};
  std::atomic<bool> heifTransfer{true};
  std::atomic<bool> localLiveView{false};
  std::atomic<bool> abortCondition{false};
  std::atomic<bool> abortImageReading{false};
  std::atomic<bool> bulkGetting{false};
  std::atomic<bool> liveViewData{false};
  HostCallGate hostCalls;  // closed by Exit before the loader goes
  std::atomic<bool> disconnectAtThreadEnd{false};  // CameraDisconnect: the thread closes the camera as it ends
  std::atomic<bool> closedAtThreadEnd{false};
};
