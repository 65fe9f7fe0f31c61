#pragma once
// The seam between the shared engine and a library's back end (USB or network). Each transport
// library links the engine and exactly one back end, which defines qln::CreateBackend().
#include <cstddef>
#include <cstdint>
#include <memory>

#include "qln/qln.h"

namespace qln {

class CPTPController;
class PTPCommandFrame;

class Backend {
 public:
  virtual ~Backend() = default;

  // --- Device list of the last enumeration (owned by the back end).
  virtual void ClearDevices() = 0;
  // Runs one enumeration into the (emptied) list, or an append that keeps it and clears every new
  // flag first. Returns 0 or a device-layer error (0x4FFFF).
  virtual uint32_t EnumDevices(const _QLN_WIFI_ENUM& request) = 0;
  virtual uint32_t AppendDevices(const _QLN_WIFI_ENUM& request) = 0;
  virtual size_t DeviceCount() const = 0;
  virtual const void* DeviceHandleAt(size_t index) const = 0;
  virtual bool DeviceNewFlagAt(size_t index) const = 0;
  virtual bool CheckDeviceHandle(const void* device) const = 0;
  // True when QLN_EnumDevice and QLN_AppendDevice run under the operation lock: their scan shares
  // state with the sessions' requests (USB: the bus library, the device records).
  virtual bool EnumerationTakesLock() const { return false; }

  // --- QLN_GetDeviceInfo: writes only the back end's own fields. True when the call succeeds
  // (a back end may succeed for an unknown handle without writing).
  virtual bool DeviceInfoTakesLock() const = 0;
  virtual bool FillDeviceInfo(const void* device, _QLN_DEVICEINFO& info) = 0;

  // --- Sessions.
  // The device a new session binds to for the handle given to QLN_Open.
  virtual const void* BindingFor(const void* device) const { return device; }
  // The connection step of QLN_Open: 0, 3 (network failure), 4 (time-out) or another failure.
  virtual int OpenConnection(CPTPController& session) = 0;
  // QLN_Close's step before the session is unlisted.
  virtual void CloseConnection(CPTPController& session) = 0;
  // True when the platform runs the PTP session itself (USB): the session operations then call
  // OpenSystemSession/CloseSystemSession instead of sending OpenSession/CloseSession.
  // A non-zero open fails with 0x300FF; one in 0x2000..0x2FFF is passed on as that PTP response.
  virtual bool RunsOwnSession() const { return false; }
  virtual int OpenSystemSession(CPTPController& /*session*/) { return 0; }
  virtual int CloseSystemSession(CPTPController& /*session*/) { return 0; }

  // Carries one frame: 0 when the transaction ran to its response (whatever its code), non-zero
  // when the carrier failed. timeoutMs is the caller's time-out (a back end may ignore it).
  virtual int Carry(CPTPController& session, PTPCommandFrame& frame, uint32_t timeoutMs) = 0;

  // --- PTP events (only called when LibraryDeliversEvents()).
  virtual int SetEventCallback(CPTPController& /*session*/, QLN_PTP_EVENT_CALLBACK /*cb*/, uint64_t /*user*/) {
    return 0;
  }
  // Runs after an operation export has released the operation lock, so it may wait for a callback
  // that is itself waiting for the lock (USB: a replaced event callback's call in flight).
  virtual void AfterOperation() {}
};

// Defined once per transport library by its back end.
std::unique_ptr<Backend> CreateBackend();
// Whether the library delivers PTP events at all (asked also before QLN_Init).
bool LibraryDeliversEvents();

}  // namespace qln
