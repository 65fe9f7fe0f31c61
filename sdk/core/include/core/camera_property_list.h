#pragma once
// The property list embedded in each camera's handle data: the user callback, the changed-property
// store, the polling thread and the close thread. The layout is shared by the front and every
// module. The core defines the frame (construction, callback, lock, stopping, the close thread);
// the polling and store operations are defined with the polling code.
#include <atomic>
#include <cstdint>
#include <vector>

#include <qln/qln.h>

#include "core/sdk_types.h"

class CToolThread;
class CToolCriticalSection;
class CToolMemory;

class CCameraPropertyList {
 public:
  static constexpr uint32_t DEFAULT_POLL_INTERVAL = 600;

  struct PropData {
    uint16_t code;
    int32_t value;
    int32_t subIndex;  // 0xD003-0xD005: the value of 0xD001 at the change; 0 otherwise
  };
  struct PropList {
    uint16_t code;
    QLN_PTP_DATA_TYPE type;  // 0xFFFF: a string, recorded with value 0
  };

  // Runs the close command for handle on its instance: set by the code that owns the open/close
  // commands (for example the camera init command); the close thread detaches the handle from
  // its instance when it returns 0. Without it the close thread does nothing.
  typedef NsSDK::SDKErr (*CloseCameraProc)(ZSDK_CameraHandle handle);
  static CloseCameraProc st_pfnCloseCamera;

  CCameraPropertyList();
  virtual ~CCameraPropertyList();
  CCameraPropertyList(const CCameraPropertyList&) = delete;
  CCameraPropertyList& operator=(const CCameraPropertyList&) = delete;

  void SetUserEventCallback(ZSDK_UserCallback callback, unsigned long user);
  void UserCallback(ZSDK_CameraHandle handle, long event);

  // The polling passes and threads of this binary: the modules' builds (params/camera_property_polling.cpp)
  // unless a deliverable with builds of its own (the front, with the deletion variant) installs them
  // at load; the members below call them, so the class has one definition everywhere.
  struct PollingBuilds {
    bool (*start)(CCameraPropertyList& list, ZSDK_CameraHandle handle);
    unsigned (*thread)(void* handle);
    NsSDK::SDKErr (*check)(CCameraPropertyList& list, ZSDK_CameraHandle handle);
    NsSDK::SDKErr (*getPropList)(CCameraPropertyList& list, ZSDK_CameraHandle handle, bool& newObject, bool& changed);
    void (*addPropData)(CCameraPropertyList& list, PropData& entry);
    bool (*startForDeletion)(CCameraPropertyList& list, ZSDK_CameraHandle handle);
    bool (*stopForDeletion)(CCameraPropertyList& list);
    unsigned (*threadForDeletion)(void* handle);
    NsSDK::SDKErr (*checkForDeletion)(CCameraPropertyList& list, ZSDK_CameraHandle handle);
  };
  static PollingBuilds st_Polling;

  // Polling.
  bool StartCheckPropList(ZSDK_CameraHandle handle);
  static unsigned ThreadCheckPropList(void* handle);
  NsSDK::SDKErr CheckPropList(ZSDK_CameraHandle handle);
  NsSDK::SDKErr GetPropList(ZSDK_CameraHandle handle, bool& newObject, bool& changed);
  NsSDK::SDKErr ResetCamera(ZSDK_CameraHandle handle, const PropList* table, int rows, PropData* out);
  NsSDK::SDKErr PropChangedNotify(ZSDK_CameraHandle handle, const PropData* data, PropData** out);
  void AddPropData(PropData& entry);
  void ModifyPropData(uint16_t code, int value, int unused);
  static void DeletePropData(std::vector<PropData>& list, unsigned index);
  NsSDK::SDKErr GetDevicePropInt(ZSDK_CameraHandle handle, uint16_t code, QLN_PTP_DATA_TYPE type, long* value);
  static void GetIntFrom2byte(CToolMemory& memory, const unsigned char* source, short* value);
  static void GetIntFrom4byte(CToolMemory& memory, const unsigned char* source, int* value);

  // The deletion variant of polling (the front's build; refused where none is installed): runs
  // while an image deletion waits for the camera's confirmation, in the same thread slot.
  bool StartCheckPropListForDelObj(ZSDK_CameraHandle handle);
  bool StopCheckPropListForDelObj();
  static unsigned ThreadCheckPropListForDelObj(void* handle);
  NsSDK::SDKErr CheckPropListForDelObj(ZSDK_CameraHandle handle);

  // Frame (defined in the core).
  // Sets the stop flag and waits for the polling thread's end; clears the callback.
  bool StopCheckPropList();
  bool IsStopRequested() const { return m_bStop.load(); }
  void RequestStop() { m_bStop.store(true); }
  NsSDK::SDKErr EnterCriticalSection();
  void LeaveCriticalSection();
  bool CreateCriticalSection();
  // Closes the camera on a thread of its own (after a close request in the pipeline).
  bool StartSDKClose();
  static unsigned ThreadSDKClose(void* handle);
  // Waits for the close thread of this binary to end and deletes it (exit and tests).
  static bool JoinSDKCloseThread();

  ZSDK_CameraHandle m_hCamera = nullptr;
  CToolThread* m_pToolThread = nullptr;
  // Written by commands, read by the polling thread; atomic keeps the 4-byte slot.
  std::atomic<uint32_t> m_uPollInterval{DEFAULT_POLL_INTERVAL};
  ZSDK_UserCallback m_pUserCallback = nullptr;
  unsigned long m_ulUserValue = 0;
  CToolCriticalSection* m_pLock = nullptr;
  std::vector<PropData> m_PropDataList;
  std::atomic<bool> m_bStop{false};

  static CToolThread* s_pToolThreadSDKClose;
};
