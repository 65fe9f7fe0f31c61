#pragma once
// The per-camera state behind a camera handle; the handle is the address of this object. One
// layout for the front and every module: never reorder or insert members.
#include <atomic>
#include <cstdint>

#include "core/sdk_types.h"

class CToolWaitPTPEvent;
class CPlatformDependent;
class CModelDependentSDK;

class CHandleData {
 public:
  CHandleData();
  virtual ~CHandleData();
  CHandleData(const CHandleData&) = delete;
  CHandleData& operator=(const CHandleData&) = delete;
  virtual bool Initialize() = 0;
  virtual long ReceivePTPEvent(uint16_t code, uint32_t* params, uint32_t count) = 0;

  // The live handle data of a handle (the handle itself), or null for an unknown or closed one.
  static CHandleData* GetHandleData(ZSDK_CameraHandle handle);
  // Deletes handle data that may have been made in another binary: the destructor unregisters it
  // in the binary that made it, this forgets it in the binary that deletes it, so neither answers
  // for the freed handle any more.
  static void Delete(CHandleData* data);
  ZSDK_CameraHandle GetCameraHandle() { return reinterpret_cast<ZSDK_CameraHandle>(this); }

  void SetErrorNumber(int apiCode, int number);
  void SetSDKErrorCode(int apiCode, NsSDK::SDKErr e);
  void DisposeMutexHandle(CPlatformDependent* platform);

  CToolWaitPTPEvent* m_pWaitReleaseEvent = nullptr;     // 0xC006, armed by a release command
  CToolWaitPTPEvent* m_pWaitObjectAddedEvent = nullptr; // 0x4002
  const void* m_hDevice = nullptr;
  void* m_hSemaphore = nullptr;
  const void* m_hSession = nullptr;  // null: the camera has no session
  // Written by the thread a command runs on, read by any thread asking for the last error.
  std::atomic<int32_t> m_iLastApiCode{0};
  std::atomic<int32_t> m_iLastErrorNumber{0};
  std::atomic<int32_t> m_iLastSDKError{0};  // the release command clears it before it relies on it
  CModelDependentSDK* m_pModelDependentSDK = nullptr;
  CToolWaitPTPEvent* m_pWaitDeleteEvent = nullptr;  // the front's deletion waiter
};
