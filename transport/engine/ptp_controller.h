#pragma once
// The session object: its address is the session handle. Each operation runs one PTP
// transaction through the device layer's back end and leaves the session last error set.
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "ptp_frame.h"
#include "qln/qln.h"

namespace qln {

class CDeviceLayerWrapper;

class CPTPController {
 public:
  CPTPController() = default;
  // A connection still open at QLN_Exit is released without any traffic.
  ~CPTPController();
  CPTPController(const CPTPController&) = delete;
  CPTPController& operator=(const CPTPController&) = delete;

  int32_t setCurDevice(const void* device, CDeviceLayerWrapper* layer);
  int openConnection();
  void closeConnection();

  int32_t getDeviceInfo(_QLN_PTP_DEVICE_INFO* info, uint32_t timeout);
  int32_t openSession(uint32_t timeout);
  int32_t closeSession(uint32_t timeout);
  int32_t getStorageIDs(uint32_t* ids, uint32_t* count, uint32_t timeout);
  int32_t getStorageInfo(uint32_t storageId, _QLN_PTP_STORAGE_INFO* info, uint32_t timeout);
  int32_t getNumObjects(uint32_t storageId, uint32_t format, uint32_t* count, uint32_t timeout);
  int32_t getObjectHandles(uint32_t storageId, uint32_t format, uint32_t* handles, uint32_t* count, uint32_t timeout);
  int32_t getObjectInfo(uint32_t object, _QLN_PTP_OBJECT_INFO* info, uint32_t timeout);
  int32_t getObject(uint32_t object, uint8_t* buffer, uint32_t* size, uint32_t timeout);
  int32_t getThumb(uint32_t object, uint8_t* buffer, uint32_t* size, uint32_t timeout);
  int32_t deleteObject(uint32_t object, uint32_t timeout);
  int32_t initiateCapture(uint32_t storageId, uint32_t format, uint32_t timeout);
  int32_t getDevicePropDesc_Int(uint16_t code, _QLN_PTP_DEVICE_PROP_DESC_INT* desc, uint32_t timeout);
  int32_t getDevicePropDesc_Str(uint16_t code, _QLN_PTP_DEVICE_PROP_DESC_STR* desc, uint32_t timeout);
  int32_t getDevicePropValue(uint16_t code, uint32_t type, GET_DEVICE_PROP_DATA location, uint32_t size,
                             uint32_t timeout);
  int32_t setDevicePropValue(uint16_t code, uint32_t type, SET_DEVICE_PROP_DATA value, uint32_t timeout);
  int32_t resetDevicePropValue(uint32_t timeout);
  int32_t initiateOpenCapture(uint32_t storageId, uint32_t format, uint32_t timeout);
  int32_t terminateOpenCapture(uint32_t timeout);
  int32_t vendorExtensionOperation(uint16_t code, uint32_t direction, const uint32_t* params, int paramCount,
                                   uint8_t* data, int* dataSize, uint16_t* responseCode, uint32_t* responseParams,
                                   const int* responseCount, uint32_t timeout);
  int32_t setPtpEventCallback(QLN_PTP_EVENT_CALLBACK callback, uint64_t userParam);

  uint32_t lastError() const { return m_dwLastError; }
  void setLastError(uint32_t e) { m_dwLastError = e; }
  uint32_t lastPtpResponse() const { return m_dwLastPTPResponse; }
  const void* device() const { return m_hDevice; }
  // Unique among the sessions of a library run: a new session at a freed one's address differs.
  uint64_t serial() const { return m_serial; }
  // The network back end's connection; -1 when closed. The USB library leaves it alone.
  int& socket() { return m_socket; }
  // Bytes of a container on that connection that a timed-out transaction left unread; the next
  // transaction drops them first, so the session keeps its place in the stream.
  uint64_t& unreadBytes() { return m_unreadBytes; }

 private:
  struct Request {
    uint16_t code;
    std::initializer_list<uint32_t> params;
    uint32_t responseParams;
    FrameDirection direction;
  };
  // Runs a frame made for req; 0 when the camera answered 0x2001, else -1 with the error stored.
  int32_t transact(const Request& req, PTPCommandFrame& frame, uint32_t timeout);
  // Carries a frame already filled in.
  int32_t carry(PTPCommandFrame& frame, uint32_t timeout);
  // A frame with its own area of `capacity` bytes, or null with 0x3FFFF stored.
  std::unique_ptr<PTPCommandFrame> newFrame(uint32_t capacity);
  int32_t fail(uint32_t error) {
    m_dwLastError = error;
    return -1;
  }
  int32_t succeed() {
    m_dwLastError = 0;
    return 0;
  }
  int32_t simple(const Request& req, uint32_t timeout);
  // Runs req with a frame of `capacity` bytes and hands the answered frame to convert.
  template <class Convert>
  int32_t receive(const Request& req, uint32_t capacity, uint32_t timeout, Convert convert);
  int32_t getObjectData(uint16_t code, uint32_t object, uint8_t* buffer, uint32_t* size, uint32_t timeout);

  // Written under the operation lock, read by QLN_GetLastError without it.
  std::atomic<uint32_t> m_dwLastError{0};
  const void* m_hDevice = nullptr;
  CDeviceLayerWrapper* m_pDevLayer = nullptr;
  std::atomic<uint32_t> m_dwLastPTPResponse{kPtpResponseOk};
  int m_socket = -1;
  uint64_t m_unreadBytes = 0;
  const uint64_t m_serial = NextSerial();
  static uint64_t NextSerial();
};

}  // namespace qln
