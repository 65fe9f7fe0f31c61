/*
 * Turns camera operations into PTP transactions and returns 0, or -1 with the reason in
 * m_dwLastError. A typical method checks its arguments and describes the call in a Request;
 * simple, receive or getObjectData builds a PTPCommandFrame for it, transact fills the frame, and
 * carry passes it to the device layer's back end. For calls that return data, a converter then
 * moves the answered bytes into the caller's record. setCurDevice has to come first, because carry
 * and the connection methods reach the back end through m_pDevLayer. After a failed transaction
 * m_dwLastPTPResponse tells what the camera answered.
 */
#include "ptp_controller.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "device_layer.h"
#include "error_codes.h"
#include "ptp_dataset.h"

namespace qln {
namespace {

// Standard PTP operation codes, passed on as Request::code; the 16-bit base matches that field.
enum PtpOperation : uint16_t {
  kGetDeviceInfo = 0x1001,
  kOpenSession = 0x1002,
  kCloseSession = 0x1003,
  kGetStorageIDs = 0x1004,
  kGetStorageInfo = 0x1005,
  kGetNumObjects = 0x1006,
  kGetObjectHandles = 0x1007,
  kGetObjectInfo = 0x1008,
  kGetObject = 0x1009,
  kGetThumb = 0x100A,
  kDeleteObject = 0x100B,
  kInitiateCapture = 0x100E,
  kGetDevicePropDesc = 0x1014,
  kGetDevicePropValue = 0x1015,
  kSetDevicePropValue = 0x1016,
  kResetDevicePropValue = 0x1017,
  kTerminateOpenCapture = 0x1018,
  kInitiateOpenCapture = 0x101C,
};

// Receive capacities of the fixed-size replies.
constexpr uint32_t kDatasetCapacity = 1024;
// Room for the u32 count and 63 ids: 4 + 63 * 4 = 256 bytes.
constexpr uint32_t kStorageIdsCapacity = 256;
constexpr uint32_t kPropDescIntCapacity = 3040;
constexpr uint32_t kPropDescStrCapacity = 15200;
// Stored as the last PTP response when a string description is requested for a property of another
// type.
constexpr uint16_t kPtpInvalidDataType = 0x201B;

// A u32 count followed by values: at most `capacity` values and no more than the data holds.
uint32_t CopyCountedList(const PTPCommandFrame& frame, uint32_t* out, uint32_t capacity) {
  DatasetReader r(frame.data(), frame.dataSize);
  const uint32_t count = r.U32();
  // The count comes from the camera, so it is held to the bytes that really arrived. With count
  // 10, capacity 8 and 24 bytes received, 20 bytes remain after the count and n is 5. An empty
  // reply reads count 0 and stores nothing.
  const uint32_t n = static_cast<uint32_t>(std::min<size_t>({count, capacity, r.remaining() / 4}));
  for (uint32_t i = 0; i < n; ++i) out[i] = r.U32();
  return n;
}

}  // namespace

// The counter is shared by all sessions and atomic, so two sessions built at once on different
// threads still get different numbers. The first serial is 1.
uint64_t CPTPController::NextSerial() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

// Closes the descriptor without a CloseSession transaction. Code that closes it earlier through
// socket() must set it back to -1, or the same number would be closed twice here.
CPTPController::~CPTPController() {
  if (m_socket >= 0) ::close(m_socket);
}

// Both pointers are kept without ownership, so the layer must outlive its use by this session. A
// null device is refused before anything is stored, leaving an earlier device in place.
int32_t CPTPController::setCurDevice(const void* device, CDeviceLayerWrapper* layer) {
  if (!device) return fail(kSessBadArgument);
  m_hDevice = device;
  m_pDevLayer = layer;
  return succeed();
}

// The back end gets the session itself and so can reach its socket and unread byte count. Its
// result is returned as it is, and the last error is not touched here.
int CPTPController::openConnection() { return m_pDevLayer->backend().OpenConnection(*this); }

void CPTPController::closeConnection() { m_pDevLayer->backend().CloseConnection(*this); }

// Stores the error but leaves the return value to the callers, which answer -1 directly so that
// this reason stays in place.
std::unique_ptr<PTPCommandFrame> CPTPController::newFrame(uint32_t capacity) {
  auto frame = PTPCommandFrame::Create(capacity);
  if (!frame) m_dwLastError = kSessNoMemory;
  return frame;
}

// Copies the request into the frame, since the initializer_list in a Request does not own its
// values and must not be kept beyond the call. Parameters past the fifth are dropped.
int32_t CPTPController::transact(const Request& req, PTPCommandFrame& frame, uint32_t timeout) {
  frame.operationCode = req.code;
  frame.paramCount = static_cast<uint32_t>(std::min<size_t>(req.params.size(), kMaxFrameParams));
  std::copy_n(req.params.begin(), frame.paramCount, frame.params);
  frame.responseParamCount = req.responseParams;
  frame.direction = req.direction;
  // Before the transfer dataSize is the room available; afterwards the converters read it as the
  // number of bytes received. A request that sends data must have set dataSize itself, as
  // setDevicePropValue does.
  if (req.direction == FrameDirection::FromCamera) frame.dataSize = frame.capacity();
  return carry(frame, timeout);
}

// Success needs both a zero result from the back end and response 0x2001. Otherwise the response
// code is kept for lastPtpResponse, or 3 when the frame holds no positive code. Success does not
// reset that value, so it describes the latest failure and not necessarily the latest call.
int32_t CPTPController::carry(PTPCommandFrame& frame, uint32_t timeout) {
  const int carried = m_pDevLayer->backend().Carry(*this, frame, timeout);
  if (carried != 0 || frame.responseCode != kPtpResponseOk) {
    m_dwLastPTPResponse = frame.responseCode > 0 ? static_cast<uint32_t>(frame.responseCode) : 3;
    return fail(kSessTransactionFailed);
  }
  return succeed();
}

// convert runs after a successful transaction, when the last error is already 0, and its result
// becomes the result of the operation. It can therefore still turn a good answer into a failure by
// returning fail(...). The frame is freed on return, so convert must copy out what it needs.
template <class Convert>
int32_t CPTPController::receive(const Request& req, uint32_t capacity, uint32_t timeout, Convert convert) {
  auto frame = newFrame(capacity);
  if (!frame) return -1;
  if (transact(req, *frame, timeout) != 0) return -1;
  return convert(*frame);
}

// For operations without a data phase whose response parameters are not needed: the frame has
// capacity 0 and just the status is returned.
int32_t CPTPController::simple(const Request& req, uint32_t timeout) {
  auto frame = newFrame(0);
  if (!frame) return -1;
  return transact(req, *frame, timeout);
}

int32_t CPTPController::getDeviceInfo(_QLN_PTP_DEVICE_INFO* info, uint32_t timeout) {
  if (!info) return fail(kSessBadArgument);
  if (!m_hDevice) return fail(kSessNoDevice);
  return receive({kGetDeviceInfo, {}, 0, FrameDirection::FromCamera}, kDatasetCapacity, timeout,
                 [&](PTPCommandFrame& frame) {
                   // A nonzero converter result is moved into its own error range; 129, for
                   // example, becomes 0x30081.
                   const uint32_t r = arrangeDevInfoData(frame.data(), frame.dataSize, info);
                   return r == 0 ? succeed() : fail(0x30000 + r);
                 });
}

// A back end that runs its own session replaces the OpenSession transaction altogether. Otherwise
// the operation is sent with session id 1, as PTP does not allow an id of 0.
int32_t CPTPController::openSession(uint32_t timeout) {
  if (!m_hDevice) return fail(kSessNoDevice);
  Backend& backend = m_pDevLayer->backend();
  if (backend.RunsOwnSession()) {
    const int r = backend.OpenSystemSession(*this);
    if (r == 0) return succeed();
    // A reason in the range of PTP response codes (a camera another program holds, or one the
    // user may not open) reaches the caller as that code.
    if (r >= 0x2000 && r <= 0x2FFF) {
      // A result of 0x2019 is stored as the last PTP response with kSessTransactionFailed, just as
      // if carry had received it; a result such as -1 falls through to kSessSetupFailed.
      m_dwLastPTPResponse = static_cast<uint32_t>(r);
      return fail(kSessTransactionFailed);
    }
    return fail(kSessSetupFailed);
  }
  return simple({kOpenSession, {1}, 0, FrameDirection::None}, timeout);
}

int32_t CPTPController::closeSession(uint32_t timeout) {
  if (!m_hDevice) return fail(kSessNoDevice);
  Backend& backend = m_pDevLayer->backend();
  // Must take the same branch as openSession, so that a session opened by the back end is also
  // closed by it and no CloseSession is sent.
  if (backend.RunsOwnSession()) {
    backend.CloseSystemSession(*this);
    return succeed();
  }
  return simple({kCloseSession, {}, 0, FrameDirection::None}, timeout);
}

int32_t CPTPController::getStorageIDs(uint32_t* ids, uint32_t* count, uint32_t timeout) {
  if (!ids || !count) return fail(kSessBadArgument);
  if (!m_hDevice) return fail(kSessNoDevice);
  // On entry *count is the number of ids the caller has room for. It is read as the capacity
  // before the number stored replaces it, and stays unchanged if the transaction fails.
  return receive({kGetStorageIDs, {}, 0, FrameDirection::FromCamera}, kStorageIdsCapacity, timeout,
                 [&](PTPCommandFrame& frame) {
                   *count = CopyCountedList(frame, ids, *count);
                   return succeed();
                 });
}

int32_t CPTPController::getStorageInfo(uint32_t storageId, _QLN_PTP_STORAGE_INFO* info, uint32_t timeout) {
  if (!info) return fail(kSessBadArgument);
  return receive({kGetStorageInfo, {storageId}, 0, FrameDirection::FromCamera}, kDatasetCapacity, timeout,
                 [&](PTPCommandFrame& frame) {
                   ConvertStorageInfo(frame.data(), frame.dataSize, *info);
                   return succeed();
                 });
}

int32_t CPTPController::getNumObjects(uint32_t storageId, uint32_t format, uint32_t* count, uint32_t timeout) {
  if (!count) return fail(kSessBadArgument);
  // The answer comes back as a response parameter and not as data, hence one expected response
  // parameter and a frame of capacity 0.
  return receive({kGetNumObjects, {storageId, format}, 1, FrameDirection::None}, 0, timeout,
                 [&](PTPCommandFrame& frame) {
                   // A reply without its parameter would otherwise hand back the storage id as the count.
                   *count = frame.responseParamCount >= 1 ? frame.params[0] : 0;
                   return succeed();
                 });
}

int32_t CPTPController::getObjectHandles(uint32_t storageId, uint32_t format, uint32_t* handles, uint32_t* count,
                                         uint32_t timeout) {
  if (!handles || !count) return fail(kSessBadArgument);
  // Keeps the size 4 * capacity + 4 within 32 bits. The limit is 0x3FFFFFFE handles, giving
  // 0xFFFFFFFC bytes; a capacity of 0x40000000 would wrap round to 4 bytes. For 10 handles the
  // frame holds 44 bytes.
  const uint32_t capacity = std::min<uint32_t>(*count, (0xFFFFFFFFu - 4) / 4);
  return receive({kGetObjectHandles, {storageId, format}, 0, FrameDirection::FromCamera}, 4 * capacity + 4, timeout,
                 [&](PTPCommandFrame& frame) {
                   *count = CopyCountedList(frame, handles, capacity);
                   return succeed();
                 });
}

int32_t CPTPController::getObjectInfo(uint32_t object, _QLN_PTP_OBJECT_INFO* info, uint32_t timeout) {
  if (!info) return fail(kSessBadArgument);
  return receive({kGetObjectInfo, {object}, 0, FrameDirection::FromCamera}, kDatasetCapacity, timeout,
                 [&](PTPCommandFrame& frame) {
                   ConvertObjectInfo(frame.data(), frame.dataSize, *info);
                   return succeed();
                 });
}

// Shared by getObject and getThumb, which differ in the operation code alone. *size is the
// buffer's capacity on entry and the bytes received on success; on failure it keeps its old value.
int32_t CPTPController::getObjectData(uint16_t code, uint32_t object, uint8_t* buffer, uint32_t* size,
                                      uint32_t timeout) {
  if (!buffer || !size) return fail(kSessBadArgument);
  // The object lands in the caller's buffer directly: no second buffer, no copy.
  auto frame = PTPCommandFrame::Borrowing(buffer, *size);
  if (!frame) return fail(kSessNoMemory);
  if (transact({code, {object}, 0, FrameDirection::FromCamera}, *frame, timeout) != 0) return -1;
  *size = frame->dataSize;
  return succeed();
}

int32_t CPTPController::getObject(uint32_t object, uint8_t* buffer, uint32_t* size, uint32_t timeout) {
  return getObjectData(kGetObject, object, buffer, size, timeout);
}

int32_t CPTPController::getThumb(uint32_t object, uint8_t* buffer, uint32_t* size, uint32_t timeout) {
  return getObjectData(kGetThumb, object, buffer, size, timeout);
}

int32_t CPTPController::deleteObject(uint32_t object, uint32_t timeout) {
  return simple({kDeleteObject, {object}, 0, FrameDirection::None}, timeout);
}

int32_t CPTPController::initiateCapture(uint32_t storageId, uint32_t format, uint32_t timeout) {
  return simple({kInitiateCapture, {storageId, format}, 0, FrameDirection::None}, timeout);
}

int32_t CPTPController::getDevicePropDesc_Int(uint16_t code, _QLN_PTP_DEVICE_PROP_DESC_INT* desc, uint32_t timeout) {
  if (!desc) return fail(kSessBadArgument);
  return receive({kGetDevicePropDesc, {code}, 0, FrameDirection::FromCamera}, kPropDescIntCapacity, timeout,
                 [&](PTPCommandFrame& frame) {
                   ConvertPropDescInt(frame.data(), frame.dataSize, *desc);
                   return succeed();
                 });
}

int32_t CPTPController::getDevicePropDesc_Str(uint16_t code, _QLN_PTP_DEVICE_PROP_DESC_STR* desc, uint32_t timeout) {
  if (!desc) return fail(kSessBadArgument);
  return receive({kGetDevicePropDesc, {code}, 0, FrameDirection::FromCamera}, kPropDescStrCapacity, timeout,
                 [&](PTPCommandFrame& frame) {
                   // The mismatch is found after the camera answered 0x2001, so the response is
                   // replaced here to make it look like a refusal by the camera.
                   if (!ConvertPropDescStr(frame.data(), frame.dataSize, *desc)) {
                     m_dwLastPTPResponse = kPtpInvalidDataType;
                     return fail(kSessTransactionFailed);
                   }
                   return succeed();
                 });
}

int32_t CPTPController::getDevicePropValue(uint16_t code, uint32_t type, GET_DEVICE_PROP_DATA location, uint32_t size,
                                           uint32_t timeout) {
  if (type == QLN_PTP_DATA_TYPE_INVALID || location == 0) return fail(kSessBadArgument);
  return receive({kGetDevicePropValue, {code}, 0, FrameDirection::FromCamera}, kDatasetCapacity, timeout,
                 [&](PTPCommandFrame& frame) {
                   DatasetReader r(frame.data(), frame.dataSize);
                   // For text, size is the length of the caller's buffer. The buffer is zeroed
                   // first, so whatever follows a shorter text is zero. A zero count byte leaves
                   // text empty, which stores an empty string.
                   if (type == QLN_PTP_DATA_TYPE_STRING) {
                     char* out = reinterpret_cast<char*>(location);
                     std::string text;
                     r.String(text);
                     std::memset(out, 0, size);
                     std::memcpy(out, text.c_str(), std::min<size_t>(size, text.size() + 1));
                   } else {
                     // An integer is stored as four bytes whatever its type, and size plays no
                     // part, so location needs room for a uint32_t. An INT16 of 0xFFFE arrives as
                     // 0xFFFFFFFE.
                     const uint32_t value = r.IntOfType(type);
                     std::memcpy(reinterpret_cast<void*>(location), &value, sizeof value);
                   }
                   return succeed();
                 });
}

int32_t CPTPController::setDevicePropValue(uint16_t code, uint32_t type, SET_DEVICE_PROP_DATA value, uint32_t timeout) {
  if (type == QLN_PTP_DATA_TYPE_INVALID) return fail(kSessBadArgument);
  std::vector<uint8_t> data;
  if (type == QLN_PTP_DATA_TYPE_STRING) {
    const char* text = reinterpret_cast<const char*>(value);
    if (!text) return fail(kSessBadArgument);
    // Looking at 255 characters is enough to tell the longest allowed text, 254, from one that is
    // too long, without walking to the end of a long string.
    const size_t length = strnlen(text, kMaxPtpStringLength + 1);
    // A longer text does not fit the count byte of a PTP string.
    if (length > kMaxPtpStringLength) return fail(kSessBadArgument);
    data = ascii2UnicodeAndChangeEndian(std::string(text, length));
  } else {
    data = IntDataOfType(type, static_cast<uint32_t>(value));
  }
  // The frame borrows the vector's bytes, so data has to stay alive and unchanged until transact
  // returns.
  auto frame = PTPCommandFrame::Borrowing(data.data(), static_cast<uint32_t>(data.size()));
  if (!frame) return fail(kSessNoMemory);
  frame->dataSize = static_cast<uint32_t>(data.size());
  return transact({kSetDevicePropValue, {code}, 0, FrameDirection::ToCamera}, *frame, timeout);
}

int32_t CPTPController::resetDevicePropValue(uint32_t timeout) {
  // PTP takes all ones in place of a property code to mean all settable properties.
  return simple({kResetDevicePropValue, {0xFFFFFFFFu}, 0, FrameDirection::None}, timeout);
}

int32_t CPTPController::initiateOpenCapture(uint32_t storageId, uint32_t format, uint32_t timeout) {
  return simple({kInitiateOpenCapture, {storageId, format}, 0, FrameDirection::None}, timeout);
}

int32_t CPTPController::terminateOpenCapture(uint32_t timeout) {
  return simple({kTerminateOpenCapture, {1}, 0, FrameDirection::None}, timeout);
}

int32_t CPTPController::vendorExtensionOperation(uint16_t code, uint32_t direction, const uint32_t* params,
                                                 int paramCount, uint8_t* data, int* dataSize, uint16_t* responseCode,
                                                 uint32_t* responseParams, const int* responseCount, uint32_t timeout) {
  if (!responseCount || paramCount < 0 || paramCount > 4) return fail(kSessBadArgument);
  // The caller's response array is filled from the frame's five slots; more cannot exist.
  if (*responseCount < 0 || *responseCount > static_cast<int>(kMaxFrameParams) || *dataSize < 0)
    return fail(kSessBadArgument);
  // A direction that is neither of the two constants means no data phase, and dataSize is then
  // sent as 0 whatever the caller passed.
  const FrameDirection dir = direction == QLN_PTP_DATA_DIR_TO_CAMERA     ? FrameDirection::ToCamera
                             : direction == QLN_PTP_DATA_DIR_FROM_CAMERA ? FrameDirection::FromCamera
                                                                         : FrameDirection::None;
  // The caller's buffer is the data area in both directions.
  auto frame = PTPCommandFrame::Borrowing(data, static_cast<uint32_t>(*dataSize));
  if (!frame) return fail(kSessNoMemory);
  // Fills the frame by hand and calls carry, because a Request needs its parameters as a braced
  // list while here their number is known at run time.
  frame->operationCode = code;
  frame->paramCount = static_cast<uint32_t>(paramCount);
  std::copy_n(params, paramCount, frame->params);
  frame->responseParamCount = static_cast<uint32_t>(*responseCount);
  frame->direction = dir;
  frame->dataSize = dir == FrameDirection::None ? 0 : static_cast<uint32_t>(*dataSize);
  // On failure the caller's size, response code and response parameters stay untouched; the
  // camera's code is then available through lastPtpResponse.
  if (carry(*frame, timeout) != 0) return -1;
  if (dir == FrameDirection::FromCamera) *dataSize = static_cast<int>(frame->dataSize);
  *responseCode = kPtpResponseOk;
  std::copy_n(frame->params, *responseCount, responseParams);
  return succeed();
}

int32_t CPTPController::setPtpEventCallback(QLN_PTP_EVENT_CALLBACK callback, uint64_t userParam) {
  // A refusal shows in the return value alone, as the last error is cleared in both cases.
  const int r = m_pDevLayer->backend().SetEventCallback(*this, callback, userParam);
  m_dwLastError = 0;
  return r == 0 ? 0 : -1;
}

}  // namespace qln
