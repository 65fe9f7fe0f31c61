/*
 * Binds one transport library at run time and puts a wrapper with an error result in front of its
 * entry points. The factory pointer is set first, then Load takes the library and its 31 names,
 * after which the wrappers call through the stored pointers until Unload. Device handles come from
 * enumeration, QLN_Open turns one into a session, and most other calls take that session. The
 * library handle and the entry pointers are the state all of this shares, and they start as null,
 * so a fresh object is an unloaded one.
 */
#pragma once
// One transport library bound by name. Every wrapper returns a transport error: 0 success, -1 a
// missing entry point (or no library), 2 a missing required pointer, else the library's last error.
#include <cstdint>
#include <vector>

#include <qln/qln.h>

#include "core/sdk_types.h"

// Both are used here only through pointers and references, so forward declarations are enough and
// this header does not pull in platform_tools.h.
class CPlatformDependent;
class CToolExternalModule;

// File names of the two transports by index (0 USB, 1 network); the loader maps ".dll" to ".dylib".
// Exported by every SDK binary as part of its interface.
extern __attribute__((visibility("default"))) const char* const QLNPTPModule[2];

// CPTPCommand embeds two of these, one per transport, with indexes that match QLNPTPModule and its
// PTP_TYPE_USB (0) and PTP_TYPE_NETWORK (1).
class CQLNPTPLib {
 public:
  static constexpr uint32_t ENUM_DEVICE_NUM_MAX = 128;
  // Must equal the number of m_pfn fields below, now 31, so valid slot indexes run from 0 to 30. A
  // new entry point needs a name, a field and a higher count together.
  static constexpr int ENTRY_POINT_COUNT = 31;
  // The bound names in slot order; slot 5 is QLN_AppendDevice.
  static const char* const EntryPointNames[ENTRY_POINT_COUNT];

  CQLNPTPLib() = default;
  ~CQLNPTPLib();
  // Copying is barred because two objects would then hold the same library handle, and unloading
  // through one would leave the other with dangling entry pointers.
  CQLNPTPLib(const CQLNPTPLib&) = delete;
  CQLNPTPLib& operator=(const CQLNPTPLib&) = delete;

  // The factory is borrowed, not owned. CPTPCommand::ReleasePlatformDependent unloads both
  // bindings before the factory is deleted, since unloading needs the factory's module tool.
  void SetPlatformDependentPointer(CPlatformDependent* p) { m_pPlatformDependent = p; }
  // 0 when the library is loaded and every name bound; -2 otherwise.
  NsQLNPTPLib::QLNPTPErr Load(const char* name);
  NsQLNPTPLib::QLNPTPErr Unload();
  // Looks names up in an already loaded module, because GetProcAddress needs its handle.
  bool GetQLNPTPFunctionPointers(CToolExternalModule& tool);
  // Goes with unloading: an entry left non-null would no longer count as missing (-1), and a
  // wrapper would jump into a library that is gone.
  bool ReleaseQLNPTPFunctionPointers(CToolExternalModule& tool);
  // Tests the library handle only and says nothing about single entry points.
  bool IsLoaded() const { return m_hLibrary != nullptr; }

  NsQLNPTPLib::QLNPTPErr QLN_Init(void* profile);
  NsQLNPTPLib::QLNPTPErr QLN_Exit();
  NsQLNPTPLib::QLNPTPErr QLN_GetLastError(const void* session);
  // EnumProcInfo keeps a pointer to a binding beside these same arguments for an enumeration
  // thread. Threads are never cancelled, so the binding must stay loaded until such a thread has
  // ended.
  NsQLNPTPLib::QLNPTPErr QLN_EnumDevice(void* params, uint32_t size, std::vector<const void*>& devices,
                                        uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_AppendDevice(void* params, uint32_t size, std::vector<const void*>& devices,
                                          std::vector<uint8_t>& validFlags, uint32_t timeout);
  // Takes a device handle, while QLN_PTP_GetDeviceInfo below takes a session and fills a different
  // structure.
  NsQLNPTPLib::QLNPTPErr QLN_GetDeviceInfo(const void* device, _QLN_DEVICEINFO* info, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetDeviceInfo(const void* session, _QLN_PTP_DEVICE_INFO* info, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_Open(const void* device, const void** session);
  NsQLNPTPLib::QLNPTPErr QLN_Close(const void* session);
  // Works on the session that QLN_Open returned, unlike CPTPCommand::OpenSession, which starts
  // from a device.
  NsQLNPTPLib::QLNPTPErr QLN_PTP_OpenSession(const void* session, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_CloseSession(const void* session, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_ResetPtpEventCallback(const void* session, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetStorageIDs(const void* session, uint32_t* ids, uint32_t* count, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetStorageInfo(const void* session, uint32_t id, _QLN_PTP_STORAGE_INFO* info,
                                                uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetNumObjects(const void* session, uint32_t storage, uint32_t format,
                                               uint32_t* count, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetObjectHandles(const void* session, uint32_t storage, uint32_t format,
                                                  uint32_t* handles, uint32_t* count, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetObjectInfo(const void* session, uint32_t object, _QLN_PTP_OBJECT_INFO* info,
                                               uint32_t timeout);
  // Buffer comes before size here, but CPTPCommand::GetObject and GetThumb take size first, so
  // keep the order in mind when passing arguments on.
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetObject(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size,
                                           uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetThumb(const void* session, uint32_t object, uint8_t* buffer, uint32_t* size,
                                          uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_DeleteObject(const void* session, uint32_t object, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_InitiateCapture(const void* session, uint32_t storage, uint32_t format,
                                                 uint32_t* object, uint32_t timeout);
  // Integer and string properties have separate descriptor structures and entry points, so the
  // caller must know the kind of the property before choosing.
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetDevicePropDesc_Int(const void* session, uint16_t code,
                                                       _QLN_PTP_DEVICE_PROP_DESC_INT* desc, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetDevicePropDesc_Str(const void* session, uint16_t code,
                                                       _QLN_PTP_DEVICE_PROP_DESC_STR* desc, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_GetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                    GET_DEVICE_PROP_DATA data, uint32_t size, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_SetDevicePropValue(const void* session, uint16_t code, QLN_PTP_DATA_TYPE type,
                                                    SET_DEVICE_PROP_DATA data, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_InitiateOpenCapture(const void* session, uint32_t storage, uint32_t format,
                                                     uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_PTP_TerminateOpenCapture(const void* session, uint32_t timeout);
  // The PTP response code arrives through response, apart from the transport error returned. The
  // count of params is passed by value, while dataSize and responseCount are pointers the call can
  // write through.
  NsQLNPTPLib::QLNPTPErr QLN_PTP_VendorExtensionOperation(const void* session, uint16_t code, QLN_PTP_DATA_DIR dir,
                                                          uint32_t* params, int count, uint8_t* data, int* dataSize,
                                                          uint16_t* response, uint32_t* responseParams,
                                                          int* responseCount, uint32_t timeout);
  NsQLNPTPLib::QLNPTPErr QLN_SetDeviceBusyRetryInfo(const void* session, uint32_t interval, uint32_t timeout);

 private:
  // The library's last error for a failed call: of the session, or library-wide with null.
  NsQLNPTPLib::QLNPTPErr LastError(const void* session);
  NsQLNPTPLib::QLNPTPErr FailureError(const void* session);

  CPlatformDependent* m_pPlatformDependent = nullptr;
  // Opaque handle owned by the external-module tool until UnloadLibrary; null means not loaded.
  void* m_hLibrary = nullptr;
  PFN_QLN_Init m_pfnInit = nullptr;
  PFN_QLN_Exit m_pfnExit = nullptr;
  // The other wrappers' failure codes come from this entry, so it matters even when nobody asks
  // for the last error directly.
  PFN_QLN_GetLastError m_pfnGetLastError = nullptr;
  PFN_QLN_EnumDevice m_pfnEnumDevice = nullptr;
  PFN_QLN_AppendDevice m_pfnAppendDevice = nullptr;
  PFN_QLN_GetDeviceInfo m_pfnGetDeviceInfo = nullptr;
  PFN_QLN_Open m_pfnOpen = nullptr;
  PFN_QLN_Close m_pfnClose = nullptr;
  PFN_QLN_PTP_GetDeviceInfo m_pfnPTPGetDeviceInfo = nullptr;
  PFN_QLN_PTP_OpenSession m_pfnPTPOpenSession = nullptr;
  PFN_QLN_PTP_CloseSession m_pfnPTPCloseSession = nullptr;
  PFN_QLN_PTP_SetPtpEventCallback m_pfnPTPSetPtpEventCallback = nullptr;
  PFN_QLN_PTP_ResetPtpEventCallback m_pfnPTPResetPtpEventCallback = nullptr;
  PFN_QLN_PTP_GetStorageIDs m_pfnPTPGetStorageIDs = nullptr;
  PFN_QLN_PTP_GetStorageInfo m_pfnPTPGetStorageInfo = nullptr;
  PFN_QLN_PTP_GetNumObjects m_pfnPTPGetNumObjects = nullptr;
  PFN_QLN_PTP_GetObjectHandles m_pfnPTPGetObjectHandles = nullptr;
  PFN_QLN_PTP_GetObjectInfo m_pfnPTPGetObjectInfo = nullptr;
  PFN_QLN_PTP_GetObject m_pfnPTPGetObject = nullptr;
  PFN_QLN_PTP_GetThumb m_pfnPTPGetThumb = nullptr;
  PFN_QLN_PTP_DeleteObject m_pfnPTPDeleteObject = nullptr;
  PFN_QLN_PTP_InitiateCapture m_pfnPTPInitiateCapture = nullptr;
  PFN_QLN_PTP_GetDevicePropDesc_Int m_pfnPTPGetDevicePropDescInt = nullptr;
  PFN_QLN_PTP_GetDevicePropDesc_Str m_pfnPTPGetDevicePropDescStr = nullptr;
  PFN_QLN_PTP_GetDevicePropValue m_pfnPTPGetDevicePropValue = nullptr;
  PFN_QLN_PTP_SetDevicePropValue m_pfnPTPSetDevicePropValue = nullptr;
  PFN_QLN_PTP_ResetDevicePropValue m_pfnPTPResetDevicePropValue = nullptr;
  PFN_QLN_PTP_InitiateOpenCapture m_pfnPTPInitiateOpenCapture = nullptr;
  PFN_QLN_PTP_TerminateOpenCapture m_pfnPTPTerminateOpenCapture = nullptr;
  PFN_QLN_PTP_VendorExtensionOperation m_pfnPTPVendorExtensionOperation = nullptr;
  PFN_QLN_SetDeviceBusyRetryInfo m_pfnSetDeviceBusyRetryInfo = nullptr;

  // The entry-point slots in binding order, for the loops that bind and clear them.
  void** Slot(int i);
  // Gives CoreLayout access to the private fields, so check it when renaming or moving them.
  friend struct CoreLayout;
};
