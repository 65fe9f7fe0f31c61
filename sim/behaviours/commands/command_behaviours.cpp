/*
 * Plays the camera's side of shooting: it answers capture codes, AF polling, live view, change
 * reports, bulk lists and card formats on a simulated camera. The host writes a code to a
 * property, InitiateCapture runs OnCapture, and a shot is queued with a due time. No timer runs:
 * reading the AF status or the change report turns due shots into stored objects through
 * MaterialiseDue. What changed is collected in changes_ and drained by the next change report. The
 * member m_ guards the shared fields, and helpers that take it themselves are called after it is
 * released.
 */
#include "command_behaviours.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include <port/clock.h>

#include "sim/capture_files.h"
#include "sim/jpeg_maker.h"

namespace sim::commands {
namespace {

// When a shot is taken, by the camera's own clock, as its object information and its EXIF say it.
// A picture of one number taken in another run differs from the first in these bytes, as a
// camera's pictures do: only a card's image seen again is the same file twice.
struct TakenAt {
  std::string ptp;   // "YYYYMMDDThhmmss"
  std::string exif;  // "YYYY:MM:DD hh:mm:ss"
};

TakenAt TakenNow() {
  // Dates come from the system clock, while due times and frame pacing use port::clock(), so the
  // two are not tied together.
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The sizes are exact for a four-digit year: 15 characters and 19 characters, each with one more
  // for the terminating zero. A longer format needs a larger buffer, because strftime writes no
  // usable string when the result does not fit.
  char ptp[16], exif[20];
  std::strftime(ptp, sizeof ptp, "%Y%m%dT%H%M%S", &local);
  std::strftime(exif, sizeof exif, "%Y:%m:%d %H:%M:%S", &local);
  return {ptp, exif};
}

using T = ptp::DataType;
using V = std::vector<PropValue>;

// A missing property and one that holds no integer both read as 0, so callers cannot tell them
// from a stored 0. The const_cast is there to call find on a const state; nothing is modified.
int64_t IntValue(const CameraState& state, uint16_t code) {
  const PropertyModel* p = const_cast<CameraState&>(state).properties.find(code);
  return p && std::holds_alternative<int64_t>(p->current) ? std::get<int64_t>(p->current) : 0;
}

// Replaces the current value directly, without going through the property's on_set behaviour. A
// missing property is skipped silently.
void SetInt(CameraState& state, uint16_t code, int64_t value) {
  if (PropertyModel* p = state.properties.find(code)) p->current = value;
}

// A property the camera model already describes keeps its own type, range and value; the defaults
// below fill gaps only.
void AddIfMissing(CameraState& state, PropertyModel p) {
  if (!state.properties.find(p.code)) state.properties.add(std::move(p));
}

// Adds values to an enumeration property, keeping the ones it has.
void ExtendEnumeration(CameraState& state, uint16_t code, std::initializer_list<int64_t> extra) {
  PropertyModel* p = state.properties.find(code);
  if (!p || p->form != ptp::Form::Enumeration) return;
  for (int64_t v : extra) {
    const bool listed = std::any_of(p->values.begin(), p->values.end(), [v](const PropValue& x) {
      const int64_t* n = std::get_if<int64_t>(&x);
      return n && *n == v;
    });
    // The list is searched again for each value, so a repeat inside extra is dropped as well. If
    // 0x5005 already lists 0x8008, only the other four codes are appended.
    if (!listed) p->values.emplace_back(std::in_place_type<int64_t>, v);
  }
}

// Sets or clears bits of the release status.
void SetStatusBits(CameraState& state, int64_t bits, bool on) {
  // Read, change, write back, so that locks and bulb can be held at once. With status 5 and bits
  // 4, switching off gives 1 and switching on again gives 5.
  const int64_t status = IntValue(state, kReleaseStatus);
  SetInt(state, kReleaseStatus, on ? (status | bits) : (status & ~bits));
}

// Low byte first, as PTP data is laid out: 0x0102 is stored as 02 01. The vector must already hold
// at + 2 bytes.
void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Repeatable filler, so a test can compute the bytes it expects. Seed 7 gives 7, 38, 69 and so on,
// wrapping at 256. Blocks with seeds 1, 2 and 3 differ at every position, which shows when one is
// delivered in place of another.
std::vector<uint8_t> Pattern(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 31 + seed) & 0xFF);
  return bytes;
}

// Four channels of 256 counters, four bytes each with the low byte first, make 4096 bytes. The
// last counter (channel 3, i = 255) is 1020 % 1000 = 20 and starts at byte 4092.
std::vector<uint8_t> HistogramBlock() {
  std::vector<uint8_t> block(256 * 16);
  for (size_t channel = 0; channel < 4; ++channel)
    for (size_t i = 0; i < 256; ++i) {
      const uint32_t v = static_cast<uint32_t>((i * (channel + 1)) % 1000);
      for (int b = 0; b < 4; ++b) block[(channel * 256 + i) * 4 + b] = static_cast<uint8_t>(v >> (8 * b));
    }
  return block;
}

void InstallProperties(CameraState& state, const Settings& s) {
  AddIfMissing(state, PropertyModel::Integer(kCaptureFunction, T::UInt16, true, 0));
  AddIfMissing(state, PropertyModel::Integer(kAfStatus, T::UInt16, false, 0));
  AddIfMissing(state, PropertyModel::Integer(0xD10B, T::UInt16, true, 1).Range(int64_t{1}, int64_t{2}, int64_t{1}));
  AddIfMissing(state, PropertyModel::Integer(kCustomWbResult, T::UInt16, false, 0));
  AddIfMissing(state, PropertyModel::Integer(kReleaseReason, T::UInt16, true, 0));
  AddIfMissing(state, PropertyModel::Integer(kReleaseStatus, T::UInt16, false, 0));
  AddIfMissing(state, PropertyModel::Integer(0xD018, T::UInt16, true, 1).Range(int64_t{1}, int64_t{7}, int64_t{1}));
  AddIfMissing(state, PropertyModel::Integer(kFreeFrames, T::UInt16, false, s.freeFrames));
  // Two zero bytes are a valid empty list: a 16-bit record count of 0 with no records after it.
  AddIfMissing(state, PropertyModel::Raw(kChangeReport, false, {0, 0}));
  AddIfMissing(state, PropertyModel::Raw(kBulkList, true, {0, 0}));
  AddIfMissing(state, PropertyModel::Integer(0xD23C, T::UInt16, true, 0));
  AddIfMissing(state, PropertyModel::Integer(0xD20C, T::UInt16, true, 1));  // media record setting
  ExtendEnumeration(state, 0x5005, {0x8008, 0x8009, 0x800A, 0x800B, 0x800C});
  // The bulb start in OnCapture is refused unless 0x500D holds a bulb speed, so the host must be
  // able to select one. Like the line above, this does nothing when the model has no such
  // enumeration.
  ExtendEnumeration(state, 0x500D, {kBulbSpeed});
  // Monitor data.
  AddIfMissing(state, PropertyModel::Raw(0xD22F, false, HistogramBlock()));
  AddIfMissing(state, PropertyModel::Raw(0xD2A0, false, Pattern(500 * 5, 7)));
  AddIfMissing(state, PropertyModel::Raw(0xD2A2, false, Pattern(s.rawMonitorBytes, 1)));
  AddIfMissing(state, PropertyModel::Raw(0xD2A3, false, Pattern(s.rawMonitorBytes, 2)));
  AddIfMissing(state, PropertyModel::Raw(0xD2A8, false, Pattern(s.rawMonitorBytes, 3)));
  AddIfMissing(state, PropertyModel::Text(0xD280, false, "1,2,3,4,5,6,7,8,9,10,11"));
  // Media: both slots ready (status 1), capacity four numbers a slot, movie capacity three texts.
  AddIfMissing(state, PropertyModel::Integer(0xD211, T::UInt16, false, 0x0101));
  AddIfMissing(state, PropertyModel::Integer(0xD23F, T::UInt32, false, 0x01));
  AddIfMissing(state, PropertyModel::Integer(0xD17F, T::UInt16, true, 0));
  // Twelve numbers are three groups of four; the third slot is all zeros.
  AddIfMissing(state, PropertyModel::Text(0xD20D, false, "250,65536,120000,9,100,32768,60000,10,0,0,0,0"));
  AddIfMissing(state, PropertyModel::Text(0xD2FB, false, "120min,45min,300min"));
}

}  // namespace

// The caller must keep the returned pointer. The handlers hold weak references, so the camera does
// not keep this object alive: once it is gone, captures and live view answer GeneralError and most
// property hooks quietly do nothing.
std::shared_ptr<CommandBehaviours> CommandBehaviours::Install(Camera& camera, Settings settings) {
  std::shared_ptr<CommandBehaviours> self(new CommandBehaviours(settings));
  for (uint32_t i = 0; i < 8; ++i) self->frames_.push_back(MakeJpeg(settings.frameWidth, settings.frameHeight, 1000 + i, 70));
  // Kept so that set_frames can go back to the built-in pictures.
  self->defaultFrames_ = self->frames_;
  std::weak_ptr<CommandBehaviours> weak = self;

  // Saved before the change report's behaviour is replaced below; otherwise an earlier behaviour's
  // records would be lost.
  PropertyBehaviour previousReport;
  camera.with_state([&](CameraState& state) {
    InstallProperties(state, settings);
    auto it = state.property_behaviours.find(kChangeReport);
    if (it != state.property_behaviours.end()) previousReport = it->second;
  });

  camera.set_operation(ptp::op::InitiateCapture, OperationSpec{DataPhase::None, true, [weak](OperationContext& ctx) {
                                                   auto b = weak.lock();
                                                   if (!b) return Response::Code(ptp::rc::GeneralError);
                                                   const int64_t code = IntValue(ctx.state, kCaptureFunction);
                                                   // OK means the code was accepted, not that a picture
                                                   // exists: the picture waits for its delay.
                                                   // CaptureComplete is therefore posted before the
                                                   // object appears, and also for a swallowed capture.
                                                   const uint16_t rc = b->OnCapture(ctx.state);
                                                   // A full press that took a picture completes the capture.
                                                   if (rc == ptp::rc::OK && (code == 0x0104 || code == 0x0304 || code == 0x000C))
                                                     ctx.state.post_event(ptp::ev::CaptureComplete, {ctx.request.transaction_id},
                                                                          ctx.request.transaction_id);
                                                   return Response::Code(rc);
                                                 }});
  camera.set_operation(kLiveViewFrameOp, OperationSpec{DataPhase::FromCamera, true, [weak](OperationContext& ctx) {
                                           auto b = weak.lock();
                                           return b ? b->OnLiveViewFrame(ctx.state) : Response::Code(ptp::rc::GeneralError);
                                         }});
  camera.set_property_behaviour(kReleaseStatus, PropertyBehaviour{nullptr, [weak](CameraState& state, PropertyModel&) {
                                  if (auto b = weak.lock()) b->OnReleaseStatusRead(state);
                                }});
  camera.set_property_behaviour(kAfStatus, PropertyBehaviour{nullptr, [weak](CameraState& state, PropertyModel& p) {
                                  if (auto b = weak.lock()) {
                                    b->MaterialiseDue(state);
                                    b->OnAfStatusRead(p);
                                  }
                                }});
  // The change report: whatever an earlier behaviour reports, then the records of these behaviours.
  camera.set_property_behaviour(kChangeReport, PropertyBehaviour{previousReport.on_set, [weak, previousReport](CameraState& state, PropertyModel& p) {
                                  // The earlier behaviour runs first and even when these
                                  // behaviours are gone, since its records form the start of the
                                  // report.
                                  if (previousReport.on_get) previousReport.on_get(state, p);
                                  auto b = weak.lock();
                                  if (!b) return;
                                  // Due pictures and a waiting live view frame come before
                                  // TakeChangeRecords because both add to changes_. In the other
                                  // order the host would learn of them one report late.
                                  b->MaterialiseDue(state);
                                  b->OfferLiveViewFrame(state);
                                  std::vector<uint8_t> earlier;
                                  // Without an earlier on_get, p.current still holds the last
                                  // report made here. Taking it as the base would send the old
                                  // records again.
                                  if (previousReport.on_get) {
                                    if (auto* bytes = std::get_if<std::vector<uint8_t>>(&p.current)) earlier = *bytes;
                                  }
                                  p.current = b->TakeChangeRecords(std::move(earlier));
                                }});
  // The extended release writes its codes into the 32-bit capture property; the 16-bit one takes over
  // again when it is written.
  camera.set_property_behaviour(kCaptureFunction32, PropertyBehaviour{[weak](CameraState&, PropertyModel&, PropValue& value) -> uint16_t {
                                  // A value that is not an integer is accepted but leaves the
                                  // stored code as it was.
                                  if (auto b = weak.lock(); b && std::holds_alternative<int64_t>(value))
                                    b->OnExtendedCaptureCode(std::get<int64_t>(value));
                                  return ptp::rc::OK;
                                },
                                                                     nullptr});
  camera.set_property_behaviour(kCaptureFunction, PropertyBehaviour{[weak](CameraState&, PropertyModel&, PropValue&) -> uint16_t {
                                  if (auto b = weak.lock()) b->OnExtendedCaptureCode(std::nullopt);
                                  return ptp::rc::OK;
                                },
                                                                   nullptr});
  // The bulk property list: the host selects properties, the camera lists their current values.
  camera.set_property_behaviour(kBulkList, PropertyBehaviour{[weak](CameraState&, PropertyModel&, PropValue& value) -> uint16_t {
                                  const auto* bytes = std::get_if<std::vector<uint8_t>>(&value);
                                  auto b = weak.lock();
                                  if (!bytes || bytes->size() < 2 || !b) return ptp::rc::InvalidDevicePropFormat;
                                  // The count in the first two bytes is capped by the codes that
                                  // really follow. Seven bytes with a count of 3 give (7 - 2) / 2
                                  // = 2 codes, and the odd byte is ignored.
                                  const size_t n = std::min<size_t>((*bytes)[0] | ((*bytes)[1] << 8), (bytes->size() - 2) / 2);
                                  std::lock_guard lock(b->m_);
                                  // A new selection replaces the old one; a count of 0 leaves it
                                  // empty.
                                  b->selection_.clear();
                                  for (size_t i = 0; i < n; ++i)
                                    b->selection_.push_back(static_cast<uint16_t>((*bytes)[2 + 2 * i] | ((*bytes)[3 + 2 * i] << 8)));
                                  return ptp::rc::OK;
                                },
                                                             [weak](CameraState& state, PropertyModel& p) {
                                                               if (auto b = weak.lock()) p.current = b->BulkList(state);
                                                             }});
  // A format empties the slot's storage.
  camera.set_property_behaviour(0xD17F, PropertyBehaviour{[weak](CameraState& state, PropertyModel&, PropValue& value) -> uint16_t {
                                  const int64_t request = std::holds_alternative<int64_t>(value) ? std::get<int64_t>(value) : 0;
                                  // The menu resets (shooting 4, set-up 5, all 7) are taken; the
                                  // simulated settings stay as they are.
                                  if (request == 4 || request == 5 || request == 7) return ptp::rc::OK;
                                  // Requests 2, 6 and 8 mean the first, second and third storage.
                                  // Other values, and values that are not integers (taken as 0),
                                  // become 99, which the size check below turns into
                                  // InvalidDevicePropValue, as it does for a slot the camera
                                  // lacks.
                                  const size_t slot = request == 2 ? 0 : request == 6 ? 1 : request == 8 ? 2 : 99;
                                  const auto ids = state.objects.storage_ids();
                                  if (slot >= ids.size()) return ptp::rc::InvalidDevicePropValue;
                                  for (uint32_t h : state.objects.handles(ids[slot], 0, 0)) state.objects.remove(h);
                                  if (auto b = weak.lock()) {
                                    std::lock_guard lock(b->m_);
                                    // Reached only when a storage was emptied; refused requests
                                    // and menu resets are not counted.
                                    ++b->counters_.formats;
                                  }
                                  return ptp::rc::OK;
                                },
                                                          nullptr});
  return self;
}

Counters CommandBehaviours::counters() const {
  std::lock_guard lock(m_);
  return counters_;
}

std::vector<uint16_t> CommandBehaviours::selection() const {
  std::lock_guard lock(m_);
  return selection_;
}

// A status of 0 keeps AF working without end, because OnAfStatusRead waits for a result other than
// 0.
void CommandBehaviours::set_af_result(uint16_t status) {
  std::lock_guard lock(m_);
  settings_.afResult = status;
}

// Without onlyCode the refusal applies to whatever code comes; with it, an ordinary capture code
// has to match. The reason is what the host later reads from kReleaseReason.
void CommandBehaviours::refuse_releases(uint16_t reason, std::optional<uint16_t> onlyCode) {
  std::lock_guard lock(m_);
  refusal_ = reason;
  refusedCode_ = onlyCode;
}

// refusedCode_ may keep its old value: OnCapture looks at it only while refusal_ is set, and
// refuse_releases sets both together.
void CommandBehaviours::accept_releases() {
  std::lock_guard lock(m_);
  refusal_.reset();
}

void CommandBehaviours::set_frames(std::vector<std::vector<uint8_t>> frames) {
  std::lock_guard lock(m_);
  // An empty list restores the defaults. It must not be stored as it is, since frames are picked
  // by a remainder of frames_.size(), which would then divide by zero.
  frames_ = frames.empty() ? defaultFrames_ : std::move(frames);
}

// Swallowed captures still answer OK but queue no picture. Shots queued earlier are still
// delivered.
void CommandBehaviours::swallow_captures(bool on) {
  std::lock_guard lock(m_);
  swallow_ = on;
}

// Holding leaves the queue intact and also pauses the deletion reports, as MaterialiseDue returns
// before either. After release, the next read delivers everything that has come due.
void CommandBehaviours::hold_pictures(bool on) {
  std::lock_guard lock(m_);
  holdPictures_ = on;
}

void CommandBehaviours::refuse_cancels(bool on) {
  std::lock_guard lock(m_);
  refuseCancels_ = on;
}

// Applies to the built-in single file only; files given through capture_files take precedence.
void CommandBehaviours::capture_heif(bool on) {
  std::lock_guard lock(m_);
  heif_ = on;
}

void CommandBehaviours::capture_files(std::optional<CaptureFiles> files) {
  std::lock_guard lock(m_);
  files_ = std::move(files);
}

// Adds a record to the next change report without touching the property's own value.
void CommandBehaviours::announce(uint16_t code, uint32_t value) {
  std::lock_guard lock(m_);
  changes_.emplace_back(code, value);
}

void CommandBehaviours::OnExtendedCaptureCode(std::optional<int64_t> code) {
  std::lock_guard lock(m_);
  extendedCode_ = code;
}

// Decides what a capture code does. Codes that take a picture only queue it with its due time; AF,
// lock and bulb codes change state at once. The lock is held throughout, so OnExtendedCapture is
// entered with m_ already taken.
uint16_t CommandBehaviours::OnCapture(CameraState& state) {
  const uint16_t code = static_cast<uint16_t>(IntValue(state, kCaptureFunction));
  std::lock_guard lock(m_);
  const auto due = port::clock().now() + settings_.captureDelay;
  if (extendedCode_ && *extendedCode_ != kCustomWbCode32)
    return OnExtendedCapture(state, static_cast<uint32_t>(*extendedCode_), due);
  // Recorded before the refusal check, so the journal also lists captures that were turned down.
  // The same goes for captureCodes below.
  state.record({JournalEntry::Kind::Capture, extendedCode_ == kCustomWbCode32 ? uint16_t{0x8000} : code, {}});
  if (extendedCode_ == kCustomWbCode32) {
    counters_.captureCodes.push_back(0x8000);  // the custom white balance, whichever property carried it
    if (refusal_) {
      // GeneralError alone says nothing about the cause, so the reason is left in a property for
      // the host to read.
      SetInt(state, kReleaseReason, *refusal_);
      return ptp::rc::GeneralError;
    }
    if (!swallow_) pending_.push_back({due, true});
    return ptp::rc::OK;
  }
  counters_.captureCodes.push_back(code);
  if (refusal_ && (!refusedCode_ || *refusedCode_ == code)) {
    SetInt(state, kReleaseReason, *refusal_);
    return ptp::rc::GeneralError;
  }
  switch (code) {
    case 0x0200:
    case 0x0600:
    case 0x9300:  // AF, checked through the AF status
    case 0xA000:  // one-push AF in manual focus
      // Status 1 stands until enough reads have been made, so the read count starts again with
      // each press.
      afWorking_ = true;
      afReads_ = 0;
      SetInt(state, kAfStatus, 1);
      return ptp::rc::OK;
    case 0x0004:
      afWorking_ = false;
      SetInt(state, kAfStatus, 0);
      return ptp::rc::OK;
    case 0x0104:
    case 0x0300:
    case 0x0304:
      if (!swallow_) pending_.push_back({due, false});
      return ptp::rc::OK;
    // Locks held by a press and let go by their release code; the releases of an AF press (5, 6)
    // only end it.
    case 0x9100: SetStatusBits(state, kReleaseStatusAFLock, true); return ptp::rc::OK;
    case 0x0001: SetStatusBits(state, kReleaseStatusAFLock, false); return ptp::rc::OK;
    case 0x9000: SetStatusBits(state, kReleaseStatusAELock, true); return ptp::rc::OK;
    case 0x0002: SetStatusBits(state, kReleaseStatusAELock, false); return ptp::rc::OK;
    case 0x9200: SetStatusBits(state, kReleaseStatusWBLock, true); return ptp::rc::OK;
    case 0x0040: SetStatusBits(state, kReleaseStatusWBLock, false); return ptp::rc::OK;
    case 0x0005:
    case 0x0006:
      // Unlike 0x0004, these leave the AF status alone, so a result already reported can still be
      // read.
      afWorking_ = false;
      return ptp::rc::OK;
    case 0x0500:
      // Bulb speed has two accepted encodings; with another exposure time set, the shutter is not
      // opened.
      if (IntValue(state, 0x500D) != kBulbSpeed && IntValue(state, 0x500D) != kBulbSpeedAllOnes)
        return ptp::rc::GeneralError;
      counters_.bulbOpen = true;
      SetStatusBits(state, kReleaseStatusBulb, true);
      return ptp::rc::OK;
    case 0x000C:
      // Closing needs an open bulb. The picture is queued here and not at the opening, so its
      // delay runs from the end of the exposure.
      if (!counters_.bulbOpen) return ptp::rc::GeneralError;
      counters_.bulbOpen = false;
      SetStatusBits(state, kReleaseStatusBulb, false);
      ++counters_.bulbExposures;
      if (!swallow_) pending_.push_back({due, false});
      return ptp::rc::OK;
    case 0x8000:
      if (!swallow_) pending_.push_back({due, true});
      return ptp::rc::OK;
    default:
      return ptp::rc::ParameterNotSupported;
  }
}

void CommandBehaviours::OnAfStatusRead(PropertyModel& p) {
  std::lock_guard lock(m_);
  if (!afWorking_) return;
  // The count goes up before the test. With afReadsUntilResult at 3, the first two reads show 1
  // and the third shows the result, which then stays because afWorking_ is cleared.
  if (++afReads_ >= settings_.afReadsUntilResult && settings_.afResult != 0) {
    p.current = int64_t{settings_.afResult};
    afWorking_ = false;
  }
}

// Due entries are moved out under the lock and handled after it is released, because MakeCapture
// and NoticeDeletions both take m_.
void CommandBehaviours::MaterialiseDue(CameraState& state) {
  std::vector<Pending> due;
  {
    std::lock_guard lock(m_);
    if (holdPictures_) return;
    const auto now = port::clock().now();
    // Entries that must wait go to the front and due ones to the back, both in queue order, so
    // pictures are numbered in the order they were taken.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now; });
    due.assign(split, pending_.end());
    pending_.erase(split, pending_.end());
  }
  for (const Pending& p : due) MakeCapture(state, p.customWb);
  // Runs after the new pictures are stored, so they are in the list of seen pictures. A picture
  // deleted before the next read is then still noticed.
  NoticeDeletions(state);
}

// Finds deletions by comparing the pictures present now with those of the last call, so it does
// not matter how they were removed; a format counts too. The first call only stores the list.
void CommandBehaviours::NoticeDeletions(CameraState& state) {
  std::vector<uint32_t> pictures;
  for (uint32_t h : state.objects.handles(ptp::kAllStorages, 0, 0)) {
    const StoredObject* o = state.objects.find(h);
    // Folders and live view frames take no picture space, so their removal must not raise the free
    // count.
    if (o && o->info.format != ptp::fmt::Association && !IsLiveViewFrame(h)) pictures.push_back(h);
  }
  std::lock_guard lock(m_);
  const auto now = port::clock().now();
  if (settings_.deletionReportDelay && seenPictures_)
    for (uint32_t h : *seenPictures_)
      if (std::find(pictures.begin(), pictures.end(), h) == pictures.end())
        freed_.push_back(now + *settings_.deletionReportDelay);
  seenPictures_ = std::move(pictures);
  const auto reported = std::stable_partition(freed_.begin(), freed_.end(), [&](auto at) { return at > now; });
  if (reported == freed_.end()) return;
  // Deletions due together give one record with the new total: with 100 free and two due, a single
  // record says 102.
  const int64_t free = IntValue(state, kFreeFrames) + (freed_.end() - reported);
  freed_.erase(reported, freed_.end());
  SetInt(state, kFreeFrames, free);
  changes_.emplace_back(kFreeFrames, static_cast<uint32_t>(free));
}

void CommandBehaviours::MakeCapture(CameraState& state, bool customWb) {
  const auto ids = state.objects.storage_ids();
  // With no storage the shot is dropped without being counted or reported.
  if (ids.empty()) return;
  std::lock_guard lock(m_);
  const uint32_t n = ++counters_.capturesMade;
  ObjectInfo info;
  info.storage_id = ids.front();
  info.format = ptp::fmt::ExifJpeg;
  info.image_width = static_cast<uint32_t>(settings_.frameWidth);
  info.image_height = static_cast<uint32_t>(settings_.frameHeight);
  info.bit_depth = 24;
  info.parent = state.capture_folder;
  const TakenAt taken = TakenNow();
  info.capture_date = taken.ptp;
  if (files_) {
    AddCaptureFiles(state, info, *files_, n);
  } else {
    char name[32];
    // The first capture is number 1 and becomes CPDK5001.JPG. The maker note's counter and the
    // picture's seed use the same 5001, so name, counter and content can be matched.
    std::snprintf(name, sizeof name, heif_ ? "CPDK%04u.HEIF" : "CPDK%04u.JPG", 5000 + n);
    if (heif_) info.format = ptp::fmt::Undefined;  // PTP has no code for HEIF
    info.filename = name;
    // As a camera writes it: EXIF with the maker note's image counter, and no file name in it.
    media::ExifContent content;
    content.capture_time = taken.exif;
    content.maker_note->path.reset();
    content.maker_note->flag.reset();
    content.maker_note->counter = 5000 + n;
    // HEIF mode stores these JPEG bytes too; only the name and the format code differ.
    const media::Bytes jpeg = MakeJpeg(settings_.frameWidth, settings_.frameHeight, 5000 + n);
    state.objects.add(info, MakeBytes(media::AddExifToJpeg(jpeg, content)));
  }
  if (customWb) SetInt(state, kCustomWbResult, settings_.customWbResult);
  // One capture costs one frame even when capture_files adds a raw and a JPEG file, and the count
  // stops at 0.
  const int64_t free = std::max<int64_t>(0, IntValue(state, kFreeFrames) - 1);
  SetInt(state, kFreeFrames, free);
  changes_.emplace_back(kFreeFrames, static_cast<uint32_t>(free));
}

std::vector<uint8_t> CommandBehaviours::BulkList(CameraState& state) {
  std::vector<uint16_t> codes;
  {
    std::lock_guard lock(m_);
    codes = selection_;
  }
  // Room for the record count, which is known only after unknown codes have been skipped and is
  // filled in at the end.
  std::vector<uint8_t> out(2, 0);
  uint16_t count = 0;
  for (uint16_t code : codes) {
    const PropertyModel* p = state.properties.find(code);
    if (!p) continue;
    const std::vector<uint8_t> value = state.properties.EncodeValue(*p);
    // The size covers the value alone, not the code after it. A 16-bit property 0x5005 gives 02 00
    // 00 00 05 50 and then its two value bytes.
    const uint32_t size = static_cast<uint32_t>(value.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
    out.push_back(static_cast<uint8_t>(code)), out.push_back(static_cast<uint8_t>(code >> 8));
    out.insert(out.end(), value.begin(), value.end());
    ++count;
  }
  PutU16(out, 0, count);
  return out;
}

std::vector<uint8_t> CommandBehaviours::TakeChangeRecords(std::vector<uint8_t> earlier) {
  std::lock_guard lock(m_);
  // A report too short to hold a count is treated as an empty list. Otherwise the new records are
  // appended and the count goes on from the earlier one.
  if (earlier.size() < 2) earlier = {0, 0};
  size_t count = static_cast<size_t>(earlier[0] | (earlier[1] << 8));
  for (const auto& [code, value] : changes_) {
    // Six bytes a record, low byte first: code 0x1234 with value 5 becomes 34 12 05 00 00 00.
    earlier.push_back(static_cast<uint8_t>(code)), earlier.push_back(static_cast<uint8_t>(code >> 8));
    for (int i = 0; i < 4; ++i) earlier.push_back(static_cast<uint8_t>(value >> (8 * i)));
    ++count;
  }
  // Cleared under the same lock that copied them, so a record is reported once and none added
  // meanwhile is lost.
  changes_.clear();
  PutU16(earlier, 0, static_cast<uint16_t>(count));
  return earlier;
}

void CommandBehaviours::OfferLiveViewFrame(CameraState& state) {
  std::lock_guard lock(m_);
  if (!state.open_capture) {
    // The end of live view forgets that the host fetched frames, so a new session can offer them
    // as objects again.
    fetched_ = false;
    return;
  }
  if (!settings_.framesAsObjects || (state.live_view_link == LinkKind::Network && fetched_)) return;
  const auto onCamera = state.objects.handles(ptp::kAllStorages, 0, 0);
  // One frame object at a time: no new one is added until the last has been removed.
  if (std::any_of(onCamera.begin(), onCamera.end(), IsLiveViewFrame)) return;
  // The camera makes a frame at its own rate: the next one is ready a frame interval after the last
  // (at once for a host slower than that).
  const auto now = port::clock().now();
  if (now < nextObjectFrame_) return;
  // On its own schedule while the host keeps up; a host a whole interval late starts a new one.
  nextObjectFrame_ += settings_.frameInterval;
  // With an interval of 30 and a frame due at 100, a host at 110 gets the next at 130. A host at
  // 140 finds 130 already past, so the next is due at 170.
  if (nextObjectFrame_ <= now) nextObjectFrame_ = now + settings_.frameInterval;
  ObjectInfo info;
  info.format = ptp::fmt::ExifJpeg;
  info.image_width = static_cast<uint32_t>(settings_.frameWidth);
  info.image_height = static_cast<uint32_t>(settings_.frameHeight);
  info.bit_depth = 24;
  info.filename = "LIVEVIEW.JPG";
  state.objects.add_live_view_frame(info, MakeBytes(frames_[counters_.framesServed % frames_.size()]));
  ++counters_.framesServed;
  // The free count has not changed; the record is there so that the report is not empty when a
  // frame is waiting.
  changes_.emplace_back(kFreeFrames, static_cast<uint32_t>(IntValue(state, kFreeFrames)));
}

Response CommandBehaviours::OnLiveViewFrame(CameraState& state) {
  if (!state.open_capture) return Response::Code(ptp::rc::GeneralError);
  std::chrono::steady_clock::time_point wakeAt;
  std::vector<uint8_t> frame;
  {
    std::lock_guard lock(m_);
    const auto now = port::clock().now();
    // Each request books its own slot. With an interval of 30 and the next slot at 130, a request
    // at 110 waits until 130 and moves the slot to 160. After a pause the slot starts from now, so
    // missed frames are not sent in a burst.
    if (nextFrame_ < now) nextFrame_ = now;
    wakeAt = nextFrame_;
    nextFrame_ += settings_.frameInterval;
    frame = frames_[counters_.framesServed % frames_.size()];
    ++counters_.framesServed;
    fetched_ = true;
  }
  // A network host that fetches its frames gets them this way only: the one waiting as an object goes.
  if (state.live_view_link == LinkKind::Network) state.objects.remove_live_view_frames();
  // The camera delivers its frames at its own rate: a host asking sooner waits for the next one.
  const auto now = port::clock().now();
  // The wait comes after m_ is released, so other handlers can take it while this host waits.
  if (wakeAt > now) port::clock().sleep_for(wakeAt - now);
  return Response::Data(std::move(frame));
}

}  // namespace sim::commands
