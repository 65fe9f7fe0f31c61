#pragma once
// What the simulated camera does for the SDK's command families: release codes walking the AF
// status, captures that become real JPEG objects after a delay and are announced in the change
// report, bulb open and close, the custom white-balance result, live-view frames at a steady rate
// (and on USB as objects), monitor blocks, media status and capacity, the bulk property list. Times run on the process clock (port::clock()).
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/camera.h"
#include "sim/capture_files.h"

namespace sim::commands {

struct Settings {
  std::chrono::milliseconds captureDelay{200};  // release to new object
  uint16_t afResult = 2;                        // 2 focused, 3 failed, 0 never settles
  int afReadsUntilResult = 2;                   // AF status reads while working
  std::chrono::milliseconds frameInterval{33};  // live-view rate
  // Live-view frames also handed out as objects (handles with bit 31 set), one waiting at a time,
  // each announced in the change report (0xD20E), as a camera does for a host that does not fetch
  // them: always on USB; on the network until the host fetches one with 0x9018 in that live view.
  bool framesAsObjects = false;
  int frameWidth = 320, frameHeight = 240;
  uint16_t customWbResult = 1;
  uint16_t freeFrames = 999;
  size_t rawMonitorBytes = 64 * 1024;           // waveform, vectorscope, parade blocks
  // A picture deleted from the card frees a frame: the free-frame count 0xD20E rises and is reported
  // this long after the first change report that noticed the deletion. Unset: never reported.
  std::optional<std::chrono::milliseconds> deletionReportDelay = std::chrono::milliseconds(0);
};

struct Counters {
  std::vector<uint16_t> captureCodes;  // every code an InitiateCapture ran with, in order
  uint32_t capturesMade = 0;
  uint32_t framesServed = 0;
  bool bulbOpen = false;
  uint32_t bulbExposures = 0;
  bool burstOpen = false;  // a burst held by the second stage in a continuous drive mode (one picture)
  uint32_t bursts = 0;
  uint32_t cancels = 0;          // running shots cancelled (the extended release's cancel, 0x10)
  uint32_t cancelsRefused = 0;   // cancels the camera refused, the shot going on
  uint32_t formats = 0;
};

// What one capture yields, each file with EXIF and the maker note: a JPEG, a RAW (".RWQ"), a RAW and
// a JPEG, or a HEIF. Unset, a capture is a plain JPEG rendering.
enum class CaptureKind { Jpeg, Raw, RawJpeg, Heif };
struct CaptureFiles {
  CaptureKind kind = CaptureKind::Jpeg;
  media::ExifContent content;   // the maker note's counter counts up from its value, one per capture
  media::CaptureFaults faults;
  bool name_from_counter = true;  // maker-note path "DCIM\100_TEST\ABCDnnnn.<ext>"; false: content's as given
};
// Adds the objects of capture n to the store, from base (storage, folder, sizes).
void AddCaptureFiles(CameraState& state, const ObjectInfo& base, const CaptureFiles& files, uint32_t n);

class CommandBehaviours {
 public:
  // Adds the properties and operations to camera and returns the handle tests steer it with.
  static std::shared_ptr<CommandBehaviours> Install(Camera& camera, Settings settings = {});

  Counters counters() const;
  void set_af_result(uint16_t status);
  // The next releases are refused: InitiateCapture answers GeneralError with the refusal reason in
  // the camera's reason property; with onlyCode, only the releases of that capture code.
  void refuse_releases(uint16_t reason, std::optional<uint16_t> onlyCode = std::nullopt);
  void accept_releases();
  // Captures are dropped instead of becoming objects (a camera that never reports its picture).
  void swallow_captures(bool on);
  // A shot's picture stays on its way, its shooting bit set, until let go (a long exposure the test
  // ends); pictures already due are taken once let go.
  void hold_pictures(bool on);
  // The extended release's cancel of a running shot is refused (GeneralError) and the shot goes on.
  void refuse_cancels(bool on);
  // Captures are stored under a HEIF name (".HEIF"); the content stays the JPEG rendering.
  void capture_heif(bool on);
  // Captures become these files; nullopt: plain JPEG renderings again.
  void capture_files(std::optional<CaptureFiles> files);
  // The live-view frames served from now on, in turn; an empty list puts the default ones back.
  void set_frames(std::vector<std::vector<uint8_t>> frames);
  // Queues a change record for the next change report.
  void announce(uint16_t code, uint32_t value);
  // The property codes the host last selected for the bulk list.
  std::vector<uint16_t> selection() const;

  // Internal steps, run under the camera's lock.
  struct Pending {
    std::chrono::steady_clock::time_point due;
    bool customWb = false;
  };
  uint16_t OnCapture(CameraState& state);
  // Before the release status is read: the pictures due are taken, and the shooting bit is cleared
  // once no picture is on its way and no bulb exposure is held.
  void OnReleaseStatusRead(CameraState& state);
  void OnAfStatusRead(PropertyModel& p);
  void MaterialiseDue(CameraState& state);
  void NoticeDeletions(CameraState& state);
  std::vector<uint8_t> TakeChangeRecords(std::vector<uint8_t> earlier);
  // The capture code last written to the 32-bit capture property, until 0xD208 is written.
  void OnExtendedCaptureCode(std::optional<int64_t> code);
  Response OnLiveViewFrame(CameraState& state);
  // Before the change report is read: a new frame object once the host has taken the last one,
  // unless the host fetches its frames over the network.
  void OfferLiveViewFrame(CameraState& state);
  std::vector<uint8_t> BulkList(CameraState& state);

 private:
  explicit CommandBehaviours(Settings s) : settings_(s) {}
  void MakeCapture(CameraState& state, bool customWb);
  // A capture with a code of the 32-bit capture property (extended_release.cpp); under m_.
  uint16_t OnExtendedCapture(CameraState& state, uint32_t code, std::chrono::steady_clock::time_point due);
  // The extended cancel (0x10); under m_.
  uint16_t CancelShot(CameraState& state);

  mutable std::mutex m_;
  Settings settings_;
  Counters counters_;
  std::vector<Pending> pending_;
  std::vector<std::pair<uint16_t, uint32_t>> changes_;
  std::optional<std::vector<uint32_t>> seenPictures_;         // the card at the last change report
  std::vector<std::chrono::steady_clock::time_point> freed_;  // deletions not reported yet
  std::optional<int64_t> extendedCode_;
  std::optional<uint16_t> refusal_;
  std::optional<uint16_t> refusedCode_;
  bool swallow_ = false;
  bool holdPictures_ = false;
  bool refuseCancels_ = false;
  bool heif_ = false;
  std::optional<CaptureFiles> files_;
  bool afWorking_ = false;
  int afReads_ = 0;
  std::vector<uint16_t> selection_;  // properties the bulk list carries
  std::vector<std::vector<uint8_t>> frames_;
  std::vector<std::vector<uint8_t>> defaultFrames_;
  std::chrono::steady_clock::time_point nextFrame_{};
  std::chrono::steady_clock::time_point nextObjectFrame_{};  // when the camera has its next frame object
  bool fetched_ = false;  // a frame was fetched with 0x9018 since live view began
};

// Property and operation codes the behaviours serve.
inline constexpr uint16_t kCaptureFunction = 0xD208;
inline constexpr uint16_t kCaptureFunction32 = 0xD039;
inline constexpr int64_t kCustomWbCode32 = 0x80000;
inline constexpr uint16_t kAfStatus = 0xD209;
inline constexpr uint16_t kCustomWbResult = 0xD20A;
inline constexpr uint16_t kReleaseReason = 0xD21C;
inline constexpr uint16_t kChangeReport = 0xD212;
inline constexpr uint16_t kFreeFrames = 0xD20E;
inline constexpr uint16_t kBulkList = 0xD235;
inline constexpr uint16_t kLiveViewFrameOp = 0x9018;
// The release status: bit 15 AF lock, 14 AE lock, 13 white-balance lock, 10 bulb open, 8 a shot or
// a burst on its way.
inline constexpr uint16_t kReleaseStatus = 0xD224;
inline constexpr int64_t kReleaseStatusAFLock = 0x8000;
inline constexpr int64_t kReleaseStatusAELock = 0x4000;
inline constexpr int64_t kReleaseStatusWBLock = 0x2000;
inline constexpr int64_t kReleaseStatusBulb = 0x400;
// Bits the extended release keeps: the half press held, a shot on its way.
inline constexpr int64_t kReleaseStatusHalfPress = 0x200;
inline constexpr int64_t kReleaseStatusShooting = 0x100;
// Extended capture codes (0xD039) are bit fields: the high half presses, the low half lets go.
inline constexpr uint32_t kExHalfPress = 0x10000;
inline constexpr uint32_t kExSecondStage = 0x20000;
inline constexpr uint32_t kExOnePushAf = 0x1000000;
inline constexpr uint32_t kExLetGoHalfPress = 0x1;
inline constexpr uint32_t kExLetGoSecondStage = 0x2;
inline constexpr uint32_t kExCancel = 0x10;  // cancels a running shot: its picture is never made
inline constexpr uint32_t kBulbSpeed = 0xFFF0;
inline constexpr uint32_t kBulbSpeedAllOnes = 0xFFFFFFFF;  // the bulb as the SDK front writes and reads it
// The drive mode; 2 and 3 shoot continuously.
inline constexpr uint16_t kDriveMode = 0xD201;

}  // namespace sim::commands
