#pragma once
// The PTP command layer: one per SDK instance. Every operation checks its arguments, refuses a
// session that failed for good (25), calls the transport of the session and maps the transport
// error to an NsSDK::SDKErr, which it returns (never raises).
#include <atomic>
#include <cstdint>
#include <vector>

#include <qln/qln.h>

#include "core/qlnptp_lib.h"
#include "core/sdk_types.h"

class CPlatformDependent;
class CGetErrorNumber;
class CToolCriticalSection;
class CToolThread;

struct PTPCommandCameraHandleInfo {
  const void* hDevice;
  int32_t iPTPType;  // 0 USB, 1 network
};

struct EnumProcInfo {
  CToolThread* pThread = nullptr;
  std::atomic<uint8_t> bDone{0};
  NsSDK::SDKErr result = 0;
  CQLNPTPLib* pLib = nullptr;
  int32_t iPTPType = 2;
  void* pParams = nullptr;
  uint32_t uSize = 0;
  std::vector<const void*> devices;
  uint32_t uTimeout = 0;
  struct Collector* pCollector = nullptr;  // wakes the collecting thread when done is set
};

// Progress of an object read: (session, bytes so far, total, object).
typedef int (*PTP_PROGRESS_PROC)(const void* session, uint32_t done, uint32_t total, uint32_t object);

class CPTPCommand {
 public:
  static constexpr int PTP_TYPE_USB = 0;
  static constexpr int PTP_TYPE_NETWORK = 1;
  static constexpr int PTP_TYPE_NONE = 2;
  static constexpr uint64_t ENUM_TRANSPORT_USB = 0x1;
  static constexpr uint64_t ENUM_TRANSPORT_NETWORK = 0x10;
  static constexpr uint16_t PTP_RC_SESSION_ALREADY_OPEN = 0x201E;

  CPTPCommand() = default;
  ~CPTPCommand();  // not virtual: the layer is embedded, never deleted through a base
  CPTPCommand(const CPTPCommand&) = delete;
  CPTPCommand& operator=(const CPTPCommand&) = delete;

  virtual NsSDK::SDKErr QLNPTPErrToSDKErr(const void* session, NsQLNPTPLib::QLNPTPErr e);

  void SetPlatformDependentPointer(CPlatformDependent* p);
  // Unloads both bindings and forgets the factory (before the factory is deleted).
  void ReleasePlatformDependent();
  void SetErrorNumberObj(CGetErrorNumber* p) { m_pGetErrorNumberObj = p; }
  NsSDK::SDKErr Initialize(CGetErrorNumber* errorObject, bool librariesStarted);
  NsSDK::SDKErr Finalize();
  bool IsInitialized() const { return m_bInitialized; }
  NsSDK::SDKErr EnumDevice(void* params, uint32_t size, std::vector<const void*>& out, uint32_t timeout);
  int GetPTPTypeWithDeviceHandle(const void* device);
  void SetEnumTransports(uint64_t bits) { m_uEnumTransports = bits; }
  uint64_t GetEnumTransports() const { return m_uEnumTransports; }
  CQLNPTPLib& GetQLNPTPLib(int index) { return m_QLNPTPLib[index]; }
  int GetPTPType() const { return m_iPTPType; }
  bool IsFailedSession(const void* session);

  // The kind of a property data type: integers up to 32 bits, strings, or none the layer handles.
  static constexpr int DATA_KIND_NONE = 0;
  static constexpr int DATA_KIND_INT = 1;
  static constexpr int DATA_KIND_STRING = 3;
  static int CheckDataType(QLN_PTP_DATA_TYPE t);

  NsSDK::SDKErr GetDeviceInfo(const void* device, _QLN_DEVICEINFO* info, uint32_t timeout);
  NsSDK::SDKErr GetPTPDeviceInfo(const void* session, _QLN_PTP_DEVICE_INFO* info, uint32_t timeout);
  NsSDK::SDKErr Open(const void* device, const void** session);
  NsSDK::SDKErr Close(const void* session);
  NsSDK::SDKErr OpenSession(const void* device, const void** session, uint32_t timeout);
  NsSDK::SDKErr CloseSession(const void* session, uint32_t timeout);
  NsSDK::SDKErr DisposeQlnHandle(const void* session);
  NsSDK::SDKErr ResetPtpEventCallback(const void* session, uint32_t timeout);
  NsSDK::SDKErr GetStorageIDs(const void* session, uint32_t* ids, uint32_t* count, uint32_t timeout);
  NsSDK::SDKErr GetStorageInfo(const void* session, uint32_t id, _QLN_PTP_STORAGE_INFO* info, uint32_t timeout);
  NsSDK::SDKErr GetNumObjects(const void* session, uint32_t storage, uint32_t format, uint32_t* count,
                              uint32_t timeout);
  NsSDK::SDKErr GetObjectHandles(const void* session, uint32_t storage, uint32_t format, uint32_t* handles,
                                 uint32_t* count, uint32_t timeout);
  NsSDK::SDKErr GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info, uint32_t timeout);
  NsSDK::SDKErr GetObject(const void* session, uint32_t object, uint32_t* size, uint8_t* buffer,
                          PTP_PROGRESS_PROC progress, uint32_t timeout);
  NsSDK::SDKErr GetThumb(const void* session, uint32_t object, uint32_t* size, uint8_t* buffer, uint32_t timeout);
  NsSDK::SDKErr DeleteObject(const void* session, uint32_t object, uint32_t timeout);
  NsSDK::SDKErr InitiateCapture(const void* session, uint32_t storage, uint32_t format, uint32_t* object,
                                uint32_t timeout);
  NsSDK::SDKErr InitiateOpenCapture(const void* session, uint32_t storage, uint32_t format, uint32_t timeout);
  NsSDK::SDKErr TerminateOpenCapture(const void* session, uint32_t timeout);
  NsSDK::SDKErr SetDeviceProperty(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                  SET_DEVICE_PROP_DATA value, uint32_t timeout);
  NsSDK::SDKErr GetDeviceProperty(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                  GET_DEVICE_PROP_DATA data, uint32_t size, uint32_t timeout);
  // values: uint32_t[*count] for integers, char[*count][256] for strings; step: uint32_t or char[256].
  NsSDK::SDKErr GetDevicePropertyDesc(const void* session, uint16_t code, QLN_PTP_DATA_TYPE& type,
                                      QLN_PTP_PROP_GET_SET& access, GET_DEVICE_PROP_DATA values, uint32_t* count,
                                      QLN_PTP_PROP_FORM_FLAG* form, void* step, uint32_t timeout);
  NsSDK::SDKErr VendorExtensionOperation(const void* session, uint16_t code, QLN_PTP_DATA_DIR dir, uint32_t* params,
                                         int count, uint8_t* data, int* dataSize, uint16_t* response,
                                         uint32_t* responseParams, int* responseCount, uint32_t timeout);

  static std::vector<PTPCommandCameraHandleInfo> st_CameraHandleInfos;

  // The object-information and property-description reads behind GetObjectInfo and
  // GetDevicePropertyDesc. Every binary starts with the modules' builds (core::ReadObjectInfo,
  // core::ReadPropertyDesc); a deliverable with builds of its own (the front) installs them before
  // its first call, so the class itself has one definition everywhere.
  using ObjectInfoRead = NsSDK::SDKErr (*)(CPTPCommand& ptp, const void* session, uint32_t object,
                                           _QLN_PTP_OBJECT_INFO* info, uint32_t timeout);
  using PropertyDescRead = NsSDK::SDKErr (*)(CPTPCommand& ptp, const void* session, uint16_t code,
                                             QLN_PTP_DATA_TYPE& type, QLN_PTP_PROP_GET_SET& access,
                                             GET_DEVICE_PROP_DATA values, uint32_t* count, QLN_PTP_PROP_FORM_FLAG* form,
                                             void* step, uint32_t timeout);
  struct Reads {
    ObjectInfoRead objectInfo;
    PropertyDescRead propertyDesc;
  };
  static Reads st_Reads;
  // The binding of the current link, for the reads' builds.
  CQLNPTPLib& Lib() { return CurrentLib(); }

 private:
  static unsigned ThreadEnumProc(void* record);
  CQLNPTPLib* LibOfDevice(const void* device, int* index);
  CQLNPTPLib& CurrentLib();
  void ForgetFailedSession(const void* session);

  CPlatformDependent* m_pPlatformDependent = nullptr;
  CGetErrorNumber* m_pGetErrorNumberObj = nullptr;
  CQLNPTPLib m_QLNPTPLib[2];
  int32_t m_iPTPType = PTP_TYPE_NONE;
  CToolCriticalSection* m_pLock = nullptr;  // guards the failed sessions (the polling thread maps errors too)
  bool m_bInitialized = false;
  std::vector<const void*> m_FailedSessions;
  std::vector<EnumProcInfo*> m_EnumProcs;
  uint64_t m_uEnumTransports = 0;
  friend struct CoreLayout;
};

namespace core {
// The modules' builds of the two reads (ptp/ptp_command_object_info.cpp, ptp/ptp_command_prop_desc.cpp).
NsSDK::SDKErr ReadObjectInfo(CPTPCommand& ptp, const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                             uint32_t timeout);
NsSDK::SDKErr ReadPropertyDesc(CPTPCommand& ptp, const void* session, uint16_t code, QLN_PTP_DATA_TYPE& type,
                               QLN_PTP_PROP_GET_SET& access, GET_DEVICE_PROP_DATA values, uint32_t* count,
                               QLN_PTP_PROP_FORM_FLAG* form, void* step, uint32_t timeout);
}  // namespace core
